/*
 * Chooses a mark for each thing and action point of a level and draws the marks over its map.
 * MakeThingMarks drops what is off the map or needs no mark and returns the rest in paint order;
 * DrawThings applies the player filter and stamps each shape from a stencil computed once. The map
 * must already be on the surface, because frame pixels take black or white from what lies beneath.
 * InkAt and MarkReach together define a shape, so they must change together.
 */
#include "thing_marks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace gg {

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

// Black on light ground, white on dark: never the colour of the pixel beneath.
Rgb Contrast(Rgb under) {
    // Integer brightness with weights that add up to 1000, so the limit is 100 on a scale of
    // 0..255. Dirt path (52, 36, 4) gives 37136, below 100000, and gets white.
    const int luma = 299 * under.R + 587 * under.G + 114 * under.B;
    return luma >= 100 * 1000 ? Black : White;
}

// Own is the mark's colour, Frame is black or white by the pixel beneath, and None leaves the map
// showing.
enum class Ink : std::uint8_t { None, Own, Frame };

// Which ink a shape puts at offset (dx, dy) from its subtile.
Ink InkAt(MarkShape shape, int dx, int dy) {
    // Two distances from the centre: offset (2, 1) has ring 2 and diamond 3.
    const int ring = std::max(std::abs(dx), std::abs(dy)); // square rings
    const int diamond = std::abs(dx) + std::abs(dy);
    switch (shape) {
    case MarkShape::Plain:
        return ring == 0 ? Ink::Frame : Ink::None;
    case MarkShape::Creature:
        // A plus of five pixels.
        return diamond == 0 ? Ink::Own : diamond == 1 ? Ink::Frame : Ink::None;
    case MarkShape::Trap:
        // The centre and its four diagonal neighbours, which tells a trap from a creature's plus.
        return ring == 0 ? Ink::Own : (std::abs(dx) == 1 && std::abs(dy) == 1) ? Ink::Frame : Ink::None;
    case MarkShape::Box:
        return ring == 0 ? Ink::Own : ring == 1 ? Ink::Frame : Ink::None;
    case MarkShape::Heart:
        // Rings 0 and 2 are coloured, 1 and 3 framed. It never answers None, so just the reach of
        // 3 limits it to 7 x 7 pixels.
        return ring % 2 == 0 ? Ink::Own : Ink::Frame;
    case MarkShape::HeroGate:
        return diamond > 3 ? Ink::None : diamond % 2 == 0 ? Ink::Own : Ink::Frame;
    case MarkShape::ActionPoint:
        // A cross whose arms end where the reach ends, with the frame ink at its centre.
        return dx != 0 && dy != 0 ? Ink::None : diamond == 0 ? Ink::Frame : Ink::Own;
    }
    return Ink::None;
}

Rgb OwnerColour(const std::optional<std::int64_t>& owner) {
    // The range is tested on the 64-bit value, before the cast to int could turn a large number
    // into a valid player.
    if (!owner || *owner < 0 || *owner > 8) return UnknownOwnerRoomColour;
    return PlayerColours(static_cast<int>(*owner)).RoomColour;
}

// An empty result means the thing gets no mark. The four box-like kinds share one shape.
std::optional<MarkShape> ShapeOf(const Thing& thing, const ThingNames& names) {
    const auto kind = MarkKindOf(thing, names);
    if (!kind) return std::nullopt;
    switch (*kind) {
    case GlyphKind::Heart:
        return MarkShape::Heart;
    case GlyphKind::HeroGate:
        return MarkShape::HeroGate;
    case GlyphKind::Creature:
        return MarkShape::Creature;
    case GlyphKind::Trap:
        return MarkShape::Trap;
    case GlyphKind::SpecialBox:
    case GlyphKind::SpellBook:
    case GlyphKind::WorkshopCrate:
    case GlyphKind::CustomBox:
        return MarkShape::Box;
    case GlyphKind::ActionPoint:
        return MarkShape::ActionPoint;
    case GlyphKind::Plain:
        break;
    }
    return MarkShape::Plain;
}

bool OnMap(std::int64_t x, std::int64_t y, int width, int height) {
    // Three subtiles per slab, so a level 85 slabs wide accepts x from 0 to 254. The product is
    // taken in 64 bits to match the coordinates.
    return x >= 0 && y >= 0 && x < 3 * std::int64_t{width} && y < 3 * std::int64_t{height};
}

} // namespace

// Two answers must be kept apart: Plain marks a thing that could not be identified, while an empty
// result means a known thing that is deliberately left without a mark.
std::optional<GlyphKind> MarkKindOf(const Thing& thing, const ThingNames& names) {
    // Also guards the cast below: past this line the model lies in 0..MaxModels - 1.
    if (!thing.Class || !thing.Model || *thing.Model < 0 || *thing.Model >= ThingNames::MaxModels)
        return GlyphKind::Plain;
    const int model = static_cast<int>(*thing.Model);
    switch (*thing.Class) {
    case thing_class::Object: {
        const ObjectModel* object = names.Object(model);
        if (!object) return GlyphKind::Plain;
        // Tested before the genre, so an object flagged as a heart is one whatever its genre says.
        if (object->Heart) return GlyphKind::Heart;
        switch (object->Genre) {
        case ObjectGenre::HeroGate:
            return GlyphKind::HeroGate;
        case ObjectGenre::SpecialBox:
            return names.IsCustomBox(model) ? GlyphKind::CustomBox : GlyphKind::SpecialBox;
        case ObjectGenre::SpellBook:
            return GlyphKind::SpellBook;
        case ObjectGenre::WorkshopBox:
            return GlyphKind::WorkshopCrate;
        default:
            return std::nullopt; // room furniture, gold, decoration
        }
    }
    case thing_class::Creature:
        return names.ModelName(thing_class::Creature, model).empty() ? GlyphKind::Plain : GlyphKind::Creature;
    case thing_class::Trap:
        return names.ModelName(thing_class::Trap, model).empty() ? GlyphKind::Plain : GlyphKind::Trap;
    case thing_class::Door: // its slab shows a known door
        // A door model without a name gets the plain mark instead. The explicit optional gives
        // both branches a common type with nullopt.
        return names.ModelName(thing_class::Door, model).empty() ? std::optional(GlyphKind::Plain)
                                                                 : std::nullopt;
    case thing_class::EffectGen:
        return std::nullopt;
    default:
        return GlyphKind::Plain;
    }
}

// The furthest a shape extends from its centre: 3 means a square of 7 x 7 pixels, 1 means 3 x 3.
// It bounds the stencil scan, so ink beyond it would be lost, and it also decides whether a mark
// is drawn in the upper or lower layer.
int MarkReach(MarkShape shape) {
    return shape == MarkShape::Heart || shape == MarkShape::HeroGate || shape == MarkShape::ActionPoint ? 3
                                                                                                        : 1;
}

std::vector<ThingMark> MakeThingMarks(const std::vector<Thing>& things,
                                      const std::vector<ActionPoint>& points, const ThingNames& names,
                                      int width, int height) {
    std::vector<ThingMark> small, large;
    for (const Thing& thing : things) {
        // Must come before the casts to int below, since it is what bounds the 64-bit coordinates.
        if (!OnMap(thing.SubtileX, thing.SubtileY, width, height)) continue;
        auto shape = ShapeOf(thing, names);
        if (!shape) continue;
        ThingMark mark{static_cast<int>(thing.SubtileX), static_cast<int>(thing.SubtileY), *shape,
                       OwnerColour(thing.Owner)};
        (MarkReach(*shape) > 1 ? large : small).push_back(mark);
    }
    for (const ActionPoint& point : points) {
        if (!OnMap(point.SubtileX, point.SubtileY, width, height)) continue;
        // Added after all the things, so action points end up on top.
        large.push_back({static_cast<int>(point.SubtileX), static_cast<int>(point.SubtileY),
                         MarkShape::ActionPoint, ActionPointColour});
    }
    // Later marks cover earlier ones, so small marks go first and large ones lie over them; within
    // each group the input order is kept.
    small.insert(small.end(), large.begin(), large.end());
    return small;
}

namespace {

struct Dot {
    std::int8_t dx, dy;
    Ink ink;
};

// The dots of every shape, worked out once.
const std::vector<Dot>& Stencil(MarkShape shape) {
    // Built on the first call and then only read; the language makes this initialisation safe
    // across threads.
    static const auto stencils = [] {
        // One list per shape, indexed by the enum's numeric value. The values must therefore run
        // from 0 to 6, and a new shape needs a larger array.
        std::array<std::vector<Dot>, 7> all;
        for (std::size_t s = 0; s < all.size(); ++s) {
            const auto shape = static_cast<MarkShape>(s);
            const int reach = MarkReach(shape);
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (Ink ink = InkAt(shape, dx, dy); ink != Ink::None)
                        all[s].push_back({static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy), ink});
        }
        return all;
    }();
    return stencils[static_cast<std::size_t>(shape)];
}

} // namespace

void DrawThings(Surface& surface, const LevelView& level, const std::vector<ThingMark>& marks,
                int playerFilter) {
    const int w = std::clamp(level.Width, 0, MaxMapSize), h = std::clamp(level.Height, 0, MaxMapSize);
    // Marks are clipped to the map as well as the surface, so one at the map's edge does not spill
    // onto pixels beyond it.
    const int right = std::min(3 * w, surface.Width()), bottom = std::min(3 * h, surface.Height());
    std::uint8_t* const data = surface.Data();
    const std::ptrdiff_t stride = surface.BytesPerLine();

    // Points into `marks`, which stays unchanged during the call, so no mark is copied.
    std::vector<const ThingMark*> drawn;
    drawn.reserve(marks.size());
    for (const ThingMark& mark : marks) {
        if (mark.SubtileX < 0 || mark.SubtileY < 0 || mark.SubtileX >= 3 * w || mark.SubtileY >= 3 * h)
            continue;
        // Action points skip the filter and show for every player; other marks need a visible slab
        // beneath their centre.
        if (mark.Shape != MarkShape::ActionPoint && playerFilter != AllPlayers &&
            !SlabIsVisible(playerFilter, mark.SubtileX / 3, mark.SubtileY / 3, level.SlabMap, level.OwnerMap,
                           w, h))
            continue;
        drawn.push_back(&mark);
    }
    // The last mark drawn wins where marks overlap: walk them from the last, set each pixel only
    // once, and take black or white from the pixel as the map left it.
    const int width = surface.Width();
    // One bit per pixel, rounded up to whole words: 100 x 10 pixels need 1000 bits, so (1000 + 63)
    // / 64 = 16 words.
    std::vector<std::uint64_t> set(static_cast<std::size_t>(width * surface.Height() + 63) / 64);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const ThingMark& mark = **it;
        const int reach = MarkReach(mark.Shape);
        // When the whole mark fits, the bounds test for each dot is skipped. With reach 3 and
        // right = 255, this holds for x from 3 to 251.
        const bool inside = mark.SubtileX >= reach && mark.SubtileY >= reach &&
                            mark.SubtileX + reach < right && mark.SubtileY + reach < bottom;
        for (const Dot& dot : Stencil(mark.Shape)) {
            const int x = mark.SubtileX + dot.dx, y = mark.SubtileY + dot.dy;
            if (!inside && (x < 0 || y < 0 || x >= right || y >= bottom)) continue;
            // At width 100, pixel (5, 2) is bit 205: word 3, bit 13.
            const auto bit = static_cast<std::size_t>(y * width + x);
            std::uint64_t& word = set[bit / 64];
            const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
            // A mark later in the list has already taken this pixel. Skipping it here also means
            // that Contrast below never sees another mark's colour.
            if (word & mask) continue;
            word |= mask;
            std::uint8_t* p = data + y * stride + 3 * x;
            const Rgb c = dot.ink == Ink::Own ? mark.Colour : Contrast({p[0], p[1], p[2]});
            p[0] = c.R;
            p[1] = c.G;
            p[2] = c.B;
        }
    }
}

} // namespace gg
