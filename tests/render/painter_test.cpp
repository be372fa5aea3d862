/*
 * Checks how a level's slabs are drawn as blocks of 3 x 3 pixels, how a player filter hides them,
 * and how neutral rooms flash. The tests fill two grids through a fixture, load the colours onto a
 * surface, then change the flashing rooms in place with a phase number and turn them white again.
 * Maps larger than the surface and impossible map sizes are covered too, along with the clipping
 * and scaling of the surface itself.
 */
#include "painter.h"

#include <climits>
#include <gtest/gtest.h>

namespace gg {
namespace {

struct Fixture {
    // Zeroed grids mean that a slab not set is kind 0 of owner 0, which the tests expect to be
    // drawn as rock and not to count as red's land.
    Grid slabs{}, owners{};
    int w, h;
    // Sizes are taken unchecked, so that a test can build a 200 x -3 map.
    Fixture(int width, int height) : w(width), h(height) {}
    void Set(int x, int y, int kind, int owner) {
        Cell(slabs, x, y) = static_cast<std::uint8_t>(kind);
        Cell(owners, x, y) = static_cast<std::uint8_t>(owner);
    }
    LevelView View() const { return {slabs, owners, w, h}; }
};

void ExpectSlab(const Surface& s, int x, int y, Rgb c) {
    for (int py = 3 * y; py < 3 * y + 3; ++py)
        for (int px = 3 * x; px < 3 * x + 3; ++px)
            ASSERT_EQ(s.Pixel(px, py), c) << px << "," << py;
}

TEST(Painter, DrawsThreeByThreeBlocksAndHidesUnderAFilter) {
    Fixture f(100, 60);
    f.Set(0, 0, 26, 0);
    f.Set(99, 59, 26, 1);
    f.Set(50, 30, 11, 2);
    f.Set(51, 30, 2, 5);
    Surface s(300, 180, {9, 9, 9});
    LoadColours(s, f.View(), {}, AllPlayers);
    ExpectSlab(s, 0, 0, {156, 48, 0});
    ExpectSlab(s, 99, 59, {160, 136, 180});
    ExpectSlab(s, 1, 0, RockColour);
    EXPECT_EQ(s.Pixel(299, 179), (Rgb{160, 136, 180}));

    LoadColours(s, f.View(), {}, 2);
    ExpectSlab(s, 0, 0, HiddenColour);   // red heart, green's filter
    ExpectSlab(s, 1, 0, RockColour);     // rock always shows
    ExpectSlab(s, 50, 30, {47, 93, 10}); // green's claimed path
    ExpectSlab(s, 51, 30, {36, 24, 0});  // earth beside it
    ExpectSlab(s, 52, 30, RockColour);
}

TEST(Painter, NeverWritesOutsideASmallSurfaceOrTheGrids) {
    // Neutral rooms everywhere, so that every slab is drawn and flashes.
    Fixture f(170, 170);
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 170; ++x)
            f.Set(x, y, 16, NeutralPlayer);
    // The map would need 510 x 510 pixels. On 10 x 10 the slab at 3 starts at pixel 9 and has only
    // one column left, so it must be cut and not skipped.
    for (auto [w, h] : {std::pair{10, 10}, {5, 4}, {1, 1}}) {
        SCOPED_TRACE(w);
        Surface small(w, h);
        LoadColours(small, f.View(), {}, AllPlayers);
        EXPECT_EQ(small, Surface(w, h, WhiteColour));
        EXPECT_TRUE(UpdateColours(small, f.View(), 2, AllPlayers));
        EXPECT_EQ(small, Surface(w, h, FlashColour(2)));
        WhitenNeutralRooms(small, f.View(), AllPlayers);
        EXPECT_EQ(small, Surface(w, h, WhiteColour));
    }
    // Loading has no expectation of its own here: it only has to return, and the update must then
    // find nothing to flash.
    Fixture odd(200, -3);
    Surface s(30, 30);
    LoadColours(s, odd.View(), {}, 0);
    EXPECT_FALSE(UpdateColours(s, odd.View(), 0, AllPlayers));
    EXPECT_FALSE(ReadSlabAt(f.View(), -1, 0));
    // Positions here are in thirds of a slab, so 170 slabs span 0 to 509 and the last one, 509,
    // belongs to slab 509 / 3 = 169.
    EXPECT_FALSE(ReadSlabAt(f.View(), 510, 0));
    auto r = ReadSlabAt(f.View(), 509, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SlabX, 169);
}

TEST(Flashing, NeutralRoomsCycleThroughFourPhases) {
    Fixture f(10, 10);
    f.Set(1, 1, 18, 5); // neutral library
    f.Set(2, 1, 14, 5); // neutral portal
    f.Set(3, 1, 19, 5); // neutral room wall: never flashes
    f.Set(4, 1, 15, 5); // kind 15: not a room
    f.Set(5, 1, 18, 0); // red library
    f.Set(1, 5, 32, 5); // neutral temple far from anything
    Surface s(30, 30);
    LoadColours(s, f.View(), {}, AllPlayers);
    // Kept to show that whitening undoes the flashing exactly, with no other slab changed.
    const Surface white = s;
    ExpectSlab(s, 1, 1, WhiteColour);

    const Rgb phases[] = {{156, 48, 0}, {160, 136, 180}, {56, 112, 12}, {228, 212, 0}};
    // Eight phases run the cycle twice, so phase 5 must give the colour of phase 1 again.
    for (int phase = 0; phase < 8; ++phase) {
        EXPECT_TRUE(UpdateColours(s, f.View(), phase, AllPlayers));
        ExpectSlab(s, 1, 1, phases[phase % 4]);
        ExpectSlab(s, 2, 1, phases[phase % 4]);
        ExpectSlab(s, 3, 1, {64, 48, 28});
        ExpectSlab(s, 4, 1, WhiteColour);
        ExpectSlab(s, 5, 1, {156, 48, 0});
    }
    WhitenNeutralRooms(s, f.View(), AllPlayers);
    EXPECT_EQ(s, white);

    // Under red's filter only the portal (always seen when neutral) and rooms next to red land flash.
    LoadColours(s, f.View(), {}, 0);
    EXPECT_TRUE(UpdateColours(s, f.View(), 1, 0));
    ExpectSlab(s, 2, 1, phases[1]);
    ExpectSlab(s, 1, 5, HiddenColour);
    // Neutral's filter sees every neutral room.
    EXPECT_TRUE(UpdateColours(s, f.View(), 2, 5));
    // The surface was last loaded under red's filter, which hid this temple. The update draws it
    // straight over the hidden colour, with no reload in between.
    ExpectSlab(s, 1, 5, phases[2]);

    // With no neutral room on the map the update reports false.
    Fixture none(10, 10);
    EXPECT_FALSE(UpdateColours(s, none.View(), 0, AllPlayers));
}

TEST(Surface, FillSlabClipsToTheSurface) {
    struct Case {
        int sx, sy;
        int x0, y0, x1, y1; // the pixels filled: [x0, x1) x [y0, y1)
    };
    // On 5 x 4 pixels slab 1 would cover columns 3 to 5 and keeps 3 and 4. Equal bounds mean
    // nothing is filled. Three times INT_MAX or INT_MIN does not fit an int, so the range has to
    // be tested before a slab number is multiplied.
    const Case cases[] = {
        {0, 0, 0, 0, 3, 3},  {1, 0, 3, 0, 5, 3},     {1, 1, 3, 3, 5, 4},       {0, 1, 0, 3, 3, 4},
        {2, 0, 0, 0, 0, 0},  {2, 1, 0, 0, 0, 0},     {0, 2, 0, 0, 0, 0},       {-1, 0, 0, 0, 0, 0},
        {0, -1, 0, 0, 0, 0}, {169, 169, 0, 0, 0, 0}, {INT_MAX, 1, 0, 0, 0, 0}, {1, INT_MIN, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
        Surface s(5, 4, {1, 2, 3});
        s.FillSlab(c.sx, c.sy, {9, 9, 9});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool filled = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(s.Pixel(x, y), (filled ? Rgb{9, 9, 9} : Rgb{1, 2, 3})) << x << "," << y;
            }
    }
}

TEST(Surface, ScaledRepeatsEachPixel) {
    Surface s(2, 1);
    // At scale 3 this pixel becomes columns 3 to 5 of rows 0 to 2, while the unset one beside it
    // stays black.
    s.SetPixel(1, 0, {1, 2, 3});
    Surface big = s.Scaled(3);
    EXPECT_EQ(big.Width(), 6);
    EXPECT_EQ(big.Pixel(5, 2), (Rgb{1, 2, 3}));
    EXPECT_EQ(big.Pixel(2, 2), (Rgb{0, 0, 0}));
}

} // namespace
} // namespace gg
