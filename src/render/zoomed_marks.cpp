#include "zoomed_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace gg {

namespace {

// Whether the point (u, v) of a glyph, both in -1..1 across the cell, lies on the glyph.
bool OnGlyph(GlyphKind kind, double u, double v) {
    const double au = std::abs(u), av = std::abs(v);
    switch (kind) {
    case GlyphKind::Heart: { // two lobes over a point
        // The lobes just apart at the top, for a notch that shows at small sizes too.
        const double lobe = 0.48;
        auto inLobe = [&](double cu) { return (u - cu) * (u - cu) + (v + 0.35) * (v + 0.35) <= lobe * lobe; };
        return inLobe(-0.5) || inLobe(0.5) || (v >= -0.35 && v <= 0.95 && au <= 0.95 * (0.95 - v) / 1.3);
    }
    case GlyphKind::HeroGate: { // an arch with an open doorway
        const bool outer = au <= 0.9 && v <= 0.95 && (v >= -0.1 || u * u + (v + 0.1) * (v + 0.1) <= 0.81);
        const bool doorway = au <= 0.38 && v >= 0.1;
        return outer && !doorway;
    }
    case GlyphKind::Creature: // a disc
        return u * u + v * v <= 0.85 * 0.85;
    case GlyphKind::Trap: // a saltire
        return au <= 0.95 && av <= 0.95 && (std::abs(u - v) <= 0.45 || std::abs(u + v) <= 0.45);
    case GlyphKind::SpecialBox: // a square with a lid line
        return au <= 0.8 && av <= 0.8 && !(std::abs(v + 0.25) <= 0.12 && au <= 0.6);
    case GlyphKind::SpellBook: // a wide book with its spine
        return au <= 0.95 && av <= 0.6 && au >= 0.12;
    case GlyphKind::WorkshopCrate: // four planks around a hollow
        return au <= 0.85 && av <= 0.85 && (au >= 0.4 || av >= 0.4);
    case GlyphKind::ActionPoint: { // a ring
        const double r = u * u + v * v;
        return r >= 0.45 * 0.45 && r <= 0.95 * 0.95;
    }
    case GlyphKind::CustomBox: // a diamond
        return au + av <= 0.95;
    case GlyphKind::Plain: // a small dot
        return u * u + v * v <= 0.25 * 0.25;
    }
    return false;
}

// Digits of three by five pixels, rows top to bottom, bit 2 the left column.
constexpr std::array<std::array<std::uint8_t, 5>, 10> Digits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

Rgb NumberInk(Rgb under) {
    const int luma = 299 * under.R + 587 * under.G + 114 * under.B;
    return luma >= 100 * 1000 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

bool OnMap(std::int64_t x, std::int64_t y, int width, int height) {
    return x >= 0 && y >= 0 && x < 3 * std::int64_t{width} && y < 3 * std::int64_t{height};
}

// Patterns for the small kinds in boxes too small for their shapes, row by row ('#' the owner's
// colour): two by two pixels in a box of three (the outline to their right and below, where the
// neighbours' outlines lie to the left and above) or four, three by three in a box of five.
const char* SmallPattern(GlyphKind kind, int size) {
    if (size > 5 || GlyphReach(kind) > 0) return nullptr;
    const bool three = size == 5;
    switch (kind) {
    case GlyphKind::Creature:
        return three ? ".#.###.#." : "####";
    case GlyphKind::Trap:
        return three ? "#.#.#.#.#" : "#..#";
    case GlyphKind::SpecialBox:
        return three ? "#########" : "###.";
    case GlyphKind::SpellBook:
        return three ? "###...###" : "##..";
    case GlyphKind::WorkshopCrate:
        return three ? "####.####" : "#.#.";
    case GlyphKind::CustomBox:
        return three ? ".#.#.#.#." : ".##.";
    case GlyphKind::Plain:
        return three ? "....#...." : "#...";
    default:
        return nullptr;
    }
}

// A glyph's shape in a size x size box, row by row: Ink for the owner's colour, Edge for the
// outline, None where the map shows through.
enum Pixel : char { None, Edge, Ink };

std::vector<char> MakeShape(GlyphKind kind, int size, int edge) {
    // Which pixels take the owner's colour: a small box has a pattern drawn for its size; a
    // larger one the shape, shrunk by the outline's width on each side. The pixels around them,
    // all inside the box, are the outline.
    std::vector<char> shape(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), None);
    auto at = [&](int i, int j) -> char& { return shape[static_cast<std::size_t>(j * size + i)]; };
    if (const char* pattern = SmallPattern(kind, size)) {
        const int side = size == 5 ? 3 : 2, offset = size == 3 ? 0 : 1;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                if (pattern[j * side + i] == '#') at(offset + i, offset + j) = Ink;
    } else {
        const double shrink = static_cast<double>(size) / (size - 2 * edge);
        bool any = false;
        for (int j = edge; j + edge < size; ++j)
            for (int i = edge; i + edge < size; ++i) {
                const double u = (2.0 * i + 1.0) / size - 1.0, v = (2.0 * j + 1.0) / size - 1.0;
                if (OnGlyph(kind, u * shrink, v * shrink)) {
                    at(i, j) = Ink;
                    any = true;
                }
            }
        if (!any) at(size / 2, size / 2) = Ink; // too thin: its middle
    }
    auto isInk = [&](int i, int j) { return i >= 0 && j >= 0 && i < size && j < size && at(i, j) == Ink; };
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            if (at(i, j) == Ink) continue;
            bool near = false;
            for (int dj = -edge; dj <= edge && !near; ++dj)
                for (int di = -edge; di <= edge && !near; ++di)
                    near = isInk(i + di, j + dj);
            if (near) at(i, j) = Edge;
        }
    return shape;
}

// The shapes are worked out once per kind and size: the map is painted again at every flash.
// One cache per thread, as the exporter draws on several; a few dozen sizes at most.
const std::vector<char>& ShapeOf(GlyphKind kind, int size, int edge) {
    thread_local std::map<std::pair<GlyphKind, int>, std::vector<char>> shapes;
    auto [it, added] = shapes.try_emplace({kind, size});
    if (added) it->second = MakeShape(kind, size, edge);
    return it->second;
}

} // namespace

int GlyphReach(GlyphKind kind) {
    return kind == GlyphKind::Heart || kind == GlyphKind::HeroGate || kind == GlyphKind::ActionPoint ? 1 : 0;
}

std::vector<ZoomedMark> MakeZoomedMarks(const std::vector<Thing>& things,
                                        const std::vector<ActionPoint>& points, const ThingNames& names,
                                        int width, int height) {
    std::vector<ZoomedMark> small, large;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const Thing& thing = things[i];
        if (!OnMap(thing.SubtileX, thing.SubtileY, width, height)) continue;
        const auto kind = MarkKindOf(thing, names);
        if (!kind) continue;
        Rgb colour = UnknownOwnerRoomColour;
        if (thing.Owner && *thing.Owner >= 0 && *thing.Owner <= 8)
            colour = PlayerColours(static_cast<int>(*thing.Owner)).RoomColour;
        const int level = *kind == GlyphKind::Creature ? std::clamp(thing.Level, 0, 10) : 0;
        (GlyphReach(*kind) > 0 ? large : small)
            .push_back({static_cast<int>(thing.SubtileX), static_cast<int>(thing.SubtileY), *kind, colour,
                        level, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        if (OnMap(points[i].SubtileX, points[i].SubtileY, width, height))
            large.push_back({static_cast<int>(points[i].SubtileX), static_cast<int>(points[i].SubtileY),
                             GlyphKind::ActionPoint, ActionPointColour, 0, static_cast<int>(i)});
    large.insert(large.end(), small.begin(), small.end());
    return large;
}

void DrawGlyphInBox(Surface& surface, int x, int y, int size, GlyphKind kind, Rgb colour, int level) {
    if (size < MinGlyphZoom) return;
    const int edge = 1 + size / 24;
    const std::vector<char>& shape = ShapeOf(kind, size, edge);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const char pixel = shape[static_cast<std::size_t>(j * size + i)];
            if (pixel != None && surface.Contains(x + i, y + j))
                surface.SetPixel(x + i, y + j, pixel == Ink ? colour : GlyphOutline);
        }
    if (size < MinLevelNumberZoom || level <= 0) return;
    const std::string text = std::to_string(level);
    const int width = 4 * static_cast<int>(text.size()) - 1;
    if (width > size - 2 * edge) return; // no room inside the glyph
    const Rgb ink = NumberInk(colour);
    const int left = x + (size - width) / 2, top = y + (size - 5) / 2;
    for (std::size_t d = 0; d < text.size(); ++d)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (Digits[static_cast<std::size_t>(text[d] - '0')][static_cast<std::size_t>(row)] &
                    (4 >> col)) {
                    const int px = left + 4 * static_cast<int>(d) + col, py = top + row;
                    if (surface.Contains(px, py)) surface.SetPixel(px, py, ink);
                }
}

void DrawGlyph(Surface& surface, int x, int y, int zoom, GlyphKind kind, Rgb colour, int level) {
    if (zoom < MinGlyphZoom) return;
    const int reach = GlyphReach(kind);
    DrawGlyphInBox(surface, x - reach * zoom, y - reach * zoom, (2 * reach + 1) * zoom, kind, colour, level);
}

bool GlyphShown(const ZoomedMark& mark, const LevelView& level, int playerFilter) {
    const int w = std::clamp(level.Width, 0, MaxMapSize), h = std::clamp(level.Height, 0, MaxMapSize);
    if (mark.SubtileX < 0 || mark.SubtileY < 0 || mark.SubtileX >= 3 * w || mark.SubtileY >= 3 * h)
        return false;
    return mark.Kind == GlyphKind::ActionPoint || playerFilter == AllPlayers ||
           SlabIsVisible(playerFilter, mark.SubtileX / 3, mark.SubtileY / 3, level.SlabMap, level.OwnerMap, w,
                         h);
}

std::vector<const ZoomedMark*> MarksCovering(const std::vector<ZoomedMark>& marks, const LevelView& level,
                                             int playerFilter, int sx, int sy) {
    std::vector<const ZoomedMark*> covering;
    for (const ZoomedMark& mark : marks) {
        const int reach = GlyphReach(mark.Kind);
        if (std::abs(mark.SubtileX - sx) <= reach && std::abs(mark.SubtileY - sy) <= reach &&
            GlyphShown(mark, level, playerFilter))
            covering.push_back(&mark);
    }
    return covering;
}

void DrawZoomedMarks(Surface& surface, const LevelView& level, const std::vector<ZoomedMark>& marks,
                     int playerFilter, int zoom, int originX, int originY) {
    if (zoom < MinGlyphZoom) return;
    for (const ZoomedMark& mark : marks) {
        if (!GlyphShown(mark, level, playerFilter)) continue;
        const int x = (mark.SubtileX - originX) * zoom, y = (mark.SubtileY - originY) * zoom;
        const int reach = GlyphReach(mark.Kind) * zoom;
        if (x + zoom + reach <= 0 || y + zoom + reach <= 0 || x - reach >= surface.Width() ||
            y - reach >= surface.Height())
            continue;
        DrawGlyph(surface, x, y, zoom, mark.Kind, mark.Colour, mark.Level);
    }
}

} // namespace gg
