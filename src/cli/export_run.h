#pragma once
#include "archive_reader.h"
#include "export_options.h"

#include <iosfwd>
#include <map>
#include <memory>

namespace gg::cli {

// The levels named by the inputs, in order: a .slb file as given, a folder's .slb files in
// case-insensitive order, or with `gameOrder` in the game's order. Inputs that are neither, and
// a pack file that cannot be read for the game's order, are reported on `err` and counted as
// failed.
struct LevelList {
    std::vector<fs::path> Levels;
    int Failed = 0;
};
// An archive stands for the level folders it holds (see archive_inputs.h), read within `limits`.
LevelList CollectLevels(const std::vector<std::string>& inputs, std::ostream& err, bool gameOrder = false,
                        const ArchiveLimits& limits = {});

// The name language the options ask for: a code, or AUTO from keeperfx.cfg in the game folder
// (English when that fails; an unreadable keeperfx.cfg is reported on `err` and counted in
// `failed`).
std::uint8_t ResolveNameLanguage(const Options& options, std::ostream& err, int& failed);

// The names of the levels, one fill per level folder. A level whose name could not be read (a
// file on the way exists but cannot be read) is reported on `err` as "LEVEL: ERROR", the error
// naming that file, and counted in `failed`; its name is "Unknown name".
std::vector<std::string> LevelNames(const std::vector<fs::path>& levels, const fs::path& gameDir,
                                    std::uint8_t language, std::ostream& err, int& failed);

// The folders of a batch, each listed once before the work starts.
class FolderIndexes {
public:
    explicit FolderIndexes(const std::vector<fs::path>& levels) {
        for (const fs::path& level : levels) {
            fs::path folder = level.parent_path();
            if (!indexes_.count(folder)) indexes_.emplace(folder, std::make_unique<FolderIndex>(folder));
        }
    }
    const FolderIndex* For(const fs::path& level) const {
        auto it = indexes_.find(level.parent_path());
        return it == indexes_.end() ? nullptr : it->second.get();
    }

private:
    std::map<fs::path, std::unique_ptr<FolderIndex>> indexes_;
};

// "LEVEL: warning: W" for each warning, one per line (no line end after the last), control
// characters escaped (EscapeControl).
std::string WarningLines(const fs::path& level, const std::vector<std::string>& warnings);

// Exports every level, or lists them with --list; returns the exit status (0 all written or
// compressed, 1 any failed, its name included). Pictures are named by BatchPictureNames; each
// renamed one is reported as "LEVEL: written as PICTURE".
int RunExport(const Options& options, std::ostream& out, std::ostream& err, bool progress);

} // namespace gg::cli
