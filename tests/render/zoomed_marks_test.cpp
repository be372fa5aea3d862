#include "zoomed_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace gg {
namespace {

constexpr Rgb Ground{90, 60, 40};
constexpr Rgb Owner{220, 30, 30};

// The glyph of a thing in the middle cell of five by five cells, as text ('.' untouched ground,
// 'o' outline, '#' owner's colour, '?' anything else) over the cells its kind may reach, and
// whether anything left them.
struct Drawn {
    std::string Cell;
    bool Spilled = false;
};
Drawn DrawAlone(GlyphKind kind, int zoom, int level = 0) {
    Surface s(5 * zoom, 5 * zoom, Ground);
    DrawGlyph(s, 2 * zoom, 2 * zoom, zoom, kind, Owner, level);
    const int from = (2 - GlyphReach(kind)) * zoom, to = (3 + GlyphReach(kind)) * zoom;
    Drawn d;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const Rgb c = s.Pixel(x, y);
            if (x < from || y < from || x >= to || y >= to) {
                d.Spilled |= !(c == Ground);
                continue;
            }
            d.Cell += c == Ground ? '.' : c == GlyphOutline ? 'o' : c == Owner ? '#' : '?';
        }
    return d;
}

TEST(ZoomedMarks, GlyphsDifferByKindAtEveryZoomAndKeepToTheirReach) {
    for (int zoom : {3, 4, 5, 6, 8, 13, 24}) {
        std::set<std::string> seen;
        for (int k = 0; k < GlyphKindCount; ++k) {
            const auto kind = static_cast<GlyphKind>(k);
            const Drawn d = DrawAlone(kind, zoom);
            EXPECT_FALSE(d.Spilled) << "kind " << k << " at zoom " << zoom;
            EXPECT_NE(d.Cell.find('#'), std::string::npos) << "kind " << k << " at zoom " << zoom;
            EXPECT_NE(d.Cell.find('o'), std::string::npos) << "kind " << k << " at zoom " << zoom;
            EXPECT_EQ(d.Cell.find('?'), std::string::npos) << "kind " << k << " at zoom " << zoom;
            // The small kinds must differ in their pattern, not only in how far they reach.
            seen.insert(GlyphReach(kind) > 0 ? "slab-wide " + d.Cell : d.Cell);
        }
        EXPECT_EQ(seen.size(), std::size_t{GlyphKindCount}) << "zoom " << zoom;
    }
    // Hearts, gates and action points are a slab wide: at zoom 6 a heart has more colour than a
    // whole 6 x 6 cell holds.
    const std::string heart = DrawAlone(GlyphKind::Heart, 6).Cell;
    EXPECT_GT(std::count(heart.begin(), heart.end(), '#'), 6 * 6);
    // Below zoom 3 the 1x marks are the rule: nothing drawn.
    EXPECT_EQ(DrawAlone(GlyphKind::Heart, 2).Cell, std::string(36, '.'));
    EXPECT_EQ(DrawAlone(GlyphKind::Creature, 2).Cell, std::string(4, '.'));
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
    EXPECT_EQ(kinds, (std::vector<K>{K::Heart, K::HeroGate, K::ActionPoint, K::Creature, K::Trap,
                                     K::SpecialBox, K::CustomBox, K::SpellBook, K::WorkshopCrate}));
    EXPECT_EQ(marks[3].Level, 3);
    EXPECT_EQ(marks[4].Level, 0);
    EXPECT_EQ(marks[0].Source, 6);
    EXPECT_EQ(marks[2].Source, 0); // the action point's own index

    // Together, each small glyph's cell is exactly as drawn alone, so crowded things never run
    // into each other; the slab-wide glyphs lie beneath them.
    for (const int zoom : {3, 7}) {
        const Surface ground(3 * w * zoom, 3 * h * zoom, Ground);
        Surface all = ground;
        DrawZoomedMarks(all, view, marks, AllPlayers, zoom);
        Surface expected = ground;
        for (const ZoomedMark& m : marks) {
            Surface one = ground;
            DrawZoomedMarks(one, view, {m}, AllPlayers, zoom);
            const int reach = GlyphReach(m.Kind);
            for (int y = (m.SubtileY - reach) * zoom; y < (m.SubtileY + reach + 1) * zoom; ++y)
                for (int x = (m.SubtileX - reach) * zoom; x < (m.SubtileX + reach + 1) * zoom; ++x)
                    if (reach == 0 || !(one.Pixel(x, y) == Ground)) expected.SetPixel(x, y, one.Pixel(x, y));
        }
        EXPECT_TRUE(all == expected) << "zoom " << zoom;
        EXPECT_FALSE(all == ground);
    }

    // A slab-wide glyph covers the subtiles around its own; the read-out finds it there.
    auto covering = [&](int sx, int sy) {
        std::vector<GlyphKind> found;
        for (const ZoomedMark* m : MarksCovering(marks, view, AllPlayers, sx, sy))
            found.push_back(m->Kind);
        return found;
    };
    EXPECT_EQ(covering(6, 6), (std::vector<K>{K::Heart}));
    EXPECT_EQ(covering(8, 8), (std::vector<K>{K::Heart, K::HeroGate}));
    EXPECT_EQ(covering(1, 1), (std::vector<K>{K::Creature}));
    EXPECT_TRUE(covering(0, 0).empty());

    const int zoom = 7;
    const Surface ground(3 * w * zoom, 3 * h * zoom, Ground);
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
