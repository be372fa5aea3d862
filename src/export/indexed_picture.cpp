/*
 * Turns RGB pixels into palette indices through a small open-addressing hash table. IndexPicture
 * walks the pixels and asks ColourIndex only when the colour changes; the palette keeps growing
 * across pictures until Clear, which is how several frames come to share indices.
 */
#include "indexed_picture.h"

namespace gg {

void ColourIndex::Clear() {
    // Old values may stay: a value is read only after its key matches.
    keys_.fill(0);
    palette_.clear();
}

int ColourIndex::Find(Rgb c, int limit) {
    const std::uint32_t key = ((std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B) + 1;
    std::size_t slot = (key * 2654435761u) >> 22; // 10 bits: Slots
    // Probing ends because at most 256 of the 1024 slots are ever filled. The + 1 keeps black, key
    // 1, apart from a free slot.
    while (keys_[slot] != 0) {
        if (keys_[slot] == key) return values_[slot];
        slot = (slot + 1) % Slots;
    }
    if (static_cast<int>(palette_.size()) >= limit || palette_.size() >= 256) return -1;
    keys_[slot] = key;
    values_[slot] = static_cast<std::uint8_t>(palette_.size());
    palette_.push_back(c);
    return values_[slot];
}

bool IndexPicture(const Surface& picture, ColourIndex& colours, int limit, IndexedPicture& out) {
    out.Width = picture.Width();
    out.Height = picture.Height();
    const std::size_t count = static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height);
    out.Pixels.resize(count);
    const std::uint8_t* p = picture.Data();
    // Maps are runs of one colour: most pixels are the colour of the one before.
    std::uint32_t lastKey = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        const std::uint32_t key = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        if (key != lastKey) {
            const int index = colours.Find({p[0], p[1], p[2]}, limit);
            if (index < 0) return false;
            lastKey = key;
            lastIndex = static_cast<std::uint8_t>(index);
        }
        out.Pixels[i] = lastIndex;
    }
    return true;
}

} // namespace gg
