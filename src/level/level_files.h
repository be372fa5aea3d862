#pragma once
// Readers of a level's files: .slb slabs, .own owners, the map size and .tng things.
// Every reader takes any bytes and never reads outside them.
#include "files.h"
#include "game_config.h"
#include "level_model.h"

#include <optional>
#include <span>
#include <string_view>

namespace gg {

// True when the data starts with the RNC signature "RNC".
bool IsRNC(std::span<const std::uint8_t> data);

struct LevelSize {
    std::uint8_t Width = DefaultMapSize;
    std::uint8_t Height = DefaultMapSize;
};

// The MAPSIZE of a block of a game config ("" for a .lof): the last MAPSIZE line whose first two
// words are whole numbers; nullopt when there is none. A size outside 1..170 throws FileError
// naming `file` and the size as written.
std::optional<LevelSize> MapSizeFromConfig(const GameConfig& config, std::string_view block,
                                           const fs::path& file);

// Map size from the .lof beside the .slb, 85 x 85 when the file or a MAPSIZE line is missing.
LevelSize GetLevelSize(const fs::path& slbFile, const FolderIndex* index = nullptr);
// The same rule on the text of a .lof; `lofFile` only names the file in the error.
LevelSize LevelSizeFromLof(std::string_view text, const fs::path& lofFile);

// Fill the top-left height x width cells of a grid. Bytes missing at the end read as 0.
void LoadSlb(std::span<const std::uint8_t> data, Grid& grid, std::uint8_t width, std::uint8_t height);
void LoadOwn(std::span<const std::uint8_t> data, Grid& grid, std::uint8_t width, std::uint8_t height);

// The whole records of a .tng file: a 16-bit little-endian count, then 21-byte records.
std::vector<TThing> LoadThings(std::span<const std::uint8_t> data);

// A companion file of a level: the .slb path with another extension, found as the game's
// files are found (exact path first, then without regard to case). When nothing exists the
// exact path is returned, so that messages can name it.
fs::path CompanionFile(const fs::path& slbFile, std::string_view ext, const FolderIndex* index = nullptr);

enum class ReadOutcome { Read, Compressed };

// Reads a level by its .slb path. Compressed .slb or .own, or a compressed .tng without a
// .tngfx beside it, give Compressed and leave `out` unspecified. A missing or unreadable .slb
// or .own, or a bad map size, throws FileError naming the file. A missing .tng means no things;
// with a .tngfx beside it the .tng is not read at all. With `names`, things and action points are
// read too; those files never make the level fail (their troubles become warnings).
// A batch over one folder passes that folder's index to spare a listing per companion file.
ReadOutcome ReadLevel(const fs::path& slbFile, LevelData& out, const FolderIndex* index = nullptr,
                      const ThingNames* names = nullptr);

// Only the things and action points of a level, as ReadLevel reads them: what its script is
// checked against. False when the .tng is compressed. Troubles with the files become warnings.
bool ReadLevelThings(const fs::path& slbFile, LevelData& out, const ThingNames& names,
                     const FolderIndex* index = nullptr);

} // namespace gg
