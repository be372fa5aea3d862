/*
 * Checks the fitting of a picture into an n x n square against a second, slower calculation, and
 * against fixed numbers for placement and colour parsing. The source picture carries its own
 * coordinates as colours, so a pixel taken from the wrong column or row shows up as a wrong
 * colour. Enlarging uses whole scales only; a picture larger than the square is reduced with its
 * proportions kept, and both are centred on the background.
 */
#include "fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gg {
namespace {

// Each pixel of the source tells where it came from.
Rgb CoordinateColour(int x, int y) {
    // The low bytes fill red and green, the high bits share blue: x = 300, y = 509 gives {44, 253,
    // 17}. Colours stay unique while both coordinates are below 4096.
    return {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
            static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4))};
}

Surface CoordinatePicture(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetPixel(x, y, CoordinateColour(x, y));
    return s;
}

// The rule worked out again the slow way: search for the scale, reduce in floating point.
void ExpectFitted(int mapW, int mapH, int n) {
    SCOPED_TRACE(std::to_string(mapW) + " x " + std::to_string(mapH) + " slabs on " + std::to_string(n));
    const int W = 3 * mapW, H = 3 * mapH;
    const Rgb background{7, 8, 9};
    Surface out = FitPicture(CoordinatePicture(W, H), n, background);
    ASSERT_EQ(out.Width(), n);
    ASSERT_EQ(out.Height(), n);

    // 255 x 255 on 512 ends at k = 2, as 765 no longer fits. A k of 0 means not even full size
    // fits.
    int k = 0;
    while ((k + 1) * W <= n && (k + 1) * H <= n)
        ++k;
    int w = k * W, h = k * H;
    if (k == 0) {
        // The floor of 1 keeps thin maps visible: 3 x 510 on 16 would otherwise get a width of 3 *
        // 16 / 510 = 0.
        w = std::max(1, W * n / std::max(W, H));
        h = std::max(1, H * n / std::max(W, H));
    }
    const int left = (n - w) / 2, top = (n - h) / 2;
    EXPECT_EQ(PlaceFit(W, H, n).Reduced(), k == 0);

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool inside = x >= left && x < left + w && y >= top && y < top + h;
            Rgb want = background;
            if (inside && k > 0) want = CoordinateColour((x - left) / k, (y - top) / k);
            if (inside && k == 0)
                want = CoordinateColour(static_cast<int>(std::floor((x - left + 0.5) * W / w)),
                                        static_cast<int>(std::floor((y - top + 0.5) * H / h)));
            ASSERT_EQ(out.Pixel(x, y), want) << "pixel " << x << ", " << y;
        }
}

TEST(FitPicture, PlacesTheMapAtTheLargestWholeScaleOrReducesIt) {
    const int sizes[][2] = {{1, 1},   {2, 3},   {42, 85},  {85, 85},   {86, 86},   {100, 60},
                            {170, 1}, {1, 170}, {57, 170}, {170, 170}, {169, 170}, {5, 5}};
    for (int n : {16, 256, 512})
        for (const auto& s : sizes)
            ExpectFitted(s[0], s[1], n);
    ExpectFitted(170, 170, 4096);
}

TEST(FitPicture, Placement) {
    // 85 x 85 slabs: 255 pixels; scale 1 on 256 (left at 0), 2 on 512 (left at 1), reduced on 254.
    struct Case {
        // A scale of 0 stands for a reduced picture. For 510 x 300 on 256 the height is 300 * 256
        // / 510 = 150, which leaves (256 - 150) / 2 = 53 rows above.
        int w, h, n, scale, x, y, areaW, areaH;
    } cases[] = {
        {255, 255, 256, 1, 0, 0, 255, 255}, {255, 255, 512, 2, 1, 1, 510, 510},
        {255, 255, 254, 0, 0, 0, 254, 254}, {510, 300, 256, 0, 0, 53, 256, 150},
        {3, 510, 16, 0, 7, 0, 1, 16},       {3, 3, 4096, 1365, 0, 0, 4095, 4095},
    };
    for (const Case& c : cases) {
        FitPlacement p = PlaceFit(c.w, c.h, c.n);
        EXPECT_EQ(p.Scale, c.scale) << c.w << "x" << c.h << " on " << c.n;
        EXPECT_EQ(p.X, c.x) << c.w << "x" << c.h << " on " << c.n;
        EXPECT_EQ(p.Y, c.y) << c.w << "x" << c.h << " on " << c.n;
        EXPECT_EQ(p.Width, c.areaW) << c.w << "x" << c.h << " on " << c.n;
        EXPECT_EQ(p.Height, c.areaH) << c.w << "x" << c.h << " on " << c.n;
    }
    EXPECT_EQ(FitPicture(Surface(), 32, {1, 2, 3}), Surface(32, 32, {1, 2, 3}));
}

TEST(FitPicture, ParsesBackgroundColours) {
    EXPECT_EQ(ParseRgbHex("00ff7F"), (Rgb{0, 255, 127}));
    EXPECT_EQ(ParseRgbHex("000001"), RockColour);
    // Exactly six hex digits are accepted, in either case, with no prefix or blank.
    for (const char* bad : {"", "fff", "#00ff7f", "00ff7", "00ff7f0", "00gg00", " 0ff7f"})
        EXPECT_FALSE(ParseRgbHex(bad)) << bad;
}

} // namespace
} // namespace gg
