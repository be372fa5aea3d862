#pragma once
// Square pictures: a map picture placed on an N x N canvas, for web sites and thumbnails.
#include "surface.h"

#include <optional>
#include <string_view>

namespace gg {

constexpr int MinFitSize = 16;
constexpr int MaxFitSize = 4096;

// Where a W x H picture lands on an N x N canvas. Scale is the largest whole k with kW <= N and
// kH <= N, or 0 when even 1 does not fit and the picture is reduced.
struct FitPlacement {
    int Scale = 0;
    int X = 0, Y = 0;          // top left of the map area: (N - Width) div 2, (N - Height) div 2
    int Width = 0, Height = 0; // the map area
    bool Reduced() const { return Scale == 0; }
};
FitPlacement PlaceFit(int width, int height, int n);

// The picture on an N x N canvas filled with `background`. At a whole scale every pixel becomes
// a Scale x Scale block, never smoothed. Reduced, map-area pixel (x, y) takes the picture's pixel
// at ((x + 0.5) W / w, (y + 0.5) H / h) rounded down. An empty picture gives the bare canvas.
Surface FitPicture(const Surface& picture, int n, Rgb background);

// "RRGGBB" in hexadecimal digits of either case; nullopt for anything else.
std::optional<Rgb> ParseRgbHex(std::string_view text);

} // namespace gg
