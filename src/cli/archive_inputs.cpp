#include "archive_inputs.h"

#include "files.h"

#include <map>
#include <mutex>
#include <ostream>

namespace gg::cli {

namespace {

// Mounted once per run, however often an archive is named.
const MountedArchive& Mounted(const fs::path& file, const ArchiveLimits& limits, std::ostream& err,
                              int& failed) {
    static std::mutex mutex;
    static std::map<fs::path, MountedArchive> mounted;
    std::lock_guard lock(mutex);
    std::error_code ec;
    fs::path key = fs::absolute(file, ec).lexically_normal();
    auto it = mounted.find(key);
    if (it != mounted.end()) return it->second;
    MountedArchive archive = MountArchive(file, limits);
    for (const std::string& warning : archive.Warnings)
        err << warning << "\n";
    failed += static_cast<int>(archive.Warnings.size());
    return mounted.emplace(key, std::move(archive)).first->second;
}

bool IsArchiveFile(const fs::path& path) {
    return !IsDirectory(path) && IsRegularFile(path) && LowerExtension(path) != ".slb" &&
           LooksLikeArchive(path);
}

} // namespace

std::optional<std::vector<fs::path>> ArchiveLevelFolders(const fs::path& input, const ArchiveLimits& limits,
                                                         std::ostream& err, int& failed) {
    if (!IsArchiveFile(input)) return std::nullopt;
    const MountedArchive& archive = Mounted(input, limits, err, failed);
    std::vector<fs::path> folders;
    if (!archive.Opened) return folders; // its warning said why
    if (archive.LevelFolders.empty()) {
        err << input.string() << ": no level files (.slb) in the archive\n";
        ++failed;
    }
    // Shown under the path as given, as a folder's levels are.
    for (const fs::path& folder : archive.LevelFolders)
        folders.push_back(input / folder.lexically_relative(archive.Root));
    for (fs::path& folder : folders)
        if (folder.filename() == ".") folder = folder.parent_path();
    return folders;
}

fs::path ArchiveGameDir(const fs::path& gameDir, const ArchiveLimits& limits, std::ostream& err,
                        int& failed) {
    if (!IsArchiveFile(gameDir)) return gameDir;
    const MountedArchive& archive = Mounted(gameDir, limits, err, failed);
    auto holdsGame = [](const fs::path& folder) {
        return !FindFile(folder / "keeperfx.cfg").empty() || IsDirectory(FindPath(folder / "fxdata"));
    };
    if (!archive.Opened || holdsGame(gameDir)) return gameDir;
    auto entries = ListFolder(gameDir);
    if (entries && entries->size() == 1 && !entries->front().RegularFile &&
        holdsGame(gameDir / entries->front().Name))
        return gameDir / entries->front().Name;
    return gameDir;
}

} // namespace gg::cli
