/*
 * Checks that BatchPictureNames gives a batch of levels picture names that cannot overwrite one
 * another. Levels go in as pairs of file path and level name, and the results come back in the
 * same order, so a test can compare by position. A name is taken if an earlier picture has it or a
 * level later in the batch owns it.
 */
#include "picture_names.h"

#include <gtest/gtest.h>
#include <set>

namespace gg {
namespace {

std::vector<std::string> Names(const std::vector<BatchLevel>& levels, std::string_view extension = ".png") {
    std::vector<std::string> names;
    for (const BatchPictureName& name : BatchPictureNames(levels, extension))
        names.push_back(name.Name + (name.Renamed ? " *" : ""));
    return names;
}

TEST(BatchPictureNames, TheFirstKeepsItsNameAndLaterOnesAreNumbered) {
    struct Case {
        const char* label;
        std::vector<BatchLevel> levels;
        std::vector<std::string> names; // " *" marks a renamed picture
    };
    const Case cases[] = {
        {"after files, extension replaced",
         {{"a/map00001.slb", ""}, {"b/MAP00002.SLB", ""}, {"c/noext", ""}, {"d/x.y.slb", ""}},
         {"map00001.png", "MAP00002.png", "noext.png", "x.y.png"}},
        {"one file name in two folders",
         {{"a/map00001.slb", ""}, {"b/map00001.slb", ""}},
         {"map00001.png", "map00001 (2).png *"}},
        {"after names, made safe; an empty name falls back to the file",
         {{"a.slb", "Dark\\Hall: \"One\"/Two?"}, {"b.slb", ""}, {"c.slb", "b"}},
         {"Dark_Hall_ _One__Two_.png", "b.png", "b (2).png *"}},
        {"names alike after making them safe",
         {{"a.slb", "A/B"}, {"b.slb", "A:B"}, {"c.slb", "A_B"}},
         {"A_B.png", "A_B (2).png *", "A_B (3).png *"}},
        {"a later level's own name is not taken from it",
         {{"a.slb", "Twin"}, {"b.slb", "Twin"}, {"c.slb", "Twin (2)"}, {"d.slb", "Twin"}},
         {"Twin.png", "Twin (3).png *", "Twin (2).png", "Twin (4).png *"}},
        {"letter case and composition do not tell names apart",
         {{"a.slb", "Twin"},
          {"b.slb", "TWIN"},
          {"c.slb", "twin (2)"},
          {"d.slb", "\u00c9t\u00e9"},
          {"e.slb", "E\u0301T\u00c9"},
          {"f.slb", "\u0441\u0442\u0435\u043d\u0430"},
          {"g.slb", "\u0421\u0422\u0415\u041d\u0410"}},
         {"Twin.png", "TWIN (3).png *", "twin (2).png", "\u00c9t\u00e9.png", "E\u0301T\u00c9 (2).png *",
          "\u0441\u0442\u0435\u043d\u0430.png", "\u0421\u0422\u0415\u041d\u0410 (2).png *"}},
        {"the same level twice", {{"a/x.slb", ""}, {"a/x.slb", ""}}, {"x.png", "x (2).png *"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Names(c.levels), c.names);
    }
    // The second name collides only by letter case, yet keeps its own "n" and gets the number
    // before the extension.
    EXPECT_EQ(Names({{"a.slb", "N"}, {"b.slb", "n"}}, ".gif"),
              (std::vector<std::string>{"N.gif", "n (2).gif *"}));
    EXPECT_TRUE(BatchPictureNames({}, ".png").empty());
}

TEST(BatchPictureNames, ManyLevelsOfOneNameAllGetTheirOwn) {
    // All 5000 equal names compete for numbers while the level added last owns (17). Index 15 gets
    // (16), index 16 has to skip to (18), and from there each number is the index plus 2, so index
    // 4999 ends at (5001).
    std::vector<BatchLevel> levels(5000, BatchLevel{"map.slb", "Unknown name"});
    levels.push_back({"last.slb", "Unknown name (17)"});
    const auto names = BatchPictureNames(levels, ".png");
    std::set<std::string> distinct;
    for (const auto& name : names)
        distinct.insert(name.Name);
    EXPECT_EQ(distinct.size(), levels.size());
    EXPECT_EQ(names[16].Name, "Unknown name (18).png");
    EXPECT_EQ(names[4999].Name, "Unknown name (5001).png");
    EXPECT_EQ(names.back().Name, "Unknown name (17).png");
}

} // namespace
} // namespace gg
