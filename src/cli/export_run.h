#pragma once
#include "export_options.h"

#include <iosfwd>

namespace gg::cli {

// The levels named by the inputs, in order: a .slb file as given, a folder's .slb files in
// case-insensitive order, or with `gameOrder` in the game's order. Inputs that are neither, and
// a pack file that cannot be read for the game's order, are reported on `err` and counted as
// failed.
struct LevelList {
    std::vector<fs::path> Levels;
    int Failed = 0;
};
LevelList CollectLevels(const std::vector<std::string>& inputs, std::ostream& err, bool gameOrder = false);

// The name language the options ask for: a code, or AUTO from keeperfx.cfg in the game folder
// (English when that fails; an unreadable keeperfx.cfg is reported on `err`).
std::uint8_t ResolveNameLanguage(const Options& options, std::ostream& err);

// The names of the levels, one fill per level folder; the first error of each fill is
// reported once on `err`.
std::vector<std::string> LevelNames(const std::vector<fs::path>& levels, const fs::path& gameDir,
                                    std::uint8_t language, std::ostream& err);

// Exports every level, or lists them with --list; returns the exit status
// (0 all written or compressed, 1 any failed).
int RunExport(const Options& options, std::ostream& out, std::ostream& err, bool progress);

} // namespace gg::cli
