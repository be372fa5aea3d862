#pragma once
// Files the browser hands over (chosen, dropped or unpacked from an archive) put into the folder
// that the core reads. Names come from outside: only plain relative names are taken.
#include "files.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gg::web {

// At most this much file data in one folder, all files together (the archive limit as well).
inline constexpr std::size_t MaxFolderBytes = std::size_t{512} << 20;
inline constexpr std::size_t MaxFolderFiles = 100000;

// The name as a path below the folder: "/" and "\" separate, "." and empty parts are dropped.
// nullopt for names that would leave the folder (".." parts, absolute names, drive letters), hold
// NUL bytes, or name nothing.
std::optional<fs::path> SafeRelativeName(std::string_view name);

class FileIntake {
public:
    explicit FileIntake(fs::path root);
    // Empties the folder.
    void Clear();
    // Adds a file; the empty string when taken, else why not (the message names the file).
    std::string Add(std::string_view name, const std::uint8_t* data, std::size_t size);
    // Whether `size` more bytes would still fit, for refusing an archive before it is unpacked.
    bool Fits(std::size_t size) const { return size <= MaxFolderBytes - bytes_; }
    const fs::path& Root() const { return root_; }
    std::size_t Files() const { return files_; }
    std::size_t Bytes() const { return bytes_; }

private:
    fs::path root_;
    std::size_t files_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace gg::web
