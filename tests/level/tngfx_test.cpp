/*
 * Tests for finding the doors in the text of a .tngfx file and for reading a single subtile value.
 * The reader works on loose text rather than strict TOML, so the cases fix which odd spellings
 * match, which defaults step in and which sections the count lets through.
 */
#include "fixtures.h"
#include "tngfx.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

TEST(TngFx, SubtileValues) {
    struct Case {
        const char* value;
        std::optional<std::uint16_t> subtile;
    };
    // The number must lie in 0 to 65535; the brackets and a second number may be missing, so "12]"
    // gives 12. An empty optional means no match, which differs from a valid 0.
    const Case cases[] = {
        {"[0, 0]", 0}, {"0", 0},           {"[12, 200]", 12},  {"[ 12 ,1]", 12},
        {"12]", 12},   {"[65535]", 65535}, {"[65536, 0]", {}}, {"[-1, 0]", {}},
        {"", {}},      {"[]", {}},         {"[a, 1]", {}},     {"[1.5, 0]", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSubtile(c.value), c.subtile) << c.value;
}

TEST(TngFx, DoorSectionsInIndexOrder) {
    auto doors = ParseTngFxDoors(
        "[common]\nThingsCount = 4\n"
        "[thing1]\nThingType = \"Door\"\nSubtileX = [10, 0]\nSubtileY = [20, 0]\nDoorLocked = 1\n"
        "[Thing0]\nTHINGTYPE = \"Door\"\nsubtilex = [1, 0]\nsubtiley = [2, 0]\ndoorlocked = true\n"
        "[Thing2]\nThingType = Door\nSubtileX = [5, 0]\nSubtileY = [5, 0]\n"     // no quotes: not a door
        "[Thing3]\nThingType = \"Door\"\nSubtileX = [x, 0]\nSubtileY = [5, 0]\n" // bad number: no match
        "[Thing4]\nThingType = \"Door\"\nSubtileX = [7, 0]\nSubtileY = [7, 0]\n" // beyond ThingsCount
        "[Thing05]\nThingType = \"Door\"\n");                                    // not an index as printed
    // Section and key names match in any case, and [Thing0] comes before [thing1] although it
    // stands later in the text.
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0].SubtileX, 1);
    EXPECT_FALSE(doors[0].Locked); // "true" is not "1"
    EXPECT_EQ(doors[1].SubtileY, 20);
    EXPECT_TRUE(doors[1].Locked);
}

TEST(TngFx, DefaultsWhenKeysAreMissing) {
    // No common section: one thing section, Thing0; missing coordinates are [0, 0].
    auto doors =
        ParseTngFxDoors("[thing0]\nThingType=\"Door\"\nDoorLocked=1x\n[thing1]\nThingType=\"Door\"\n");
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].SubtileX, 0);
    EXPECT_TRUE(doors[0].Locked);
    // A count that is no number acts like a missing one and allows one thing; a negative count
    // allows none.
    EXPECT_EQ(ParseTngFxDoors("[common]\nThingsCount=lots\n[thing0]\nThingType=\"Door\"\n").size(), 1u);
    EXPECT_TRUE(ParseTngFxDoors("[common]\nThingsCount=-5\n[thing0]\nThingType=\"Door\"\n").empty());
    EXPECT_TRUE(ParseTngFxDoors("").empty());
    EXPECT_TRUE(ReadTngFxDoors("/nonexistent/level.tngfx").empty());
}

TEST(TngFx, HugeCountIsCheap) {
    // The reader has to go by the sections present: trying every index up to the count would take
    // about two thousand million steps.
    auto doors = ParseTngFxDoors("[common]\nThingsCount=2147483647\n[thing2000000000]\nThingType=\"Door\"\n");
    EXPECT_EQ(doors.size(), 1u);
}

TEST(TngFx, CountBeyondEveryNumberTypeTakesAllSections) {
    const std::string sections = "[thing0]\nThingType=\"Door\"\n[thing1]\nThingType=\"Door\"\nDoorLocked=1\n";
    // Cut to 32 bits, 4294967297 would become 1 and lose the second door, and 2147483648 would
    // turn negative and lose both.
    for (const char* count : {"4294967297", "2147483648", "99999999999999999999999", "+18446744073709551617"})
        EXPECT_EQ(ParseTngFxDoors(std::string("[common]\nThingsCount = ") + count + "\n" + sections).size(),
                  2u)
            << count;
    EXPECT_TRUE(ParseTngFxDoors("[common]\nThingsCount = -4294967297\n" + sections).empty());
}

} // namespace
} // namespace gg
