/*
 * Checks the shared helpers for text, paths, settings and files, mostly against small trees built
 * in temporary folders. Lookups ignore case but prefer the exact spelling, and a write replaces a
 * file whole or leaves it as it was. Folders held in memory can be mounted at a path and then
 * answer through the same lookup, read and stamp functions as the disk. Mounts and the switch for
 * following links outlast the call that sets them, so the tests undo them before they end.
 */
#include "file_cache.h"
#include "files.h"
#include "fixtures.h"
#include "folder.h"
#include "ini.h"
#include "text_util.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace gg {
namespace {

TEST(WholeNumber, AcceptsBlanksAndSignRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Blanks may surround a number but not split it, and a sign needs a digit after it. The last
    // rows stand at the ends of the 64-bit range: one more than INT64_MAX gives no value instead
    // of wrapping round.
    const Case cases[] = {
        {"12", 12},
        {" 12\t", 12},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"007", 7},
        {"", {}},
        {" ", {}},
        {"-", {}},
        {"1 2", {}},
        {"12a", {}},
        {"0x10", {}},
        {"1.5", {}},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", {}},
        {"99999999999999999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    // 2147483648 fits in 64 bits but is one more than INT32_MAX, so the narrower function must
    // make a range check of its own.
    EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
}

TEST(TextLines, SplitsOnEveryLineEnding) {
    // The pair \r\n counts as one ending, a lone \r or \n as one each, and the final \n does not
    // open a fifth, empty line.
    auto lines = SplitLines("a\r\nb\nc\rd\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "d");
    EXPECT_TRUE(SplitLines("").empty());
    // SplitAll keeps empty parts: two blanks in a row give "1", "" and "2".
    EXPECT_EQ(SplitAll("1  2", ' ').size(), 3u);
}

TEST(FindPath, ExactFirstThenWithoutRegardToCase) {
    test::TempDir dir;
    fs::create_directory(dir / "Data");
    test::WriteText(dir / "Data" / "Text.DAT", "x");
    // Two names that differ only in case can lie side by side only on a file system that tells
    // case apart, which this test needs.
    test::WriteText(dir / "map.own", "lower");
    test::WriteText(dir / "MAP.OWN", "upper");

    EXPECT_EQ(FindPath(dir / "map.own"), dir / "map.own");
    EXPECT_EQ(FindPath(dir / "MAP.OWN"), dir / "MAP.OWN");
    // Neither spelling exists: byte order picks among the matches.
    EXPECT_EQ(FindPath(dir / "Map.Own"), dir / "MAP.OWN");
    // The backslash works as a separator here, and the folder is matched without regard to case
    // just as the file is.
    EXPECT_EQ(FindPath(dir.Path().string() + "/DATA\\TEXT.DAT"), dir / "Data" / "Text.DAT");
    // No match is an empty path, not an exception.
    EXPECT_EQ(FindPath(dir / "data" / "nothing.dat"), fs::path());
    // A backslash in a folder's own name, before separators of either kind.
    fs::create_directories(dir / "back\\slash" / "Data");
    test::WriteText(dir / "back\\slash" / "Data" / "Text.DAT", "y");
    // A backslash is an ordinary character in a Linux file name, so the first one here belongs to
    // the folder's name while the later two separate parts.
    EXPECT_EQ(FindPath(dir.Path().string() + "/back\\slash\\DATA\\TEXT.DAT"),
              dir / "back\\slash" / "Data" / "Text.DAT");
    EXPECT_EQ(FindFile(dir / "DATA"), fs::path()); // a folder is not a file
}

TEST(FolderIndex, FindsLikeFindPathWithoutListingAgain) {
    test::TempDir dir;
    for (const char* name : {"MAP.OWN", "map.Own", "Map.lof", "other"})
        test::WriteText(dir / name, "");
    FolderIndex index(dir.Path());
    EXPECT_EQ(index.Find("map.Own"), dir / "map.Own"); // exact first
    // Both MAP.OWN and map.Own match; capitals have the lower byte values, so MAP.OWN is taken.
    EXPECT_EQ(index.Find("map.own"), dir / "MAP.OWN"); // then byte order among the matches
    EXPECT_EQ(index.Find("MAP.LOF"), dir / "Map.lof");
    EXPECT_EQ(index.Find("missing"), fs::path());
    // With and without the index the answers must agree, for a name that is absent as well.
    for (const char* name : {"map.own", "Map.Own", "MAP.LOF", "x"})
        EXPECT_EQ(FindFile(dir / name, &index), FindFile(dir / name)) << name;
    // Another folder than the indexed one is looked up as usual.
    fs::create_directory(dir / "sub");
    test::WriteText(dir / "sub" / "A.TNG", "");
    EXPECT_EQ(FindFile(dir / "sub" / "a.tng", &index), dir / "sub" / "A.TNG");
}

TEST(ListFiles, FiltersByExtensionAndSortsWithoutCase) {
    test::TempDir dir;
    // A.SLB and a.slb are equal without case, yet have a fixed order in the result. The name
    // e.slbx shows that the extension must match to its end.
    for (const char* name : {"b.slb", "A.SLB", "a.slb", "c.Slb", "d.own", "e.slbx"})
        test::WriteText(dir / name, "");
    // A folder is left out even when its name has the right extension.
    fs::create_directory(dir / "sub.slb");
    EXPECT_EQ(ListFilesWithExtension(dir.Path(), ".slb"),
              (std::vector<std::string>{"A.SLB", "a.slb", "b.slb", "c.Slb"}));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(ListFilesWithExtension(dir / "missing", ".slb").empty());
}

TEST(Ini, ReadsCaseInsensitivelyAndKeepsOtherLinesOnWrite) {
    IniDocument ini(
        "; comment\n[Murkmaps]\nFastPaint = 0\nfastpaint=1\nGameDir=\"/games/dk\"\n\n[Other]\nx=1\n");
    EXPECT_EQ(ini.Value("MURKMAPS", "FASTPAINT"), "0"); // first occurrence wins
    // Value hands back the text with its quotes; taking them off is a separate step.
    EXPECT_EQ(ini.Value("murkmaps", "gamedir"), "\"/games/dk\"");
    EXPECT_EQ(StripQuotes(*ini.Value("murkmaps", "gamedir")), "/games/dk");
    EXPECT_EQ(StripQuotes("'x'"), "x");
    // Quotes go only as a matching pair, and a single quote character cannot be both ends of one,
    // so this text and the next stay as they are.
    EXPECT_EQ(StripQuotes("\"x'"), "\"x'");
    EXPECT_EQ(StripQuotes("\""), "\"");
    EXPECT_FALSE(ini.Value("Murkmaps", "Missing"));

    // Changes the first of the two lines, the one Value reads; changing the second would have no
    // effect on the next read. The new line has no blanks around the equals sign.
    ini.SetValue("murkmaps", "FastPaint", "1");
    // A new key goes after the last filled line of its section, before the blank line that parts
    // it from the next.
    ini.SetValue("Murkmaps", "ShowFilenames", "1");
    // A missing section is added at the end, after a blank line.
    ini.SetValue("New", "k", "v");
    EXPECT_EQ(ini.Text(), "; comment\n[Murkmaps]\nFastPaint=1\nfastpaint=1\nGameDir=\"/games/dk\"\n"
                          "ShowFilenames=1\n\n[Other]\nx=1\n\n[New]\nk=v\n");
    EXPECT_EQ(IniDocument(ini.Text()).Value("new", "K"), "v");
}

TEST(Ini, ByteOrderMarkIsKeptSoTheTextReadsBackTheSame) {
    // A second mark is not a mark but part of the first line, which is then no section.
    IniDocument ini("\xEF\xBB\xBF\xEF\xBB\xBF[Murkmaps]\nGameDir=a\n[Murkmaps]\nGameDir=b\n");
    EXPECT_EQ(ini.Value("Murkmaps", "GameDir"), "b");
    // If writing dropped the first mark, the second would be taken for the mark on the next read.
    // The first [Murkmaps] would then become a section, and GameDir would read as a instead of c.
    ini.SetValue("Murkmaps", "GameDir", "c");
    EXPECT_EQ(ini.Text().substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(IniDocument(ini.Text()).Value("Murkmaps", "GameDir"), "c");
}

TEST(AtomicWrite, ReplacesWholeAndReportsFailureNamingTheFile) {
    test::TempDir dir;
    fs::path file = dir / "out.bin";
    WriteFileAtomically(file, Bytes{1, 2, 3});
    EXPECT_EQ(test::ReadBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));

    fs::path missing = dir / "no-such-folder" / "out.bin";
    // Caught by hand because the message is checked as well as the type: it has to name the file
    // that was asked for.
    try {
        WriteFileAtomically(missing, Bytes{1});
        FAIL() << "expected an error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
    }
    // Root may write whatever the permissions say, so the check works only for other users.
    if (::geteuid() != 0) {
        // The file itself stays writable, but nothing new can be created in its folder, and a
        // whole replacement needs that.
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteFileAtomically(file, Bytes{9}), FileError);
        // Write permission must come back before the end, or the temporary folder could not be
        // emptied.
        fs::permissions(dir.Path(), fs::perms::owner_all);
        EXPECT_EQ(test::ReadBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
    }
    // /dev/full is a device, so no path can run through it. Not every system has one.
    if (fs::exists("/dev/full")) {
        EXPECT_THROW(WriteFileAtomically("/dev/full/x", Bytes{1}), FileError);
    }
    // Nothing but the one file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// Which links a reader follows: within their folder always; across the folders of a named game
// folder too; out of it never, unless every link is followed.
TEST(Links, FollowedWithinTheirFolderOrAnAllowedGameFolder) {
    test::TempDir dir;
    const fs::path game = dir / "game", data = game / "data", fxdata = game / "fxdata";
    fs::create_directories(data);
    fs::create_directories(fxdata);
    test::WriteText(data / "real.cfg", "x");
    test::WriteText(dir / "secret", "x");
    // A relative link is resolved from the folder it lies in: this one stays in data, the next
    // crosses from fxdata to data, and ../../secret climbs out of game altogether.
    fs::create_symlink("real.cfg", data / "same.cfg");
    fs::create_symlink("../data/real.cfg", fxdata / "across.cfg");
    fs::create_symlink("../../secret", fxdata / "out.cfg");
    fs::create_symlink("../../missing", fxdata / "dangling.cfg");
    // No value means that the path may be read; otherwise the text tells why not.
    EXPECT_EQ(LinkRefusal(data / "real.cfg"), std::nullopt);
    EXPECT_EQ(LinkRefusal(data / "same.cfg"), std::nullopt);
    EXPECT_NE(LinkRefusal(fxdata / "across.cfg"), std::nullopt);
    EXPECT_THROW(ReadWholeText(fxdata / "out.cfg"), FileError);
    // Naming the game folder opens links between its subfolders, such as the one refused just
    // above, but not those that lead out of it.
    AllowLinksWithin(game);
    EXPECT_EQ(LinkRefusal(fxdata / "across.cfg"), std::nullopt);
    EXPECT_EQ(ReadWholeText(fxdata / "across.cfg"), "x");
    const auto refusal = LinkRefusal(fxdata / "out.cfg");
    ASSERT_NE(refusal, std::nullopt);
    EXPECT_NE(refusal->find((fxdata / "out.cfg").string()), std::string::npos) << *refusal;
    EXPECT_THROW(ReadWholeText(fxdata / "dangling.cfg"), FileError); // leads nowhere
    SetFollowLinks(true);
    EXPECT_EQ(ReadWholeText(fxdata / "out.cfg"), "x");
    SetFollowLinks(false);
    {
        // The permission lasts as long as this object. The read after the block shows that it is
        // gone again.
        FollowLinksHere own; // this thread only
        EXPECT_EQ(ReadWholeText(fxdata / "out.cfg"), "x");
        // Joined while the object still lives, so the refusal in the other thread shows that the
        // permission is not shared.
        std::thread([&] { EXPECT_THROW(ReadWholeText(fxdata / "out.cfg"), FileError); }).join();
    }
    EXPECT_THROW(ReadWholeText(fxdata / "out.cfg"), FileError);
}

// Names the write must not go through, names of the file system's longest, and what killed runs
// leave behind.
TEST(AtomicWrite, RefusesLinksPipesAndDevicesAndCleansUpAfterKilledRuns) {
    test::TempDir dir;
    const fs::path fifo = dir / "map.png";
    // The pipe has no reader or writer, so a plain open of it would wait and hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = dir / "link.png";
    test::WriteText(dir / "elsewhere", "keep");
    fs::create_symlink(dir / "elsewhere", link);
    for (const fs::path& refused : {fifo, link}) {
        try {
            WriteFileAtomically(refused, Bytes{1}); // a pipe would block for ever if opened
            ADD_FAILURE() << refused;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(refused.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("a link, a pipe or a device"), std::string::npos)
                << e.what();
        }
    }
    // The four bytes of "keep" are still there, so the refused write did not go through the link.
    EXPECT_EQ(test::ReadBytes(dir / "elsewhere").size(), 4u);
    SetFollowLinks(true);
    // Once links are followed the target gets the new bytes and the link remains a link; replacing
    // the link's own name would turn it into a plain file.
    WriteFileAtomically(link, Bytes{7});
    SetFollowLinks(false);
    EXPECT_EQ(test::ReadBytes(dir / "elsewhere"), Bytes{7});
    EXPECT_TRUE(fs::is_symlink(link));

    // 255 bytes, the most a name may have: the temporary name is short whatever the name.
    const fs::path longest = dir / (std::string(251, 'a') + ".png");
    WriteFileAtomically(longest, Bytes{5});
    EXPECT_EQ(test::ReadBytes(longest), Bytes{5});

    // Leftovers of killed runs go on the first write into their folder; a file a run still holds
    // locked, a new one, and names not of ours stay.
    test::TempDir out;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Only .gg-abc123 is expected to go. The names .gg-held00 and .gg-young0 have the same form,
    // four characters and six more, but one is locked and the other new; .gg-toolong has seven
    // more, and gg-abc123 lacks the dot.
    for (const char* name : {".gg-abc123", ".gg-held00", ".gg-young0", ".gg-toolong", "gg-abc123"}) {
        test::WriteText(out / name, "x");
        if (std::string_view(name) != ".gg-young0") fs::last_write_time(out / name, old);
    }
    const int held = ::open((out / ".gg-held00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock belongs to the opened file, not to the process, so a lock tried through another open
    // in this same process fails just as one from another run would.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    WriteFileAtomically(out / "map.png", Bytes{1});
    ::close(held);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out.Path()))
        left.push_back(entry.path().filename().string());
    // A folder is listed in no particular order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{".gg-held00", ".gg-toolong", ".gg-young0", "gg-abc123", "map.png"}));
}

TEST(AtomicWrite, ModesFollowTheUmaskEvenWhenThreadsWriteAtOnce) {
    // A batch writes pictures from several threads: each new file gets 0666 less the umask, an
    // existing file keeps its own mode, and the process's umask is left as it was.
    test::TempDir dir;
    // The umask can be read only by setting it, and it belongs to the whole process. Writers that
    // did so would disturb one another's files, which the threads below would bring out as wrong
    // modes.
    const mode_t before = ::umask(022);
    fs::path kept = dir / "kept.bin";
    WriteFileAtomically(kept, Bytes{1});
    // Mode 0600 differs from the 0644 a new file gets, so the later write to this file shows
    // whether the old mode was kept.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    constexpr int Threads = 16, Files = 400;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&dir, t] {
            for (int i = 0; i < Files; ++i)
                WriteFileAtomically(dir / (std::to_string(t) + "-" + std::to_string(i) + ".bin"), Bytes{2});
        });
    // Written while the other threads are still at work, so that replacing and creating overlap.
    WriteFileAtomically(kept, Bytes{3});
    for (auto& writer : writers)
        writer.join();
    // Reads the umask and restores the former one in a single call. It comes after the joins so
    // that no writer sees the change.
    const mode_t after = ::umask(before);
    EXPECT_EQ(after, mode_t{022});
    // Counted instead of checked one by one, since 16 * 400 files could print thousands of
    // failures.
    int wrong = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const auto mode = entry.status().permissions() & fs::perms::all;
        // 0666 less 022 is 0644 for the new files; the kept one stays at 0600.
        const auto expected = entry.path() == kept ? fs::perms::owner_read | fs::perms::owner_write
                                                   : fs::perms::owner_read | fs::perms::owner_write |
                                                         fs::perms::group_read | fs::perms::others_read;
        if (mode != expected) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(test::ReadBytes(kept), (std::vector<std::uint8_t>{3}));
}

} // namespace
} // namespace gg

namespace gg {
namespace {

TEST(MemoryFolder, MountedFilesAreSeenByEveryFileFunction) {
    test::TempDir dir;
    const fs::path root = dir / "pack.zip";
    // A real file lies at the path where the folder is mounted, so the test can tell which of the
    // two answers. Its 31 bytes are counted again at the end.
    test::WriteText(root, "the archive itself lies on disk");
    auto folder = std::make_shared<MemoryFolder>();
    ASSERT_TRUE(folder->AddFile("Levels/MAP00001.SLB", Bytes{1, 2, 3}));
    ASSERT_TRUE(folder->AddFile("Levels/map00001.lof", Bytes{'x'}));
    ASSERT_TRUE(folder->AddFile("Levels/map00002.slb", Bytes(10)));
    ASSERT_TRUE(folder->AddFolder("empty"));
    EXPECT_FALSE(folder->AddFile("Levels", Bytes{})) << "a folder is not replaced by a file";
    EXPECT_FALSE(folder->AddFile("Levels/map00002.slb/x", Bytes{})) << "no path runs through a file";
    // The files have no times of their own; this number serves as the second half of their stamps,
    // as in {10, 42} for the file of ten bytes.
    folder->SetStamp(42);
    MountFolder(root, folder);

    EXPECT_TRUE(IsDirectory(root));
    EXPECT_FALSE(IsRegularFile(root)) << "mounted, the archive is a folder";
    EXPECT_TRUE(IsDirectory(root / "Levels"));
    EXPECT_TRUE(IsRegularFile(root / "Levels/map00002.slb"));
    // The game's case rules: the exact name first, else any case.
    EXPECT_EQ(FindFile(root / "levels/map00001.slb"), root / "Levels/MAP00001.SLB");
    EXPECT_EQ(FindFile(root.string() + "\\LEVELS\\Map00001.Lof"), root / "Levels/map00001.lof");
    EXPECT_EQ(FindFile(root / "Levels/map00003.slb"), fs::path());
    FolderIndex index(root / "Levels");
    EXPECT_EQ(index.Find("map00001.SLB"), root / "Levels/MAP00001.SLB");
    EXPECT_EQ(ListFilesWithExtension(root / "Levels", ".slb"),
              (std::vector<std::string>{"MAP00001.SLB", "map00002.slb"}));
    // Listing does not go down into subfolders: the .slb files lie in Levels, not in the root.
    EXPECT_TRUE(ListFilesWithExtension(root, ".slb").empty());
    EXPECT_EQ(ReadWholeFile(root / "Levels/MAP00001.SLB"), (Bytes{1, 2, 3}));
    EXPECT_THROW(ReadWholeFile(root / "Levels"), FileError);
    EXPECT_THROW(ReadWholeFile(root / "nothing"), FileError);
    EXPECT_EQ(GetFileStamp(root / "Levels/map00002.slb"), (FileStamp{10, 42}));
    EXPECT_EQ(GetFileStamp(root / "Levels"), std::nullopt);
    // A mounted folder can be read but not written to.
    EXPECT_THROW(WriteFileAtomically(root / "Levels/new.png", Bytes{1}), FileError);
    // An empty folder that was added gives an empty listing, which differs from no listing at all.
    EXPECT_EQ(ListFolder(root / "empty")->size(), 0u);

    // Unmounting only uncovers the file on disk, which was never touched.
    UnmountFolder(root);
    EXPECT_TRUE(IsRegularFile(root));
    EXPECT_FALSE(IsDirectory(root / "Levels"));
    EXPECT_EQ(test::ReadBytes(root).size(), 31u);
}

TEST(MemoryFolder, DeeperMountsWinAndRootsAreNormalised) {
    // Both folders answer for inner/a.txt, with different bytes, so the byte read tells which
    // mount was used.
    auto outer = std::make_shared<MemoryFolder>();
    outer->AddFile("inner/a.txt", Bytes{'o'});
    auto inner = std::make_shared<MemoryFolder>();
    inner->AddFile("a.txt", Bytes{'i'});
    // The trailing slash here and the dot in the next root must not matter: both are unmounted
    // later by their plain spelling.
    MountFolder("/gg-mount-test/", outer);
    MountFolder("/gg-mount-test/./inner", inner);
    EXPECT_EQ(ReadWholeFile("/gg-mount-test/inner/a.txt"), Bytes{'i'});
    EXPECT_EQ(ReadWholeFile("/gg-mount-test//inner/../inner/a.txt"), Bytes{'i'});
    UnmountFolder("/gg-mount-test/inner");
    // With the inner mount gone, the outer folder's own file shows again.
    EXPECT_EQ(ReadWholeFile("/gg-mount-test/inner/a.txt"), Bytes{'o'});
    UnmountFolder("/gg-mount-test");
    EXPECT_FALSE(IsDirectory("/gg-mount-test"));
}

// The exporter shows an archive's levels under the path given, often a relative one.
TEST(MemoryFolder, RelativePathsReachAMountedFolder) {
    test::TempDir dir;
    auto folder = std::make_shared<MemoryFolder>();
    folder->AddFile("levels/map00001.slb", Bytes{7});
    MountFolder(dir / "pack.zip", folder);
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process. It is put back below before the temporary
    // folder is deleted, so that later tests do not run in a folder that no longer exists.
    fs::current_path(dir.Path());
    EXPECT_EQ(ReadWholeFile("pack.zip/levels/map00001.slb"), Bytes{7});
    EXPECT_EQ(ReadWholeFile("./pack.zip/levels/../levels/map00001.slb"), Bytes{7});
    EXPECT_EQ(ListFilesWithExtension("pack.zip/levels", ".slb"), std::vector<std::string>{"map00001.slb"});
    fs::current_path(previous);
    UnmountFolder(dir.Path() / "pack.zip");
}

// Filled in any order, a folder lists its entries in byte order.
TEST(MemoryFolder, ManyEntriesAreListedInByteOrder) {
    MemoryFolder folder;
    // Counting down adds the entries in an order far from the one they must be listed in.
    for (int i = 20'000; i > 0; --i)
        folder.AddFile("big/" + std::to_string(i) + ".lif", Bytes{});
    folder.AddFile("big/10.lif", Bytes{1}); // again: replaced, not listed twice
    const auto* entries = folder.Entries("big");
    // The pointer is null for a folder that does not exist, so it is checked before use.
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 20'000u);
    EXPECT_TRUE(std::is_sorted(entries->begin(), entries->end(),
                               [](const auto& a, const auto& b) { return a.Name < b.Name; }));
    // Byte order is not number order: 1.lif comes before 10.lif because the dot has a lower value
    // than the digit 0.
    EXPECT_EQ(entries->front().Name, "1.lif");
}

// A file is parsed again only when it changes: told by its stamp once it is older than file
// times are fine, by its bytes while it is fresh. Files in a mounted folder take their stamp.
TEST(FileCache, ParsesAgainOnlyWhenTheFileChanges) {
    test::TempDir dir;
    const fs::path file = dir / "terrain.cfg";
    FileCache<std::string> cache(4);
    int parses = 0;
    // The parse function runs only when the cache has no valid result, so the counter shows
    // whether the file was parsed or the kept text returned.
    auto get = [&](const fs::path& f) {
        return *cache.Get(f, [&](const std::string& text) {
            ++parses;
            return text;
        });
    };
    test::WriteText(file, "one");
    EXPECT_EQ(get(file), "one");
    EXPECT_EQ(get(file), "one");
    EXPECT_EQ(parses, 1);
    test::WriteText(file, "two"); // at once, same size: the stamp may not show it, the bytes do
    EXPECT_EQ(get(file), "two");
    EXPECT_EQ(parses, 2);

    // A minute back is enough for the file to count as settled, so from here on the stamp alone
    // decides.
    const auto old = fs::last_write_time(file) - std::chrono::seconds(60);
    fs::last_write_time(file, old);
    EXPECT_EQ(get(file), "two");
    EXPECT_EQ(parses, 2) << "same bytes: not parsed again";
    // Settled, a file is not even read again while its stamp stands...
    test::WriteText(file, "six");
    // Size and time are now the same as before although the bytes differ, so the stamp cannot show
    // the change and the kept text "two" is the expected answer.
    fs::last_write_time(file, old);
    EXPECT_EQ(get(file), "two");
    // ...and a new stamp is seen.
    fs::last_write_time(file, old + std::chrono::seconds(1));
    EXPECT_EQ(get(file), "six");
    EXPECT_EQ(parses, 3);
    fs::remove(file);
    // A deleted file gives an error, not the text kept from earlier.
    EXPECT_THROW(get(file), FileError);

    auto folder = std::make_shared<MemoryFolder>();
    folder->AddFile("fxdata/terrain.cfg", Bytes{'m'});
    folder->SetStamp(1);
    MountFolder(dir / "game.zip", folder);
    EXPECT_EQ(get(dir / "game.zip/fxdata/terrain.cfg"), "m");
    EXPECT_EQ(get(dir / "game.zip/fxdata/terrain.cfg"), "m");
    // One more than before, although the mounted file was asked for twice: its stamp has not
    // changed, so the second call parses nothing.
    EXPECT_EQ(parses, 4);
    UnmountFolder(dir / "game.zip");
}

// An entry name of thousands of parts (an archive may hold one) is not added: its folders would
// take memory growing with the square of its depth.
TEST(MemoryFolder, EntriesDeeperThanTheLimitAreNotAdded) {
    // Builds a path with the given number of parts, the file name included: 3 gives
    // a/a/map00001.slb.
    auto deep = [](std::size_t parts) {
        std::string path;
        for (std::size_t i = 1; i < parts; ++i)
            path += "a/";
        return path + "map00001.slb";
    };
    MemoryFolder folder;
    // The limit itself is still allowed; one part more is refused.
    EXPECT_TRUE(folder.AddFile(deep(MemoryFolder::MaxDepth), Bytes{1}));
    EXPECT_NE(folder.File(deep(MemoryFolder::MaxDepth)), nullptr);
    EXPECT_FALSE(folder.AddFile(deep(MemoryFolder::MaxDepth + 1), Bytes{1}));
    EXPECT_FALSE(folder.AddFile(deep(30000), Bytes{1}));
    EXPECT_FALSE(folder.AddFolder(deep(30000)));
    ASSERT_NE(folder.Entries("a"), nullptr);
    EXPECT_EQ(folder.Entries("a")->size(), 1u);
    EXPECT_TRUE(folder.AddFile(deep(3), Bytes{2}));
    EXPECT_FALSE(folder.AddFolder(deep(3) + "/x")); // runs through a file
}

TEST(MemoryFolder, EntryNamesThatClimbOutOrAreAbsoluteAreRefused) {
    struct Case {
        const char* name;
        std::optional<std::string> clean;
    };
    // Only a whole part of two dots climbs, so a..b is an ordinary name. A path is refused for any
    // such part, even where it would end inside the folder, and a backslash or a drive letter is
    // refused instead of converted. What is left empty after cleaning, such as "./", is no entry.
    const Case cases[] = {
        {"levels/map00001.slb", "levels/map00001.slb"},
        {"./levels//map00001.slb", "levels/map00001.slb"},
        {"levels/", "levels"},
        {"a..b/c", "a..b/c"},
        {"../secret", {}},
        {"levels/../../x", {}},
        {"levels/..", {}},
        {"/etc/passwd", {}},
        {"\\x", {}},
        {"levels\\map.slb", {}},
        {"C:/x", {}},
        {"c:x", {}},
        {"", {}},
        {"./", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanEntryPath(c.name), c.clean) << c.name;
    // The length is given because a view made from the bare literal would end at the zero byte and
    // test only "a".
    EXPECT_EQ(CleanEntryPath(std::string_view("a\0b", 3)), std::nullopt);
}

} // namespace
} // namespace gg
