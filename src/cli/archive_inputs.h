#pragma once
// Archives given to the exporter: each is read into memory once and mounted at its own path,
// then stands for the level folders it holds, so that every option that takes a folder takes
// an archive of one.
#include "archive_reader.h"

#include <iosfwd>
#include <optional>

namespace gg::cli {

// The level folders of `input` when it is an archive (its path followed by the folder inside,
// in byte order), nullopt when it is none. The archive's warnings go to `err`, each counted in
// `failed`, as is an archive that cannot be read or holds no level. A path inside an archive
// mounts the archive and gives nullopt: it is then a folder or a file as any other.
std::optional<std::vector<fs::path>> ArchiveLevelFolders(const fs::path& input, const ArchiveLimits& limits,
                                                         std::ostream& err, int& failed);

// The game folder to use for `gameDir`: itself, or when it is an archive, the folder inside
// that holds the game's files (its root, or its only top folder when the files lie in that).
fs::path ArchiveGameDir(const fs::path& gameDir, const ArchiveLimits& limits, std::ostream& err, int& failed);

} // namespace gg::cli
