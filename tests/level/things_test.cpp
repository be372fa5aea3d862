/*
 * Tests for reading things, action points, thing names and level facts, from bytes and text built
 * in place or from files written to a temporary folder. The binary cases go through TngRecord and
 * Tng, which pack their arguments into records behind a count. The text cases hand a string to
 * ThingsFromTngFx or ActionPointsFromAptFx along with a vector that receives the warnings. The
 * last tests write game, campaign and level files to check which of them wins when several speak
 * about the same thing.
 */
#include "fixtures.h"
#include "level_facts.h"
#include "things.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

using test::TempDir;
using test::WriteText;

// Shared by reference, so no test may change these names; the test that overrides some copies them
// into its own ThingNames first.
const ThingNames& Names() {
    return ThingNames::BuiltIn();
}

// Builds one 21-byte record; the bytes not set here stay zero. The subtiles go into bytes 1 and 3,
// the high halves of two 16-bit positions. Every argument is cut to eight bits, so pass values
// from 0 to 255.
std::vector<std::uint8_t> TngRecord(int x, int y, int cls, int model, int owner, int param) {
    std::vector<std::uint8_t> r(21);
    r[1] = static_cast<std::uint8_t>(x);
    r[3] = static_cast<std::uint8_t>(y);
    r[6] = static_cast<std::uint8_t>(cls);
    r[7] = static_cast<std::uint8_t>(model);
    r[8] = static_cast<std::uint8_t>(owner);
    r[14] = static_cast<std::uint8_t>(param);
    return r;
}

// Joins the records behind a 16-bit count, low byte first. Leaving count at -1 writes the true
// number; another value lets the count disagree with the data, as Tng({one, one}, 5), which writes
// 5, 0 and then only 42 bytes of records.
std::vector<std::uint8_t> Tng(std::initializer_list<std::vector<std::uint8_t>> records, int count = -1) {
    const auto n = static_cast<std::size_t>(count < 0 ? static_cast<int>(records.size()) : count);
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)};
    for (const auto& r : records)
        data.insert(data.end(), r.begin(), r.end());
    return data;
}

// Byte 14 means something else for each class: a level counted from zero for a creature, the
// number of a hero gate, the lock of a door, the kind of a custom box. A creature's level is the
// byte plus one and stops at 10, so 3 gives 4 and 200 gives 10.
TEST(TngThings, ClassKeysFromTheParameterByte) {
    auto things = ThingsFromTng(Tng({TngRecord(4, 7, 5, 1, 4, 3),    // Wizard, byte 3: level 4
                                     TngRecord(0, 0, 5, 23, 0, 0),   // Imp, level 1
                                     TngRecord(0, 0, 5, 23, 0, 9),   // level 10
                                     TngRecord(0, 0, 5, 23, 0, 200), // above 9: still 10
                                     TngRecord(10, 11, 1, 49, 4, 2), // hero gate 2
                                     TngRecord(1, 1, 9, 1, 0, 1),    // locked wooden door
                                     TngRecord(1, 1, 9, 1, 0, 0),    // unlocked
                                     TngRecord(2, 2, 1, 133, 5, 7),  // custom box of kind 7
                                     TngRecord(2, 2, 1, 86, 5, 7),   // a fixed box has no kind
                                     TngRecord(255, 254, 42, 250, 9, 1)}),
                                Names());
    // ASSERT and not EXPECT: the lines below index up to 9, which would run past the end of a
    // shorter result.
    ASSERT_EQ(things.size(), 10u);
    EXPECT_EQ(things[0].Class, 5);
    EXPECT_EQ(things[0].Model, 1);
    EXPECT_EQ(things[0].Owner, 4);
    EXPECT_EQ(things[0].SubtileX, 4);
    EXPECT_EQ(things[0].SubtileY, 7);
    EXPECT_EQ(things[0].Level, 4);
    EXPECT_EQ(things[1].Level, 1);
    EXPECT_EQ(things[2].Level, 10);
    EXPECT_EQ(things[3].Level, 10);
    EXPECT_TRUE(things[4].HeroGate);
    // Gate is an optional, which equals a plain number only when it holds that number, so this
    // checks that a gate number is there as well.
    EXPECT_EQ(things[4].Gate, 2);
    EXPECT_TRUE(things[5].Locked);
    EXPECT_FALSE(things[6].Locked);
    EXPECT_EQ(things[7].Box, 7);
    EXPECT_FALSE(things[8].Box);
    EXPECT_FALSE(things[8].HeroGate);
    // Unknown classes and models are kept as they are.
    EXPECT_EQ(things[9].Class, 42);
    EXPECT_EQ(things[9].Model, 250);
    // The byte must be read as unsigned: 255 has to come back as 255 and not as -1.
    EXPECT_EQ(things[9].SubtileX, 255);
}

TEST(TngThings, CountIsLoweredToTheWholeRecords) {
    auto one = TngRecord(1, 1, 5, 1, 0, 0);
    // The count says 5 but the data ends after two records, so two are read.
    EXPECT_EQ(ThingsFromTng(Tng({one, one}, 5), Names()).size(), 2u);
    auto data = Tng({one, one}, 2);
    // Two records and the count make 44 bytes. With one byte gone, 41 remain after the count,
    // which is one whole record of 21 and a rest of 20 that is dropped.
    data.pop_back();
    EXPECT_EQ(ThingsFromTng(data, Names()).size(), 1u);
    // A single byte is too short even for the count and gives an empty list.
    EXPECT_TRUE(ThingsFromTng(std::vector<std::uint8_t>{7}, Names()).empty());
}

// A .tngfx as the game writes it.
constexpr const char* GameTngFx = R"([common]
ThingsCount = 6

[thing0]
ThingType = "Object"
Subtype = 5
Ownership = 0
SubtileX = [16, 128]
SubtileY = [22, 128]
SubtileZ = [0, 0]
ParentTile = 65535

[thing1]
ThingType = "Creature"
Subtype = 1
Ownership = 4
SubtileX = [40, 128]
SubtileY = [41, 128]
SubtileZ = [0, 0]
CreatureLevel = 4

[thing2]
ThingType = "Object"
SubtypeStringID = "hero_gate"
Ownership = 4
SubtileX = [100, 128]
SubtileY = [101, 128]
SubtileZ = [0, 0]
HerogateNumber = 2

[thing3]
ThingType = "Door"
Subtype = 2
Ownership = 4
DoorOrientation = 0
DoorLocked = 1
SubtileX = [64, 128]
SubtileY = [65, 128]

[thing4]
ThingType = "Trap"
SubtypeStringID = "NO_SUCH_TRAP"
Ownership = 1
SubtileX = [1, 0]
SubtileY = [2, 0]

[thing5]
ThingType = "Spaceship"
Subtype = 3
Ownership = 2
SubtileX = [3, 0]
SubtileY = [4, 0]
)";

TEST(TngFxThings, GameLayoutGivesEveryThingWithItsKeys) {
    std::vector<std::string> warnings;
    // The layout above mixes the ways a thing can name its model, by number or by SubtypeStringID,
    // and ends with a model name and a class name that match nothing. Neither of those two drops
    // its thing or leaves a warning.
    auto things = ThingsFromTngFx(GameTngFx, Names(), "map00001.tngfx", warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(things.size(), 6u);
    EXPECT_EQ(things[0].Class, 1);
    EXPECT_EQ(things[0].Model, 5);
    EXPECT_EQ(things[0].Owner, 0);
    // The first number of the pair is the subtile; the 128 after it does not change the result.
    EXPECT_EQ(things[0].SubtileX, 16);
    EXPECT_EQ(things[0].SubtileY, 22);
    EXPECT_EQ(things[1].Level, 4);
    EXPECT_EQ(things[2].Model, 49); // names match without regard to case
    EXPECT_TRUE(things[2].HeroGate);
    EXPECT_EQ(things[2].Gate, 2);
    EXPECT_EQ(things[3].Class, 9);
    EXPECT_TRUE(things[3].Locked);
    EXPECT_EQ(things[4].Class, 8);
    EXPECT_FALSE(things[4].Model); // names nothing
    // The reverse of thing4: here the class is unknown, yet the model number and the owner are
    // still kept.
    EXPECT_FALSE(things[5].Class);
    EXPECT_EQ(things[5].Model, 3);
    EXPECT_EQ(things[5].Owner, 2);
}

// Each case is the body of a single [thing0] table. A creature level outside 1 to 10, a missing
// one or one written as a string falls back to 1, and is not moved to the nearest end: 11 gives 1,
// not 10.
TEST(TngFxThings, ClassKeysFollowTheGamesDefaults) {
    struct Case {
        const char* keys;
        // 0 for the doors and objects, which have no level.
        int level;
        bool locked;
        bool hasGate;
    };
    const Case cases[] = {
        {"ThingType = \"Creature\"\nSubtype = 1\nCreatureLevel = 10", 10, false, false},
        {"ThingType = \"Creature\"\nSubtype = 1\nCreatureLevel = 11", 1, false, false},
        {"ThingType = \"Creature\"\nSubtype = 1\nCreatureLevel = 0", 1, false, false},
        {"ThingType = \"Creature\"\nSubtype = 1", 1, false, false},
        {"ThingType = \"Creature\"\nSubtype = 1\nCreatureLevel = \"5\"", 1, false, false},
        // Doors: a value written with a leading 1 is locked, as for the door colours.
        {"ThingType = \"Door\"\nSubtype = 1\nDoorLocked = 1", 0, true, false},
        {"ThingType = \"Door\"\nSubtype = 1\nDoorLocked = 10 # note", 0, true, false},
        {"ThingType = \"Door\"\nSubtype = 1\nDoorLocked = 2", 0, false, false},
        {"ThingType = \"Door\"\nSubtype = 1\nDoorLocked = true", 0, false, false},
        {"ThingType = \"Door\"\nSubtype = 1", 0, false, false},
        {"ThingType = 9\nSubtype = 1\nDoorLocked = 1", 0, true, false},
        {"ThingType = \"Object\"\nSubtype = 49\nHerogateNumber = 3", 0, false, true},
        {"ThingType = \"Object\"\nSubtype = 49", 0, false, false}, // a gate without a number
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // The keys must follow the [thing0] header directly, since in TOML they belong to the last
        // table opened.
        auto things = ThingsFromTngFx(std::string("[common]\nThingsCount = 1\n[thing0]\n") + c.keys + "\n",
                                      Names(), "x.tngfx", warnings);
        ASSERT_EQ(things.size(), 1u) << c.keys;
        EXPECT_EQ(things[0].Level, c.level) << c.keys;
        EXPECT_EQ(things[0].Locked, c.locked) << c.keys;
        // Only the presence of a gate number is compared; a hero gate whose text gives none must
        // leave it empty and not report gate 0.
        EXPECT_EQ(things[0].Gate.has_value(), c.hasGate) << c.keys;
    }
}

// A coordinate counts only as a list of two whole numbers, neither of them negative; everything
// else in the table gives 0. The second number matters for this too: [5, -1] gives 0 although its
// 5 is fine.
TEST(TngFxThings, CoordinatesAsTheGameReadsThem) {
    struct Case {
        const char* value;
        std::int64_t subtile;
    };
    // 300 is more than the single byte of a .tng record can hold, so it shows that the value is
    // not cut to eight bits, which would give 44.
    const Case cases[] = {{"[64, 128]", 64}, {"[300, 0]", 300}, {"64", 0},         {"[64]", 0},
                          {"[-1, 0]", 0},    {"[5, -1]", 0},    {"[\"5\", 0]", 0}, {"[]", 0}};
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        auto things =
            ThingsFromTngFx(std::string("[common]\nThingsCount = 1\n[thing0]\nThingType = \"Trap\"\n"
                                        "Subtype = 1\nSubtileX = ") +
                                c.value + "\n",
                            Names(), "x.tngfx", warnings);
        // A bad coordinate moves the thing to 0 but does not remove it.
        ASSERT_EQ(things.size(), 1u) << c.value;
        EXPECT_EQ(things[0].SubtileX, c.subtile) << c.value;
    }
}

TEST(TngFxThings, LayoutsTheGameLoadsNothingFromGiveAWarning) {
    const std::string thing = "[thing0]\nThingType = \"Trap\"\nSubtype = 1\n";
    struct Case {
        std::string text;
        std::size_t things;
        bool warns;
    };
    // Reading nothing is not a reason to warn by itself. A count of 0, or a count with no table of
    // a matching name, is a valid file with no things; a warning is expected where [common] or a
    // usable count is missing or the text cannot be parsed.
    const Case cases[] = {
        {"[common]\nThingsCount = 1\n" + thing, 1, false},
        {thing, 0, true},                  // no [common]
        {"common = 3\n" + thing, 0, true}, // [common] is no table
        {"[common]\n" + thing, 0, true},   // no count
        {"[common]\nThingsCount = \"1\"\n" + thing, 0, true},
        {"[common]\nThingsCount = -1\n" + thing, 0, true},
        {"[common]\nThingsCount = 1\n[thing0]\nThingType = \"Trap\"\nThingType = \"Door\"\n", 0,
         true},                                                                    // not TOML
        {"[common]\nThingsCount = 1\n[Thing0]\nThingType = \"Trap\"\n", 0, false}, // names are case-sensitive
        {"[common]\nThingsCount = 0\n" + thing, 0, false},
        // Array form: the count is not used.
        {"[common]\n[[thing]]\nThingType = \"Trap\"\n[[thing]]\nThingType = \"Door\"\n", 2, false},
        {"\xFF\xFE[common]", 0, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        auto things = ThingsFromTngFx(c.text, Names(), "map00007.tngfx", warnings);
        EXPECT_EQ(things.size(), c.things) << c.text;
        EXPECT_EQ(!warnings.empty(), c.warns) << c.text;
        // rfind with a start position of 0 can match only at the beginning, so a result of 0 means
        // that the warning opens with the file name.
        for (const auto& w : warnings)
            EXPECT_EQ(w.rfind("map00007.tngfx: ", 0), 0u) << w;
    }
}

TEST(TngFxThings, TablesBelowTheCountInIndexOrder) {
    // The tables stand out of order and each Subtype repeats the index, so Model shows which table
    // a result came from. [thing01] is not an index as the game writes it; its Subtype 9 must
    // never turn up.
    auto text = [](const std::string& count) {
        return "[common]\nThingsCount = " + count +
               "\n[thing2]\nThingType = \"Trap\"\nSubtype = 2\n[thing0]\nThingType = \"Trap\"\nSubtype = 0\n"
               "[thing01]\nThingType = \"Trap\"\nSubtype = 9\n[thing1]\nThingType = \"Trap\"\nSubtype = 1\n";
    };
    std::vector<std::string> warnings;
    // A count of 2 allows the indexes 0 and 1, so [thing2] is left out although it comes first in
    // the text.
    auto two = ThingsFromTngFx(text("2"), Names(), "x", warnings);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Model, 0);
    EXPECT_EQ(two[1].Model, 1);
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, giving one thing and not three.
    // The other is the largest signed 64-bit number, where adding one overflows and a loop over
    // every index would not end in any useful time.
    for (const char* huge : {"4294967297", "9223372036854775807"}) {
        auto all = ThingsFromTngFx(text(huge), Names(), "x", warnings);
        ASSERT_EQ(all.size(), 3u) << huge;
        EXPECT_EQ(all[2].Model, 2);
    }
    EXPECT_TRUE(warnings.empty());
}

// Keys of thousands of dotted parts once overflowed the parser's stack; such text is refused,
// with a warning naming the file, while keys of a few parts and quoted dots still read.
TEST(TngFxThings, DeepKeysAndHeadersAreRefusedBeforeParsing) {
    // Writes n copies of piece with sep between them but not at the ends: repeat("a", 3, ".")
    // gives a.a.a.
    auto repeat = [](const std::string& piece, int n, const std::string& sep) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i ? sep : "") + piece;
        return s;
    };
    // This sound thing stands before the text under test, so a refusal shows as its loss: the
    // whole file is given up, not just the deep line.
    const std::string thing = "[thing0]\nThingType = \"Trap\"\nSubtype = 1\n";
    struct Case {
        std::string text;
        bool refused;
    };
    // Both dotted parts and nested brackets or braces count as depth: 20 are refused where 15
    // parts in a header still read. Dots inside strings, comments and decimal numbers do not
    // count, nor do the many items of a flat list.
    const Case cases[] = {
        {"[" + repeat("a", 31000, ".") + "]\n", true},
        {"[[" + repeat("a", 31000, ".") + "]]\n", true},
        {repeat("a", 31000, ".") + " = 1\n", true},
        {repeat("a", 31000, " . ") + " = 1\n", true},
        {repeat("\"=\"", 31000, ".") + " = 1\n", true}, // quoted parts hold no separator
        {"x = {" + repeat("a", 20, ".") + " = 1}\n", true},
        {"x = " + repeat("[", 20, "") + repeat("]", 20, "") + "\n", true},
        {"x = " + repeat("{a = ", 20, "") + "1" + repeat("}", 20, "") + "\n", true},
        {"[" + repeat("a", 15, ".") + "]\n", false},
        {"x = \"" + repeat("a", 100, ".") + "\"\n", false},
        {"x = '''\n" + repeat("a", 100, ".") + "'''\n", false},
        {"x = [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, "
         "17.5]\n",
         false},
        {"# " + repeat("a", 100, ".") + "\n", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        auto things =
            ThingsFromTngFx("[common]\nThingsCount = 1\n" + thing + c.text, Names(), "deep.tngfx", warnings);
        // The text is cut to 60 characters for the message, because some cases are more than
        // 60,000 long.
        EXPECT_EQ(things.size(), c.refused ? 0u : 1u) << c.text.substr(0, 60);
        ASSERT_EQ(warnings.size(), c.refused ? 1u : 0u) << c.text.substr(0, 60);
        if (c.refused) {
            // The prefix ends just before the line number, so the test does not depend on which
            // line is reported.
            EXPECT_EQ(warnings[0].rfind("deep.tngfx: not read: line ", 0), 0u) << warnings[0];
        }
        // Emptied so that the check below counts the warnings of the second reader alone.
        warnings.clear();
        // The same texts go through the action point reader, which has to refuse the same ones.
        // Its count is 0, so the warnings are all there is to compare.
        ActionPointsFromAptFx("[common]\nActionPointsCount = 0\n" + c.text, "deep.aptfx", warnings);
        EXPECT_EQ(warnings.size(), c.refused ? 1u : 0u) << c.text.substr(0, 60);
    }
}

// The game makes at most 12286 things and 255 action points: more are not parsed, and said so.
TEST(TngFxThings, ItemsBeyondTheGamesLimitAreNotRead) {
    // Both layouts have to stop at the same limit: numbered tables with a count, and the [[thing]]
    // array, which has none.
    for (bool tableForm : {true, false}) {
        std::string text = tableForm ? "" : "[common]\n";
        for (int i = 0; i < 12300; ++i)
            text += (tableForm ? "[thing" + std::to_string(i) + "]\n" : std::string("[[thing]]\n")) +
                    "ThingType = \"Door\"\nSubtype = 1\nDoorLocked = " + (i % 2 ? "1" : "0") + "\n";
        // Tables may come in any order in TOML, so the count must be found even behind 12300
        // things.
        if (tableForm) text += "[common]\nThingsCount = 12300\n"; // after the items: still read
        std::vector<std::string> warnings;
        auto things = ThingsFromTngFx(text, Names(), "many.tngfx", warnings);
        ASSERT_EQ(things.size(), 12286u) << tableForm;
        // Odd items are locked and even ones are not. The last two kept, 12285 and 12284, must
        // therefore differ, which shows that items keep their places right up to the limit.
        EXPECT_TRUE(things[12285].Locked);
        EXPECT_FALSE(things[12284].Locked);
        // One warning stands for the whole file, not one for each of the 14 things left out.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "many.tngfx: more than 12286 things, the most the game makes: only the first "
                               "12286 read");
    }
    std::string points = "[common]\n";
    for (int i = 0; i < 300; ++i)
        points += "[[actionpoint]]\nPointNumber = " + std::to_string(i) + "\n";
    std::vector<std::string> warnings;
    // The 300 points are cut to 255, again with a single warning.
    EXPECT_EQ(ActionPointsFromAptFx(points, "many.aptfx", warnings).size(), 255u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(ActionPoints, BothFormats) {
    // The count takes four bytes, low byte first.
    std::vector<std::uint8_t> apt{3, 0, 0, 0};
    // Appends one record of eight bytes to apt: x, y, a zero and the number, each as 16 bits with
    // the low byte first.
    auto point = [&](int x, int y, int number) {
        for (int v : {x, y, 0, number}) {
            apt.push_back(static_cast<std::uint8_t>(v & 0xFF));
            apt.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    };
    // The high byte of a coordinate is the subtile and the low byte the place inside it: 10 * 256
    // + 128 is the middle of subtile 10.
    point(10 * 256 + 128, 20 * 256, 1);
    // 300 * 256 does not fit into 16 bits; the bytes written keep 300 & 0xFF, which is 44.
    point(300 * 256, 5 * 256 + 1, 7);
    auto points = ActionPointsFromApt(apt); // the count promises three, the file holds two
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Number, 1);
    EXPECT_EQ(points[0].SubtileX, 10);
    EXPECT_EQ(points[0].SubtileY, 20);
    EXPECT_EQ(points[1].Number, 7);
    EXPECT_EQ(points[1].SubtileX, 300 * 256 >> 8 & 0xFF); // a 16-bit coordinate wraps
    // Byte 3 is the highest of the count, so its top bit makes the signed number negative. It must
    // give no points and not be taken as a huge count.
    apt[3] = 0x80;                                        // negative count
    EXPECT_TRUE(ActionPointsFromApt(apt).empty());

    std::vector<std::string> warnings;
    // Only the first of the three is kept: the second has a negative number and the third has
    // none.
    auto fx = ActionPointsFromAptFx("[common]\nActionPointsCount = 3\n"
                                    "[actionpoint0]\nPointNumber = 4\nSubtileX = [9, 0]\nSubtileY = [8, 0]\n"
                                    "[actionpoint1]\nPointNumber = -1\nSubtileX = [1, 0]\nSubtileY = [1, 0]\n"
                                    "[actionpoint2]\nSubtileX = [1, 0]\nSubtileY = [1, 0]\n",
                                    "x.aptfx", warnings);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0].Number, 4);
    EXPECT_EQ(fx[0].SubtileX, 9);
    EXPECT_EQ(fx[0].SubtileY, 8);
    // Without [common] there is no count, so even a complete point is not read.
    EXPECT_TRUE(ActionPointsFromAptFx("[actionpoint0]\nPointNumber = 1\n", "x.aptfx", warnings).empty());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(ThingNamesCfg, LaterFilesOverrideAndAddModels) {
    // A copy, because the Read calls below change the object and the built-in names are shared by
    // the other tests.
    ThingNames names = ThingNames::BuiltIn();
    EXPECT_EQ(names.ModelName(thing_class::Creature, 1), "WIZARD");
    EXPECT_EQ(names.ModelName(thing_class::Trap, 9), "BALLISTA");
    EXPECT_EQ(names.ModelName(thing_class::Door, 4), "MAGIC");
    EXPECT_TRUE(names.IsHeart(5));
    EXPECT_TRUE(names.IsCustomBox(133));
    EXPECT_FALSE(names.IsCustomBox(86));

    // Section and key names match in any case, lines may end in \r\n, and a section may set just
    // some of the keys. The genre is what makes the new model 200 a hero gate.
    names.ReadObjectsCfg("; comment\n[object200]\nName = BIG_GATE\nGenre = HEROGATE\n"
                         "[OBJECT5]\r\nname=STONE\r\nProperties = BEATING\r\n[object7]\nName\n");
    // The list numbers creatures from 1, split at tabs and runs of spaces. It replaces the
    // built-in list as a whole, which is why model 4 has no name afterwards.
    names.ReadCreatureCfg("[common]\nCreatures = KNIGHT\tDRAKE  IMP\n");
    // A name ends at the first space, so SPIKES stays without the words behind it, and a doubled
    // equals sign is skipped.
    names.ReadTrapDoorCfg("[trap12]\nName = SPIKES extra words\n[door2]\nName==GATE\n");
    EXPECT_EQ(names.FindModel(thing_class::Object, "big_gate"), 200);
    EXPECT_TRUE(names.IsHeroGate(200));
    EXPECT_EQ(names.ModelName(thing_class::Object, 5), "STONE");
    // Model 5 was a heart in the built-in names; the override has to reach this answer too and not
    // just the name.
    EXPECT_FALSE(names.IsHeart(5));
    EXPECT_EQ(names.ModelName(thing_class::Object, 7), "TORCHUN"); // a key without a value changes nothing
    EXPECT_EQ(names.ModelName(thing_class::Creature, 2), "DRAKE");
    EXPECT_EQ(names.ModelName(thing_class::Creature, 4), "");
    EXPECT_EQ(names.ModelName(thing_class::Trap, 12), "SPIKES");
    EXPECT_EQ(names.ModelName(thing_class::Door, 2), "GATE");
    // Door 1 is not mentioned in the text read above and keeps its built-in name.
    EXPECT_EQ(names.ModelName(thing_class::Door, 1), "WOOD");
}

TEST(ThingNamesCfg, GameCampaignAndLevelFilesInThatOrder) {
    TempDir dir;
    for (const char* folder : {"game/FXDATA", "game/campgns/mine_cfgs", "game/campgns/mine"})
        fs::create_directories(dir / folder);
    // Each object shows one step of the order: 5 is named only by the game, 6 by the game and then
    // the campaign, 7 only by the level.
    WriteText(dir / "game/FXDATA/objects.cfg", "[object5]\nName = GAME_HEART\n[object6]\nName = GAME_POT\n");
    // CONFIGS_LOCATION is relative to the game folder and leads to the campaign's own files.
    WriteText(dir / "game/campgns/mine.cfg",
              "[common]\nNAME = Mine\nCONFIGS_LOCATION = campgns/mine_cfgs/\n");
    WriteText(dir / "game/campgns/mine_cfgs/objects.cfg", "[object6]\nName = CAMPAIGN_POT\n");
    WriteText(dir / "game/campgns/mine_cfgs/trapdoor.cfg", "[trap1]\nName = ROLLER\n");
    WriteText(dir / "game/campgns/mine/map00003.objects.cfg", "[object7]\nName = LEVEL_TORCH\n");
    // This file is never written; its path alone leads to the campaign and to the files that start
    // with map00003.
    fs::path slb = dir / "game/campgns/mine/map00003.slb";
    auto source = FindThingNameFiles(dir / "game", slb);
    // The four are the game's objects, the campaign's objects and trapdoor, and the level's
    // objects. The campaign's own mine.cfg is not among them.
    ASSERT_EQ(source.Files.size(), 4u);
    // On Linux this link gives a name file that exists but cannot be read from its start. The
    // search has to run again to pick it up.
    fs::create_symlink("/proc/self/mem", dir / "game/campgns/mine/map00003.creature.cfg");
    source = FindThingNameFiles(dir / "game", slb);
    std::vector<std::string> warnings;
    ThingNames names = ReadThingNames(source, warnings);
    EXPECT_EQ(names.ModelName(thing_class::Object, 5), "GAME_HEART");
    EXPECT_EQ(names.ModelName(thing_class::Object, 6), "CAMPAIGN_POT");
    EXPECT_EQ(names.ModelName(thing_class::Object, 7), "LEVEL_TORCH");
    EXPECT_EQ(names.ModelName(thing_class::Trap, 1), "ROLLER");
    // The unreadable creature file leaves the built-in names in place, and the other files are
    // still applied.
    EXPECT_EQ(names.ModelName(thing_class::Creature, 1), "WIZARD");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("map00003.creature.cfg"), std::string::npos);
}

TEST(LevelFacts, CountsWhatStandsOnTheMap) {
    TempDir dir;
    test::LevelSpec layout;
    layout.Width = 20;
    layout.Height = 10;
    // The top row holds 3 slabs of kind 1, 2 of kind 60 and 15 of kind 52; all the others are
    // earth, kind 2. That gives 3 + 2 = 5 gold slabs and 15 gem slabs.
    layout.Kind = [](int x, int y) -> std::uint8_t { return y == 0 ? (x < 3 ? 1 : x < 5 ? 60 : 52) : 2; };
    layout.WriteTng = false;
    // The five hearts belong to owners 2, 0, 4, 3 and 2 again. Owner 2 must be listed once, and
    // owner 4 does not count as a keeper.
    layout.TngFx =
        "[common]\nThingsCount = 9\n"
        "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 2\nSubtileX = [4, 0]\nSubtileY = [4, 0]\n"
        "[thing1]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 0\nSubtileX = [7, 0]\nSubtileY = [4, 0]\n"
        "[thing2]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 4\nSubtileX = [7, 0]\nSubtileY = [4, 0]\n"
        "[thing3]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 3\nSubtileX = [60, 0]\nSubtileY = [4, "
        "0]\n"
        "[thing4]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 2\nSubtileX = [1, 0]\nSubtileY = [1, 0]\n"
        "[thing5]\nThingType = \"Creature\"\nSubtype = 1\nOwnership = 4\nSubtileX = [1, 0]\nSubtileY = [1, "
        "0]\n"
        "[thing6]\nThingType = \"Creature\"\nSubtype = 1\nOwnership = 4\nSubtileX = [2, 0]\nSubtileY = [1, "
        "0]\n"
        "[thing7]\nThingType = \"Object\"\nSubtype = 49\nOwnership = 4\nSubtileX = [2, 0]\nSubtileY = [2, "
        "0]\n"
        "[thing8]\nThingType = \"Object\"\nSubtype = 87\nOwnership = 5\nSubtileX = [2, 0]\nSubtileY = [29, "
        "0]\n";
    layout.LofExtra =
        "NAME_TEXT = x\nAUTHOR =  Someone Else  \nDESCRIPTION\tA  long one\nKIND = SINGLE BONUS\n"
        "[block]\nDATE = 2020\n";
    fs::path slb = test::WriteLevel(dir / "map00001", layout);
    // The function passed in wraps its text in angle brackets, so the Lof checks below show which
    // values went through it and that outer spaces were cut off before, while inner ones stay.
    LevelFacts facts =
        ReadLevelFacts(slb, Names(), [](std::string_view s) { return "<" + std::string(s) + ">"; });
    EXPECT_EQ(facts.Width, 20);
    EXPECT_EQ(facts.Height, 10);
    EXPECT_FALSE(facts.Compressed);
    EXPECT_EQ(facts.Keepers, (std::vector<int>{0, 2})); // 3 stands beyond the map (x 60 of 60)
    EXPECT_EQ(facts.HeroGates, 1);
    // The key is the owner, the value the number of creatures: owner 4 has two.
    EXPECT_EQ(facts.Creatures, (std::map<std::int64_t, int>{{4, 2}}));
    EXPECT_EQ(facts.SpecialBoxes, 1);
    // The box stands at y 29, the last of the 10 * 3 = 30 subtile rows, and so is still on the
    // map.
    EXPECT_EQ(facts.SpecialBoxKinds, (std::map<std::string, int>{{"SPECBOX_RESURCT", 1}}));
    EXPECT_EQ(facts.GoldSlabs, 5);
    EXPECT_EQ(facts.GemSlabs, 15);
    // The list keeps all nine things, even the heart beyond the map's edge that the counts leave
    // out.
    EXPECT_EQ(facts.Things.size(), 9u);
    EXPECT_EQ(facts.Lof.Author, "<Someone Else>");
    EXPECT_EQ(facts.Lof.Description, "<A  long one>");
    EXPECT_EQ(facts.Lof.Kind, "<SINGLE BONUS>");
    EXPECT_EQ(facts.Lof.Date, "<>"); // after a block line: not read
}

TEST(LevelFacts, ThingsComeFromTheTngFxElseTheTng) {
    TempDir dir;
    test::LevelSpec layout;
    TThing creature;
    // Byte 6 is the class, here a creature, and byte 7 the model.
    creature.Bytes[6] = 5;
    creature.Bytes[7] = 2;
    layout.Things = {creature, creature};
    fs::path slb = test::WriteLevel(dir / "a", layout);
    // The length is given because the text contains zero bytes, at the first of which it would
    // otherwise end. It holds a count of 1, then x 5, y 6, a zero and number 3.
    WriteText(dir / "a.apt", std::string("\x01\0\0\0\0\x05\0\x06\0\0\x03\0", 12));
    LevelData level;
    ASSERT_EQ(ReadLevel(slb, level, nullptr, &Names()), ReadOutcome::Read);
    EXPECT_EQ(level.Things.size(), 2u);
    ASSERT_EQ(level.ActionPoints.size(), 1u);
    EXPECT_EQ(level.ActionPoints[0].Number, 3);
    EXPECT_EQ(level.ActionPoints[0].SubtileY, 6);

    // The .tng with its two creatures is still there. A .tngfx that cannot be parsed must give a
    // warning and no things, not a silent return to the .tng.
    WriteText(dir / "a.tngfx", "not = [toml");
    WriteText(dir / "a.aptfx", "[common]\n[[actionpoint]]\nPointNumber = 9\n");
    ASSERT_EQ(ReadLevel(slb, level, nullptr, &Names()), ReadOutcome::Read);
    EXPECT_TRUE(level.Things.empty());
    EXPECT_TRUE(level.ThingList.empty());
    ASSERT_EQ(level.ActionPoints.size(), 1u);
    EXPECT_EQ(level.ActionPoints[0].Number, 9);
    ASSERT_EQ(level.Warnings.size(), 1u);
    EXPECT_NE(level.Warnings[0].find("a.tngfx"), std::string::npos);

    // Without names nothing but the door records is read.
    ASSERT_EQ(ReadLevel(slb, level), ReadOutcome::Read);
    // The same level object still held a point and a warning from the read before, so this also
    // shows that a new read clears the old results.
    EXPECT_TRUE(level.ActionPoints.empty());
    EXPECT_TRUE(level.Warnings.empty());
}

} // namespace
} // namespace gg
