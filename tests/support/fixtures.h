#pragma once
// Test fixtures written by code: temporary folders and level files with chosen bytes.
#include "level_model.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gg::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes);
void WriteText(const fs::path& file, std::string_view text);
std::vector<std::uint8_t> ReadBytes(const fs::path& file);

// A level to write: kinds and owners per slab, things and optional .lof/.tngfx text.
struct LevelSpec {
    int Width = DefaultMapSize;
    int Height = DefaultMapSize;
    std::function<std::uint8_t(int x, int y)> Kind = [](int, int) { return std::uint8_t{0}; };
    std::function<std::uint8_t(int x, int y)> Owner = [](int, int) { return std::uint8_t{5}; };
    std::vector<TThing> Things;
    bool WriteLof = true; // a MAPSIZE line, only when the size is not 85 x 85 or forced
    bool WriteTng = true;
    std::string TngFx;    // written as .tngfx when not empty
    std::string LofExtra; // further .lof lines
};

// Writes base.slb, base.own and, as asked, .tng, .lof and .tngfx. `base` has no extension.
fs::path WriteLevel(const fs::path& base, const LevelSpec& layout);

TThing DoorThing(int subtileX, int subtileY, bool locked);

} // namespace gg::test
