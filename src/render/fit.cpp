/*
 * Places a picture on a square canvas by whole-number enlargement or by reduction, without
 * blending pixels. PlaceFit works out the map area alone, so callers can learn the scale without
 * drawing; FitPicture uses the same placement to copy the pixels. ParseRgbHex stands apart and
 * reads a colour from text.
 */
#include "fit.h"

#include <algorithm>
#include <cstring>

namespace gg {

// A size or canvas of zero or less gives an all-zero placement, which also reads as Reduced();
// test Width and Height before using it. For 100 x 50 on 256 the scale is min(2, 5) = 2, the area
// 200 x 100, at (28, 78).
FitPlacement PlaceFit(int width, int height, int n) {
    FitPlacement p;
    if (width <= 0 || height <= 0 || n <= 0) return p;
    p.Scale = std::min(n / width, n / height);
    if (p.Scale >= 1) {
        p.Width = p.Scale * width;
        p.Height = p.Scale * height;
    } else {
        // Widths in 64 bits: 4096 x 510 is well inside, but callers may pass anything.
        const long long longest = std::max(width, height);
        // The longer side becomes exactly n and the other keeps the proportion: 510 x 255 on 256
        // gives 256 x 128.
        p.Width = static_cast<int>(static_cast<long long>(width) * n / longest);
        p.Height = static_cast<int>(static_cast<long long>(height) * n / longest);
        // A 1 x 170 map on a small canvas would round to nothing; keep one pixel of it.
        p.Width = std::max(p.Width, 1);
        p.Height = std::max(p.Height, 1);
    }
    // An odd remainder leaves the extra pixel at the right or bottom.
    p.X = (n - p.Width) / 2;
    p.Y = (n - p.Height) / 2;
    return p;
}

Surface FitPicture(const Surface& picture, int n, Rgb background) {
    Surface out(std::max(n, 0), std::max(n, 0), background);
    const int w = picture.Width(), h = picture.Height();
    const FitPlacement p = PlaceFit(w, h, n);
    if (p.Width <= 0 || p.Height <= 0) return out;

    // Source column and row of each map-area column and row.
    std::vector<int> sourceX(static_cast<std::size_t>(p.Width)), sourceY(static_cast<std::size_t>(p.Height));
    // Pixel centres in whole numbers: reducing 5 columns to 2 takes columns 5 / 4 = 1 and 15 / 4 =
    // 3. The result stays below w, so no read passes the row's end.
    for (int x = 0; x < p.Width; ++x)
        sourceX[static_cast<std::size_t>(x)] =
            p.Reduced() ? static_cast<int>((2LL * x + 1) * w / (2LL * p.Width)) : x / p.Scale;
    for (int y = 0; y < p.Height; ++y)
        sourceY[static_cast<std::size_t>(y)] =
            p.Reduced() ? static_cast<int>((2LL * y + 1) * h / (2LL * p.Height)) : y / p.Scale;

    const std::uint8_t* src = picture.Data();
    std::uint8_t* dst = out.Data();
    const std::size_t outLine = static_cast<std::size_t>(out.BytesPerLine());
    for (int y = 0; y < p.Height; ++y) {
        std::uint8_t* row =
            dst + static_cast<std::size_t>(p.Y + y) * outLine + static_cast<std::size_t>(p.X) * 3;
        // Rows run from top to bottom, so the canvas row above is already finished. Only the map
        // area is copied; the margins keep the background.
        if (y > 0 && sourceY[static_cast<std::size_t>(y)] == sourceY[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(row, row - outLine, static_cast<std::size_t>(p.Width) * 3);
            continue;
        }
        const std::uint8_t* line = src + static_cast<std::size_t>(sourceY[static_cast<std::size_t>(y)]) *
                                             static_cast<std::size_t>(picture.BytesPerLine());
        for (int x = 0; x < p.Width; ++x) {
            const std::uint8_t* s = line + static_cast<std::size_t>(sourceX[static_cast<std::size_t>(x)]) * 3;
            row[3 * x] = s[0];
            row[3 * x + 1] = s[1];
            row[3 * x + 2] = s[2];
        }
    }
    return out;
}

std::optional<Rgb> ParseRgbHex(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::uint8_t v[3];
    // Two digits make one byte, so "FF8000" gives 255, 128, 0. The length check above keeps every
    // index in range and turns away "#FF8000".
    for (int i = 0; i < 3; ++i) {
        const int hi = digit(text[static_cast<std::size_t>(2 * i)]);
        const int lo = digit(text[static_cast<std::size_t>(2 * i + 1)]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgb{v[0], v[1], v[2]};
}

} // namespace gg
