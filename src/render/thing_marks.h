#pragma once
// Things drawn over the map: one mark per thing at subtile resolution (one pixel per subtile),
// in the owner's colour framed by black or white, whichever stands out from the map beneath.
// Creatures, traps and boxes take the three-by-three box around their subtile; dungeon hearts,
// hero gates and action points a seven-by-seven box, so that they stand out from the rest.
#include "painter.h"
#include "things.h"

#include <optional>
#include <vector>

namespace gg {

enum class MarkShape : std::uint8_t {
    Plain,       // a thing of unknown class or model: one pixel
    Creature,    // a plus
    Trap,        // a cross
    Box,         // a square ring: special boxes, spell books and workshop crates
    Heart,       // nested squares
    HeroGate,    // nested diamonds
    ActionPoint, // a long plus in one colour for all, belonging to no player
};

// What a thing is, for its mark: every kind has a glyph of its own at the larger zooms.
enum class GlyphKind : std::uint8_t {
    Heart,
    HeroGate,
    Creature,
    Trap,
    SpecialBox,
    SpellBook,
    WorkshopCrate,
    ActionPoint,
    CustomBox,
    Plain, // a thing of unknown class or model
};
constexpr int GlyphKindCount = 10;
// The kind of a thing, or none for one that gets no mark: doors of known models (their slab shows
// them), effect generators and the objects that furnish rooms.
std::optional<GlyphKind> MarkKindOf(const Thing& thing, const ThingNames& names);

struct ThingMark {
    int SubtileX = 0;
    int SubtileY = 0;
    MarkShape Shape = MarkShape::Plain;
    Rgb Colour;
};

// How far a mark reaches from its subtile: 1, or 3 for hearts, hero gates and action points.
int MarkReach(MarkShape shape);
constexpr Rgb ActionPointColour{0, 230, 255};

// The marks of a level's things and action points, in drawing order (hearts, gates and action
// points last). Things beyond a map of width x height slabs, doors of known models (their slab
// shows them), effect generators and the objects that furnish rooms get no mark; a thing of an
// unknown class or model gets a plain one.
std::vector<ThingMark> MakeThingMarks(const std::vector<Thing>& things,
                                      const std::vector<ActionPoint>& points, const ThingNames& names,
                                      int width, int height);

// Draws the marks over a surface that shows the level's map. A thing on a slab the filter hides is
// not drawn; action points are drawn under every filter. Black or white is chosen from the
// surface as it is before any mark is drawn, so each mark differs from the map beneath it.
void DrawThings(Surface& surface, const LevelView& level, const std::vector<ThingMark>& marks,
                int playerFilter);

} // namespace gg
