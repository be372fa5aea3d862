#pragma once
#include "export_options.h"

#include <iosfwd>

namespace gg::cli {

// The levels named by the inputs, in order: a .slb file as given, a folder's .slb files in
// case-insensitive order. Inputs that are neither are reported on `err` and counted as failed.
struct LevelList {
    std::vector<fs::path> Levels;
    int Failed = 0;
};
LevelList CollectLevels(const std::vector<std::string>& inputs, std::ostream& err);

// Exports every level; returns the exit status (0 all written or compressed, 1 any failed).
int RunExport(const Options& options, std::ostream& err, bool progress);

} // namespace gg::cli
