#pragma once
// Text archives: strings one after another, each ended by a NUL byte, addressed by number from 0.
// String k starts after the k-th NUL and runs to the next NUL or the end of the data. The bytes
// come back unconverted (see encodings.h).
#include "files.h"

#include <cstdint>
#include <span>
#include <string>

namespace gg {

// Where string n starts: 0 for n = 0, else just after the n-th NUL; the end of the data when
// there are fewer than n NULs.
std::size_t FindDatString(std::span<const std::uint8_t> data, std::uint32_t n);

// NUL bytes among data[0..last], both ends included; 0 for last < 0. A `last` beyond the data
// counts to its end.
std::int64_t CountStrings(std::span<const std::uint8_t> data, std::int64_t last);

// The number of NUL bytes of a file; 0 when it does not exist. The file is found as the game's
// files are (exact path first, then without regard to case, "\" and "/" both separators).
// Throws FileError when it exists but cannot be read.
std::int32_t GetStringCount(const fs::path& fileName);

// String n of a file. n comes from a game file as a signed number and is taken as unsigned, so
// a negative n lies beyond any archive; beyond the data the text is empty. Throws FileError
// when the file cannot be found or read.
std::string GetDatString(const fs::path& fileName, std::int32_t n);

// A loaded archive with a sparse index, for callers that take many strings of one file.
class TextArchive {
public:
    TextArchive() = default;
    explicit TextArchive(Bytes data);

    // The number of NUL bytes.
    std::uint64_t Count() const { return count_; }
    std::string String(std::uint32_t n) const;

private:
    static constexpr std::uint32_t Stride = 64;
    Bytes data_;
    std::uint64_t count_ = 0;
    std::vector<std::size_t> starts_; // start of string k * Stride
};

} // namespace gg
