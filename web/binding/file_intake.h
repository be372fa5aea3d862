#pragma once
// Files the browser hands over (chosen, dropped or unpacked from an archive) gathered into a
// folder held in memory and mounted where the core reads them. Names come from outside: only
// plain relative names are taken (CleanEntryPath, the rule for archives on the desktop too).
#include "files.h"
#include "folder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace gg::web {

// At most this much file data in one folder, all files together (the archive limit as well).
inline constexpr std::size_t MaxFolderBytes = std::size_t{512} << 20;
inline constexpr std::size_t MaxFolderFiles = 100000;

class FileIntake {
public:
    explicit FileIntake(fs::path root);
    // Starts a new, empty folder, mounted at once in place of the last.
    void Clear();
    // Adds a file to the folder being filled; the empty string when taken, else why not (the
    // message names the file).
    std::string Add(std::string_view name, const std::uint8_t* data, std::size_t size);
    // Mounts what was added, for the core to read. Files come again only after Clear.
    void Finish();
    // Whether `size` more bytes would still fit, for refusing an archive before it is unpacked.
    bool Fits(std::size_t size) const { return size <= MaxFolderBytes - Bytes(); }
    const fs::path& Root() const { return root_; }
    std::size_t Files() const { return filling_->FileCount(); }
    std::size_t Bytes() const { return static_cast<std::size_t>(filling_->TotalBytes()); }

private:
    fs::path root_;
    std::shared_ptr<MemoryFolder> filling_;
    std::int64_t stamp_ = 0;
    bool finished_ = false;
};

} // namespace gg::web
