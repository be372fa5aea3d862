// Writes the levels of the hostile-input benchmark (bench/run.d/hostile) into FOLDER:
// things/map00001 with a .tngfx of 1,000,000 things, doors/map00001 with 100,000 doors,
// sparse/map00001 whose .slb is a sparse file of 1 GiB, and deep/map00001 whose .tngfx has a
// key of 31,000 dotted parts.
#include "fixtures.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A .tngfx of `count` things as KeeperFX writes them; `door` picks which are doors.
void WriteTngFx(const fs::path& file, int count, bool allDoors) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "[common]\nThingsCount = " << count << "\n";
    static const char* const types[] = {"Creature", "Object", "Trap", "Door"};
    std::string block;
    for (int n = 0; n < count; ++n) {
        const char* type = allDoors ? "Door" : types[n % 4];
        block += "\n[thing" + std::to_string(n) + "]\nThingType = \"" + type +
                 "\"\nSubtype = " + std::to_string(1 + n % 5) + "\nOwnership = " + std::to_string(n % 6) +
                 "\nSubtileX = [" + std::to_string(n * 7 % 255) + ", 128]\nSubtileY = [" +
                 std::to_string(n * 13 % 255) + ", 128]\nDoorLocked = " + std::to_string(n % 2) + "\n";
        if (block.size() > (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-hostile-levels FOLDER\n";
        return 2;
    }
    const fs::path dir = argv[1];
    for (const char* sub : {"things", "doors", "sparse", "deep"})
        fs::create_directories(dir / sub);
    gg::test::LevelSpec layout;
    layout.WriteTng = false;
    gg::test::WriteLevel(dir / "things" / "map00001", layout);
    WriteTngFx(dir / "things" / "map00001.tngfx", 1'000'000, false);
    gg::test::WriteLevel(dir / "doors" / "map00001", layout);
    WriteTngFx(dir / "doors" / "map00001.tngfx", 100'000, true);
    gg::test::WriteLevel(dir / "sparse" / "map00001", layout);
    fs::resize_file(dir / "sparse" / "map00001.slb", std::uintmax_t{1} << 30);
    std::string deep = "[common]\nThingsCount = 1\n";
    for (int i = 0; i < 31000; ++i)
        deep += i ? ".a" : "a";
    layout.TngFx = deep + " = 1\n";
    gg::test::WriteLevel(dir / "deep" / "map00001", layout);
    return 0;
}
