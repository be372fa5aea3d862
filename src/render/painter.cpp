/*
 * Turns a level's slab and owner grids into pixels, each slab as a 3 x 3 block, and reads a pixel
 * back to its slab. LoadColours paints the whole map; UpdateColours and WhitenNeutralRooms then
 * repaint just the neutral rooms on it, both through the walk in ForEachFlashingSlab. Nothing is
 * kept between calls, so the caller supplies the phase and the same surface each time.
 */
#include "painter.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace gg {

namespace {

int Clamp(int v) {
    return std::clamp(v, 0, MaxMapSize);
}

template <typename Paint> bool ForEachFlashingSlab(const LevelView& level, int playerFilter, Paint paint) {
    bool any = false;
    const int w = Clamp(level.Width), h = Clamp(level.Height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (Cell(level.OwnerMap, x, y) != NeutralPlayer || !SlabIsRoom(Cell(level.SlabMap, x, y)))
                continue;
            // Under a filter, a neutral room flashes only where that player would see it, so
            // flashing never uncovers a slab that LoadColours painted as hidden.
            if (!SlabIsVisible(playerFilter, x, y, level.SlabMap, level.OwnerMap, w, h, level.Terrain))
                continue;
            any = true;
            paint(x, y);
        }
    }
    return any;
}

} // namespace

Rgb FlashColour(int phase) {
    // The mask keeps the player number in 0..3 whatever the phase: 6 gives 2, and -1 gives 3.
    return PlayerColours(phase & 3).RoomColour;
}

void LoadColours(Surface& surface, const LevelView& level, const DoorLookup& doors, int playerFilter) {
    const int w = Clamp(level.Width), h = Clamp(level.Height);
    // Build one pixel row per slab row, then copy it to the slab's three pixel rows.
    const int rowPixels = std::min(3 * w, surface.Width());
    // Nine bytes per slab: three pixels of three bytes.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(9 * w));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = row.data();
        for (int x = 0; x < w; ++x) {
            Rgb c = SlabIsVisible(playerFilter, x, y, level.SlabMap, level.OwnerMap, w, h, level.Terrain)
                        ? GetSlabColour(x, y, level.SlabMap, level.OwnerMap, doors, level.Terrain)
                        : HiddenColour;
            for (int i = 0; i < 3; ++i) {
                *p++ = c.R;
                *p++ = c.G;
                *p++ = c.B;
            }
        }
        // With no pixels to copy the surface may have no buffer, so memcpy is not reached.
        if (rowPixels <= 0) continue;
        for (int py = 3 * y; py < 3 * y + 3 && py < surface.Height(); ++py)
            std::memcpy(surface.Data() + static_cast<std::ptrdiff_t>(py) * surface.BytesPerLine(), row.data(),
                        static_cast<std::size_t>(rowPixels) * 3);
    }
}

bool UpdateColours(Surface& surface, const LevelView& level, int phase, int playerFilter) {
    const Rgb colour = FlashColour(phase);
    return ForEachFlashingSlab(level, playerFilter, [&](int x, int y) { surface.FillSlab(x, y, colour); });
}

void WhitenNeutralRooms(Surface& surface, const LevelView& level, int playerFilter) {
    ForEachFlashingSlab(level, playerFilter, [&](int x, int y) { surface.FillSlab(x, y, WhiteColour); });
}

std::optional<SlabReadout> ReadSlabAt(const LevelView& level, int px, int py) {
    // Tested before dividing, because -1 / 3 is 0 and would pass for slab 0.
    if (px < 0 || py < 0) return std::nullopt;
    const int sx = px / 3, sy = py / 3;
    if (sx >= Clamp(level.Width) || sy >= Clamp(level.Height)) return std::nullopt;
    return SlabReadout{px, py, sx, sy, Cell(level.SlabMap, sx, sy), Cell(level.OwnerMap, sx, sy)};
}

} // namespace gg
