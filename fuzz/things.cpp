// Thing and action-point readers on any bytes (.tng, .tngfx, .apt, .aptfx), and their marks
// drawn over a map: a mark changes pixels only inside its box.
#include "fuzz_input.h"
#include "level_facts.h"
#include "thing_marks.h"
#include "thing_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    if (size < 3) return 0;
    // Keeps the map between 1 and 40 slabs a side, never empty, and the filter between -1 and 5.
    const int width = 1 + data[0] % 40, height = 1 + data[1] % 40, filter = data[2] % 7 - 1;
    auto pieces = fuzz::Pieces(data + 3, size - 3, 4);
    const ThingNames& names = ThingNames::BuiltIn();
    std::vector<std::string> warnings;

    auto tngBytes = fuzz::AsBytes(pieces[0]);
    auto things = ThingsFromTng(tngBytes, names);
    // A .tng is taken as 2 bytes and then 21 per thing, so three things need at least 65 bytes.
    // The test for no things lets files shorter than 2 bytes through.
    if (things.size() * 21 + 2 > tngBytes.size() && !things.empty()) __builtin_trap();
    auto fx = ThingsFromTngFx(pieces[1], names, "f.tngfx", warnings);
    things.insert(things.end(), fx.begin(), fx.end());
    auto points = ActionPointsFromApt(fuzz::AsBytes(pieces[2]));
    if (points.size() > 255) __builtin_trap();
    auto fxPoints = ActionPointsFromAptFx(pieces[3], "f.aptfx", warnings);
    points.insert(points.end(), fxPoints.begin(), fxPoints.end());
    // Holds for things from both formats, as the two lists have been joined by now.
    for (const Thing& t : things)
        if (t.IsClass(thing_class::Creature) && (t.Level < 1 || t.Level > 10)) __builtin_trap();
    for (const ActionPoint& p : points)
        if (p.Number < 0) __builtin_trap();

    // Static, so it carries over between inputs: the loop refills just the cells inside this
    // input's map, and size, things and points are replaced below.
    static LevelData level;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Fills the map with kinds 0 to 61 and owners 0 to 9 in a fixed pattern, so that a
            // failure depends on the input alone.
            Cell(level.SlabMap, x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % 62);
            Cell(level.OwnerMap, x, y) = static_cast<std::uint8_t>((x + y) % 10);
        }
    level.MapWidth = static_cast<std::uint8_t>(width);
    level.MapHeight = static_cast<std::uint8_t>(height);
    level.Things = things;
    level.ActionPoints = points;
    (void)MakeLevelFacts(level, names);

    const LevelView view{level.SlabMap, level.OwnerMap, width, height};
    // One pixel per subtile, three to a slab each way, hence the 9 * width * height entries in
    // inBox.
    Surface base(3 * width, 3 * height);
    LoadColours(base, view, DoorLookup(), filter);
    // Copied before any mark is drawn, so each later difference between the two surfaces was made
    // by DrawThings.
    Surface marked = base;
    auto marks = MakeThingMarks(things, points, names, width, height);
    DrawThings(marked, view, marks, filter);
    std::vector<bool> inBox(static_cast<std::size_t>(9 * width * height));
    for (const ThingMark& m : marks) {
        // A reach of 2 gives a box of 5 by 5 subtiles around the mark. Contains drops the part
        // beyond the map's edge, which would otherwise index outside inBox.
        const int r = MarkReach(m.Shape);
        for (int y = m.SubtileY - r; y <= m.SubtileY + r; ++y)
            for (int x = m.SubtileX - r; x <= m.SubtileX + r; ++x)
                if (base.Contains(x, y)) inBox[static_cast<std::size_t>(y * 3 * width + x)] = true;
    }
    // A pixel inside a box may stay as it was; only a change outside all boxes traps.
    for (int y = 0; y < base.Height(); ++y)
        for (int x = 0; x < base.Width(); ++x)
            if (!(base.Pixel(x, y) == marked.Pixel(x, y)) &&
                !inBox[static_cast<std::size_t>(y * 3 * width + x)])
                __builtin_trap();

    // Hands each text back untranslated, so no translation has to be loaded.
    const Translate same = [](const char* s) { return std::string(s); };
    // Samples every seventh slab each way, starting at 0, which covers the smallest map too.
    for (int sy = 0; sy < height; sy += 7)
        for (int sx = 0; sx < width; sx += 7)
            (void)ThingsOnSlabText(things, points, names, sx, sy, same);
    return 0;
}
