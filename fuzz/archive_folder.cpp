// An archive from fuzzed bytes, read into memory and mounted, then every level folder it holds
// read as the exporter reads one: the levels, their names, the pack's name and its order.
#include "archive_reader.h"
#include "game_order.h"
#include "level_files.h"
#include "level_names.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    // As the exporter does: entry times are converted without a look at /etc/localtime each.
    static const int zone = ::setenv("TZ", ":/etc/localtime", 0);
    (void)zone;
    // Small limits keep each run fast; the caps themselves are what is fuzzed.
    const ArchiveLimits limits{std::uint64_t{16} << 20, 2000};
    ArchiveContents contents = ReadArchive(std::span(data, size), "fuzz.zip", limits);
    const fs::path root = "/gloomglass-fuzz/fuzz.zip";
    const std::vector<std::string> folders = LevelFoldersIn(*contents.Folder);
    MountFolder(root, std::move(contents.Folder));
    LevelData level;
    for (std::size_t f = 0; f < folders.size() && f < 4; ++f) {
        const fs::path folder = folders[f].empty() ? root : root / folders[f];
        std::vector<std::string> names = ListFilesWithExtension(folder, ".slb");
        try {
            names = InGameOrder(folder, names);
        } catch (const FileError&) {
        }
        const FolderIndex index(folder);
        LevelNameFill fill(folder, root, 0);
        (void)fill.PackName();
        for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
            try {
                (void)ReadLevel(folder / names[i], level, &index);
            } catch (const FileError&) {
            }
            (void)fill.Name(names[i]);
        }
    }
    UnmountFolder(root);
    return 0;
}
