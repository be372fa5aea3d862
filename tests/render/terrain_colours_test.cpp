/*
 * Checks how slab kinds defined in a terrain configuration change drawing, visibility, flashing
 * and names. One small configuration serves every test, and the same slab is looked up with it,
 * without it, and with it marked as not known. The category decides for kinds the built-in table
 * does not name; kinds it does name keep their own colours. The last part covers the text shown
 * for a kind.
 */
#include "painter.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

constexpr Rgb Earth{36, 24, 0}, Wall{64, 48, 28}, RedRoom{156, 48, 0}, RedPath{130, 40, 0};

// Kinds 61 to 66 take categories 0 to 5 in order, and 67 one beyond the range. Kinds 11 and 2 get
// categories that disagree with their built-in looks, to show that these win. Only 15 and 61 have
// names, which the read-out test relies on.
TerrainKinds FixtureTerrain() {
    TerrainKinds kinds;
    ApplyTerrainCfg(kinds,
                    "[slab15]\nName = ENTRANCE_WALL\nCategory = 3\n"
                    "[slab61]\nName = SAND\nCategory = 0\n[slab62]\nCategory = 1\n[slab63]\nCategory = 2\n"
                    "[slab64]\nCategory = 3\n[slab65]\nCategory = 4\n[slab66]\nCategory = 5\n"
                    "[slab67]\nCategory = 9\n[slab11]\nCategory = 3\n[slab2]\nCategory = 4\n");
    return kinds;
}

struct Level {
    Grid slabs{}, owners{};
    int w = 8, h = 8;
    void Set(int x, int y, int kind, int owner) {
        Cell(slabs, x, y) = static_cast<std::uint8_t>(kind);
        Cell(owners, x, y) = static_cast<std::uint8_t>(owner);
    }
};

TEST(TerrainKinds, DefinedKindsDrawByCategoryUndefinedOnesAsRock) {
    const TerrainKinds terrain = FixtureTerrain();
    TerrainKinds unknown = terrain;
    // With Known off the definitions are still there but must be ignored, giving the same colours
    // as a null pointer.
    unknown.Known = false;
    struct Case {
        int kind, owner;
        Rgb withTerrain, without;
    };
    const Case cases[] = {
        {61, 0, DirtPathColour, RedRoom},
        {62, 0, Earth, RedRoom},
        {63, 0, RedPath, RedRoom},
        {63, 5, DirtPathColour, WhiteColour}, // neutral claimed ground looks like a dirt path
        {64, 1, Wall, {160, 136, 180}},
        {65, 0, RedRoom, RedRoom},
        {65, 5, WhiteColour, WhiteColour},
        {66, 0, RockColour, RedRoom},
        {67, 0, RockColour, RedRoom}, // a category beyond 5 draws as an obstacle
        {15, 0, Wall, RedRoom},
        {70, 0, RockColour, RedRoom}, // not defined: rock
        {255, 3, RockColour, {228, 212, 0}},
        {11, 0, RedPath, RedPath}, // kinds the built-in table names keep their colours
        {2, 0, Earth, Earth},
    };
    Level level;
    for (const auto& c : cases) {
        level.Set(1, 1, c.kind, c.owner);
        EXPECT_EQ(GetSlabColour(1, 1, level.slabs, level.owners, {}, &terrain), c.withTerrain) << c.kind;
        EXPECT_EQ(GetSlabColour(1, 1, level.slabs, level.owners, {}, nullptr), c.without) << c.kind;
        EXPECT_EQ(GetSlabColour(1, 1, level.slabs, level.owners, {}, &unknown), c.without) << c.kind;
    }

    // The painter draws with the level's kinds.
    level.Set(1, 1, 61, 0);
    // Eight slabs of three pixels make 24, and pixel 4, 4 is the middle of slab 1, 1.
    Surface s(24, 24);
    LoadColours(s, {level.slabs, level.owners, level.w, level.h, &terrain}, {}, AllPlayers);
    EXPECT_EQ(s.Pixel(4, 4), DirtPathColour);
    LoadColours(s, {level.slabs, level.owners, level.w, level.h}, {}, AllPlayers);
    EXPECT_EQ(s.Pixel(4, 4), RedRoom);
}

TEST(TerrainKinds, VisibilityByCategoryAndNeitherRoomsNorLand) {
    const TerrainKinds terrain = FixtureTerrain();
    Level level;
    // The level is captured by reference, so each later Set is seen by the next call.
    auto visible = [&](int player, int x, int y) {
        return SlabIsVisible(player, x, y, level.slabs, level.owners, level.w, level.h, &terrain);
    };
    // Alone, seen by red: 0, 1 and 5 only beside red land; 2, 3 and 4 when red owns them.
    struct Case {
        int kind, owner;
        bool alone;
    };
    // Kinds 66 and 70 are both drawn as rock but differ here: 66 is defined as category 5 and
    // stays hidden when alone, while the undefined 70 shows to red even though blue owns it.
    const Case cases[] = {{61, 0, false}, {62, 0, false}, {66, 0, false}, {63, 0, true}, {63, 1, false},
                          {64, 0, true},  {65, 0, true},  {65, 1, false}, {70, 1, true}, {15, 0, true}};
    for (const auto& c : cases) {
        level.Set(3, 3, c.kind, c.owner);
        EXPECT_EQ(visible(0, 3, 3), c.alone) << c.kind << "/" << c.owner;
    }
    level.Set(3, 3, 61, 1);
    level.Set(3, 2, 11, 0); // red claimed path above
    EXPECT_TRUE(visible(0, 3, 3));

    // A red custom room is no land of red's, and a neutral one does not flash.
    level.Set(3, 2, 65, 0);
    // Red sees its own custom room, yet that room does not reveal the slab below it as the claimed
    // path did.
    EXPECT_FALSE(visible(0, 3, 3));
    level.Set(3, 2, 65, 5);
    Surface s(24, 24);
    // Kind 65 is white when neutral, like a built-in room, but nothing flashes and the update
    // returns false.
    EXPECT_FALSE(UpdateColours(s, {level.slabs, level.owners, level.w, level.h, &terrain}, 1, AllPlayers));
}

TEST(TerrainKinds, ReadOutNames) {
    const TerrainKinds terrain = FixtureTerrain();
    EXPECT_EQ(SlabKindText(61, &terrain), "SAND");
    EXPECT_EQ(SlabKindText(15, &terrain), "ENTRANCE_WALL");
    EXPECT_EQ(SlabKindText(62, &terrain), "Unknown (kind 62)"); // defined without a name
    EXPECT_EQ(SlabKindText(200, &terrain), "Unknown (kind 200)");
    EXPECT_EQ(SlabKindText(11, &terrain), "Claimed Path");
    // Without terrain the number is left out of the text; with it, an unnamed kind shows its
    // number.
    EXPECT_EQ(SlabKindText(61, nullptr), "Unknown");
    EXPECT_STREQ(LabelSlabKind(16, &terrain).BuiltIn, "Treasure Room");
    // A null BuiltIn tells the caller that the built-in table has no name for the kind.
    EXPECT_EQ(LabelSlabKind(200, &terrain).BuiltIn, nullptr);
}

} // namespace
} // namespace gg
