// Writes a folder of N varied 85 x 85 levels (or SIZE x SIZE with --size) for the exporter
// benchmarks. With a game folder as third argument the levels are also named the way a large
// pack names them: a folder .lif of N lines whose names point into the pack's text archive of
// N strings. With --scripts each level gets a script of 500 lines.
#include "bench_script.h"
#include "fixtures.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    int size = 85;
    bool scripts = false;
    if (argc > 1 && std::string(argv[1]) == "--scripts") {
        scripts = true;
        --argc;
        ++argv;
    }
    if (argc > 2 && std::string(argv[1]) == "--size") {
        size = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if ((argc != 3 && argc != 4) || size < 1 || size > 170) {
        std::cerr << "usage: make-bench-folder [--scripts] [--size 1..170] COUNT FOLDER [GAME_FOLDER]\n";
        return 2;
    }
    const int count = std::atoi(argv[1]);
    std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= count; ++i) {
        gg::test::LevelSpec layout;
        layout.Width = layout.Height = size;
        layout.Kind = [i](int x, int y) -> std::uint8_t {
            if ((x * 7 + y * 3 + i) % 23 == 0) return 42;
            if ((x / 6 + y / 6 + i) % 4 == 0) return static_cast<std::uint8_t>(16 + 2 * ((x + i) % 13));
            return static_cast<std::uint8_t>((x * y + i) % 14);
        };
        layout.Owner = [i](int x, int y) { return static_cast<std::uint8_t>((x / 12 + y / 12 + i) % 6); };
        layout.Things = {gg::test::DoorThing(4, 4, i % 2 == 0)};
        char name[32];
        std::snprintf(name, sizeof name, "map%05d", i);
        // Every fourth level keeps its things in a .tngfx, as KeeperFX writes them.
        if (i % 4 == 0) {
            layout.TngFx = "[common]\nThingsCount = 24\n";
            for (int n = 0; n < 24; ++n)
                layout.TngFx += "[thing" + std::to_string(n) + "]\nThingType = \"" +
                                (n % 3 == 0 ? "Object\"\nSubtype = 5" : "Creature\"\nSubtype = 23") +
                                "\nOwnership = " + std::to_string(n % 6) + "\nSubtileX = [" +
                                std::to_string(10 * n + 1) + ", 128]\nSubtileY = [" +
                                std::to_string(7 * n + 4) + ", 128]\nSubtileZ = [0, 0]\nCreatureLevel = 3\n";
            gg::test::WriteText(dir / (std::string(name) + ".aptfx"),
                                "[common]\nActionPointsCount = 1\n[actionpoint0]\nPointNumber = 1\n"
                                "SubtileX = [40, 0]\nSubtileY = [40, 0]\n");
        } else {
            layout.TngFx.clear();
        }
        gg::test::WriteLevel(dir / name, layout);
        if (scripts) gg::test::WriteText(dir / (std::string(name) + ".txt"), gg::bench::BenchScript(i));
    }
    if (argc == 4) {
        std::filesystem::path game = argv[3];
        std::filesystem::create_directories(game / "text");
        std::string lif, archive;
        std::string cfg = "[common]\nNAME=Bench Pack\n\n[strings]\nENG=text\\eng.dat\n";
        for (int i = 1; i <= count; ++i) {
            lif += std::to_string(i) + ", #" + std::to_string(i - 1) + "\n";
            archive += "Level name " + std::to_string(i) + '\0';
        }
        std::filesystem::path folder = std::filesystem::absolute(dir).lexically_normal();
        if (!folder.has_filename()) folder = folder.parent_path();
        gg::test::WriteText(dir / "levels.lif", lif);
        gg::test::WriteText(folder.parent_path() / (folder.filename().string() + ".cfg"), cfg);
        gg::test::WriteText(game / "text" / "eng.dat", archive);
    }
    return 0;
}
