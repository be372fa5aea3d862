/*
 * Reads a level file and the files around it into one set of fields, and words parts of them for
 * the window. Load works in a fixed order: grids first, then names, marks, facts and script, since
 * the later steps read what the earlier ones stored, and Changed goes out last. The zoomed marks
 * hold indexes into the model's own lists, so marks and model have to be replaced together. The
 * methods that list things, glyphs and arrivals only read these fields and hand back fresh lists.
 */
#include "shown_level.h"

#include "app_paths.h"
#include "encodings.h"
#include "files.h"
#include "level_files.h"
#include "painter.h"
#include "slab_kinds.h"
#include "terrain.h"
#include "thing_text.h"

#include <QCoreApplication>

namespace {

// The length is passed along, so a zero byte inside the text does not cut it short.
QString Words(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The core's words for things, in the interface language.
const gg::Translate WindowTexts = [](const char* english) {
    // Without a translation under "CoreTexts", translate returns the English text itself, so the
    // core gets a usable word in any case.
    return QCoreApplication::translate("CoreTexts", english).toStdString();
};

} // namespace

gg::ThingNames ShownLevel::ThingNamesFor(const QString& levelFile, const QString& gameDir) {
    std::vector<std::string> unreadable; // such a file leaves the names it would give as built in
    return gg::ReadThingNames(gg::FindThingNameFiles(ToPath(gameDir), ToPath(levelFile)), unreadable);
}

void ShownLevel::Clear() {
    // A fresh model also puts Compressed and the flash counter back to their defaults. With the
    // path empty, IsEmpty turns true and Drawable false.
    model_ = gg::LevelModel{};
    path_.clear();
    thingNames_ = gg::ThingNames::BuiltIn();
    marks_.clear();
    zoomedMarks_.clear();
    facts_ = gg::LevelFacts{};
    emit Changed();
}

std::optional<QString> ShownLevel::Load(const QString& path, const QString& gameDir, int nameLanguage) {
    // Read into a level of its own first: a level that cannot be read changes nothing.
    gg::LevelData data;
    // Assigned inside the try; since the catch returns, the code after it can rely on the value.
    gg::ReadOutcome outcome;
    // ReadLevel is handed these names, so they have to be complete before it runs.
    gg::ThingNames names = ThingNamesFor(path, gameDir);
    try {
        outcome = gg::ReadLevel(ToPath(path), data, nullptr, &names);
        // Still inside the try: terrain kinds that fail to load count as a level that cannot be
        // read.
        if (outcome == gg::ReadOutcome::Read)
            data.Terrain = gg::LoadTerrainKinds(ToPath(gameDir), ToPath(path));
    } catch (const std::exception& e) {
        // None of the fields has been touched yet, so the level shown before stays, and Changed is
        // not emitted.
        return QString::fromUtf8(e.what());
    }
    model_.FlashCounter = 0;
    model_.Compressed = outcome == gg::ReadOutcome::Compressed;
    if (!model_.Compressed) {
        // Only the LevelData part of the model is replaced through this reference; what the model
        // holds beyond it keeps its value.
        gg::LevelData& shown = model_;
        shown = std::move(data);
        thingNames_ = std::move(names);
    }
    // Set for a compressed level too: IsEmpty is then false although Drawable is false as well.
    path_ = path;

    // Emptied before the branches, so the script of the level before cannot linger when this one
    // is compressed or its script text is not read.
    script_ = {};
    scriptText_.clear();
    if (model_.Compressed) {
        marks_.clear();
        zoomedMarks_.clear();
        facts_ = {};
    } else {
        // Bound after the move above, so it shows the new level's lists.
        const gg::LevelModel& m = model_;
        marks_ = gg::MakeThingMarks(m.Things, m.ActionPoints, thingNames_, m.MapWidth, m.MapHeight);
        zoomedMarks_ = gg::MakeZoomedMarks(m.Things, m.ActionPoints, thingNames_, m.MapWidth, m.MapHeight);
        // This assigns the whole structure, so Path and Lof have to be filled in afterwards.
        facts_ = gg::MakeLevelFacts(m, thingNames_);
        facts_.Path = ToPath(path);
        try {
            // For "map00001.slb" this looks for "map00001.lof"; an empty result means there is
            // none, and Lof stays as MakeLevelFacts left it.
            if (auto lof = gg::FindFile(gg::WithExtension(ToPath(path), ".lof")); !lof.empty()) {
                facts_.Lof = gg::ReadLofDetails(gg::ReadWholeText(lof));
                const auto language = static_cast<std::uint8_t>(nameLanguage);
                // These four are converted in place, with the same language for each; the other
                // details stay as read.
                for (std::string* text :
                     {&facts_.Lof.Author, &facts_.Lof.Description, &facts_.Lof.Date, &facts_.Lof.Kind})
                    *text = gg::DKToUTF8(*text, language);
            }
        } catch (const gg::FileError&) {
            // The map size came from the same file a moment ago; without its details the facts stand.
        }
        std::vector<std::string> unreadable; // such a file leaves its names as built in
        const gg::ScriptNames scriptNames =
            gg::LoadScriptNames(ToPath(gameDir), ToPath(path), thingNames_, unreadable);
        script_ = gg::ReadLevelScript(
            ToPath(path), gg::ScriptMap::FromLevel(m.Things, m.ActionPoints, thingNames_), scriptNames);
        if (!script_.File.empty() && script_.Error.empty()) {
            try {
                const std::string text = gg::ReadWholeText(script_.File);
                scriptText_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            } catch (const gg::FileError&) {
                // Read a moment ago; the findings stand without the text.
            }
        }
    }
    // Emitted once the fields are complete, as a directly connected slot reads them at once. A
    // compressed level also ends here, and so counts as loaded.
    emit Changed();
    return std::nullopt;
}

gg::LevelView ShownLevel::View() const {
    return gg::ViewOf(model_);
}

QStringList ShownLevel::ThingsOnSlab(int sx, int sy) const {
    QStringList entries;
    for (const std::string& entry :
         gg::ThingsOnSlabText(model_.Things, model_.ActionPoints, thingNames_, sx, sy, WindowTexts))
        entries << Words(entry);
    return entries;
}

QStringList ShownLevel::GlyphsReachingOver(int x, int y, int playerFilter) const {
    QStringList entries;
    for (const gg::ZoomedMark* mark : gg::MarksCovering(zoomedMarks_, View(), playerFilter, x, y)) {
        // A slab is three subtiles wide: subtiles 6 to 8 divide to slab 2, and 9 to slab 3. Both
        // axes have to match before a mark is left out.
        if (mark->SubtileX / 3 == x / 3 && mark->SubtileY / 3 == y / 3) continue; // on the slab itself
        // Source is an index into ActionPoints or Things; Kind tells which of the two.
        const auto source = static_cast<std::size_t>(mark->Source);
        entries << Words(mark->Kind == gg::GlyphKind::ActionPoint
                             ? gg::ActionPointText(model_.ActionPoints[source], WindowTexts)
                             : gg::ThingText(model_.Things[source], thingNames_, WindowTexts));
    }
    return entries;
}

void ShownLevel::NextFlash() {
    // Adding as unsigned avoids signed overflow, which is undefined: 2147483647 is followed by
    // -2147483648.
    model_.FlashCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(model_.FlashCounter) + 1u);
}

std::optional<QPoint> ShownLevel::PlaceOf(const gg::ScriptLocation& location) const {
    using K = gg::ScriptLocation::Kind;
    // The first match in the list wins when a number occurs twice. A number the map lacks, or
    // another kind of location, gives no place.
    if (location.Type == K::ActionPoint) {
        for (const gg::ActionPoint& p : model_.ActionPoints)
            if (p.Number == location.Number)
                return QPoint(static_cast<int>(p.SubtileX), static_cast<int>(p.SubtileY));
    } else if (location.Type == K::HeroGate) {
        for (const gg::Thing& t : model_.Things)
            if (t.HeroGate && t.Gate && *t.Gate == location.Number)
                return QPoint(static_cast<int>(t.SubtileX), static_cast<int>(t.SubtileY));
    }
    return std::nullopt;
}

QStringList ShownLevel::ArrivalsOnSlab(int sx, int sy) const {
    QStringList entries;
    // Compares slabs, not subtiles: a place at subtile (31, 16) lies on slab (10, 5).
    auto on = [&](const gg::ScriptLocation& location) {
        const auto place = PlaceOf(location);
        return place && place->x() / 3 == sx && place->y() / 3 == sy;
    };
    for (const gg::ScriptArrival& a : script_.Result.Facts.Arrivals) {
        // An arrival whose location has several candidates is listed on the slab of each, but once
        // per slab even if two candidates share it.
        bool here = on(a.Location);
        for (const gg::ScriptLocation& c : a.Location.Candidates)
            here = here || on(c);
        if (!here) continue;
        QString what = Words(a.Party.empty() ? a.Creature : a.Party);
        // A count of 3 adds " ×3"; a count of 1, or none, adds nothing.
        if (a.Count && *a.Count != 1) what += QStringLiteral(" \u00d7%1").arg(*a.Count);
        QString entry =
            QCoreApplication::translate("ShownLevel", "%1 arrives (line %2)").arg(what).arg(a.Line);
        QStringList when;
        // A condition with an action point has to carry a player too, as both are read here; the
        // others bring their own text.
        for (const gg::ScriptCondition& condition : a.When)
            when << (condition.ActionPoint
                         ? QCoreApplication::translate("ShownLevel", "when %1 reaches action point %2")
                               .arg(QCoreApplication::translate(
                                   "CoreTexts", gg::PlayerName(static_cast<std::uint8_t>(*condition.Player))))
                               .arg(*condition.ActionPoint)
                         : Words(condition.Text));
        if (!when.isEmpty())
            entry += QStringLiteral(" ") + when.join(QStringLiteral(", "));
        else
            entry += QStringLiteral(" ") + QCoreApplication::translate("ShownLevel", "at the start");
        entries << entry;
    }
    return entries;
}
