#pragma once
// File access for the game's files: whole-file reads, case-insensitive lookup of
// companion files, folder listings, change stamps and atomic writes. Every function here sees
// the folders mounted from memory (folder.h) as well as the disk: readers that go through them
// work inside an archive unchanged.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An error that names the file it concerns; its what() is the full message for the user.
class FileError : public std::runtime_error {
public:
    FileError(const fs::path& file, const std::string& message);
    const fs::path& File() const { return file_; }

private:
    fs::path file_;
};

// The most read of any one file. The game's files of text and data are far smaller; a larger
// one is refused instead of filling the memory.
constexpr std::size_t MaxReadBytes = std::size_t{16} << 20;

// Reads the whole file. Throws FileError naming the file when it cannot be opened or read, is no
// regular file (a pipe, a device), is larger than MaxReadBytes, or is a link that may not be
// followed (FileLinkAllowed).
Bytes ReadWholeFile(const fs::path& file);
std::string ReadWholeText(const fs::path& file);

// Reads at most `cap` bytes from the start of the file, as ReadWholeFile does otherwise; `more`,
// when given, tells whether the file holds more than that.
Bytes ReadFileUpTo(const fs::path& file, std::size_t cap, bool* more = nullptr);

// Links. A file read from a folder that is a symbolic link to a file outside that folder is not
// followed: a pack unpacked from a stranger's archive could otherwise show any file of this
// machine. With SetFollowLinks(true) every link is followed, as it was before. Outputs that
// exist as links, pipes or devices are refused unless links are followed.
void SetFollowLinks(bool follow);
bool FollowLinks();
// Named in the message of a refused link or output, as how to have it followed: the exporter's
// "--follow-links" ("(--follow-links follows it)"). Unset, the messages name no way.
void SetFollowLinksSwitch(std::string name);
// While one lives, the calling thread follows links as with SetFollowLinks(true): for the user's
// own files (a settings file kept as a link by a dotfile manager, a picture name the user chose).
class FollowLinksHere {
public:
    FollowLinksHere();
    ~FollowLinksHere();
    FollowLinksHere(const FollowLinksHere&) = delete;
    FollowLinksHere& operator=(const FollowLinksHere&) = delete;
};
// A folder whose files may link anywhere inside it (the game folder: its files may link from one of
// its folders to another). Links out of it are still not followed.
void AllowLinksWithin(const fs::path& root);
// nullopt when `file` may be read: it is no link, the link's target lies in the link's own folder
// or in an allowed folder that holds the link, or links are followed. Else why not, in words that name the
// file.
std::optional<std::string> LinkRefusal(const fs::path& file);

// The game was made for a file system that ignores letter case. The exact path wins when it
// exists; otherwise each missing component is looked up without regard to ASCII case in its
// folder (byte order picks among several). Both "\" and "/" separate components in `path`.
// Returns an empty path when nothing matches.
fs::path FindPath(std::string_view path);
fs::path FindPath(const fs::path& path);
inline fs::path FindPath(const std::string& path) {
    return FindPath(std::string_view(path));
}
inline fs::path FindPath(const char* path) {
    return FindPath(std::string_view(path));
}

// FindPath for a regular file (or a link to one); empty when there is none.
fs::path FindFile(const fs::path& path);

// One folder's entries, listed once, for looking up many names without regard to case without
// listing the folder again for each (a batch over a large folder). Entries created after the
// listing are not seen. Safe to share between threads once made.
class FolderIndex {
public:
    explicit FolderIndex(const fs::path& folder);
    // The entry that matches `name`: the exact name when it exists, else the first entry in byte
    // order that equals it without regard to case; empty when none.
    fs::path Find(std::string_view name) const;
    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
    std::vector<std::string> names_;  // sorted by byte order
    std::vector<std::string> folded_; // lower-cased, sorted; each with its entry in names_
    std::vector<std::size_t> entry_;
};

// FindFile, with the folder's index used for the lookup without regard to case when given and
// when `path` lies directly in the indexed folder.
fs::path FindFile(const fs::path& path, const FolderIndex* index);

// Path with its extension (from the last dot of the last component) replaced by `ext`,
// or `ext` appended when there is none.
fs::path WithExtension(const fs::path& path, std::string_view ext);

// The lower-cased extension of the last component, dot included ("" when none).
std::string LowerExtension(const fs::path& path);

// Plain files directly in `dir` whose extension equals `ext` without regard to case,
// bare names in case-insensitive order (ties by byte order). A missing folder gives none.
std::vector<std::string> ListFilesWithExtension(const fs::path& dir, std::string_view ext);

// The number of a level file name: the part before its first ".", less its first three
// characters, as a whole number (map00012.slb gives 12). nullopt when it is not one.
std::optional<std::int32_t> GetLevelNumber(std::string_view fileName);

bool IsRegularFile(const fs::path& path);
bool IsDirectory(const fs::path& path);

// The entries directly in `dir`, in no particular order; nullopt when it cannot be listed.
struct FolderEntry {
    std::string Name;
    bool RegularFile = false; // a plain file, or a link to one
};
std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& dir);

// What tells a cache that a file changed: its size and modification time (in nanoseconds).
// nullopt when `file` is no plain file.
struct FileStamp {
    std::uintmax_t Size = 0;
    std::int64_t Time = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> GetFileStamp(const fs::path& file);

// Writes a whole file through a temporary file in the same folder and a rename, so the
// target is either the old file or the complete new one. Throws FileError naming the target.
void WriteFileAtomically(const fs::path& file, const void* data, std::size_t size);
inline void WriteFileAtomically(const fs::path& file, const Bytes& data) {
    WriteFileAtomically(file, data.data(), data.size());
}

} // namespace gg
