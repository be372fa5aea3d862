#pragma once
// Levels in the order the game shows them.
#include "files.h"

#include <string>
#include <vector>

namespace gg {

// The level files of one folder in the game's order: first the levels that the folder's pack
// file lists (SINGLE_LEVELS, then BONUS_LEVELS and EXTRA_LEVELS, in the lists' order), then every
// other level in the order given. `names` are the bare file names in file-name order; a level's
// number is that of GetLevelNumber. Throws FileError when the pack file cannot be read.
std::vector<std::string> InGameOrder(const fs::path& folder, std::vector<std::string> names);

} // namespace gg
