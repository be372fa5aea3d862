// Level readers on any bytes: .slb and .own of any size, .tng records, .lof map size lines.
#include "level_files.h"
#include "files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    if (size < 2) return 0;
    const std::uint8_t width = data[0], height = data[1];
    auto pieces = fuzz::Pieces(data + 2, size - 2, 3);
    auto slb = fuzz::AsBytes(pieces[0]), own = fuzz::AsBytes(pieces[1]);
    static Grid grid;
    LoadSlb(slb, grid, width, height);
    LoadOwn(own, grid, width, height);
    (void)IsRNC(slb);
    auto things = LoadThings(own);
    if (things.size() * 21 + 2 > own.size() && !things.empty()) __builtin_trap();
    try {
        LevelSize s = LevelSizeFromLof(pieces[2], "fuzz.lof");
        if (s.Width < 1 || s.Width > MaxMapSize || s.Height < 1 || s.Height > MaxMapSize) __builtin_trap();
    } catch (const FileError&) {
    }
    return 0;
}
