#pragma once
// File access for the game's files: whole-file reads, case-insensitive lookup of
// companion files, folder listings and atomic writes.
#include <cstdint>
#include <filesystem>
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

// Reads the whole file. Throws FileError naming the file when it cannot be opened or read.
Bytes ReadWholeFile(const fs::path& file);
std::string ReadWholeText(const fs::path& file);

// The game was made for a file system that ignores letter case. The exact path wins when it
// exists; otherwise each missing component is looked up without regard to ASCII case in its
// folder (byte order picks among several). Both "\" and "/" separate components in `path`.
// Returns an empty path when nothing matches.
fs::path FindPath(std::string_view path);
fs::path FindPath(const fs::path& path);
inline fs::path FindPath(const std::string& path) { return FindPath(std::string_view(path)); }
inline fs::path FindPath(const char* path) { return FindPath(std::string_view(path)); }

// FindPath for a regular file (or a link to one); empty when there is none.
fs::path FindFile(const fs::path& path);

// Path with its extension (from the last dot of the last component) replaced by `ext`,
// or `ext` appended when there is none.
fs::path WithExtension(const fs::path& path, std::string_view ext);

// The lower-cased extension of the last component, dot included ("" when none).
std::string LowerExtension(const fs::path& path);

// Plain files directly in `dir` whose extension equals `ext` without regard to case,
// bare names in case-insensitive order (ties by byte order). A missing folder gives none.
std::vector<std::string> ListFilesWithExtension(const fs::path& dir, std::string_view ext);

bool IsRegularFile(const fs::path& path);
bool IsDirectory(const fs::path& path);

// Writes a whole file through a temporary file in the same folder and a rename, so the
// target is either the old file or the complete new one. Throws FileError naming the target.
void WriteFileAtomically(const fs::path& file, const void* data, std::size_t size);
inline void WriteFileAtomically(const fs::path& file, const Bytes& data) {
    WriteFileAtomically(file, data.data(), data.size());
}

} // namespace gg
