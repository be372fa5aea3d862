#pragma once
// Things drawn over a map shown at zoom 3 and above: a glyph per kind of thing, drawn at the
// zoom itself (not a 1x mark blown up), in the owner's colour with a dark outline. Creatures,
// traps, boxes and other small things keep to the zoom x zoom cell of their own subtile, so the
// glyphs of crowded things never run together; dungeon hearts, hero gates and action points are
// as large as a slab (the three by three cells around their subtile) and lie beneath the small
// ones. Creatures show their level as a small number from zoom 6 up.
#include "thing_marks.h"

#include <vector>

namespace gg {

struct ZoomedMark {
    int SubtileX = 0;
    int SubtileY = 0;
    GlyphKind Kind = GlyphKind::Plain;
    Rgb Colour;
    int Level = 0;   // creatures: 1..10; 0 shows no number
    int Source = -1; // the index of its thing, or of its action point for an action point
};

constexpr int MinGlyphZoom = 3;
constexpr int MinLevelNumberZoom = 6;
constexpr Rgb GlyphOutline{16, 16, 16};

// How many cells a glyph reaches beyond its own subtile's cell on each side: 1 for hearts, hero
// gates and action points, 0 for the rest.
int GlyphReach(GlyphKind kind);

// The glyphs of a level's things and action points, by the rules of the 1x marks (the same
// things get one), in drawing order: hearts, gates and action points first, beneath the rest.
std::vector<ZoomedMark> MakeZoomedMarks(const std::vector<Thing>& things,
                                        const std::vector<ActionPoint>& points, const ThingNames& names,
                                        int width, int height);

// Draws the glyph of a thing whose subtile's cell, of zoom x zoom pixels, has its top left pixel
// at (x, y), clipped to the surface: inside that cell, or over the cells around it for the kinds
// that reach further. Zoom below 3 draws nothing.
void DrawGlyph(Surface& surface, int x, int y, int zoom, GlyphKind kind, Rgb colour, int level = 0);
// Draws a glyph's shape filling the size x size box at (x, y), as a legend shows it.
void DrawGlyphInBox(Surface& surface, int x, int y, int size, GlyphKind kind, Rgb colour, int level = 0);

// Whether a mark's glyph is drawn: it stands on the map, and on a slab the filter shows (action
// points are drawn under every filter).
bool GlyphShown(const ZoomedMark& mark, const LevelView& level, int playerFilter);
// The marks whose glyph is drawn over subtile (sx, sy), in drawing order.
std::vector<const ZoomedMark*> MarksCovering(const std::vector<ZoomedMark>& marks, const LevelView& level,
                                             int playerFilter, int sx, int sy);

// Draws the glyphs over a surface that shows the level's map at `zoom` from subtile (originX,
// originY) on (subtile (sx, sy) is the cell at ((sx - originX) * zoom, (sy - originY) * zoom)).
// Things on slabs the filter hides are left out; action points are drawn under every filter.
void DrawZoomedMarks(Surface& surface, const LevelView& level, const std::vector<ZoomedMark>& marks,
                     int playerFilter, int zoom, int originX = 0, int originY = 0);

} // namespace gg
