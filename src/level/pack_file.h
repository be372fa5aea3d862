#pragma once
// The pack file of a level folder: the campaign or level pack .cfg that the game keeps beside
// the folder of its levels (levels in campgns/NAME/, their file campgns/NAME.cfg).
#include "files.h"
#include "game_config.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gg {

// The folder's name plus ".cfg" in its parent folder, found without regard to case; empty when
// there is none. A relative folder is taken from the working folder.
fs::path PackFileOf(const fs::path& levelFolder);

// A campaign's file lies in a folder named "campgns" (any letter case). The game takes the map
// size of a campaign's levels from its [mapNNNNN] blocks and never reads their .lof files.
bool IsCampaignFile(const fs::path& packFile);
// The same for a level folder, from its path alone.
bool LevelFolderIsInCampaign(const fs::path& levelFolder);

// A pack file read whole. Throws FileError when it exists but cannot be read.
struct PackFile {
    fs::path File;
    bool Campaign = false;
    std::unique_ptr<GameConfig> Config;
};
std::optional<PackFile> ReadPackFile(const fs::path& levelFolder);

// The block of a level in a pack file: the level file's name up to its first "." (map00012).
std::string LevelBlockName(const fs::path& levelFile);

// The level numbers that the pack's lists name, in the game's order: SINGLE_LEVELS, then
// BONUS_LEVELS and EXTRA_LEVELS, as the [common] block gives them. Zero, negative and repeated
// numbers and words that are no numbers are left out.
std::vector<std::int64_t> PackLevelOrder(const GameConfig& pack);

} // namespace gg
