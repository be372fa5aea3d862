// The cost a level's script adds to showing the level: reading a 500-line script with its names
// and map, against reading the level's own files.
#include "bench_script.h"
#include "fixtures.h"
#include "level_files.h"
#include "level_script.h"
#include "ratio_reporter.h"

namespace {

using namespace gg;

// One level on disk that both benchmarks read. The TempDir member has to live as long as the paths
// built from it are in use.
struct Fixture {
    test::TempDir dir;
    fs::path level;
    Fixture() {
        test::LevelSpec layout;
        // Spreads slab kinds 0 to 13 over the map: x = 3, y = 2 gives 23 % 14 = 9.
        layout.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y) % 14); };
        layout.TngFx = "[common]\nThingsCount = 2\n"
                       "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 0\nSubtileX = [40, 0]\n"
                       "SubtileY = [40, 0]\n"
                       "[thing1]\nThingType = \"Object\"\nSubtype = 49\nOwnership = 4\nSubtileX = [90, 0]\n"
                       "SubtileY = [90, 0]\n";
        level = test::WriteLevel(dir / "map00001", layout);
        test::WriteText(dir / "map00001.txt", bench::BenchScript(1));
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_ReadLevel(benchmark::State& state) {
    auto data = std::make_unique<LevelData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLevel(Shared().level, *data, nullptr, &ThingNames::BuiltIn()));
}
BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMillisecond);

void BM_ReadLevelScript(benchmark::State& state) {
    auto data = std::make_unique<LevelData>();
    // Read once, outside the timed loop: the script map below needs the level's things and action
    // points, but their reading time must not count towards the script's.
    ReadLevel(Shared().level, *data, nullptr, &ThingNames::BuiltIn());
    std::size_t findings = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each iteration starts with an empty list and does not
        // pay for a growing one.
        std::vector<std::string> warnings;
        const ScriptNames names =
            LoadScriptNames(Shared().dir.Path(), Shared().level, ThingNames::BuiltIn(), warnings);
        const ScriptMap map = ScriptMap::FromLevel(data->Things, data->ActionPoints, ThingNames::BuiltIn());
        const LevelScript script = ReadLevelScript(Shared().level, map, names);
        findings = script.Result.Findings.size();
        benchmark::DoNotOptimize(script.Result.Facts.Arrivals.data());
    }
    // The count from the last iteration, shown beside the time.
    state.counters["findings"] = static_cast<double>(findings);
}
// The unit matters to main, which takes the stored time as milliseconds and compares it with 2.0.
BENCHMARK(BM_ReadLevelScript)->Unit(benchmark::kMillisecond);

} // namespace

// The target here is an absolute time and not a ratio of two benchmarks, so main drives the
// reporter itself instead of calling RunWithRatios.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto it = reporter.times.find("BM_ReadLevelScript");
    // When a filter leaves the script benchmark out there is nothing to judge, and the run counts
    // as passed.
    if (it == reporter.times.end()) return 0;
    const double ms = it->second;
    std::printf("\nRATIO %-60s %6.3f ms target <= 2 ms  %s\n",
                "reading a level's 500-line script (ms, not a ratio)", ms, ms <= 2.0 ? "met" : "NOT MET");
    return ms <= 2.0 ? 0 : 1;
}
