#include "zoomed_marks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gg {
namespace {

constexpr Rgb Ground{90, 60, 40};
constexpr Rgb Owner{220, 30, 30};

// The glyph drawn into the middle cell of three by three cells, as text ('.' untouched ground,
// 'o' outline, '#' owner's colour, '?' anything else), and whether anything left the middle cell.
struct Drawn {
    std::string Cell;
    bool Spilled = false;
};
Drawn DrawAlone(GlyphKind kind, int zoom, int level = 0) {
    Surface s(3 * zoom, 3 * zoom, Ground);
    DrawGlyph(s, zoom, zoom, zoom, kind, Owner, level);
    Drawn d;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Rgb c = s.Pixel(x, y);
            const bool inCell = x >= zoom && y >= zoom && x < 2 * zoom && y < 2 * zoom;
            if (!inCell) {
                d.Spilled |= !(c == Ground);
                continue;
            }
            d.Cell += c == Ground ? '.' : c == GlyphOutline ? 'o' : c == Owner ? '#' : '?';
        }
    return d;
}

TEST(ZoomedMarks, GlyphsDifferByKindAndStayInTheirCells) {
    for (int zoom : {3, 4, 6, 8, 13, 24}) {
        std::set<std::string> seen;
        for (int k = 0; k < GlyphKindCount; ++k) {
            const Drawn d = DrawAlone(static_cast<GlyphKind>(k), zoom);
            EXPECT_FALSE(d.Spilled) << "kind " << k << " at zoom " << zoom;
            EXPECT_NE(d.Cell.find('#'), std::string::npos) << "kind " << k << " at zoom " << zoom;
            if (zoom >= 6) {
                EXPECT_NE(d.Cell.find('o'), std::string::npos) << "kind " << k << " at zoom " << zoom;
                seen.insert(d.Cell);
            }
        }
        if (zoom >= 6) {
            EXPECT_EQ(seen.size(), std::size_t{GlyphKindCount}) << "zoom " << zoom;
        }
    }
    // Below zoom 3 the 1x marks are the rule: nothing drawn.
    EXPECT_EQ(DrawAlone(GlyphKind::Heart, 2).Cell, std::string(4, '.'));
}

TEST(ZoomedMarks, CreatureLevelShownFromZoomSixWhenItFits) {
    EXPECT_EQ(DrawAlone(GlyphKind::Creature, 5, 4).Cell, DrawAlone(GlyphKind::Creature, 5).Cell);
    for (int zoom : {6, 10}) {
        const Drawn four = DrawAlone(GlyphKind::Creature, zoom, 4);
        EXPECT_FALSE(four.Spilled);
        EXPECT_NE(four.Cell.find('?'), std::string::npos); // the number's ink
        EXPECT_NE(four.Cell, DrawAlone(GlyphKind::Creature, zoom, 7).Cell);
    }
    // "10" needs seven pixels and a margin: left out where it does not fit, shown where it does.
    EXPECT_EQ(DrawAlone(GlyphKind::Creature, 8, 10).Cell, DrawAlone(GlyphKind::Creature, 8).Cell);
    EXPECT_NE(DrawAlone(GlyphKind::Creature, 9, 10).Cell, DrawAlone(GlyphKind::Creature, 9).Cell);
    EXPECT_FALSE(DrawAlone(GlyphKind::Creature, 9, 10).Spilled);
}

TEST(ZoomedMarks, LevelThingsGetTheirKindsAndNeighboursStayApart) {
    Grid slabs{}, owners{};
    const int w = 4, h = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Cell(slabs, x, y) = 10; // claimed path
            Cell(owners, x, y) = x < 2 ? 0 : 1;
        }
    const LevelView view{slabs, owners, w, h};
    auto make = [](int cls, int model, int owner, int x, int y) {
        Thing t;
        t.Class = cls;
        t.Model = model;
        t.Owner = owner;
        t.SubtileX = x;
        t.SubtileY = y;
        return t;
    };
    Thing wizard = make(5, 1, 0, 1, 1);
    wizard.Level = 3;
    const std::vector<Thing> things = {
        wizard,
        make(8, 1, 0, 2, 1),
        make(1, 86, 0, 1, 2),
        make(1, 133, 0, 2, 2),
        make(1, 11, 0, 3, 3),
        make(1, 94, 0, 4, 4),
        make(1, 5, 1, 7, 7),
        make(1, 49, 1, 8, 8),
        make(1, 2, 0, 5, 5),    // a torch: no glyph
        make(1, 86, 0, 99, 99), // off the map
    };
    const auto marks = MakeZoomedMarks(things, {{1, 10, 10}}, ThingNames::BuiltIn(), w, h);
    std::vector<GlyphKind> kinds;
    for (const ZoomedMark& m : marks)
        kinds.push_back(m.Kind);
    using K = GlyphKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Creature, K::Trap, K::SpecialBox, K::CustomBox, K::SpellBook,
                                     K::WorkshopCrate, K::Heart, K::HeroGate, K::ActionPoint}));
    EXPECT_EQ(marks[0].Level, 3);
    EXPECT_EQ(marks[1].Level, 0);

    // Together each glyph is drawn exactly as alone: none reaches into a neighbour's cell.
    const int zoom = 7;
    Surface ground(3 * w * zoom, 3 * h * zoom, Ground);
    Surface all = ground;
    DrawZoomedMarks(all, view, marks, AllPlayers, zoom);
    Surface alone = ground;
    for (const ZoomedMark& m : marks) {
        Surface one = ground;
        DrawZoomedMarks(one, view, {m}, AllPlayers, zoom);
        for (int y = 0; y < zoom; ++y)
            for (int x = 0; x < zoom; ++x) {
                const int px = m.SubtileX * zoom + x, py = m.SubtileY * zoom + y;
                alone.SetPixel(px, py, one.Pixel(px, py));
            }
    }
    EXPECT_TRUE(all == alone);
    EXPECT_FALSE(all == ground);

    // Blue's filter keeps blue's things and the action point only.
    Surface blue = ground;
    DrawZoomedMarks(blue, view, marks, 1, zoom);
    auto touched = [&](const Surface& s, int sx, int sy) {
        for (int y = 0; y < zoom; ++y)
            for (int x = 0; x < zoom; ++x)
                if (!(s.Pixel(sx * zoom + x, sy * zoom + y) == Ground)) return true;
        return false;
    };
    EXPECT_FALSE(touched(blue, 1, 1));
    EXPECT_TRUE(touched(blue, 7, 7));
    EXPECT_TRUE(touched(blue, 10, 10));
}

} // namespace
} // namespace gg
