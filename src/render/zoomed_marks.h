#pragma once
// Things drawn over a map shown at zoom 3 and above: a glyph per kind of thing, drawn at the
// zoom itself (not a 1x mark blown up), in the owner's colour with a dark outline. Each glyph
// stays inside the zoom x zoom cell of its own subtile, so the glyphs of neighbouring things
// never run together. Creatures show their level as a small number from zoom 6 up.
#include "thing_marks.h"

#include <vector>

namespace gg {

struct ZoomedMark {
    int SubtileX = 0;
    int SubtileY = 0;
    GlyphKind Kind = GlyphKind::Plain;
    Rgb Colour;
    int Level = 0; // creatures: 1..10; 0 shows no number
};

constexpr int MinGlyphZoom = 3;
constexpr int MinLevelNumberZoom = 6;
constexpr Rgb GlyphOutline{16, 16, 16};

// The glyphs of a level's things and action points, by the rules of the 1x marks (the same
// things get one), hearts, gates and action points last.
std::vector<ZoomedMark> MakeZoomedMarks(const std::vector<Thing>& things,
                                        const std::vector<ActionPoint>& points, const ThingNames& names,
                                        int width, int height);

// Draws one glyph into the cell whose top left pixel is (x, y), of zoom x zoom pixels, clipped to
// the surface. Zoom below 3 draws nothing.
void DrawGlyph(Surface& surface, int x, int y, int zoom, GlyphKind kind, Rgb colour, int level = 0);

// Draws the glyphs over a surface that shows the level's map at `zoom` from subtile (originX,
// originY) on (subtile (sx, sy) is the cell at ((sx - originX) * zoom, (sy - originY) * zoom)).
// Things on slabs the filter hides are left out; action points are drawn under every filter.
void DrawZoomedMarks(Surface& surface, const LevelView& level, const std::vector<ZoomedMark>& marks,
                     int playerFilter, int zoom, int originX = 0, int originY = 0);

} // namespace gg
