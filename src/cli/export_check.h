#pragma once
// gloomglass-export --check: the faults of each level's script, one line each in the form that
// editors and CI jump to, and the script's facts for --info.
#include "export_run.h"
#include "level_script.h"

#include <QJsonObject>
#include <iosfwd>

namespace gg::cli {

// The map a level's script is checked against, and its script read with the level's names.
// A level that cannot be read, or is compressed, gives a script checked without a map.
struct CheckedLevel {
    LevelScript Script;
    std::string LevelError; // the level itself could not be read
};
CheckedLevel CheckLevel(const fs::path& slbFile, ThingNamesCache& thingNames, ScriptNamesCache& scriptNames,
                        const FolderIndex* index);
// The same with the level's things and action points already read.
LevelScript ReadScriptOfLevel(const fs::path& slbFile, const std::vector<Thing>& things,
                              const std::vector<ActionPoint>& points, bool mapKnown, const ThingNames& names,
                              ScriptNamesCache& scriptNames, const FolderIndex* index);

// The `script` object of --info.
QJsonObject ScriptJson(const LevelScript& script);

// "PATH:LINE: error|warning: MESSAGE [kind]".
std::string FindingLine(const fs::path& file, const ScriptFinding& finding);

// Prints every finding sorted by file then line, a summary line per level on `err`; returns 1
// when any finding is an error or a level or script could not be read, else 0.
int CheckLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err);

} // namespace gg::cli
