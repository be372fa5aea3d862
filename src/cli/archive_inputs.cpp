#include "archive_inputs.h"

#include "files.h"

#include <map>
#include <mutex>
#include <ostream>

namespace gg::cli {

namespace {

bool IsArchiveFile(const fs::path& path) {
    return !IsDirectory(path) && IsRegularFile(path) && LowerExtension(path) != ".slb" &&
           LooksLikeArchive(path);
}

// Each archive is mounted once per run, however often it is named (once mounted it reads as a
// folder); nullptr when `file` is no archive.
const MountedArchive* Mounted(const fs::path& file, const ArchiveLimits& limits, std::ostream& err,
                              int& failed) {
    static std::mutex mutex;
    static std::map<fs::path, MountedArchive> mounted;
    std::lock_guard lock(mutex);
    std::error_code ec;
    const fs::path key = fs::absolute(file, ec).lexically_normal();
    if (auto it = mounted.find(key); it != mounted.end()) return &it->second;
    if (!IsArchiveFile(file)) return nullptr;
    MountedArchive archive = MountArchive(file, limits);
    for (const std::string& warning : archive.Warnings)
        err << warning << "\n";
    failed += static_cast<int>(archive.Warnings.size());
    return &mounted.emplace(key, std::move(archive)).first->second;
}

} // namespace

std::optional<std::vector<fs::path>> ArchiveLevelFolders(const fs::path& input, const ArchiveLimits& limits,
                                                         std::ostream& err, int& failed) {
    const MountedArchive* archive = Mounted(input, limits, err, failed);
    if (!archive) {
        // A path inside an archive ("pack.zip/levels/map00001.slb"): the archive is mounted,
        // and the path is then taken as any other.
        if (!IsDirectory(input) && !IsRegularFile(input))
            for (fs::path outer = input.parent_path(); outer.has_relative_path(); outer = outer.parent_path())
                if (Mounted(outer, limits, err, failed)) break;
        return std::nullopt;
    }
    std::vector<fs::path> folders;
    if (!archive->Opened) return folders; // its warning said why
    if (archive->LevelFolders.empty()) {
        err << input.string() << ": no level files (.slb) in the archive\n";
        ++failed;
    }
    // Shown under the path as given, as a folder's levels are.
    for (const fs::path& folder : archive->LevelFolders) {
        const fs::path inside = folder.lexically_relative(archive->Root);
        folders.push_back(inside == "." ? input : input / inside);
    }
    return folders;
}

fs::path ArchiveGameDir(const fs::path& gameDir, const ArchiveLimits& limits, std::ostream& err,
                        int& failed) {
    const MountedArchive* archive = Mounted(gameDir, limits, err, failed);
    if (!archive) return gameDir;
    auto holdsGame = [](const fs::path& folder) {
        return !FindFile(folder / "keeperfx.cfg").empty() || IsDirectory(FindPath(folder / "fxdata"));
    };
    if (!archive->Opened || holdsGame(gameDir)) return gameDir;
    auto entries = ListFolder(gameDir);
    if (entries && entries->size() == 1 && !entries->front().RegularFile &&
        holdsGame(gameDir / entries->front().Name))
        return gameDir / entries->front().Name;
    return gameDir;
}

} // namespace gg::cli
