/*
 * Keeps folder trees in memory and makes them appear at paths of the file system. A MemoryFolder
 * holds flat maps keyed by the whole inner path, one for file contents and one for folder
 * listings, which are sorted when first asked for. MountFolder ties a tree to a root path, and
 * FindMount turns an outer path into the tree and the path inside it. The mount table is shared by
 * all threads under a reader-writer lock; a tree should be filled before several threads read it.
 */
#include "folder.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace gg {

namespace {

// "a/b/c" gives "a/b", and a name without a slash gives "", which stands for the tree's root.
std::string_view ParentOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view NameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A path as a key: absolute (callers mix relative and absolute paths to the same files),
// lexically normal, without a trailing slash (but "/" itself).
std::string RootKey(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = path.is_absolute() ? path : fs::absolute(path, ec);
    if (ec) absolute = path;
    // Purely textual: "/a/b/../c/" becomes "/a/c", and links are not resolved. Mounting,
    // unmounting and lookup must all use this form, or their keys would not match.
    std::string key = absolute.lexically_normal().native();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

struct Mount {
    std::string Root;
    std::shared_ptr<const MemoryFolder> Folder;
};

std::shared_mutex mountsMutex;
// Guarded by mountsMutex and kept with the longest root first, an order FindMount relies on.
std::vector<Mount> mounts;
// Most runs mount nothing: their file calls skip the table without taking the lock.
std::atomic<std::size_t> mountCount{0};
// One mutex for the listings of all trees, held only for the check and the sort.
std::mutex sortMutex;

} // namespace

// Callers add each name once: the files and folders maps tell what is new.
void MemoryFolder::AddEntry(const std::string& folder, std::string name, bool isFolder) {
    Listing& listing = folders_[folder];
    // Names that arrive in ascending order keep the listing marked as sorted, so Entries has
    // nothing to do; one out of order clears the mark.
    if (!listing.Entries.empty() && !(listing.Entries.back().Name < name)) listing.Sorted = false;
    listing.Entries.push_back(Entry{std::move(name), isFolder});
}

bool MemoryFolder::AddFolder(std::string_view path) {
    if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) >= MaxDepth) return false;
    // Up to the deepest folder already there, then down again.
    std::vector<std::string_view> missing;
    for (std::string_view at = path; !at.empty() && !folders_.count(at); at = ParentOf(at)) {
        // A file stands where a folder is needed. Nothing has been added yet at this point, so a
        // refusal leaves the tree unchanged.
        if (files_.count(at)) return false;
        missing.push_back(at);
    }
    // For "a/b/c" with only "a" present, `missing` holds "a/b/c" and then "a/b". Going backwards
    // creates "a/b" first, so each parent is there before its child is listed in it.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        folders_.emplace(std::string(*it), Listing());
        AddEntry(std::string(ParentOf(*it)), std::string(NameOf(*it)), true);
    }
    return true;
}

bool MemoryFolder::AddFile(std::string_view path, Bytes data) {
    if (path.empty() || folders_.count(path) ||
        static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) >= MaxDepth)
        return false;
    std::string_view parent = ParentOf(path);
    if (!AddFolder(parent)) return false;
    // A second file of the same path replaces the first: the old size is taken off the total, and
    // no second entry goes into the listing.
    auto [it, inserted] = files_.try_emplace(std::string(path));
    if (!inserted) totalBytes_ -= it->second.size();
    totalBytes_ += data.size();
    it->second = std::move(data);
    if (inserted) AddEntry(std::string(parent), std::string(NameOf(path)), false);
    return true;
}

const Bytes* MemoryFolder::File(std::string_view path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

bool MemoryFolder::IsFolder(std::string_view path) const {
    return folders_.count(path) != 0;
}

// The pointer is used after the lock is released. That holds only while nothing is added to the
// folder, as AddEntry may move the entries or call for a new sort.
const std::vector<MemoryFolder::Entry>* MemoryFolder::Entries(std::string_view path) const {
    auto it = folders_.find(path);
    if (it == folders_.end()) return nullptr;
    Listing& listing = it->second;
    // Readers on several threads may ask at once; the tree is filled by then.
    std::lock_guard lock(sortMutex);
    if (!listing.Sorted) {
        std::sort(listing.Entries.begin(), listing.Entries.end(),
                  [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
        listing.Sorted = true;
    }
    return &listing.Entries;
}

std::vector<std::string> MemoryFolder::Folders() const {
    std::vector<std::string> names;
    names.reserve(folders_.size());
    for (const auto& [name, entries] : folders_)
        names.push_back(name);
    return names; // the map's order: "" first
}

std::optional<std::string> CleanEntryPath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // A drive letter ("C:..."), which a Windows tool would take as absolute.
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return std::nullopt;
    std::string clean;
    std::size_t pos = 0;
    // "a//./b/" becomes "a/b". Any ".." is refused, even a harmless one such as in "a/../b", so a
    // cleaned path cannot climb out of its root.
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        if (!clean.empty()) clean += '/';
        clean += part;
    }
    // Names such as "./" consist of nothing but skipped parts and name no entry.
    if (clean.empty()) return std::nullopt;
    return clean;
}

void MountFolder(const fs::path& root, std::shared_ptr<const MemoryFolder> folder) {
    std::string key = RootKey(root);
    std::unique_lock lock(mountsMutex);
    // Mounting on a root already in use swaps its tree in place; the order and the count stay as
    // they are.
    for (Mount& m : mounts)
        if (m.Root == key) {
            m.Folder = std::move(folder);
            return;
        }
    mounts.push_back({std::move(key), std::move(folder)});
    // The deepest root first, so that a mount inside another wins for its own paths.
    std::sort(mounts.begin(), mounts.end(),
              [](const Mount& a, const Mount& b) { return a.Root.size() > b.Root.size(); });
    mountCount = mounts.size();
}

void UnmountFolder(const fs::path& root) {
    std::string key = RootKey(root);
    std::unique_lock lock(mountsMutex);
    std::erase_if(mounts, [&](const Mount& m) { return m.Root == key; });
    mountCount = mounts.size();
}

std::optional<MountedPath> FindMount(const fs::path& path) {
    // The count is only a shortcut; the table itself is read under the lock below.
    if (mountCount.load(std::memory_order_relaxed) == 0) return std::nullopt;
    std::string key = RootKey(path);
    std::shared_lock lock(mountsMutex);
    for (const Mount& m : mounts) {
        if (key == m.Root) return MountedPath{m.Folder, std::string()};
        // The character after the root must be a slash: with root "/a/b", the key "/a/bc" is
        // outside, while "/a/b/c" gives the inner path "c". The root "/" already ends in its
        // slash, so only one character is cut off there.
        const bool inside = key.size() > m.Root.size() && key.compare(0, m.Root.size(), m.Root) == 0 &&
                            (m.Root == "/" || key[m.Root.size()] == '/');
        if (inside) return MountedPath{m.Folder, key.substr(m.Root == "/" ? 1 : m.Root.size() + 1)};
    }
    return std::nullopt;
}

} // namespace gg
