#include "file_intake.h"

#include <algorithm>

namespace gg::web {

FileIntake::FileIntake(fs::path root) : root_(std::move(root)) {
    Clear();
}

void FileIntake::Clear() {
    // A mounted folder is never changed: the one being filled is mounted when finished.
    auto empty = std::make_shared<MemoryFolder>();
    empty->SetStamp(++stamp_);
    MountFolder(root_, empty);
    filling_ = std::make_shared<MemoryFolder>();
    finished_ = false;
}

std::string FileIntake::Add(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::string shown(name.substr(0, 200));
    if (finished_) return "\"" + shown + "\": refused, the folder was already opened";
    const std::optional<std::string> path = CleanEntryPath(name);
    if (!path) return "\"" + shown + "\": refused, not a plain name inside the folder";
    if (static_cast<std::size_t>(std::count(path->begin(), path->end(), '/')) >= MemoryFolder::MaxDepth)
        return "\"" + shown + "\": refused, in too many folders";
    if (Files() >= MaxFolderFiles) return "\"" + shown + "\": refused, too many files";
    if (!Fits(size)) return "\"" + shown + "\": refused, more than 512 MiB of files";
    if (!filling_->AddFile(*path, gg::Bytes(data, data + size)))
        return "\"" + shown + "\": refused, a folder or a file on its way has that name";
    return {};
}

void FileIntake::Finish() {
    if (finished_) return;
    // A new stamp for every mount, so that caches of parsed files read the new ones.
    filling_->SetStamp(++stamp_);
    MountFolder(root_, filling_);
    finished_ = true;
}

} // namespace gg::web
