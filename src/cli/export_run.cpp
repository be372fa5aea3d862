/*
 * Turns command-line inputs into one list of levels, then prints a row per level or has workers
 * write a picture of each. CollectLevels fixes the order of the run; names, batch entries and
 * picture names are matched to it by index, so those vectors must keep the same length and order.
 * A problem with one input or level goes to `err` and into a failure count while the rest carries
 * on, and that count decides between exit status 0 and 1. Names, the output folder and the folder
 * indexes are settled before the workers start, and workers share the stream only through one
 * locked reporting step.
 */
#include "export_run.h"

#include "archive_inputs.h"
#include "export_check.h"
#include "export_info.h"
#include "game_order.h"
#include "jobs.h"
#include "level_names.h"
#include "name_language.h"
#include "picture_names.h"
#include "text_util.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>

namespace gg::cli {

namespace {

// Appends one folder's level files to the list. A folder without any counts as one failure, but
// the inputs after it are still collected.
void CollectFolder(const fs::path& folder, LevelList& list, std::ostream& err, bool gameOrder) {
    std::vector<std::string> names = ListFilesWithExtension(folder, ".slb");
    if (names.empty()) {
        err << "no level files in " << EscapeControl(folder.string()) << "\n";
        ++list.Failed;
    }
    if (gameOrder) {
        try {
            // When this throws, the assignment does not happen, so `names` keeps its file-name
            // order and the levels are still added below. The failure count alone makes the run
            // end with status 1.
            names = InGameOrder(folder, names);
        } catch (const FileError& e) {
            err << EscapeControl(folder.string())
                << ": the levels stay in file-name order: " << EscapeControl(e.what()) << "\n";
            ++list.Failed;
        }
    }
    for (const std::string& name : names)
        list.Levels.push_back(folder / name);
}

} // namespace

// Levels keep the order of the inputs, and a level named twice is listed twice, since nothing here
// removes duplicates.
LevelList CollectLevels(const std::vector<std::string>& inputs, std::ostream& err, bool gameOrder,
                        const ArchiveLimits& limits) {
    LevelList list;
    for (const std::string& input : inputs) {
        fs::path path(input);
        // The archive test comes first; without a result the input falls through to the folder and
        // file tests. One archive can yield several level folders, each collected like a folder
        // given directly.
        if (auto folders = ArchiveLevelFolders(path, limits, err, list.Failed)) {
            for (const fs::path& folder : *folders)
                CollectFolder(folder, list, err, gameOrder);
        } else if (IsDirectory(path)) {
            CollectFolder(path, list, err, gameOrder);
        } else if (IsRegularFile(path) && LowerExtension(path) == ".slb") {
            list.Levels.push_back(path);
        } else if (IsRegularFile(path)) {
            err << EscapeControl(input) << ": not a level file (.slb)\n";
            ++list.Failed;
        } else {
            err << EscapeControl(input) << ": no such file or folder\n";
            ++list.Failed;
        }
    }
    return list;
}

// A code given in the options is used without looking at the game folder, and an unknown code
// gives 0. With AUTO, an outcome other than Detected also gives 0 but is no failure; only a
// FileError raises `failed`.
std::uint8_t ResolveNameLanguage(const Options& options, std::ostream& err, int& failed) {
    if (options.NameLanguage != "AUTO") return LanguageFromCode(options.NameLanguage).value_or(0);
    try {
        DetectedLanguage detected = DetectNameLanguage(options.GameDir);
        if (detected.Outcome == LanguageDetection::Detected) return detected.Language;
    } catch (const FileError& e) {
        // The names come in English instead of the game's language: a failure, not a fallback.
        err << EscapeControl(e.what()) << "\n";
        ++failed;
    }
    return 0;
}

// The result has one entry per level at the same index, which callers rely on. Levels of one
// folder share a fill, created when the first of them is met.
std::vector<std::string> LevelNames(const std::vector<fs::path>& levels, const fs::path& gameDir,
                                    std::uint8_t language, std::ostream& err, int& failed) {
    std::map<fs::path, std::unique_ptr<LevelNameFill>> fills;
    std::vector<std::string> result;
    result.reserve(levels.size());
    for (const fs::path& level : levels) {
        // A bare file name such as "a.slb" has an empty parent path, so its fill is opened on "."
        // instead.
        fs::path folder = level.has_parent_path() ? level.parent_path() : fs::path(".");
        auto& fill = fills[folder];
        if (!fill) fill = std::make_unique<LevelNameFill>(folder, gameDir, language);
        LevelName name = fill->Name(level.filename().string());
        if (!name.Error.empty()) {
            err << EscapeControl(level.string()) << ": " << EscapeControl(name.Error) << "\n";
            ++failed;
        }
        // The text is added after an error too; leaving it out would shift the names of all later
        // levels by one.
        result.push_back(std::move(name.Text));
    }
    return result;
}

// Two warnings give two lines with one line end between them, and none give an empty string. Each
// line is escaped before joining, so the separating line end stays as it is.
std::string WarningLines(const fs::path& level, const std::vector<std::string>& warnings) {
    std::string lines;
    for (const std::string& w : warnings)
        lines += (lines.empty() ? "" : "\n") + EscapeControl(level.string() + ": warning: " + w);
    return lines;
}

namespace {

// Rows go to `out` and diagnostics to `err`, so the table can be piped on its own. `failed` starts
// from the inputs' failures, and name lookup and reading add to it.
int ListLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err) {
    int failed = list.Failed;
    const std::uint8_t language = ResolveNameLanguage(options, err, failed);
    auto names = LevelNames(list.Levels, options.GameDir, language, err, failed);
    auto level = std::make_unique<LevelData>();
    FolderIndexes indexes(list.Levels);
    for (std::size_t i = 0; i < list.Levels.size(); ++i) {
        std::string size;
        try {
            // An exception ends only this level: its row is still printed, with "error" as the
            // size. A compressed level has no size to show and is not a failure.
            if (ReadLevel(list.Levels[i], *level, indexes.For(list.Levels[i])) == ReadOutcome::Compressed)
                size = "compressed";
            else
                size = std::to_string(level->MapWidth) + " x " + std::to_string(level->MapHeight);
            if (!level->Warnings.empty()) err << WarningLines(list.Levels[i], level->Warnings) << "\n";
            if (options.Strict && !level->Warnings.empty()) ++failed;
        } catch (const std::exception& e) {
            err << EscapeControl(list.Levels[i].string()) << ": " << EscapeControl(e.what()) << "\n";
            size = "error";
            ++failed;
        }
        // Names and paths come from strangers: no byte of theirs may steer the terminal.
        out << EscapeControl(list.Levels[i].string()) << '\t' << size << '\t' << EscapeControl(names[i])
            << '\n';
    }
    out.flush();
    return failed > 0 ? 1 : 0;
}

} // namespace

int RunExport(const Options& given, std::ostream& out, std::ostream& err, bool progress) {
    int archiveFailures = 0;
    Options options = given;
    // The game folder is resolved before the level list exists, so its failures are counted apart
    // and added to the list afterwards; the modes below then receive them along with the list.
    options.GameDir = ArchiveGameDir(given.GameDir, {given.ArchiveLimit}, err, archiveFailures);
    LevelList list = CollectLevels(options.Inputs, err, options.GameOrder, {options.ArchiveLimit});
    list.Failed += archiveFailures;
    // When several of these modes are set, the first one tested wins. They return before the
    // output folder is created.
    if (options.List) return ListLevels(list, options, out, err);
    if (options.Info) return InfoLevels(list, options, out, err);
    if (options.Check) return CheckLevels(list, options, out, err);
    if (list.Levels.empty()) return list.Failed > 0 ? 1 : 0;

    // Picture names are worked out first, in the run's order, so that they never depend on
    // the number of jobs; name lookups share files within a folder.
    std::vector<BatchLevel> batch(list.Levels.size());
    for (std::size_t i = 0; i < batch.size(); ++i)
        batch[i].LevelFile = list.Levels[i];
    int nameFailures = 0;
    if (options.Names) {
        const std::uint8_t language = ResolveNameLanguage(options, err, nameFailures);
        std::vector<std::string> names =
            LevelNames(list.Levels, options.GameDir, language, err, nameFailures);
        for (std::size_t i = 0; i < batch.size(); ++i)
            batch[i].LevelName = std::move(names[i]);
    }
    const std::vector<BatchPictureName> pictures = BatchPictureNames(batch, DefaultExtension(options.Format));
    // Atomic because workers raise it concurrently. It already holds the failures of inputs and
    // names, so the run can end with 1 even when each picture is written.
    std::atomic<int> failed = list.Failed + nameFailures;

    std::error_code ec;
    fs::create_directories(options.OutputDir, ec);
    // The folder's existence decides, not `ec`, which only adds its text to the message when set.
    if (!IsDirectory(options.OutputDir)) {
        err << EscapeControl(options.OutputDir.string()) << ": cannot create the output folder"
            << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 1;
    }

    const FolderIndexes indexes(list.Levels);
    ThingNamesCache thingNames(options.GameDir);
    const std::size_t total = list.Levels.size();
    std::atomic<std::size_t> next = 0;
    std::size_t done = 0;
    std::mutex output;

    // Must be called once per level, with an empty line when there is nothing to say, or the
    // counter falls short of `total`. The lock covers `done` and the whole erase, print and
    // redraw, so messages of two workers cannot mix.
    auto report = [&](const std::string& line) {
        std::lock_guard lock(output);
        if (progress) err << "\r\033[K";
        if (!line.empty()) err << line << "\n";
        ++done;
        if (progress) err << "[" << done << "/" << total << "] exporting" << std::flush;
    };

    auto worker = [&] {
        // Each worker keeps its level, picture and encoder buffers from one level to the next.
        PictureWriter writer;
        // The atomic increment hands each index to one worker. With 3 levels and 2 workers, one
        // may take 0 and 2 and the other 1; the next draws give 3 and 4, which end both loops.
        for (std::size_t i = next++; i < total; i = next++) {
            const fs::path& level = list.Levels[i];
            const fs::path picture = options.OutputDir / pictures[i].Name;
            try {
                // Built inside the try, so an exception while looking up the things' names fails
                // this level only. Without Things that lookup is skipped and a null pointer is
                // passed.
                const SaveLevelOptions save{options.Format,
                                            options.PlayerFilter,
                                            options.Scale,
                                            indexes.For(level),
                                            options.Fit,
                                            options.Background,
                                            options.Things ? &thingNames.For(level, indexes.For(level)).Names
                                                           : nullptr,
                                            options.GameDir,
                                            options.Glyphs};
                const SaveLevelResult result = writer.SaveLevel(level, picture, save);
                // Read before this worker's writer goes on to its next level. With Strict, a level
                // with warnings counts as failed although its picture may have been written.
                std::string lines = WarningLines(level, writer.LevelWarnings());
                if (options.Strict && !writer.LevelWarnings().empty()) ++failed;
                // Paths and messages hold strangers' bytes: none of them may steer the terminal.
                auto add = [&](const std::string& line) {
                    lines += (lines.empty() ? "" : "\n") + EscapeControl(line);
                };
                if (result == SaveLevelResult::Compressed) {
                    add(level.string() + ": compressed, skipped");
                } else {
                    if (result == SaveLevelResult::WrittenReduced)
                        add(level.string() + ": reduced to fit " + std::to_string(options.Fit));
                    if (pictures[i].Renamed) add(level.string() + ": written as " + picture.string());
                }
                report(lines);
            } catch (const std::exception& e) {
                ++failed;
                report(EscapeControl(level.string() + ": " + e.what()));
            }
        }
    };

    // The worker refers to this function's locals, so they must outlive all jobs, and `failed` is
    // final only once the jobs have ended.
    RunJobs(JobCount(options.Jobs, total), worker);
    if (progress) err << "\r\033[K" << std::flush;
    return failed > 0 ? 1 : 0;
}

} // namespace gg::cli
