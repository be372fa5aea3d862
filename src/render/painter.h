#pragma once
// Drawing a level's map onto a surface, one 3 x 3 pixel block per slab, and the neutral-room
// flashing on top of it.
#include "surface.h"

#include <optional>

namespace gg {

// The grids, size and thing source of one level as the painter needs them.
struct LevelView {
    const Grid& SlabMap;
    const Grid& OwnerMap;
    int Width;
    int Height;
};

inline LevelView ViewOf(const LevelData& level) {
    return {level.SlabMap, level.OwnerMap, level.MapWidth, level.MapHeight};
}

// Paints every slab of the level from pixel (0, 0) under the player filter (-1 = all):
// its colour when visible, HiddenColour when not. Neutral rooms come out white.
void LoadColours(Surface& surface, const LevelView& level, const DoorLookup& doors, int playerFilter);

// Neutral rooms (owner 5, a room kind, visible under the filter) in the colour of
// phase % 4: the room colours of players 0..3. True when at least one slab was painted.
bool UpdateColours(Surface& surface, const LevelView& level, int phase, int playerFilter);
// The same slabs back to their resting white.
void WhitenNeutralRooms(Surface& surface, const LevelView& level, int playerFilter);

Rgb FlashColour(int phase);

// What the pointer at pixel (px, py) of a level's map is over; nullopt outside the map.
struct SlabReadout {
    int SubtileX, SubtileY, SlabX, SlabY;
    std::uint8_t Kind, Owner;
};
std::optional<SlabReadout> ReadSlabAt(const LevelView& level, int px, int py);

} // namespace gg
