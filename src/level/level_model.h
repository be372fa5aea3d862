#pragma once
// The level on screen and the shapes its readers fill.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "things.h"

namespace gg {

constexpr int MaxMapSize = 170;
constexpr int DefaultMapSize = 85;

// One byte per slab, row-major with a fixed stride of MaxMapSize: cell (x, y) is byte y * 170 + x.
// Only the top-left MapHeight x MapWidth cells belong to the level; the rest keeps older data.
using Grid = std::array<std::uint8_t, MaxMapSize * MaxMapSize>;

inline std::uint8_t& Cell(Grid& g, int x, int y) {
    return g[static_cast<std::size_t>(y * MaxMapSize + x)];
}
inline std::uint8_t Cell(const Grid& g, int x, int y) {
    return g[static_cast<std::size_t>(y * MaxMapSize + x)];
}

// A 21-byte thing record of a .tng file, kept byte for byte.
struct TThing {
    std::array<std::uint8_t, 21> Bytes{};

    std::uint8_t SubtileX() const { return Bytes[1]; }
    std::uint8_t SubtileY() const { return Bytes[3]; }
    std::uint8_t ThingClass() const { return Bytes[6]; }
    std::uint8_t DoorLocked() const { return Bytes[14]; }

    static constexpr std::uint8_t DoorClass = 9;
};
static_assert(sizeof(TThing) == 21);

// A level as its files give it; the batch save reads each level into one of its own.
struct LevelData {
    Grid SlabMap{};
    Grid OwnerMap{};
    std::uint8_t MapWidth = DefaultMapSize;
    std::uint8_t MapHeight = DefaultMapSize;
    std::vector<TThing> ThingList; // the .tng records, for the door colours; empty with a .tngfx
    bool HasTngFx = false;
    std::filesystem::path TngFxFileName;
    // Read only when ReadLevel is given names: the things of the .tngfx (or else the .tng), the
    // action points of the .aptfx (or else the .apt), and why some of them could not be read.
    std::vector<Thing> Things;
    std::vector<ActionPoint> ActionPoints;
    std::vector<std::string> Warnings;
};

// The level on screen: the last level read, and what the window adds to it.
struct LevelModel : LevelData {
    bool Compressed = false; // the last level asked for was compressed; the grids keep the one before
    std::int32_t FlashCounter = 0;
};

} // namespace gg
