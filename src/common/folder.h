#pragma once
// Folders held in memory: an archive's entries, or the files a browser hands over. A
// MemoryFolder mounted at a path makes every function of files.h see its files under that path
// as if they lay on disk, so the level readers, the name lookups and the change stamps take
// either source without knowing which, and every rule they keep holds inside an archive too.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A read-only tree once mounted: it is filled first, then shared between threads.
class MemoryFolder {
public:
    // Adds a file under `path`: relative, '/'-separated, made of plain names (as CleanEntryPath
    // gives them). Its folders come with it. A second file of the same path replaces the first;
    // a path that is already a folder, or that runs through a file, is not added (false).
    bool AddFile(std::string_view path, Bytes data);
    // Paths deeper than this are not added: each folder on the way is a key of its own, so the
    // memory an entry takes grows with the square of its depth.
    static constexpr std::size_t MaxDepth = 64;
    // An empty folder of its own ("" is the root, always there).
    bool AddFolder(std::string_view path);

    // The change stamp of every file in the tree (for a whole archive: the archive's own stamp),
    // so that caches of parsed files know when to read again.
    void SetStamp(std::int64_t stamp) { stamp_ = stamp; }
    std::int64_t Stamp() const { return stamp_; }

    // The file at `path` (relative, as added); nullptr when there is none.
    const Bytes* File(std::string_view path) const;
    bool IsFolder(std::string_view path) const;
    // The names directly in a folder, in byte order; nullptr when `path` is no folder.
    struct Entry {
        std::string Name;
        bool Folder = false;
    };
    const std::vector<Entry>* Entries(std::string_view path) const;

    std::size_t FileCount() const { return files_.size(); }
    std::uint64_t TotalBytes() const { return totalBytes_; }
    // Every folder of the tree, "" (the root) first, then in byte order.
    std::vector<std::string> Folders() const;

private:
    // A folder's entries are put in order when first asked for: filling a folder of many
    // entries stays linear.
    struct Listing {
        std::vector<Entry> Entries;
        bool Sorted = true;
    };
    void AddEntry(const std::string& folder, std::string name, bool isFolder);

    std::map<std::string, Bytes, std::less<>> files_;
    mutable std::map<std::string, Listing, std::less<>> folders_{{std::string(), {}}};
    std::uint64_t totalBytes_ = 0;
    std::int64_t stamp_ = 0;
};

// The name of an entry that an archive or a browser gives, as a relative '/'-separated path
// of plain names ("./" parts and repeated slashes dropped). nullopt for a name that must not be
// followed: one that climbs out ("..") or is absolute ("/x", "C:", "\\x"), holds a backslash or
// a NUL, or names nothing.
std::optional<std::string> CleanEntryPath(std::string_view name);

// Makes `folder` visible at `root`. Roots and the paths looked up are compared absolute and
// lexically normalised, so a relative path reaches the mount too (against the current folder).
// Mounting again at the same root replaces the folder. Reading a mounted
// path never touches the disk; writing into one fails as on a read-only file system.
void MountFolder(const fs::path& root, std::shared_ptr<const MemoryFolder> folder);
void UnmountFolder(const fs::path& root);

// The mounted folder that holds `path` and the path inside it ("" for the root itself);
// nullopt when `path` lies on disk.
struct MountedPath {
    std::shared_ptr<const MemoryFolder> Folder;
    std::string Inside;
};
std::optional<MountedPath> FindMount(const fs::path& path);

} // namespace gg
