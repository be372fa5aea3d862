#pragma once
// Level packs straight from their archives (zip, 7z, rar, tar and its compressions): an archive
// is read into a MemoryFolder, never onto the disk, and mounted at its own path, so that
// "/x/pack.zip/levels/map00001.slb" reads as the same level of a folder "/x/pack.zip" would.
// An archive comes from strangers: names that climb out are refused, sizes and entry counts are
// capped (an entry larger than any file is read, MaxReadBytes, is not kept), encrypted entries and links are
// skipped, and each of these is a warning naming the archive and the entry. Nothing here throws for what the
// archive holds.
#include "folder.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

constexpr std::uint64_t DefaultArchiveLimit = std::uint64_t{1} << 30; // 1 GiB
constexpr std::size_t DefaultArchiveEntryLimit = 100'000;

struct ArchiveLimits {
    std::uint64_t MaxBytes = DefaultArchiveLimit; // the files kept, uncompressed, together
    std::size_t MaxEntries = DefaultArchiveEntryLimit;
};

struct ArchiveContents {
    std::shared_ptr<MemoryFolder> Folder = std::make_shared<MemoryFolder>(); // what could be read
    std::vector<std::string> Warnings; // each "ARCHIVE: ..." or "ARCHIVE: ENTRY: ..."
    bool Opened = false;               // false when it could not be read as an archive at all
};

// Only the files this program reads are kept: levels and their companions (.slb, .own, .tng,
// .tngfx, .lof, .lif, .apt, .aptfx, and the level's script mapNNNNN.txt, .lua and .dat strings),
// configuration (.cfg) and text archives (.dat files named text* or gtext*). Everything else
// (pictures, sounds, movies) is passed over unread, so that an archive costs about the size of
// its levels in memory; folders are kept either way.
bool IsKeptEntry(std::string_view path);

// A file whose extension names an archive kind read here, or whose first bytes are one.
bool LooksLikeArchive(const fs::path& file);

// Reads the archive file (streamed: the file is never held in memory) or bytes already in
// memory. `shown` names the archive in warnings. The folder's stamp is the file's modification
// time.
ArchiveContents ReadArchive(const fs::path& file, const ArchiveLimits& limits = {});
ArchiveContents ReadArchive(std::span<const std::uint8_t> bytes, const std::string& shown,
                            const ArchiveLimits& limits = {});

// The level folders inside: folders holding .slb files ("" for the root), in byte order.
std::vector<std::string> LevelFoldersIn(const MemoryFolder& folder);

// Reads `file` and mounts what it holds at its absolute path. The level folders come back as
// paths under that root, in byte order.
struct MountedArchive {
    fs::path Root;
    std::vector<fs::path> LevelFolders;
    std::vector<std::string> Warnings;
    bool Opened = false;
};
MountedArchive MountArchive(const fs::path& file, const ArchiveLimits& limits = {});

// "1 GiB", "300 MiB", "12 KiB", "10 bytes": a size as limits are shown.
std::string SizeText(std::uint64_t bytes);
// A size as given to --archive-limit or the window's setting: a whole number with an optional
// unit K, M, G (powers of 1024, "KiB", "MB" and the like accepted); nullopt for anything else.
std::optional<std::uint64_t> ParseSize(std::string_view text);

} // namespace gg
