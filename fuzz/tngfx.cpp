// .tngfx text through the door lookup and the painter.
#include "tngfx.h"
#include "painter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto doors = ParseTngFxDoors(text);
    (void)ParseSubtile(text);
    static Grid slabs, owners;
    // Only the cells (0, 0), (1, 1) and so on are written, one in each row and column. The grids
    // are static, so they are made once and not for each input.
    for (int x = 0; x < MaxMapSize; ++x)
        Cell(slabs, x, x) = 42;
    static Surface surface(3 * MaxMapSize, 3 * MaxMapSize);
    LoadColours(surface, {slabs, owners, MaxMapSize, MaxMapSize}, DoorLookup::FromTngFx(doors), 0);
    return 0;
}
