/*
 * Tests for the colour, name and visibility of slabs, and for how a door's lock is found. Level
 * holds the grids that the functions under test read; each test sets a few slabs and asks again,
 * so later checks build on what earlier ones left in the grids. The door tests keep the slab fixed
 * and vary the door things given to DoorLookup.
 */
#include "fixtures.h"
#include "slab_kinds.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

// A small map whose grids start as all zeros, that is kind 0 with owner 0. The width and height
// matter to Visible alone: Set does not check them, which lets a test place slabs outside the map
// but still inside the grid.
struct Level {
    Grid slabs{}, owners{};
    int w = 10, h = 10;
    void Set(int x, int y, int kind, int owner) {
        Cell(slabs, x, y) = static_cast<std::uint8_t>(kind);
        Cell(owners, x, y) = static_cast<std::uint8_t>(owner);
    }
    Rgb Colour(int x, int y, const DoorLookup& doors = {}) const {
        return GetSlabColour(x, y, slabs, owners, doors);
    }
    bool Visible(int p, int x, int y) const { return SlabIsVisible(p, x, y, slabs, owners, w, h); }
};

TEST(SlabColours, EveryKindForEveryOwnerFollowsTheTable) {
    const Rgb rooms[9] = {{156, 48, 0},    {160, 136, 180}, {56, 112, 12}, {228, 212, 0}, {189, 168, 132},
                          {255, 255, 255}, {200, 104, 164}, {92, 80, 32},  {212, 132, 72}};
    const Rgb paths[9] = {{130, 40, 0}, {133, 113, 150}, {47, 93, 10}, {190, 177, 0}, {156, 144, 116},
                          {52, 36, 4},  {172, 80, 120},  {76, 60, 20}, {188, 108, 52}};
    // The kinds whose colour does not depend on the owner; an empty result sends the caller on to
    // doors, paths and rooms.
    auto fixed = [](int kind) -> std::optional<Rgb> {
        if (kind == 0 || kind == 57) return Rgb{0, 0, 1};
        if (kind == 1 || kind == 60) return Rgb{96, 92, 16};
        if (kind == 2 || kind == 3 || kind == 50) return Rgb{36, 24, 0};
        if ((kind >= 4 && kind <= 9) || (kind >= 17 && kind <= 41 && kind % 2 == 1)) return Rgb{64, 48, 28};
        if (kind == 10) return Rgb{52, 36, 4};
        if (kind == 12) return Rgb{56, 28, 0};
        if (kind == 13) return Rgb{84, 64, 60};
        if (kind == 52) return Rgb{216, 144, 191};
        if (kind == 54) return Rgb{128, 0, 128};
        return std::nullopt;
    };
    auto door = [](int kind) {
        return (kind >= 42 && kind <= 49) || kind == 55 || kind == 56 || kind == 58 || kind == 59;
    };
    Level level;
    // Goes through all 256 * 256 pairs, including kinds and owners that have no name. Owners 0 to
    // 8 have their own colours; beyond them a path falls back to brown and any other kind to grey.
    for (int kind = 0; kind < 256; ++kind) {
        for (int owner = 0; owner < 256; ++owner) {
            level.Set(0, 0, kind, owner);
            Rgb expected;
            if (auto f = fixed(kind))
                expected = *f;
            else if (door(kind))
                expected = {168, 176, 96}; // no door thing on the slab
            else if (kind == 11)
                expected = owner < 9 ? paths[owner] : Rgb{52, 36, 4};
            else
                expected = owner < 9 ? rooms[owner] : Rgb{128, 128, 128};
            // ASSERT stops at the first wrong pair, where EXPECT could print thousands of
            // failures.
            ASSERT_EQ(level.Colour(0, 0), expected) << "kind " << kind << " owner " << owner;
        }
    }
}

TEST(SlabColours, RoomsAndNames) {
    for (int kind = 0; kind < 256; ++kind) {
        // From 16 to 41 the even kinds are rooms and the odd ones the walls that go with them.
        bool room = kind == 14 || (kind >= 16 && kind <= 40 && kind % 2 == 0) || kind == 51 || kind == 53;
        EXPECT_EQ(SlabIsRoom(static_cast<std::uint8_t>(kind)), room) << kind;
    }
    const std::pair<int, const char*> names[] = {
        {0, "Impenetrable Rock"}, {3, "Earth"},        {4, "Reinforced Wall"}, {8, "Reinforced Wall"},
        {9, "Damaged Wall"},      {15, "Unknown"},     {17, "Room Wall"},      {41, "Room Wall"},
        {26, "Dungeon Heart"},    {43, "Wooden Door"}, {56, "Secret Door"},    {59, "Midas Door"},
        {60, "Dense Gold Seam"},  {61, "Unknown"},     {255, "Unknown"},       {50, "Slab 50"}};
    for (auto [kind, name] : names)
        EXPECT_STREQ(SlabKindName(static_cast<std::uint8_t>(kind)), name);
    EXPECT_STREQ(PlayerName(5), "Neutral");
    EXPECT_STREQ(PlayerName(8), "Orange");
    EXPECT_STREQ(PlayerName(9), "Unknown");
}

TEST(DoorColours, TngDoorMustStandOnTheCentreSubtile) {
    Level level;
    level.Set(2, 3, 42, 0);
    level.Set(4, 3, 46, 0);
    std::vector<TThing> things;
    // A class other than 9 makes a thing that is no door. The lock byte is 7 and not 1, so any
    // value but zero has to count as locked.
    auto door = [](int sx, int sy, bool locked, int cls = 9) {
        TThing t;
        t.Bytes[1] = static_cast<std::uint8_t>(sx);
        t.Bytes[3] = static_cast<std::uint8_t>(sy);
        t.Bytes[6] = static_cast<std::uint8_t>(cls);
        t.Bytes[14] = locked ? 7 : 0;
        return t;
    };
    // A slab is three subtiles wide, so the centre of (2, 3) is (2 * 3 + 1, 3 * 3 + 1) = (7, 10).
    things = {door(6, 9, true), door(7, 10, true, 8), door(7, 10, true), door(7, 10, false)};
    // (2, 3): only a thing at (7, 10) counts, the first door there is locked.
    EXPECT_EQ(level.Colour(2, 3, DoorLookup::FromThings(things)), LockedDoorColour);
    things = {door(13, 10, true)}; // (4, 3) has its centre at (13, 10)
    EXPECT_EQ(level.Colour(4, 3, DoorLookup::FromThings(things)), LockedDoorColour);
    // Subtile 12 still belongs to slab 4 but is not its centre, so the locked door is not found
    // and the colour falls back to unlocked.
    things = {door(12, 10, true)};
    EXPECT_EQ(level.Colour(4, 3, DoorLookup::FromThings(things)), UnlockedDoorColour);
}

TEST(DoorColours, TngFxDoorMayStandOnAnySubtileAndWinsOverTng) {
    Level level;
    level.Set(2, 3, 44, 1);
    // Slab (2, 3) covers the subtiles 6 to 8 by 9 to 11. Both doors stand on it and the first one
    // listed decides, although the second is at the centre.
    auto fx = DoorLookup::FromTngFx({{6, 9, true}, {7, 10, false}});
    EXPECT_EQ(level.Colour(2, 3, fx), LockedDoorColour);
    EXPECT_EQ(level.Colour(2, 3, DoorLookup::FromTngFx({{8, 11, true}})), LockedDoorColour);
    // One subtile further, at x 9, the door belongs to slab 3.
    EXPECT_EQ(level.Colour(2, 3, DoorLookup::FromTngFx({{9, 11, true}})), UnlockedDoorColour);
    // Far-away coordinates are simply no match.
    EXPECT_EQ(level.Colour(2, 3, DoorLookup::FromTngFx({{65535, 65535, true}})), UnlockedDoorColour);
}

TEST(DoorColours, TngFxFileIsReadAsItIsWhenDrawn) {
    test::TempDir dir;
    Level level;
    level.Set(2, 2, 46, 0);
    const fs::path file = dir / "level.tngfx";
    auto write = [&](char locked) {
        test::WriteText(
            file, std::string("[thing0]\nThingType=\"Door\"\nSubtileX=[7,0]\nSubtileY=[7,0]\nDoorLocked=") +
                      locked + "\n");
    };
    write('1');
    EXPECT_EQ(level.Colour(2, 2, DoorLookup::ForLevel(true, file, {})), LockedDoorColour);
    // A cache that compared only file sizes would miss this change and still answer locked.
    write('0'); // same size, new content
    EXPECT_EQ(level.Colour(2, 2, DoorLookup::ForLevel(true, file, {})), UnlockedDoorColour);
    fs::remove(file);
    // The locked thing stands right at the centre of slab (2, 2), yet it is not used: the first
    // argument says that the level goes by its .tngfx, even when that file is gone.
    EXPECT_EQ(level.Colour(2, 2, DoorLookup::ForLevel(true, file, {test::DoorThing(7, 7, true)})),
              UnlockedDoorColour);
}

TEST(Visibility, FilterRules) {
    Level level;
    // Smaller than the grid, so that there is room for slabs beyond the edge further down.
    level.w = 6;
    level.h = 5;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            level.Set(x, y, 2, 5); // neutral earth
    // Player -1 stands for no filter: every slab on the map shows, but a position outside it still
    // does not.
    EXPECT_TRUE(level.Visible(-1, 3, 3));
    EXPECT_FALSE(level.Visible(-1, -1, 0));
    EXPECT_FALSE(level.Visible(0, 3, 3)); // earth far from red land

    struct Case {
        int kind, owner;
        bool alone; // visible to red with no red land nearby
    };
    const Case cases[] = {
        {0, 5, true},   {1, 3, true},   {52, 2, true},  {60, 1, true},  // always
        {57, 5, false}, {57, 0, true},                                  // bedrock: owned
        {14, 5, true},  {14, 0, true},  {14, 1, false},                 // portal
        {11, 0, true},  {11, 1, false}, {4, 0, true},   {26, 2, false}, // owned
        {10, 0, false}, {12, 0, false}, {54, 0, false}, {50, 0, false}, // adjacent, even if red owns them
        {200, 0, true}, {15, 1, false},
    };
    for (const auto& c : cases) {
        // The slabs around (2, 2) stay neutral earth, so the result depends on its own kind and
        // owner alone.
        level.Set(2, 2, c.kind, c.owner);
        EXPECT_EQ(level.Visible(0, 2, 2), c.alone) << c.kind << "/" << c.owner;
    }

    // Neighbours that count: red paths, the four door kinds and rooms; not walls or secret doors.
    level.Set(2, 2, 2, 5);
    for (auto [kind, counts] : {std::pair{11, true},
                                {10, true},
                                {54, true},
                                {42, true},
                                {49, true},
                                {16, true},
                                {51, true},
                                {4, false},
                                {9, false},
                                {17, false},
                                {55, false},
                                {58, false},
                                {15, false}}) {
        level.Set(2, 1, kind, 0);
        EXPECT_EQ(level.Visible(0, 2, 2), counts) << "neighbour kind " << kind;
        // The same kinds in another player's hands must never make the slab visible to red.
        level.Set(2, 1, kind, 1); // owned by someone else
        EXPECT_FALSE(level.Visible(0, 2, 2));
    }
    // The slab above is cleared first, or it could hide what the diagonal one does.
    level.Set(2, 1, 2, 5);
    level.Set(3, 1, 11, 0); // diagonal only
    EXPECT_FALSE(level.Visible(0, 2, 2));
    level.Set(3, 1, 2, 5);

    // Data beyond the map's last column and row never counts.
    level.Set(6, 4, 11, 0);
    level.Set(5, 5, 11, 0);
    EXPECT_FALSE(level.Visible(0, 5, 4));
    // The same red path on the left, inside the map, does count, so it was the position and not
    // the kind that ruled out the other two.
    level.Set(4, 4, 11, 0);
    EXPECT_TRUE(level.Visible(0, 5, 4));
}

} // namespace
} // namespace gg
