// Painting and exporting: the costs that the door lookup and the level reader add.
#include "fixtures.h"
#include "picture_writers.h"
#include "ratio_reporter.h"

#include <QGuiApplication>

namespace {

using namespace gg;

// One layout is changed step by step and written after each change, so the order of statements in
// the constructor decides what each level holds. WriteTng, once off, stays off for the levels
// after it.
struct Fixture {
    test::TempDir dir;
    fs::path big;      // 170 x 170 with 500 doors in its .tngfx
    fs::path bigPlain; // the same level with no things
    fs::path standard; // 85 x 85
    fs::path crowded;  // 170 x 170 with 3000 things of every kind and 200 action points
    Fixture() {
        test::LevelSpec layout;
        layout.Width = layout.Height = 170;
        // Doors on a lattice, rooms and paths of every player in between.
        layout.Kind = [](int x, int y) -> std::uint8_t {
            if (x % 7 == 3 && y % 8 == 4) return 42;
            // The door test above has to come first, or these patches would cover part of the
            // lattice. The values here are the even ones from 16 to 40, so 42 stands on lattice
            // squares alone.
            if ((x / 5 + y / 5) % 3 == 0) return static_cast<std::uint8_t>(16 + 2 * ((x + y) % 13));
            return (x + y) % 2 ? 11 : 2;
        };
        layout.Owner = [](int x, int y) { return static_cast<std::uint8_t>((x / 20 + y / 20) % 6); };
        std::string tngfx = "[common]\nThingsCount = 500\n";
        int n = 0;
        // Walks the same lattice as Kind: 24 columns by 21 rows give 504 squares, and the limit on
        // n stops at the 500 that ThingsCount announces. A square is three subtiles wide, and 3 *
        // x + 1 is the middle one, so x = 3 gives subtile 10.
        for (int y = 4; y < 170 && n < 500; y += 8)
            for (int x = 3; x < 170 && n < 500; x += 7, ++n)
                tngfx += "\n[thing" + std::to_string(n) +
                         "]\nThingType = \"Door\"\nSubtype = 1\nOwnership = 0\n" + "SubtileX = [" +
                         std::to_string(3 * x + 1) + ", 128]\nSubtileY = [" + std::to_string(3 * y + 1) +
                         ", 128]\nSubtileZ = [0, 0]\nDoorLocked = " + std::to_string(n % 2) + "\n";
        layout.TngFx = tngfx;
        layout.WriteTng = false;
        big = test::WriteLevel(dir / "big", layout);
        // Emptied so that the plain level differs from the big one in its things alone, which is
        // what the ratio between their paintings rests on.
        layout.TngFx.clear();
        bigPlain = test::WriteLevel(dir / "plain", layout);
        crowded = WriteCrowded(layout);
        layout.Width = layout.Height = 85;
        standard = test::WriteLevel(dir / "map00001", layout);
    }

    // Takes the layout by value: the text of 3000 things must not reach the caller's copy, which
    // goes on to write the standard level.
    fs::path WriteCrowded(test::LevelSpec layout) {
        // Creatures, traps, hearts, hero gates, boxes, doors, furniture and things of unknown
        // classes, spread over the map; every owner.
        static constexpr struct {
            const char* type;
            int model;
        } kinds[] = {{"Creature", 1}, {"Creature", 23}, {"Trap", 1},      {"Object", 5},
                     {"Object", 49},  {"Object", 86},   {"Object", 11},   {"Object", 2},
                     {"Door", 1},     {"Shot", 1},      {"Creature", 99}, {"Object", 133}};
        std::string tngfx = "[common]\nThingsCount = 3000\n";
        for (int n = 0; n < 3000; ++n) {
            // The kinds repeat every 12 things and the owners every 6, so an entry of the table
            // comes back with the same owner each time, while all six owners occur on the map.
            const auto& kind = kinds[n % std::size(kinds)];
            // The map is 3 * 170 = 510 subtiles wide, which the remainders keep to. As 37 shares
            // no factor with 510, x takes every column before one repeats. Thing 100 lands at x =
            // 3700 % 510 = 130 and y = 757 % 510 = 247.
            const int x = (n * 37) % 510, y = (n * 53 / 7) % 510;
            tngfx += "[thing" + std::to_string(n) + "]\nThingType = \"" + kind.type +
                     "\"\nSubtype = " + std::to_string(kind.model) +
                     "\nOwnership = " + std::to_string(n % 6) + "\nSubtileX = [" + std::to_string(x) +
                     ", 128]\nSubtileY = [" + std::to_string(y) +
                     ", 128]\nCreatureLevel = " + std::to_string(1 + n % 10) + "\n";
        }
        layout.TngFx = tngfx;
        fs::path slb = test::WriteLevel(dir / "crowded", layout);
        std::string aptfx = "[common]\nActionPointsCount = 200\n";
        // PointNumber counts from 1 while the section names count from 0. PaintCrowded expects all
        // 200 back, so a change of count here needs one there.
        for (int n = 0; n < 200; ++n)
            aptfx += "[actionpoint" + std::to_string(n) + "]\nPointNumber = " + std::to_string(n + 1) +
                     "\nSubtileX = [" + std::to_string((n * 71) % 510) + ", 0]\nSubtileY = [" +
                     std::to_string((n * 29) % 510) + ", 0]\n";
        test::WriteText(dir / "crowded.aptfx", aptfx);
        return slb;
    }
};

// The levels are written on the first call and shared by the benchmarks after it. Each benchmark
// calls this before its timed loop, so writing them is not measured.
Fixture& Levels() {
    static Fixture f;
    return f;
}

// Reading the level and allocating the surface stay outside the loop; an iteration costs the door
// lookup and the painting. The surface has three pixels to a map square, so 170 squares make 510
// pixels.
void PaintLevel(benchmark::State& state, const fs::path& slb) {
    LevelData level;
    ReadLevel(slb, level);
    Surface surface(3 * level.MapWidth, 3 * level.MapHeight);
    for (auto _ : state) {
        // A drawing works out the door states afresh, as a repaint does.
        LoadColours(surface, ViewOf(level),
                    DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList), AllPlayers);
        // Nothing reads the pixels afterwards; this keeps the compiler from dropping the painting
        // as unused work.
        benchmark::DoNotOptimize(surface.Data());
    }
}

void BM_Paint170NoThings(benchmark::State& state) {
    PaintLevel(state, Levels().bigPlain);
}
void BM_Paint170TngFx500Doors(benchmark::State& state) {
    PaintLevel(state, Levels().big);
}

// The same crowded level painted with its things off, and with them on: the marks are worked out
// once per level, as the window and the exporter do, and drawn on every paint.
void PaintCrowded(benchmark::State& state, bool things) {
    LevelData level;
    const ThingNames& names = ThingNames::BuiltIn();
    ReadLevel(Levels().crowded, level, nullptr, &names);
    // Without this check a level read only in part would paint faster and pass for a good result.
    // After SkipWithError the timed loop does not run, and the benchmark is reported as failed.
    if (level.Things.size() != 3000 || level.ActionPoints.size() != 200)
        state.SkipWithError("things not read");
    Surface surface(3 * level.MapWidth, 3 * level.MapHeight);
    // Built whether or not things are drawn, so that DrawThings is the one step that sets the two
    // variants apart.
    const auto marks =
        MakeThingMarks(level.Things, level.ActionPoints, names, level.MapWidth, level.MapHeight);
    for (auto _ : state) {
        LoadColours(surface, ViewOf(level),
                    DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList), AllPlayers);
        if (things) DrawThings(surface, ViewOf(level), marks, AllPlayers);
        benchmark::DoNotOptimize(surface.Data());
    }
}
void BM_Paint170ThingsOff(benchmark::State& state) {
    PaintCrowded(state, false);
}
void BM_Paint170With3000Things(benchmark::State& state) {
    PaintCrowded(state, true);
}

// Each iteration starts again from the level's files. Its baseline is BM_EncodeAndWritePng, which
// draws the same level once before its loop, so the ratio shows what reading and painting add to
// encoding and writing.
void BM_ExportPngEndToEnd(benchmark::State& state) {
    fs::path out = Levels().dir / "end-to-end.png";
    for (auto _ : state)
        SaveLevel(Levels().standard, out, {PictureFormat::Png, AllPlayers, 1});
}

void BM_EncodeAndWritePng(benchmark::State& state) {
    LevelData level;
    Surface picture;
    DrawLevelPicture(Levels().standard, AllPlayers, level, picture);
    fs::path out = Levels().dir / "from-memory.png";
    for (auto _ : state)
        WriteStill(out, picture, PictureFormat::Png);
}

BENCHMARK(BM_Paint170NoThings);
BENCHMARK(BM_Paint170TngFx500Doors);
BENCHMARK(BM_Paint170ThingsOff);
BENCHMARK(BM_Paint170With3000Things);
BENCHMARK(BM_ExportPngEndToEnd);
BENCHMARK(BM_EncodeAndWritePng);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before it. Offscreen lets the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The rows name benchmarks by the function names that BENCHMARK registers, the measured one
    // first and its baseline second. Renaming a function means changing its string here too.
    return gg::bench::RunWithRatios(argc, argv,
                                    {{"paint 170x170, .tngfx with 500 doors / no things",
                                      "BM_Paint170TngFx500Doors", "BM_Paint170NoThings", 1.5, true},
                                     {"paint 170x170 with 3000 things and 200 action points / things off",
                                      "BM_Paint170With3000Things", "BM_Paint170ThingsOff", 1.5, true},
                                     {"export 85x85 PNG end to end / encode+write from memory",
                                      "BM_ExportPngEndToEnd", "BM_EncodeAndWritePng", 1.3, true}});
}
