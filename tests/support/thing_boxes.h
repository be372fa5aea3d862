#pragma once
// The rule that pictures with things keep: they differ from the same picture without things only
// inside the box around each drawn thing, and each drawn thing changes a pixel inside its box.
#include "surface.h"

#include <string>
#include <vector>

namespace gg::test {

struct ThingBox {
    int SubtileX, SubtileY;
    int Reach; // 1, or 3 for hearts, hero gates and action points
};

// Empty when the rule holds for two pictures of `scale` pixels per subtile; else what broke it.
inline std::string BoxRuleViolation(const Surface& without, const Surface& with,
                                    const std::vector<ThingBox>& boxes, int scale = 1) {
    if (without.Width() != with.Width() || without.Height() != with.Height()) return "sizes differ";
    std::vector<char> inside(static_cast<std::size_t>(with.Width() * with.Height()), 0);
    for (const ThingBox& b : boxes)
        for (int y = (b.SubtileY - b.Reach) * scale; y < (b.SubtileY + b.Reach + 1) * scale; ++y)
            for (int x = (b.SubtileX - b.Reach) * scale; x < (b.SubtileX + b.Reach + 1) * scale; ++x)
                if (with.Contains(x, y)) inside[static_cast<std::size_t>(y * with.Width() + x)] = 1;
    for (int y = 0; y < with.Height(); ++y)
        for (int x = 0; x < with.Width(); ++x)
            if (!(with.Pixel(x, y) == without.Pixel(x, y)) &&
                !inside[static_cast<std::size_t>(y * with.Width() + x)])
                return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " changed outside every box";
    for (const ThingBox& b : boxes) {
        bool changed = false;
        for (int y = (b.SubtileY - b.Reach) * scale; y < (b.SubtileY + b.Reach + 1) * scale && !changed; ++y)
            for (int x = (b.SubtileX - b.Reach) * scale; x < (b.SubtileX + b.Reach + 1) * scale && !changed;
                 ++x)
                changed = with.Contains(x, y) && !(with.Pixel(x, y) == without.Pixel(x, y));
        if (!changed)
            return "the thing at subtile " + std::to_string(b.SubtileX) + ", " + std::to_string(b.SubtileY) +
                   " changed nothing";
    }
    return {};
}

} // namespace gg::test
