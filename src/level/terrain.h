#pragma once
// Slab kinds as the game's terrain.cfg files define them: a [slabN] block defines kind N, with
// its Name and Category (0 unclaimed, 1 dirt, 2 claimed, 3 wall, 4 room, 5 obstacle). The game
// reads its own fxdata/terrain.cfg, then the one in the pack's CONFIGS_LOCATION folder, then the
// level's mapNNNNN.terrain.cfg; each later file changes only the blocks and keys it has.
#include "files.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

struct TerrainSlab {
    std::string Name; // as the file gives it (raw bytes); empty when no file names it
    std::int64_t Category = 0;
};

struct TerrainKinds {
    bool Known = false; // at least one terrain.cfg was read
    std::array<std::optional<TerrainSlab>, 256> Slabs{};
};

// Lays one terrain.cfg text over `kinds` and marks them known. Total on any text.
void ApplyTerrainCfg(TerrainKinds& kinds, std::string_view text);

// The terrain.cfg files of a level in the game's order: the game folder's fxdata/terrain.cfg,
// terrain.cfg in the folder that the level's pack file names in CONFIGS_LOCATION (relative to
// the game folder), and the level's own .terrain.cfg. Only those that exist; a pack file that
// cannot be read names no folder.
// `index`, when given, is the level folder's, for the level's own file.
std::vector<fs::path> TerrainFiles(const fs::path& gameDir, const fs::path& slbFile,
                                   const FolderIndex* index = nullptr);

// The files of that chain that all levels of a folder share (the game's and the pack's).
std::vector<fs::path> SharedConfigFiles(const fs::path& gameDir, const fs::path& levelFolder,
                                        std::string_view name);
// The same chain for any of the game's configuration files (terrain.cfg, magic.cfg, ...).
std::vector<fs::path> ConfigChainFiles(const fs::path& gameDir, const fs::path& slbFile,
                                       std::string_view name, const FolderIndex* index = nullptr);

// The kinds those files define; nothing known when there is none. Throws FileError naming a
// file that exists but cannot be read.
TerrainKinds LoadTerrainKinds(const fs::path& gameDir, const fs::path& slbFile,
                              const FolderIndex* index = nullptr);

} // namespace gg
