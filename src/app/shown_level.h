#pragma once
// The level on screen: its file, its grids and things, whether it was compressed, what its
// things are called, their marks and the level's facts. The window draws and describes it from
// here and nowhere else.
#include "level_facts.h"
#include "level_model.h"
#include "level_script.h"
#include "painter.h"
#include "thing_marks.h"
#include "zoomed_marks.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ShownLevel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads `path` (a full .slb path) with the game folder's slab kinds and thing names. A level
    // that cannot be read changes nothing and gives its message. A compressed level keeps the
    // grids of the last readable one (nothing draws from them then) and has no facts.
    std::optional<QString> Load(const QString& path, const QString& gameDir, int nameLanguage);
    // No level on screen any more.
    void Clear();

    // The names of a level's things, from the game folder's, the campaign's and the level's files.
    static gg::ThingNames ThingNamesFor(const QString& levelFile, const QString& gameDir);

    bool IsEmpty() const { return path_.isEmpty(); }
    const QString& Path() const { return path_; }
    bool Compressed() const { return model_.Compressed; }
    // Something to draw: a level that was read and is not compressed.
    bool Drawable() const { return !path_.isEmpty() && !model_.Compressed; }
    const gg::LevelModel& Model() const { return model_; }
    gg::LevelView View() const;
    const gg::ThingNames& ThingNames() const { return thingNames_; }
    const std::vector<gg::ThingMark>& ThingMarks() const { return marks_; }
    // The things as glyphs, for the map on screen from zoom 3 up.
    const std::vector<gg::ZoomedMark>& ZoomedMarks() const { return zoomedMarks_; }
    const gg::LevelFacts& Facts() const { return facts_; }
    // The entries of the things on slab (sx, sy), in the window's words.
    QStringList ThingsOnSlab(int sx, int sy) const;
    // The entries of the things on other slabs whose slab-wide glyph (a heart, a gate, an action
    // point) reaches over subtile (x, y), among those the player filter shows.
    QStringList GlyphsReachingOver(int x, int y, int playerFilter) const;
    // The level's script (mapNNNNN.txt), read against the map; none for a compressed level.
    const gg::LevelScript& Script() const { return script_; }
    // The script's text as read, for showing its lines.
    const QString& ScriptText() const { return scriptText_; }
    // What arrives at the action points and hero gates on slab (sx, sy): one entry each, with
    // the script's line and the conditions it waits for.
    QStringList ArrivalsOnSlab(int sx, int sy) const;
    // Where an arrival's location lies on the map (a subtile), when it is an action point or a
    // hero gate the map has.
    std::optional<QPoint> PlaceOf(const gg::ScriptLocation& location) const;

    // The flashing's phase; wraps instead of overflowing after a very long run.
    std::int32_t FlashCounter() const { return model_.FlashCounter; }
    void NextFlash();

signals:
    void Changed();

private:
    gg::LevelModel model_;
    QString path_;
    gg::ThingNames thingNames_ = gg::ThingNames::BuiltIn();
    std::vector<gg::ThingMark> marks_;
    std::vector<gg::ZoomedMark> zoomedMarks_;
    gg::LevelFacts facts_;
    gg::LevelScript script_;
    QString scriptText_;
};
