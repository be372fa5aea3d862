#pragma once
// Map pictures have few colours: as palette indices they take a third of the memory and
// encode faster and smaller.
#include "surface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gg {

// Colours to palette indices, in order of first use; shared by the frames of an animation.
class ColourIndex {
public:
    ColourIndex() { Clear(); }
    void Clear();
    // The index of `c`, adding it when new; -1 when it is new and the palette holds `limit` colours.
    int Find(Rgb c, int limit);
    const std::vector<Rgb>& Palette() const { return palette_; }

private:
    static constexpr std::size_t Slots = 1024; // four times the largest palette
    std::array<std::uint32_t, Slots> keys_{};  // colour + 1; 0 marks a free slot
    std::array<std::uint8_t, Slots> values_{};
    std::vector<Rgb> palette_;
};

// One palette index per pixel, rows top to bottom without padding.
struct IndexedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    const std::uint8_t* Row(int y) const {
        return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }
};

// `picture` as indices into `colours`, which gains the picture's new colours. False when that
// would take the palette past `limit` colours (at most 256); `out` is then unspecified.
bool IndexPicture(const Surface& picture, ColourIndex& colours, int limit, IndexedPicture& out);

} // namespace gg
