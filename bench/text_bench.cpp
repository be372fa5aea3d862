// Filling the names of a large pack: every level reaches the shared files (the folder's .lif,
// the pack file and its archive), which one fill must read only once.
#include "fixtures.h"
#include "level_names.h"
#include "ratio_reporter.h"

#include <string>
#include <vector>

namespace {

using namespace gg;

constexpr int LevelCount = 1000;

std::string LevelFile(int i) {
    std::string digits = std::to_string(i);
    return "map" + std::string(5 - digits.size(), '0') + digits + ".slb";
}

// root/pack/levels holds map00001..map01000 (.slb, .own, .tng). Odd levels are named by the
// folder's levels.lif through "#n"; the lines of even levels carry other numbers, so those levels
// scan the whole file and go on to their NAME_ID in root/pack/levels.cfg. Both paths end in the
// pack's archive of 1000 strings.
struct Pack {
    test::TempDir root;
    fs::path folder = root / "pack" / "levels";
    fs::path game = root / "game";
    std::vector<std::string> levels;
    std::vector<fs::path> files; // every file a fill needs the contents of, plus the levels

    Pack() {
        fs::create_directories(folder);
        fs::create_directories(game / "text");
        std::string lif, cfg = "[common]\nNAME=Bench Pack\n\n[strings]\nENG=text\\eng.dat\n", archive;
        for (int i = 1; i <= LevelCount; ++i) {
            levels.push_back(LevelFile(i));
            files.push_back(test::WriteLevel(folder / LevelFile(i).substr(0, 8), {}));
            if (i % 2)
                lif += std::to_string(i) + ", #" + std::to_string(i - 1) + "\n";
            else
                lif += std::to_string(i + 5000) + ", Elsewhere\n";
            if (i % 2 == 0)
                cfg += "\n[" + LevelFile(i).substr(0, 8) + "]\nNAME_ID = " + std::to_string(i - 1) + "\n";
            archive += "Level name " + std::to_string(i) + '\0';
        }
        test::WriteText(folder / "levels.lif", lif);
        test::WriteText(root / "pack" / "levels.cfg", cfg);
        test::WriteText(game / "text" / "eng.dat", archive);
        files.push_back(folder / "levels.lif");
        files.push_back(root / "pack" / "levels.cfg");
        files.push_back(game / "text" / "eng.dat");
    }
};

Pack& Bench() {
    static Pack pack;
    return pack;
}

void BM_FillNames1000Levels(benchmark::State& state) {
    Pack& pack = Bench();
    for (auto _ : state) {
        LevelNameFill fill(pack.folder, pack.game, 0);
        benchmark::DoNotOptimize(fill.PackName());
        for (const std::string& level : pack.levels) {
            LevelName name = fill.Name(level);
            if (name.Unknown) state.SkipWithError("a level had no name");
            benchmark::DoNotOptimize(name);
        }
    }
}

// For comparison: each level looked up on its own, reading the shared files again every time.
void BM_SingleLookups1000Levels(benchmark::State& state) {
    Pack& pack = Bench();
    for (auto _ : state)
        for (const std::string& level : pack.levels)
            benchmark::DoNotOptimize(GetLevelName(pack.folder / level, pack.game, 0));
}

void BM_ReadEachFileOnce(benchmark::State& state) {
    Pack& pack = Bench();
    for (auto _ : state)
        for (const fs::path& file : pack.files)
            benchmark::DoNotOptimize(ReadWholeFile(file));
}

BENCHMARK(BM_FillNames1000Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleLookups1000Levels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadEachFileOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return gg::bench::RunWithRatios(argc, argv,
                                    {{"Level names of 1000 levels / reading each of their files once",
                                      "BM_FillNames1000Levels", "BM_ReadEachFileOnce", 2.0, true}});
}
