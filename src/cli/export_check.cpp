/*
 * Checks level scripts against the maps they belong to and prints the findings in a fixed order.
 * CheckLevels lets workers run CheckLevel on one level at a time, with the name caches and folder
 * indexes shared between them, and each result lands in the slot of its level. Once RunJobs is
 * done, a single thread looks for folders where a script is expected, gathers the finding lines,
 * sorts them and works out the exit status. ReadScriptOfLevel and ScriptJson also serve --info,
 * which has the level's things already read.
 */
#include "export_check.h"

#include "encodings.h"
#include "jobs.h"
#include "level_script_json.h"
#include "text_util.h"

#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <ostream>
#include <set>

namespace gg::cli {

namespace {

// Whatever is not Error prints as "warning", so a severity added to the enumeration would too.
const char* Severity(ScriptSeverity s) {
    return s == ScriptSeverity::Error ? "error" : "warning";
}

} // namespace

LevelScript ReadScriptOfLevel(const fs::path& slbFile, const std::vector<Thing>& things,
                              const std::vector<ActionPoint>& points, bool mapKnown, const ThingNames& names,
                              ScriptNamesCache& scriptNames, const FolderIndex* index) {
    ScriptMap map;
    // With `mapKnown` false the things and points passed in are ignored and the map stays empty,
    // so what a broken read left in them is not used for the check.
    if (mapKnown) map = ScriptMap::FromLevel(things, points, names);
    return ReadLevelScript(slbFile, map, scriptNames.For(slbFile, names, index).Names, index);
}

CheckedLevel CheckLevel(const fs::path& slbFile, ThingNamesCache& thingNames, ScriptNamesCache& scriptNames,
                        const FolderIndex* index) {
    CheckedLevel checked;
    const ThingNames& names = thingNames.For(slbFile, index).Names;
    auto level = std::make_unique<LevelData>();
    // The script needs the things and action points; the slabs it never looks at.
    bool known = false;
    // A level that cannot be read still gets its script checked: the exception is kept as text and
    // `known` stays false. The owner file is tested first so that its absence is reported under
    // its own name.
    try {
        const fs::path own = CompanionFile(slbFile, ".own", index);
        if (!IsRegularFile(own)) throw FileError(own, "Missing owner file \"" + own.string() + "\"");
        // A false result is no error: LevelError stays empty and the script is checked without a
        // map.
        known = ReadLevelThings(slbFile, *level, names, index);
    } catch (const std::exception& e) {
        checked.LevelError = e.what();
    }
    checked.Script =
        ReadScriptOfLevel(slbFile, level->Things, level->ActionPoints, known, names, scriptNames, index);
    return checked;
}

QJsonObject ScriptJson(const LevelScript& script) {
    const QuotedTextDecoder decode = [](std::string_view s) { return DKToUTF8(s, 0); };
    // The JSON text is parsed back into an object so that InfoLine can nest it. Text that does not
    // parse to an object would give an empty one.
    const std::string text = gg::ScriptJson(script, decode);
    return QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size()))).object();
}

std::string FindingLine(const fs::path& file, const ScriptFinding& finding) {
    return file.string() + ":" + std::to_string(finding.Line) + ": " + Severity(finding.Severity) + ": " +
           finding.Message + " [" + finding.Kind + "]";
}

int CheckLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err) {
    const FolderIndexes indexes(list.Levels);
    ThingNamesCache thingNames(options.GameDir);
    ScriptNamesCache scriptNames(options.GameDir);
    const std::size_t total = list.Levels.size();
    std::vector<CheckedLevel> checked(total);
    std::atomic<std::size_t> next = 0;
    RunJobs(JobCount(options.Jobs, total), [&] {
        // The atomic increment hands every index to one worker alone, so the slots of `checked`
        // need no lock.
        for (std::size_t i = next++; i < total; i = next++) {
            const fs::path& level = list.Levels[i];
            try {
                checked[i] = CheckLevel(level, thingNames, scriptNames, indexes.For(level));
            } catch (const std::exception& e) {
                checked[i].LevelError = e.what();
            }
        }
    });

    // A level without a script is a fault only where the other levels of its folder have one:
    // those checked here, or the level scripts the folder holds.
    std::set<fs::path> foldersWithScripts;
    // Folders are gathered over all levels before any is reported, as a level early in the list
    // may be judged by a script found later.
    for (std::size_t i = 0; i < total; ++i) {
        const fs::path folder = list.Levels[i].parent_path();
        if (!checked[i].Script.File.empty() || !checked[i].Script.LuaFile.empty())
            foldersWithScripts.insert(folder);
    }
    std::set<fs::path> listed;
    for (const fs::path& level : list.Levels) {
        const fs::path folder = level.parent_path();
        // The insert into `listed` fails for a folder seen before, so a folder without scripts is
        // read from disk once, not once per level.
        if (foldersWithScripts.count(folder) || !listed.insert(folder).second) continue;
        for (const std::string& name :
             ListFilesWithExtension(folder.empty() ? fs::path(".") : folder, ".txt"))
            if (GetLevelNumber(name) && name.size() > 3 && EqualsNoCase(name.substr(0, 3), "map")) {
                foldersWithScripts.insert(folder);
                break;
            }
    }

    // Order is the position at which the line was added. std::sort is not stable, so this keeps
    // findings of one file and line in the order they were found.
    struct Printed {
        std::string File;
        int Line;
        std::size_t Order;
        std::string Text;
    };
    std::vector<Printed> lines;
    // Starts from the failures met while the levels were listed, so these alone make the status 1.
    int failed = list.Failed;
    bool anyError = false;
    for (std::size_t i = 0; i < total; ++i) {
        const fs::path& level = list.Levels[i];
        const LevelScript& script = checked[i].Script;
        std::string summary;
        if (!checked[i].LevelError.empty()) {
            err << level.string() << ": " << checked[i].LevelError << "\n";
            ++failed;
        }
        if (!script.Error.empty()) {
            summary = script.Error;
            ++failed;
        } else if (script.File.empty()) {
            summary = script.LuaFile.empty()
                          ? "no script"
                          : "Lua only (" + script.LuaFile.filename().string() + "), not read";
            if (script.LuaFile.empty() && foldersWithScripts.count(level.parent_path())) {
                const fs::path txt = WithExtension(level, ".txt");
                const ScriptFinding finding{1, ScriptSeverity::Warning, "no-script",
                                            "no script " + txt.filename().string() +
                                                ", while the other levels of the folder have one"};
                lines.push_back({txt.string(), 1, lines.size(), FindingLine(txt, finding)});
            }
        } else {
            const int errors = script.Result.Errors(), warnings = script.Result.Warnings();
            summary = script.File.filename().string() + ": " + std::to_string(errors) +
                      (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
                      (warnings == 1 ? " warning" : " warnings");
            if (!script.LuaFile.empty()) summary += "; " + script.LuaFile.filename().string() + " not read";
            anyError = anyError || errors > 0;
            for (const ScriptFinding& f : script.Result.Findings)
                lines.push_back({script.File.string(), f.Line, lines.size(), FindingLine(script.File, f)});
        }
        err << level.string() << ": " << summary << "\n";
    }
    // Files compare as plain text, so "map10.txt" comes before "map2.txt".
    std::sort(lines.begin(), lines.end(), [](const Printed& a, const Printed& b) {
        if (a.File != b.File) return a.File < b.File;
        if (a.Line != b.Line) return a.Line < b.Line;
        return a.Order < b.Order;
    });
    for (const Printed& p : lines)
        out << p.Text << '\n';
    out.flush();
    return anyError || failed > 0 ? 1 : 0;
}

} // namespace gg::cli
