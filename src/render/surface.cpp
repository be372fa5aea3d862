/*
 * Stores an RGB picture as one block of bytes, with clipped pixel and slab writes, and enlarges it
 * by whole factors. The vector's size is kept at width x height x 3, which the offset arithmetic
 * and the users of Data() rely on. Scaled goes through ScaleSurface, which widens one row at a
 * time with RepeatPixels.
 */
#include "surface.h"

#include <algorithm>
#include <cstring>

namespace gg {

void Surface::Resize(int width, int height, Rgb fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // May move the buffer, so pointers taken earlier from Data() must not be used after a resize.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0);
    Fill(fill);
}

Rgb Surface::Pixel(int x, int y) const {
    // A pixel outside reads as black, and SetPixel ignores one, so callers need not clip.
    if (!Contains(x, y)) return {};
    // In a picture 10 pixels wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x)) *
                                     3];
    return {p[0], p[1], p[2]};
}

void Surface::SetPixel(int x, int y, Rgb c) {
    if (!Contains(x, y)) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)) *
                               3];
    p[0] = c.R;
    p[1] = c.G;
    p[2] = c.B;
}

void Surface::Fill(Rgb c) {
    // Written as i + 2 < size because size - 2 would wrap round on an empty picture.
    for (std::size_t i = 0; i + 2 < pixels_.size(); i += 3) {
        pixels_[i] = c.R;
        pixels_[i + 1] = c.G;
        pixels_[i + 2] = c.B;
    }
}

void Surface::FillSlab(int sx, int sy, Rgb c) {
    // Checked before multiplying, so a slab far outside neither overflows nor forms an address
    // past the pixels.
    if (sx < 0 || sy < 0 || sx >= (width_ + 2) / 3 || sy >= (height_ + 2) / 3) return;
    const int x0 = sx * 3, y0 = sy * 3;
    // A slab can be cut by the edge: at width 10, slab 3 starts at x = 9 and fills one column.
    const int x1 = std::min(x0 + 3, width_), y1 = std::min(y0 + 3, height_);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x0)) *
                                   3];
        for (int x = x0; x < x1; ++x) {
            *p++ = c.R;
            *p++ = c.G;
            *p++ = c.B;
        }
    }
}

Surface Surface::Scaled(int factor) const {
    Surface out;
    ScaleSurface(*this, factor, out);
    return out;
}

void RepeatPixels(const std::uint8_t* source, int count, int bytesPerPixel, int factor,
                  std::uint8_t* target) {
    if (factor <= 1) {
        std::memcpy(target, source,
                    static_cast<std::size_t>(count) * static_cast<std::size_t>(bytesPerPixel));
        return;
    }
    // With one byte per pixel, a single memset writes the whole run.
    if (bytesPerPixel == 1) {
        for (int x = 0; x < count; ++x, target += factor)
            std::memset(target, source[x], static_cast<std::size_t>(factor));
        return;
    }
    const auto size = static_cast<std::size_t>(bytesPerPixel);
    for (int x = 0; x < count; ++x, source += size)
        for (int i = 0; i < factor; ++i, target += size)
            std::memcpy(target, source, size);
}

// Source and target must be different surfaces when factor is above 1, since resizing the target
// would destroy the pixels still to be read.
void ScaleSurface(const Surface& source, int factor, Surface& target) {
    if (factor <= 1) {
        target = source;
        return;
    }
    const int width = source.Width() * factor, height = source.Height() * factor;
    // Old contents need no clearing, because the loop below overwrites every byte.
    if (target.Width() != width || target.Height() != height) target.Resize(width, height);
    const auto line = static_cast<std::size_t>(target.BytesPerLine());
    for (int y = 0; y < source.Height(); ++y) {
        std::uint8_t* first =
            target.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(factor) * line;
        RepeatPixels(source.Data() + static_cast<std::ptrdiff_t>(y) * source.BytesPerLine(), source.Width(),
                     3, factor, first);
        // The remaining rows of the block are copies of the widened one: with factor 3, source row
        // 2 fills target row 6, then 7 and 8.
        for (int i = 1; i < factor; ++i)
            std::memcpy(first + static_cast<std::size_t>(i) * line, first, line);
    }
}

} // namespace gg
