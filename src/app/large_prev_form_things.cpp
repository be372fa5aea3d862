// Things on the map: View > Show Things, the marks over the map, the things in the read-out and
// the facts of a level in a line under the map and in the tooltips of the level lists.
#include "app_paths.h"
#include "encodings.h"
#include "large_prev_form.h"
#include "level_box.h"
#include "thing_text.h"

#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolTip>

namespace {

// Handed to gg::ThingsOnSlabText in ThingsOnSlab, so that the English words it puts into its
// entries go through this window's translations. The result is UTF-8, which Words turns back into
// a QString.
const gg::Translate WindowTexts = [](const char* english) {
    return LargePrevFormUi::tr(english).toStdString();
};

QString Words(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The range is tested before the cast to eight bits. Without that test 256 would wrap to 0 and be
// named as player 0; now 256, 9 and -1 are all looked up as 255.
QString PlayerWord(std::int64_t player) {
    const bool known = player >= 0 && player <= 8;
    return LargePrevFormUi::tr(gg::PlayerName(known ? static_cast<std::uint8_t>(player) : 255));
}

} // namespace

bool TLargePrevForm::ShowingThings() const {
    return ShowThingsMenuItem->isChecked();
}

// The overview is created on first use, so its pointer may still be null here. Its model gets the
// new drawing settings even while the overview is hidden.
void TLargePrevForm::ShowThingsMenuItemClick() {
    StoreSetting("ShowThings", ShowThingsMenuItem->isChecked());
    if (PackOverview) PackOverview->Model->SetDrawing(OverviewDrawing());
    ReDraw();
}

// Looked up for each level file, because batch saves and list tooltips ask about levels other than
// the one on screen.
gg::ThingNames TLargePrevForm::ThingNamesFor(const QString& levelFile) const {
    std::vector<std::string> unreadable; // such a file leaves the names it would give as built in
    return gg::ReadThingNames(gg::FindThingNameFiles(ToPath(state_.GameDir), ToPath(levelFile)), unreadable);
}

// Works from state_.LevelModel and state_.ThingNames, so both must already belong to the level at
// path. A compressed level clears the marks and facts, or those of the level before would stay.
void TLargePrevForm::TakeThingsOfLevel(const QString& path) {
    const gg::LevelModel& m = state_.LevelModel;
    if (m.Compressed) {
        state_.ThingMarks.clear();
        state_.Facts = {};
        ShowFacts();
        return;
    }
    state_.ThingMarks =
        gg::MakeThingMarks(m.Things, m.ActionPoints, state_.ThingNames, m.MapWidth, m.MapHeight);
    state_.Facts = gg::MakeLevelFacts(m, state_.ThingNames);
    // MakeLevelFacts replaces the whole structure, so the path and the .lof details can only be
    // filled in after it.
    state_.Facts.Path = ToPath(path);
    try {
        if (auto lof = gg::FindFile(gg::WithExtension(ToPath(path), ".lof")); !lof.empty()) {
            state_.Facts.Lof = gg::ReadLofDetails(gg::ReadWholeText(lof));
            const auto language = static_cast<std::uint8_t>(state_.NameLanguage);
            // Words reads these texts as UTF-8, so they are converted here once from the game's
            // encoding for the chosen name language.
            for (std::string* text : {&state_.Facts.Lof.Author, &state_.Facts.Lof.Description,
                                      &state_.Facts.Lof.Date, &state_.Facts.Lof.Kind})
                *text = gg::DKToUTF8(*text, language);
        }
    } catch (const gg::FileError&) {
        // The map size came from the same file a moment ago; without its details the facts stand.
    }
    ShowFacts();
}

void TLargePrevForm::ShowFacts() {
    const bool shown = !state_.LevelFile.isEmpty() && !state_.LevelModel.Compressed;
    FactsLabel->setText(shown ? FactsLine(state_.Facts) : QString());
    FactsLabel->setToolTip(shown ? FactsText(state_.Facts) : QString());
}

// Starts from the clean map each time, so marks of an earlier drawing or player filter do not pile
// up. mapWithoutThings_ itself stays unmarked, since ViewPicture hands it out for saving.
void TLargePrevForm::ShowMapWithThings() {
    gg::Surface& picture = LevelBoxLarge->Picture();
    picture = mapWithoutThings_;
    gg::DrawThings(picture, View(), state_.ThingMarks, state_.PlayerFilter);
}

QString TLargePrevForm::FactsLine(const gg::LevelFacts& facts) const {
    QStringList keepers;
    for (int k : facts.Keepers)
        keepers << PlayerWord(k);
    // The line gives one total over all owners: 5 creatures of one player and 7 of another show as
    // 12, where FactsText lists both counts with their owners.
    int creatures = 0;
    for (const auto& [owner, count] : facts.Creatures)
        creatures += count;
    QStringList parts;
    parts << LargePrevFormUi::tr("Keepers: %1")
                 .arg(keepers.isEmpty() ? LargePrevFormUi::tr("none") : keepers.join(QStringLiteral(", ")))
          << LargePrevFormUi::tr("Hero gates: %1").arg(facts.HeroGates)
          << LargePrevFormUi::tr("Creatures: %1").arg(creatures)
          << LargePrevFormUi::tr("Special boxes: %1").arg(facts.SpecialBoxes)
          << LargePrevFormUi::tr("Gold slabs: %1, gem slabs: %2").arg(facts.GoldSlabs).arg(facts.GemSlabs);
    if (!facts.Lof.Author.empty()) parts << LargePrevFormUi::tr("Author: %1").arg(Words(facts.Lof.Author));
    return parts.join(QStringLiteral(" · "));
}

// Serves the tooltip of the facts line and those of the level lists. Only the lists reach the
// compressed branch, as ShowFacts blanks its label for such a level.
QString TLargePrevForm::FactsText(const gg::LevelFacts& facts) const {
    QStringList lines;
    lines << LargePrevFormUi::tr("Size: %1 x %2").arg(facts.Width).arg(facts.Height);
    if (facts.Compressed) {
        lines << LargePrevFormUi::tr("Compressed!");
    } else {
        QStringList keepers;
        for (int k : facts.Keepers)
            keepers << PlayerWord(k);
        lines << LargePrevFormUi::tr("Keepers: %1")
                     .arg(keepers.isEmpty() ? LargePrevFormUi::tr("none")
                                            : keepers.join(QStringLiteral(", ")));
        lines << LargePrevFormUi::tr("Hero gates: %1").arg(facts.HeroGates);
        QStringList creatures;
        for (const auto& [owner, count] : facts.Creatures)
            creatures << QStringLiteral("%1 %2").arg(count).arg(PlayerWord(owner));
        lines << LargePrevFormUi::tr("Creatures: %1")
                     .arg(creatures.isEmpty() ? LargePrevFormUi::tr("none")
                                              : creatures.join(QStringLiteral(", ")));
        lines << LargePrevFormUi::tr("Special boxes: %1").arg(facts.SpecialBoxes);
        lines
            << LargePrevFormUi::tr("Gold slabs: %1, gem slabs: %2").arg(facts.GoldSlabs).arg(facts.GemSlabs);
    }
    // The macro only marks the texts for translation; the lookup happens in the loop below. The
    // pointers refer into facts, so no text is copied.
    const std::pair<const char*, const std::string*> details[] = {
        {QT_TRANSLATE_NOOP("largeprevunit", "Author: %1"), &facts.Lof.Author},
        {QT_TRANSLATE_NOOP("largeprevunit", "Description: %1"), &facts.Lof.Description},
        {QT_TRANSLATE_NOOP("largeprevunit", "Date: %1"), &facts.Lof.Date},
        {QT_TRANSLATE_NOOP("largeprevunit", "Kind: %1"), &facts.Lof.Kind},
    };
    for (const auto& [format, text] : details)
        if (!text->empty()) lines << LargePrevFormUi::tr(format).arg(Words(*text));
    for (const std::string& warning : facts.Warnings)
        lines << LargePrevFormUi::tr("Warning: %1").arg(Words(warning));
    return lines.join(QLatin1Char('\n'));
}

QStringList TLargePrevForm::ThingsOnSlab(int sx, int sy) const {
    const gg::LevelModel& m = state_.LevelModel;
    QStringList entries;
    for (const std::string& entry :
         gg::ThingsOnSlabText(m.Things, m.ActionPoints, state_.ThingNames, sx, sy, WindowTexts))
        entries << Words(entry);
    return entries;
}

// The event must be a help event with a position in the list's viewport, as the cast is unchecked
// and indexAt expects viewport coordinates.
bool TLargePrevForm::ListToolTip(QListWidget* list, QEvent* event) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = list->indexAt(help->pos()).row();
    // The row is -1 where the pointer is over no entry. The file always comes from FileListBox,
    // even for the name list, so the row must exist there too.
    if (row < 0 || row >= FileListBox->count()) {
        QToolTip::hideText();
        return true;
    }
    const QString file = QDir(state_.LevelFolder).filePath(FileListBox->item(row)->text());
    QString text;
    try {
        const auto language = static_cast<std::uint8_t>(state_.NameLanguage);
        // The level is read from disk for each tooltip, with its own thing names;
        // state_.ThingNames belongs to the level on screen. A failed read shows its error as the
        // tooltip.
        gg::LevelFacts facts =
            gg::ReadLevelFacts(ToPath(file), ThingNamesFor(file),
                               [language](std::string_view s) { return gg::DKToUTF8(s, language); });
        text = FactsText(facts);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    }
    QToolTip::showText(help->globalPos(), text, list->viewport());
    return true;
}
