/*
 * Turns a level's facts into a list of translated parts and joins them at the end, with dots for
 * the line and line breaks for the tooltip. Both layouts walk the same steps, and the flag "line"
 * drops or shortens parts on the way. Player names and box effects are looked up in the CoreTexts
 * context, the wording around them in FactsText, and texts from the level's details go in
 * untranslated.
 */
#include "facts_text.h"

#include "slab_kinds.h"
#include "thing_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("FactsText", text);
}

QString Words(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString PlayerWord(std::int64_t player) {
    // The range is checked before the narrowing: cast straight to eight bits, player 256 would
    // turn into 0 and be shown as a known player.
    const bool known = player >= 0 && player <= 8;
    return QCoreApplication::translate("CoreTexts",
                                       gg::PlayerName(known ? static_cast<std::uint8_t>(player) : 255));
}

QString ListOrNone(const QStringList& items) {
    return items.isEmpty() ? Tr(QT_TRANSLATE_NOOP("FactsText", "none")) : items.join(QStringLiteral(", "));
}

} // namespace

QString FormatFacts(const gg::LevelFacts& facts, FactsLayout layout) {
    const bool line = layout == FactsLayout::Line;
    QStringList parts;
    if (!line)
        parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Size: %1 x %2")).arg(facts.Width).arg(facts.Height);
    // For a compressed level no counts are shown; the tooltip says why, the line just leaves them
    // out. Details and warnings still follow below.
    if (facts.Compressed) {
        if (!line) parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Compressed!"));
    } else {
        QStringList keepers;
        for (int k : facts.Keepers)
            keepers << PlayerWord(k);
        parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Keepers: %1")).arg(ListOrNone(keepers));
        parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Hero gates: %1")).arg(facts.HeroGates);
        // The line counts the creatures; the tooltip counts them per owner.
        int total = 0;
        QStringList perOwner;
        for (const auto& [owner, count] : facts.Creatures) {
            total += count;
            perOwner << QStringLiteral("%1 %2").arg(count).arg(PlayerWord(owner));
        }
        // With 3 creatures of one owner and 2 of another the line shows 5, while the tooltip shows
        // 3 and 2, each with its owner's name.
        parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Creatures: %1"))
                     .arg(line ? QString::number(total) : ListOrNone(perOwner));
        // Likewise the boxes: the tooltip names their effects.
        QStringList perKind;
        auto counted = [](const char* english, int count) {
            const QString word = QCoreApplication::translate("CoreTexts", english);
            return count == 1 ? word : QStringLiteral("%1 \u00d7%2").arg(word).arg(count);
        };
        // Boxes whose code has no effect name are summed here. Two boxes of one named effect and
        // three without a name give that effect "×2" and "Special Box ×3"; with no named effect at
        // all, the total stands alone without brackets.
        int plain = 0;
        for (const auto& [code, count] : facts.SpecialBoxKinds) {
            if (const char* effect = gg::SpecialBoxEffect(code))
                perKind << counted(effect, count);
            else
                plain += count;
        }
        if (plain > 0 && !perKind.isEmpty()) perKind << counted("Special Box", plain);
        if (line || perKind.isEmpty())
            parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Special boxes: %1")).arg(facts.SpecialBoxes);
        else
            parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Special boxes: %1 (%2)"))
                         .arg(facts.SpecialBoxes)
                         .arg(perKind.join(QStringLiteral(", ")));
        parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Gold slabs: %1, gem slabs: %2"))
                     .arg(facts.GoldSlabs)
                     .arg(facts.GemSlabs);
    }
    // The text is a reference into the facts, so the table must not outlive this call.
    struct Detail {
        const char* format;
        const std::string& text;
        bool inLine;
    };
    const Detail details[] = {
        {QT_TRANSLATE_NOOP("FactsText", "Author: %1"), facts.Lof.Author, true},
        {QT_TRANSLATE_NOOP("FactsText", "Description: %1"), facts.Lof.Description, false},
        {QT_TRANSLATE_NOOP("FactsText", "Date: %1"), facts.Lof.Date, false},
        {QT_TRANSLATE_NOOP("FactsText", "Kind: %1"), facts.Lof.Kind, false},
    };
    for (const Detail& d : details)
        if (!d.text.empty() && (d.inLine || !line)) parts << Tr(d.format).arg(Words(d.text));
    // What the core found wrong with the level's files, whatever it is.
    for (const std::string& warning : facts.Warnings)
        parts << Tr(QT_TRANSLATE_NOOP("FactsText", "Warning: %1")).arg(Words(warning));
    // A compressed level without author or warnings leaves no parts, and its line is an empty
    // text.
    return parts.join(line ? QStringLiteral(" · ") : QStringLiteral("\n"));
}
