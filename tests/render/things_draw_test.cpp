#include "thing_boxes.h"
#include "thing_marks.h"
#include "thing_text.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

struct Level {
    Grid slabs{}, owners{};
    int w = 30, h = 20;
    Level() {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Red rooms, neutral rooms and earth side by side, a gold row on top.
                Cell(slabs, x, y) = y == 0 ? 1 : x < 10 ? 16 : x < 20 ? 18 : 2;
                Cell(owners, x, y) = x < 10 ? 0 : 5;
            }
    }
    LevelView View() const { return {slabs, owners, w, h}; }
};

Thing Make(std::optional<int> cls, std::optional<std::int64_t> model, std::int64_t owner, std::int64_t x,
           std::int64_t y) {
    Thing t;
    t.Class = cls;
    t.Model = model;
    t.Owner = owner;
    t.SubtileX = x;
    t.SubtileY = y;
    return t;
}

TEST(ThingMarks, StandOutOnTheirOwnersGroundAndKeepToTheirBoxes) {
    Level level;
    const ThingNames& names = ThingNames::BuiltIn();
    std::vector<Thing> things = {
        Make(5, 1, 0, 4, 4),              // red wizard on a red room
        Make(1, 5, 0, 7, 7),              // red heart on a red room
        Make(5, 23, 5, 40, 10),           // two neutral imps on one subtile of a neutral room
        Make(5, 23, 5, 40, 10),           //
        Make(8, 1, 1, 65, 30),            // blue boulder trap on earth
        Make(1, 86, 5, 16, 16),           // special box
        Make(1, 49, 4, 50, 50),           // hero gate
        Make(std::nullopt, 3, 2, 70, 40), // unknown class: a plain mark
        Make(5, 99, 2, 71, 41),           // unknown creature model: a plain mark
        Make(5, 1, 0, 89, 59),            // in the last corner
        Make(1, 5, 3, 0, 0),              // heart in the first corner
        Make(1, 2, 0, 20, 20),            // a torch: not drawn
        Make(9, 1, 0, 25, 25),            // a door: its slab shows it
        Make(9, 77, 0, 28, 28),           // a door of an unknown model: a plain mark
        Make(5, 1, 0, 90, 5),             // beyond the map
        Make(5, 1, 0, 5, -1),             // beyond the map
    };
    std::vector<ActionPoint> points = {{1, 45, 45}, {2, 89, 0}, {3, 300, 2}};
    // In drawing order: the small marks in file order, then hearts, gates and action points.
    const std::vector<test::ThingBox> drawn = {
        {4, 4, 1},   {40, 10, 1}, {40, 10, 1}, {65, 30, 1}, {16, 16, 1}, {70, 40, 1}, {71, 41, 1},
        {89, 59, 1}, {28, 28, 1}, {7, 7, 3},   {50, 50, 3}, {0, 0, 3},   {45, 45, 3}, {89, 0, 3}};
    auto marks = MakeThingMarks(things, points, names, level.w, level.h);
    ASSERT_EQ(marks.size(), drawn.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].SubtileX, drawn[i].SubtileX) << i;
        EXPECT_EQ(marks[i].SubtileY, drawn[i].SubtileY) << i;
        EXPECT_EQ(MarkReach(marks[i].Shape), drawn[i].Reach) << i;
    }

    Surface base(3 * level.w, 3 * level.h);
    LoadColours(base, level.View(), DoorLookup(), AllPlayers);
    Surface with = base;
    DrawThings(with, level.View(), marks, AllPlayers);
    EXPECT_EQ(test::BoxRuleViolation(base, with, drawn), "");
    // Hearts and gates are larger than the rest; owners show in their colours.
    EXPECT_EQ(with.Pixel(7 + 2, 7), PlayerColours(0).RoomColour);
    EXPECT_EQ(with.Pixel(65, 30), PlayerColours(1).RoomColour);
    EXPECT_FALSE(with.Pixel(4 + 1, 4) == base.Pixel(4 + 1, 4)); // the frame of the red wizard on red

    // Under Blue's filter only the things on slabs Blue sees, and the action points.
    Surface blueBase(3 * level.w, 3 * level.h);
    LoadColours(blueBase, level.View(), DoorLookup(), 1);
    Surface blue = blueBase;
    DrawThings(blue, level.View(), marks, 1);
    std::vector<test::ThingBox> seen;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i].Shape == MarkShape::ActionPoint ||
            SlabIsVisible(1, marks[i].SubtileX / 3, marks[i].SubtileY / 3, level.slabs, level.owners, level.w,
                          level.h))
            seen.push_back(drawn[i]);
    EXPECT_LT(seen.size(), drawn.size());
    EXPECT_GT(seen.size(), 2u);
    EXPECT_EQ(test::BoxRuleViolation(blueBase, blue, seen), "");
}

TEST(ThingText, ReadOutEntries) {
    const ThingNames& names = ThingNames::BuiltIn();
    const Translate english = [](const char* s) { return std::string(s); };
    Thing wizard = Make(5, 1, 4, 100, 31);
    wizard.Level = 4;
    Thing gate = Make(1, 49, 4, 101, 32);
    gate.HeroGate = true;
    gate.Gate = 2;
    Thing door = Make(9, 3, 1, 0, 0);
    door.Locked = true;
    Thing box = Make(1, 133, 5, 0, 0);
    box.Box = 7;
    struct Case {
        Thing thing;
        const char* text;
    } cases[] = {
        {Make(1, 5, 0, 0, 0), "Dungeon Heart (Red)"},
        {wizard, "Wizard, level 4 (White)"},
        {gate, "Hero Gate 2"},
        {door, "Iron Door, locked (Blue)"},
        {box, "Special Box, kind 7 (Neutral)"},
        {Make(1, 86, 2, 0, 0), "Special Box: Reveal Map (Green)"},
        {Make(1, 173, 5, 0, 0), "Special Box: Make Unsafe (Neutral)"},
        {Make(1, 133, 5, 0, 0), "Special Box (Neutral)"},
        {Make(8, 5, 12, 0, 0), "Word of Power Trap (Unknown)"},
        {Make(1, 2, 5, 0, 0), "TORCH (Neutral)"},
        {Make(1, 999, 5, 0, 0), "Object 999 (Neutral)"},
        {Make(std::nullopt, 1, 5, 0, 0), "Unknown thing (Neutral)"},
        {Make(7, 1, 5, 0, 0), "Thing of class 7 (Neutral)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThingText(c.thing, names, english), c.text);
    // A translation is asked for every word and format.
    const Translate marked = [](const char* s) { return "<" + std::string(s) + ">"; };
    EXPECT_EQ(ThingText(wizard, names, marked), "<<Wizard>, level 4 (<White>)>");
    EXPECT_EQ(ThingName(Make(1, 91, 0, 0, 0), names, marked), "<Special Box: <Increase Level>>");
    EXPECT_EQ(ActionPointText({3, 0, 0}, english), "Action Point 3");
    auto lines = ThingsOnSlabText({wizard, gate, door}, {{5, 101, 30}}, names, 33, 10, english);
    EXPECT_EQ(lines, (std::vector<std::string>{"Wizard, level 4 (White)", "Hero Gate 2", "Action Point 5"}));
}

} // namespace
} // namespace gg
