#pragma once
// An RGB picture in memory, three bytes per pixel, rows top to bottom without padding.
#include "slab_kinds.h"

#include <cstdint>
#include <vector>

namespace gg {

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Rgb fill = {}) { Resize(width, height, fill); }

    void Resize(int width, int height, Rgb fill = {});
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgb c);
    void Fill(Rgb c);
    // The 3 x 3 block of slab (sx, sy), clipped to the surface.
    void FillSlab(int sx, int sy, Rgb c);

    std::uint8_t* Data() { return pixels_.data(); }
    const std::uint8_t* Data() const { return pixels_.data(); }
    int BytesPerLine() const { return width_ * 3; }

    // Each pixel becomes a factor x factor block.
    Surface Scaled(int factor) const;

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// `count` pixels of `bytesPerPixel` bytes from `source`, each written `factor` times in a row
// to `target` (count * factor * bytesPerPixel bytes).
void RepeatPixels(const std::uint8_t* source, int count, int bytesPerPixel, int factor, std::uint8_t* target);

// `source` with each pixel as a factor x factor block, into `target`, whose buffer is reused.
void ScaleSurface(const Surface& source, int factor, Surface& target);

} // namespace gg
