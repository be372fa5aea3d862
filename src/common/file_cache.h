#pragma once
// Parsed forms of small files that a batch reads for many levels (terrain.cfg, .tngfx): a file
// is read and parsed again only when its stamp changes, in a folder or in an archive alike.
#include "files.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace gg {

template <typename T> class FileCache {
public:
    explicit FileCache(std::size_t capacity) : capacity_(capacity) {}

    // The parse of `file`'s text by `parse` (text -> T). Throws FileError as ReadWholeText does.
    // File times are coarse (a clock tick, or two seconds on some disks), so a stamp says nothing
    // of a file written just before it was read: such a file is read again each time, and parsed
    // again when its bytes changed.
    template <typename Parse> std::shared_ptr<const T> Get(const fs::path& file, Parse parse) {
        return Get(
            file, [](const fs::path& f) { return ReadWholeText(f); }, parse);
    }
    // The same with the file's text read by `read` (path -> text; a bounded read).
    template <typename Read, typename Parse>
    std::shared_ptr<const T> Get(const fs::path& file, Read read, Parse parse) {
        const std::optional<FileStamp> stamp = GetFileStamp(file);
        const std::int64_t now = Now();
        if (stamp) {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(file.native());
            if (it != entries_.end() && it->second.Stamp == *stamp && Settled(it->second))
                return it->second.Value;
        }
        std::string text = read(file);
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(file.native());
            if (it != entries_.end() && it->second.Text == text) {
                if (stamp) it->second = {*stamp, now, std::move(text), it->second.Value};
                return it->second.Value;
            }
        }
        auto value = std::make_shared<const T>(parse(text));
        if (stamp) {
            std::lock_guard lock(mutex_);
            if (entries_.size() >= capacity_) entries_.clear();
            entries_[file.native()] = {*stamp, now, std::move(text), value};
        }
        return value;
    }

private:
    struct Entry {
        FileStamp Stamp;
        std::int64_t ReadAt = 0; // ns, the clock file times are taken from
        std::string Text;
        std::shared_ptr<const T> Value;
    };

    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // A later write gives the file a later time only when it was already old when read.
    static bool Settled(const Entry& e) {
        constexpr std::int64_t Coarsest = 2'000'000'000;
        return e.Stamp.Time < e.ReadAt - Coarsest;
    }

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::size_t capacity_;
};

} // namespace gg
