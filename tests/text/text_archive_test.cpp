/*
 * Runs the same NUL-separated data through the readers that take a file path, the in-memory
 * TextArchive and the free functions over bytes. A count is the number of NULs, so an unterminated
 * tail can be fetched as a string but is not counted. An index past the end yields an empty string
 * or the end offset, while a file that cannot be read throws.
 */
#include "fixtures.h"
#include "text_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gg {
namespace {

using namespace std::string_literals;
using test::TempDir;

// Copies by length, so embedded NULs survive; the literals need the s suffix for the same reason.
Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

struct ArchiveCase {
    const char* title;
    std::string data;
    std::int32_t count;
    // May run past count, to cover an unterminated tail and indexes beyond the end.
    std::vector<std::string> strings; // strings 0, 1, ... as expected
};

// GoogleTest finds this by argument-dependent lookup and shows the title in place of the raw data.
void PrintTo(const ArchiveCase& c, std::ostream* os) {
    *os << c.title;
}

class ArchiveTest : public testing::TestWithParam<ArchiveCase> {};

// The file reader, the in-memory archive and FindDatString must agree on every case.
TEST_P(ArchiveTest, CountsAndStrings) {
    const ArchiveCase& c = GetParam();
    TempDir dir;
    test::WriteText(dir / "a.dat", c.data);
    EXPECT_EQ(GetStringCount(dir / "a.dat"), c.count);
    TextArchive archive(ToBytes(c.data));
    EXPECT_EQ(archive.Count(), static_cast<std::uint64_t>(c.count));
    for (std::size_t n = 0; n < c.strings.size(); ++n) {
        auto k = static_cast<std::int32_t>(n);
        EXPECT_EQ(GetDatString(dir / "a.dat", k), c.strings[n]) << c.title << ", string " << n;
        EXPECT_EQ(archive.String(static_cast<std::uint32_t>(n)), c.strings[n]) << c.title << ", string " << n;
    }
    // -1 and 0xFFFFFFFF have the same 32 bits; both must give an empty string.
    EXPECT_EQ(GetDatString(dir / "a.dat", -1), "");
    EXPECT_EQ(archive.String(0xFFFFFFFFu), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Archives, ArchiveTest, testing::Values(
    ArchiveCase{"two strings", "abc\0de\0"s, 2, {"abc", "de", "", ""}},
    ArchiveCase{"no final NUL", "abc\0de"s, 1, {"abc", "de", ""}},
    ArchiveCase{"empty", ""s, 0, {"", ""}},
    ArchiveCase{"empty strings", "\0\0x\0"s, 3, {"", "", "x", ""}},
    ArchiveCase{"one string without NUL", "lonely"s, 0, {"lonely", ""}},
    ArchiveCase{"high bytes kept", "\xCA\x44\x82\0"s, 1, {"\xCA\x44\x82", ""}}));
// clang-format on

TEST(Archive, ManyStringsAcrossTheIndexSteps) {
    std::string data;
    for (int i = 0; i < 300; ++i)
        data += "s" + std::to_string(i) + '\0';
    TextArchive archive(ToBytes(data));
    ASSERT_EQ(archive.Count(), 300u);
    for (std::uint32_t n = 0; n < 300; ++n)
        ASSERT_EQ(archive.String(n), "s" + std::to_string(n));
    EXPECT_EQ(archive.String(300), "");
    EXPECT_EQ(archive.String(301), "");
}

TEST(Archive, FindDatStringStopsAtTheEnd) {
    // The strings start at offsets 0 and 3; the data ends at 5, which is the answer for each index
    // from 2 up.
    Bytes data = ToBytes("ab\0c\0"s);
    EXPECT_EQ(FindDatString(data, 0), 0u);
    EXPECT_EQ(FindDatString(data, 1), 3u);
    EXPECT_EQ(FindDatString(data, 2), 5u);
    EXPECT_EQ(FindDatString(data, 3), 5u);
    EXPECT_EQ(FindDatString(data, 0xFFFFFFFFu), 5u);
    EXPECT_EQ(FindDatString({}, 7), 0u);
}

TEST(Archive, CountStringsUpToLast) {
    // The NULs sit at offsets 1, 2 and 4. The second argument is the last offset looked at,
    // inclusive, so 1 already counts the first NUL and 1000 stops at the end of the data.
    Bytes data = ToBytes("a\0\0b\0"s);
    EXPECT_EQ(CountStrings(data, -1), 0);
    EXPECT_EQ(CountStrings(data, 0), 0);
    EXPECT_EQ(CountStrings(data, 1), 1);
    EXPECT_EQ(CountStrings(data, 2), 2);
    EXPECT_EQ(CountStrings(data, 4), 3);
    EXPECT_EQ(CountStrings(data, 1000), 3);
    EXPECT_EQ(CountStrings({}, -1), 0);
}

TEST(Archive, FilesAreFoundWithoutRegardToCase) {
    TempDir dir;
    std::filesystem::create_directories(dir / "DATA");
    test::WriteText(dir / "DATA" / "TEXT.DAT", "x\0y\0"s);
    // Differs from the path on disk in both case and separator.
    std::string path = dir.Path().string() + "\\data\\text.dat";
    EXPECT_EQ(GetStringCount(path), 2);
    EXPECT_EQ(GetDatString(path, 1), "y");
    // A missing file counts as zero strings, but asking it for a string throws.
    EXPECT_EQ(GetStringCount(dir / "missing.dat"), 0);
    EXPECT_THROW(GetDatString(dir / "missing.dat", 0), FileError);
}

TEST(Archive, UnreadableFileThrows) {
    TempDir dir;
    // Reading /proc/self/mem at offset 0 fails with EIO, for root too.
    std::filesystem::create_symlink("/proc/self/mem", dir / "a.dat");
    EXPECT_THROW(GetStringCount(dir / "a.dat"), FileError);
    EXPECT_THROW(GetDatString(dir / "a.dat", 0), FileError);
}

} // namespace
} // namespace gg
