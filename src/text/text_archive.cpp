/*
 * Finds numbered strings by walking from NUL to NUL. The free functions start at byte 0 on each
 * call, those taking a file name reading the whole file first, while TextArchive walks its data
 * once at construction and then starts each lookup at a stored mark. Both ways cut the text out
 * with the same helper.
 */
#include "text_archive.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace gg {

namespace {

// The position after the next NUL at or after `from`, or the end of the data.
std::size_t AfterNextNul(std::span<const std::uint8_t> data, std::size_t from) {
    if (from >= data.size()) return data.size();
    const void* hit = std::memchr(data.data() + from, 0, data.size() - from);
    if (!hit) return data.size();
    return static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data.data()) + 1;
}

std::string StringAt(std::span<const std::uint8_t> data, std::size_t start) {
    if (start >= data.size()) return {};
    std::size_t end = AfterNextNul(data, start);
    // The end is one past a NUL or the end of the data; only a real NUL is dropped, so an
    // unterminated "ab" keeps its "b".
    if (end > start && end <= data.size() && data[end - 1] == 0) --end;
    return std::string(reinterpret_cast<const char*>(data.data() + start), end - start);
}

} // namespace

std::size_t FindDatString(std::span<const std::uint8_t> data, std::uint32_t n) {
    std::size_t pos = 0;
    // The position test stops the walk at the end of the data, however large n is.
    for (std::uint32_t k = 0; k < n && pos < data.size(); ++k)
        pos = AfterNextNul(data, pos);
    return pos;
}

std::int64_t CountStrings(std::span<const std::uint8_t> data, std::int64_t last) {
    if (last < 0 || data.empty()) return 0;
    std::size_t end = std::min(data.size(), static_cast<std::size_t>(last) + 1);
    return static_cast<std::int64_t>(
        std::count(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(end), 0));
}

std::int32_t GetStringCount(const fs::path& fileName) {
    fs::path found = FindFile(fileName);
    if (found.empty()) return 0;
    Bytes data = ReadWholeFile(found);
    std::int64_t count = CountStrings(data, static_cast<std::int64_t>(data.size()) - 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

std::string GetDatString(const fs::path& fileName, std::int32_t n) {
    fs::path found = FindFile(fileName);
    // A file not found is still handed to the read, so that it fails there instead of giving an
    // empty text.
    Bytes data = ReadWholeFile(found.empty() ? fileName : found);
    return StringAt(data, FindDatString(data, static_cast<std::uint32_t>(n)));
}

TextArchive::TextArchive(Bytes data) : data_(std::move(data)) {
    std::size_t pos = 0;
    starts_.push_back(0);
    std::uint32_t sinceMark = 0;
    while (pos < data_.size()) {
        std::size_t next = AfterNextNul(data_, pos);
        // Such a tail is not counted, yet number count_ still reaches it: "a", NUL, "b" has count
        // 1 and String(1) is "b".
        if (next == data_.size() && data_.back() != 0) break; // last string without a NUL
        ++count_;
        pos = next;
        if (++sinceMark == Stride) {
            starts_.push_back(pos);
            sinceMark = 0;
        }
    }
}

std::string TextArchive::String(std::uint32_t n) const {
    if (n > count_) return {};
    // String 130 starts at mark 2, the start of string 128, and takes 2 steps.
    std::size_t pos = starts_[n / Stride];
    for (std::uint32_t k = 0; k < n % Stride; ++k)
        pos = AfterNextNul(data_, pos);
    return StringAt(data_, pos);
}

} // namespace gg
