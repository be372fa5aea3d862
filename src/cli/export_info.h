#pragma once
// gloomglass-export --info: the facts of each level as one JSON object per line.
#include "export_run.h"
#include "level_facts.h"
#include "level_script.h"

#include <string>

namespace gg::cli {

// One line of --info for a level (no line break): path, name, size, compressed, the .lof details,
// keepers, things, action points and warnings.
// With a script, its `script` object too.
std::string InfoLine(const LevelFacts& facts, const std::string& name, const LevelScript* script = nullptr);
// The line of a level that could not be read: path and error.
std::string InfoErrorLine(const fs::path& level, const std::string& error);

// Prints the line of every level in order; returns the exit status (1 when any level failed).
int InfoLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err);

} // namespace gg::cli
