/*
 * Disk access that also sees folders mounted from memory. The read, lookup, listing and stamp
 * functions ask FindMount first and go to the disk only when the path lies in no mount, while
 * writes into a mount are refused. Whole-file reads pass through ReadFileUpTo, which applies the
 * link rules of LinkRefusal and the size cap. Lookups try the exact path, then compare names
 * without regard to case, one component at a time. The link settings are state of the whole
 * process, except for a counter that belongs to each thread. WriteFileAtomically fills a temporary
 * file beside the target and renames it, and clears leftovers of earlier runs from that folder.
 */
#include "files.h"

#include "folder.h"
#include "text_util.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gg {

namespace {

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// On disk a link whose target is missing still counts as existing, because symlink_status looks at
// the link itself. FindPath then returns the link's path, and opening it reports the real error.
bool Exists(const fs::path& p) {
    if (auto mounted = FindMount(p))
        return mounted->Folder->File(mounted->Inside) || mounted->Folder->IsFolder(mounted->Inside);
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)) || fs::exists(p, ec);
}

// The result is built on `folder` as it was given, so a relative path stays relative; the "." for
// an empty folder is used for the listing alone.
fs::path MatchInFolder(const fs::path& folder, std::string_view name) {
    if (auto mounted = FindMount(folder)) {
        const auto* entries = mounted->Folder->Entries(mounted->Inside);
        if (!entries) return {};
        for (const auto& entry : *entries) // byte order: the first match is the one to take
            if (EqualsNoCase(entry.Name, name)) return folder / entry.Name;
        return {};
    }
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    std::string best;
    bool found = false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        // The disk lists in no fixed order, so the smallest name in byte order is kept: of
        // "map.slb" and "MAP.SLB" the second wins, as capitals come first. FolderIndex picks the
        // same one.
        if (EqualsNoCase(entry, name) && (!found || entry < best)) {
            best = entry;
            found = true;
        }
    }
    if (!found) return {};
    return folder / best;
}

} // namespace

FileError::FileError(const fs::path& file, const std::string& message)
    : std::runtime_error(message), file_(file) {}

namespace {

// Atomic because reading threads test it without taking allowedMutex.
std::atomic<bool> followLinks = false;
// Guards both allowedRoots and followLinksSwitch.
std::mutex allowedMutex;
std::vector<fs::path> allowedRoots; // canonical
std::string followLinksSwitch;      // what the user gives for links to be followed

// Whether `inner` is `outer` or lies below it; both absolute and normal.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    // Whole components are compared, not characters: "/a/bc" is not within "/a/b", though its text
    // begins with it. If `inner` runs out first, it is a folder above `outer`, and the answer is
    // no.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue; // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

} // namespace

void SetFollowLinks(bool follow) {
    followLinks = follow;
}

void SetFollowLinksSwitch(std::string name) {
    std::lock_guard lock(allowedMutex);
    followLinksSwitch = std::move(name);
}

// Returns a copy made under the lock, so the caller can build its message without holding it. The
// mutex is not recursive: a caller that already holds it would deadlock here.
static std::string FollowLinksSwitch() {
    std::lock_guard lock(allowedMutex);
    return followLinksSwitch;
}

static thread_local int followHere = 0; // FollowLinksHere scopes alive on this thread

// Either source is enough: the switch for the whole process, or a scope alive on the calling
// thread. A scope on one thread changes nothing for reads on another.
bool FollowLinks() {
    return followLinks || followHere > 0;
}

// A count instead of a flag, so that scopes may nest: leaving the inner one takes it from 2 to 1
// and links are still followed. The scope must end on the thread where it began, since the counter
// is thread-local.
FollowLinksHere::FollowLinksHere() {
    ++followHere;
}

FollowLinksHere::~FollowLinksHere() {
    --followHere;
}

// Stored in canonical form because LinkRefusal compares it with canonical paths; a root that is
// itself reached through a link would otherwise match nothing. Roots add up over calls, and one
// that cannot be resolved is dropped without an error.
void AllowLinksWithin(const fs::path& root) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (canonical.empty()) return;
    std::lock_guard lock(allowedMutex);
    allowedRoots.push_back(std::move(canonical));
}

std::optional<std::string> LinkRefusal(const fs::path& file) {
    std::error_code ec;
    // symlink_status does not follow the last component, so this asks whether the name itself is a
    // link. A plain file reached through a linked folder passes here.
    if (FollowLinks() || !fs::is_symlink(fs::symlink_status(file, ec))) return std::nullopt;
    const fs::path folder =
        fs::weakly_canonical(fs::absolute(file.parent_path().empty() ? "." : file.parent_path(), ec), ec);
    const fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (!folder.empty() && !target.empty()) {
        // With /g as an allowed root, /g/levels/a linking to /g/data/b fails this first test but
        // passes the loop below, as both the link's folder and its target lie in /g. A link
        // outside /g that points into it is refused.
        if (IsWithin(target, folder)) return std::nullopt;
        std::lock_guard lock(allowedMutex);
        for (const fs::path& root : allowedRoots)
            if (IsWithin(folder, root) && IsWithin(target, root)) return std::nullopt;
    }
    std::string message = "\"" + file.string() + "\" is a link to a file outside its folder: not followed";
    // The lock on allowedMutex ended with the block above. That matters, as FollowLinksSwitch
    // takes the same mutex.
    if (const std::string how = FollowLinksSwitch(); !how.empty()) message += " (" + how + " follows it)";
    return message;
}

// Bytes come from a mount or from the disk, with the same kinds of error for both. `more` is
// cleared first, so it has a defined value even when this throws. A file of exactly `cap` bytes
// leaves it false.
Bytes ReadFileUpTo(const fs::path& file, std::size_t cap, bool* more) {
    if (more) *more = false;
    if (auto mounted = FindMount(file)) { // holds no links
        if (const Bytes* data = mounted->Folder->File(mounted->Inside)) {
            if (more) *more = data->size() > cap;
            return Bytes(data->begin(),
                         data->begin() + static_cast<std::ptrdiff_t>(std::min(cap, data->size())));
        }
        // Picks the error the disk would give for the same mistake, so the messages read alike for
        // a folder and for a missing name.
        const int err = mounted->Folder->IsFolder(mounted->Inside) ? EISDIR : ENOENT;
        throw FileError(file, "Unable to open file " + Quoted(file) + ": " + ErrnoText(err));
    }
    if (auto refusal = LinkRefusal(file)) throw FileError(file, *refusal);
    // Not blocking: a pipe without a writer would wait for ever. A regular file reads the same.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        throw FileError(file, "Unable to open file " + Quoted(file) + ": " + ErrnoText(err));
    }
    Bytes data;
    struct stat st {};
    // The check is made on the open descriptor, so it speaks of the very file that will be read,
    // whatever happens to the name meanwhile.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (S_ISDIR(st.st_mode))
            throw FileError(file, "Unable to open file " + Quoted(file) + ": " + ErrnoText(EISDIR));
        throw FileError(file, "Unable to open file " + Quoted(file) + ": not a regular file");
    }
    // The size is only a hint for the allocation. Reading goes on to the end of the file or the
    // cap, so a file that grows or shrinks meanwhile is still handled.
    if (st.st_size > 0) data.reserve(std::min(static_cast<std::size_t>(st.st_size), cap));
    std::uint8_t buffer[65536];
    for (;;) {
        // At the cap, one byte more tells whether there is more.
        const std::size_t want = std::max<std::size_t>(std::min(sizeof buffer, cap - data.size()), 1);
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw FileError(file, "Unable to read file " + Quoted(file) + ": " + ErrnoText(err));
        }
        if (n == 0) break;
        // Tested before the insert, so the extra byte that proves there is more never gets into
        // the result.
        if (data.size() == cap) {
            if (more) *more = true;
            break;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

// A file of exactly MaxReadBytes is accepted; one byte more is an error, never a silently
// shortened result. The shift by 20 turns bytes into MiB, here 16.
Bytes ReadWholeFile(const fs::path& file) {
    bool more = false;
    Bytes data = ReadFileUpTo(file, MaxReadBytes, &more);
    if (more)
        throw FileError(file, "Unable to read file " + Quoted(file) + ": larger than " +
                                  std::to_string(MaxReadBytes >> 20) + " MiB, the most read of one file");
    return data;
}

std::string ReadWholeText(const fs::path& file) {
    Bytes data = ReadWholeFile(file);
    return std::string(data.begin(), data.end());
}

fs::path FindPath(std::string_view path) {
    if (path.empty()) return {};
    fs::path exact{std::string(path)};
    // The path as a whole is tried first, which spares the walk in the common case and lets a name
    // that really contains a backslash win over its reading as a separator.
    if (Exists(exact)) return exact;

    fs::path current;
    std::size_t pos = 0;
    if (path.front() == '/') {
        current = "/";
        pos = 1;
    }
    // Each round settles one component and moves `current` down. Empty parts and "." leave `next`
    // empty and `current` as it is, so doubled or trailing separators do no harm.
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = path.size();
        fs::path next;
        for (;;) {
            std::string_view part = path.substr(pos, end - pos);
            if (part.empty() || part == ".") break;
            fs::path candidate = current / std::string(part);
            // ".." is appended without a lookup, as no listing contains it to be matched.
            if (part == ".." || Exists(candidate)) {
                next = candidate;
                break;
            }
            next = MatchInFolder(current, part);
            if (!next.empty()) break;
            // Here a backslash may also be part of a folder's name: try the part with the next piece.
            if (end == path.size() || path[end] != '\\') return {};
            end = path.find_first_of("/\\", end + 1);
            if (end == std::string_view::npos) end = path.size();
        }
        pos = end + 1;
        if (!next.empty()) current = next;
    }
    return current;
}

fs::path FindPath(const fs::path& path) {
    return FindPath(std::string_view(path.native()));
}

fs::path FindFile(const fs::path& path) {
    fs::path found = FindPath(path);
    if (found.empty() || !IsRegularFile(found)) return {};
    return found;
}

// Builds two sorted views of one listing: names_ for exact lookups, and folded_ with the parallel
// entry_ for those without regard to case. A folder that cannot be listed gives an empty index,
// not an error.
FolderIndex::FolderIndex(const fs::path& folder) : folder_(folder) {
    if (auto entries = ListFolder(folder.empty() ? fs::path(".") : folder))
        for (FolderEntry& entry : *entries)
            names_.push_back(std::move(entry.Name));
    std::sort(names_.begin(), names_.end());
    std::vector<std::size_t> order(names_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable by fold, so the first of equal folds is the first in byte order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return AsciiLowerCopy(names_[a]) < AsciiLowerCopy(names_[b]);
    });
    for (std::size_t i : order) {
        folded_.push_back(AsciiLowerCopy(names_[i]));
        entry_.push_back(i);
    }
}

fs::path FolderIndex::Find(std::string_view name) const {
    if (std::binary_search(names_.begin(), names_.end(), name)) return folder_ / std::string(name);
    std::string folded = AsciiLowerCopy(name);
    // lower_bound lands on the first of equal folds. With "MAP1.SLB" and "map1.slb" in the folder,
    // a search for "Map1.slb" finds "map1.slb" twice in folded_ and takes the first, whose entry_
    // leads to "MAP1.SLB".
    auto it = std::lower_bound(folded_.begin(), folded_.end(), folded);
    if (it == folded_.end() || *it != folded) return {};
    return folder_ / names_[entry_[static_cast<std::size_t>(it - folded_.begin())]];
}

fs::path FindFile(const fs::path& path, const FolderIndex* index) {
    // The folders are compared as written, so another spelling of the same folder only loses the
    // speed of the index and falls back to the search on disk.
    if (!index || path.parent_path() != index->Folder()) return FindFile(path);
    // Asking the disk first also finds an exact name that was created after the index was made.
    if (IsRegularFile(path)) return path;
    fs::path found = index->Find(path.filename().string());
    return (!found.empty() && IsRegularFile(found)) ? found : fs::path();
}

// A dot before the last slash belongs to a folder's name: "a.b/c" with ".png" becomes "a.b/c.png",
// not "a.png". `ext` has to bring its own dot.
fs::path WithExtension(const fs::path& path, std::string_view ext) {
    const std::string& s = path.native();
    std::size_t slash = s.find_last_of('/');
    std::size_t dot = s.find_last_of('.');
    std::string base =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? s.substr(0, dot) : s;
    return fs::path(base + std::string(ext));
}

// Unlike std::filesystem's extension(), a name such as ".cfg" counts as all extension here and
// gives ".cfg".
std::string LowerExtension(const fs::path& path) {
    const std::string& s = path.native();
    std::size_t slash = s.find_last_of('/');
    std::size_t dot = s.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return AsciiLowerCopy(s.substr(dot));
}

std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& dir) {
    std::vector<FolderEntry> listed;
    if (auto mounted = FindMount(dir)) {
        const auto* entries = mounted->Folder->Entries(mounted->Inside);
        if (!entries) return std::nullopt;
        listed.reserve(entries->size());
        for (const auto& entry : *entries)
            listed.push_back({entry.Name, !entry.Folder});
        return listed;
    }
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error in the middle of the listing keeps the entries read so far; nullopt is only for
        // a folder that could not be opened.
        if (ec) break;
        std::error_code sec;
        // Follows links, and uses its own error code so that one unreadable entry counts as not
        // regular and does not end the loop.
        const bool regular = it->is_regular_file(sec);
        listed.push_back({it->path().filename().string(), regular});
    }
    return listed;
}

// `ext` must include the dot, since it is compared with LowerExtension's result. Subfolders are
// left out even when their name ends in it.
std::vector<std::string> ListFilesWithExtension(const fs::path& dir, std::string_view ext) {
    std::vector<std::string> names;
    auto entries = ListFolder(dir);
    if (!entries) return names;
    for (FolderEntry& entry : *entries)
        if (entry.RegularFile && EqualsNoCase(LowerExtension(entry.Name), ext))
            names.push_back(std::move(entry.Name));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessNoCaseThenBytes(a, b); });
    return names;
}

bool IsRegularFile(const fs::path& path) {
    if (auto mounted = FindMount(path)) return mounted->Folder->File(mounted->Inside) != nullptr;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDirectory(const fs::path& path) {
    if (auto mounted = FindMount(path)) return mounted->Folder->IsFolder(mounted->Inside);
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<FileStamp> GetFileStamp(const fs::path& file) {
    if (auto mounted = FindMount(file)) {
        const Bytes* data = mounted->Folder->File(mounted->Inside);
        if (!data) return std::nullopt;
        // A file in a mount has no time of its own here: the stamp of the whole mounted folder
        // stands in for it.
        return FileStamp{data->size(), mounted->Folder->Stamp()};
    }
    struct stat st {};
    // stat follows links, so the stamp is that of the file a link names, and changes when that
    // file does.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{static_cast<std::uintmax_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

namespace {

// Devices and pipes are written in place: renaming over them would replace the node itself.
void WriteInPlace(const fs::path& file, const fs::path& named, const void* data, std::size_t size) {
    auto fail = [&](int err) {
        throw FileError(named, "Unable to write file " + Quoted(named) + ": " + ErrnoText(err));
    };
    // Neither O_CREAT nor O_TRUNC: the node exists already and is only written to. Errors carry
    // `named`, the path the caller gave, even when `file` is what a link resolved to.
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) fail(errno);
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is saved before close, which may overwrite it.
            int err = errno;
            ::close(fd);
            fail(err);
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) fail(errno);
}

// Six random letters and digits, as mkstemp makes them.
std::string TemporarySuffix() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // The array holds 62 characters and the closing zero, so its size is 63 and the last valid
    // index is 61; the distribution includes both ends.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = Letters[pick(random)];
    return suffix;
}

constexpr std::string_view TemporaryPrefix = ".gg-";

// Temporary files of ours that a killed run left behind: our name, no run holding its lock, and a
// minute old (a run that just made its file may not hold the lock yet). Each folder is looked at
// once per run, so that a batch into one folder stays linear.
void RemoveStaleTemporaries(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        std::lock_guard lock(mutex);
        // The folder is marked before the scan, so threads that write into the same folder at once
        // do not scan it twice.
        if (!done.insert(folder).second) return;
    }
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != TemporaryPrefix.size() + 6 ||
            name.compare(0, TemporaryPrefix.size(), TemporaryPrefix))
            continue;
        std::error_code fec;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), fec))) continue;
        const auto written = fs::last_write_time(it->path(), fec);
        // A file dated in the future has a negative age and is kept as well.
        if (fec || now - written < std::chrono::minutes(1)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // The lock is tried, not waited for: failure means that a run still holds the file.
        // Closing the descriptor gives the lock up again.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

} // namespace

// A failure up to and including the rename throws and removes the temporary file if it was made,
// leaving the old target as it was. Pipes and devices, reached only with links followed, are the
// exception: they are written directly and may have received part of the data.
void WriteFileAtomically(const fs::path& target, const void* data, std::size_t size) {
    if (FindMount(target))
        throw FileError(target, "Unable to write file " + Quoted(target) + ": " + ErrnoText(EROFS));
    std::error_code ec;
    fs::path file = target;
    // Only a plain file is replaced: a name that is a link, a pipe or a device could send the
    // bytes anywhere, or block for ever. With links followed, they are written through.
    if (!FollowLinks()) {
        const auto own = fs::symlink_status(target, ec);
        // symlink_status reports a link as a link, so links are caught here too. A folder is let
        // through on purpose: the rename at the end fails on it and gives the system's own
        // message.
        if (fs::exists(own) && !fs::is_regular_file(own) && !fs::is_directory(own)) {
            const std::string how = FollowLinksSwitch();
            throw FileError(target, "Unable to write file " + Quoted(target) +
                                        ": it is a link, a pipe or a device, not a plain file" +
                                        (how.empty() ? std::string() : " (" + how + " writes through it)"));
        }
    }
    // Write through links to the file they name, so the link stays a link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        // A link that cannot be resolved leaves `file` as the target itself.
        if (!ec) file = resolved;
    }
    auto status = fs::status(file, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
        WriteInPlace(file, target, data, size);
        return;
    }
    auto fail = [&](int err) {
        throw FileError(target, "Unable to write file " + Quoted(target) + ": " + ErrnoText(err));
    };
    // A new file of our own beside the target, made with the mode a plain create gives: the
    // kernel applies the umask. (Asking for the umask means setting it, which would race with
    // other threads writing files at the same time.)
    // A short name of fixed length, so that a target name of the file system's longest still works.
    fs::path folder = file.parent_path();
    const std::string folderName = folder.empty() ? std::string(".") : folder.string();
    RemoveStaleTemporaries(folderName);
    const std::string prefix = folderName + "/" + std::string(TemporaryPrefix);
    std::string name;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        name = prefix + TemporarySuffix();
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A name already taken leads to another try with a new suffix, at most 101 in all. Any
        // other error, such as a missing folder, is reported at once.
        if (fd < 0 && (errno != EEXIST || attempt == 100)) fail(errno);
    }

    // Held while the file is ours, so that no other run takes it for a killed run's leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // The argument is evaluated before the call, so the caller's errno survives the close and
    // unlink here. It does not return, because `fail` throws.
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(name.c_str());
        fail(err);
    };
    // A file replaced keeps its mode.
    struct stat old {};
    // With a umask of 022 the new file starts as 0644, so replacing a file of mode 0600 without
    // this would open it to other users. When there is no old file, stat fails and the created
    // mode stays.
    if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) abandon(errno);

    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only on close, so this must be checked before the
    // old file is replaced.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(name.c_str());
        fail(err);
    }
    // Both names lie in the same folder, so the rename stays within one file system and swaps the
    // file in a single step.
    if (::rename(name.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(name.c_str());
        fail(err);
    }
}

std::optional<std::int32_t> GetLevelNumber(std::string_view fileName) {
    std::string_view stem = fileName.substr(0, fileName.find('.'));
    // The length test keeps substr(3) in range, as it throws beyond the end of the text. A name
    // without a dot is taken whole.
    if (stem.size() < 3) return std::nullopt;
    return ParseInt32(stem.substr(3));
}

} // namespace gg
