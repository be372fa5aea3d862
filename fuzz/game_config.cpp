// The game's configuration texts: terrain.cfg kinds through the painter, a campaign file's map
// sizes and level lists, and .lof keys.
#include "fuzz_input.h"
#include "level_files.h"
#include "pack_file.h"
#include "painter.h"

#include <unordered_set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    auto pieces = fuzz::Pieces(data, size, 3);

    TerrainKinds terrain;
    ApplyTerrainCfg(terrain, pieces[0]);
    static Grid slabs, owners;
    for (int i = 0; i < 256; ++i) {
        Cell(slabs, i % MaxMapSize, i / MaxMapSize) = static_cast<std::uint8_t>(i);
        Cell(owners, i % MaxMapSize, i / MaxMapSize) = static_cast<std::uint8_t>(i % 10);
    }
    static Surface surface(3 * MaxMapSize, 6);
    LoadColours(surface, {slabs, owners, MaxMapSize, 2, &terrain}, {}, 6);
    for (int kind = 0; kind < 256; ++kind)
        if (SlabKindText(static_cast<std::uint8_t>(kind), &terrain).empty()) __builtin_trap();

    GameConfig campaign{pieces[1]};
    try {
        if (auto s = MapSizeFromConfig(campaign, "map00001", "fuzz.cfg"))
            if (s->Width < 1 || s->Width > MaxMapSize || s->Height < 1 || s->Height > MaxMapSize)
                __builtin_trap();
    } catch (const FileError&) {
    }
    std::unordered_set<std::int64_t> seen;
    for (std::int64_t n : PackLevelOrder(campaign))
        if (n < 1 || !seen.insert(n).second) __builtin_trap();

    for (const char* key : {"NAME_TEXT", "AUTHOR", "KIND"})
        if (auto v = LofValue(pieces[2], key); v && v->find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
    return 0;
}
