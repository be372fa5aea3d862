/*
 * Tests the archive reader on archives written on the spot into temporary folders. PackItems
 * supplies a sound pack; the largest test adds one case's entries to it, may damage the written
 * file, then compares the warnings and checks that the pack came through. The other tests cover
 * name encodings, mounting an archive as a folder, input that is no archive, and the helpers that
 * choose files and parse sizes.
 */
#include "archive_reader.h"
#include "archive_writer.h"
#include "fixtures.h"
#include "level_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>

namespace gg {
namespace {

using test::ArchiveItem;
using test::ArchiveKind;

// Two small levels with their companions and a pack file, as archive entries.
std::vector<ArchiveItem> PackItems() {
    test::TempDir dir;
    fs::create_directories(dir / "pack");
    test::LevelSpec layout;
    layout.Width = 6;
    layout.Height = 5;
    // Spreads kinds 0 to 11 over the slabs: x = 5, y = 4 gives 19 % 12 = 7.
    layout.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x * 3 + y) % 12); };
    test::WriteLevel(dir / "pack/map00001", layout);
    // Only the second level has a thing, a door; the mounting test counts on finding exactly one
    // there.
    layout.Things = {test::DoorThing(4, 4, true)};
    test::WriteLevel(dir / "pack/map00002", layout);
    test::WriteText(dir / "pack.cfg", "[common]\nNAME = Small pack\n");
    // The items outlive the folder, so they carry the file contents in Data, which the tests later
    // compare.
    return test::FolderItems(dir.Path(), "");
}

// The fixed seed gives the same bytes in every run. Random bytes hardly compress, so an entry
// takes about its full size in the archive. Cutting 120,000 bytes from an archive that ends in
// 200,000 bytes of noise therefore stops inside that last entry and leaves the earlier ones whole.
std::string Noise(std::size_t size) {
    std::mt19937 random(7);
    std::string noise(size, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    return noise;
}

void Corrupt(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Closed before the same file is opened again for writing.
    in.close();
    change(bytes);
    // The temporary stream is flushed and closed at the end of this statement, so the reader that
    // follows sees the whole changed file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A zip whose central directory says an entry is 100 bytes long, while it inflates to far more.
void UnderstateSize(std::string& zip) {
    // Must equal the name of the entry added by the case that uses this function.
    const std::string name = "pack/big.lif";
    std::size_t at = zip.find("PK\x01\x02");
    // Each central directory record starts with this signature and has 46 fixed bytes before the
    // name, so the search steps from record to record until the name matches.
    while (at != std::string::npos && zip.compare(at + 46, name.size(), name) != 0)
        at = zip.find("PK\x01\x02", at + 4);
    // A failed ASSERT leaves only this function; the calling test goes on with the archive
    // unchanged.
    ASSERT_NE(at, std::string::npos);
    // The uncompressed size is the four bytes at offset 24, low byte first: 0x64 is 100. The
    // explicit length is needed because the literal contains zero bytes. The compressed data stays
    // as it was.
    zip.replace(at + 24, 4, std::string("\x64\0\0\0", 4));
}

// One row of the table below. The fields follow the order of use: `add` extends a copy of the
// pack, the archive is written, `damage` changes its bytes, and it is read under `limits`.
struct HostileCase {
    const char* what;
    ArchiveKind kind;
    std::function<void(std::vector<ArchiveItem>&)> add; // entries after the pack's
    // Left empty when the archive stays as written.
    std::function<void(std::string&)> damage;           // done to the written archive
    ArchiveLimits limits;
    // The number of warnings must match too, so an extra one fails the case. An entry may be just
    // a part of its warning, which leaves out wording that comes from the library.
    std::vector<std::string> messages; // each in one warning, in order
    // False for the truncated 7z: that format keeps its index at the end of the file, so halving
    // the file loses every entry.
    bool packKept = true;
};

// Makes an entry that is no plain file; `target` matters for links and stays empty for a device.
ArchiveItem Special(const char* name, ArchiveItem::Type type, const char* target = "") {
    ArchiveItem item(name);
    item.Kind = type;
    item.Target = target;
    return item;
}

// Each hostile archive gives its message, naming the archive and the entry, and keeps every
// entry of the pack beside it.
TEST(ArchiveReader, HostileEntriesAreReportedAndNothingElseIsLost) {
    using T = ArchiveItem::Type;
    const HostileCase cases[] = {
        {"climbing names",
         ArchiveKind::Zip,
         [](auto& items) {
             // Covers a climbing name, an absolute path, a drive letter and backslashes. The
             // fourth name starts inside the archive, but goes one folder down and two up, so it
             // ends above the root.
             for (const char* name :
                  {"../up.slb", "/etc/abs.slb", "C:/drive.slb", "pack/../../up2.slb", "..\\..\\win.slb"})
                 items.emplace_back(name, "x");
         },
         {},
         {},
         {": ../up.slb: a name that leaves the archive's folder, skipped",
          ": /etc/abs.slb: a name that leaves", ": C:/drive.slb: a name that leaves",
          ": pack/../../up2.slb: a name that leaves",
          // zip names may use "\\" for "/": libarchive reads them so
          ": ../../win.slb: a name that leaves"}},
        {"backslashes in a tar",
         ArchiveKind::TarGz,
         [](auto& items) { items.emplace_back("pack\\..\\..\\win.slb", "x"); },
         {},
         {},
         {": pack\\..\\..\\win.slb: a name that leaves"}},
        {"a zip bomb of 1 GiB of zeros",
         ArchiveKind::Zip,
         [](auto& items) {
             ArchiveItem bomb("pack/map00009.slb");
             // The size is given as a count, 1 << 30 or 1,073,741,824 bytes, and so needs no
             // string of that length in Data. It is 64 times what one file may have.
             bomb.Zeros = std::uint64_t{1} << 30;
             items.push_back(bomb);
         },
         {},
         {},
         {": pack/map00009.slb: skipped: larger than the 16 MiB a file may have"}},
        {"files that together pass the limit",
         ArchiveKind::Zip,
         [](auto& items) {
             for (int i = 0; i < 5; ++i) {
                 ArchiveItem zeros("pack/zeros" + std::to_string(i) + ".lif");
                 // Each file has exactly the 16 MiB one file may have, so none is refused alone.
                 // Four of them and the small pack stay just above 64 MiB, under the limit of 65;
                 // the fifth would bring the sum to 80 and is the only one skipped.
                 zeros.Zeros = 16 << 20;
                 items.push_back(zeros);
             }
         },
         {},
         {std::uint64_t{65} << 20, DefaultArchiveEntryLimit},
         {": pack/zeros4.lif: skipped: the archive's files would pass the limit of 65 MiB uncompressed"}},
        {"a size that the header understates",
         ArchiveKind::Zip,
         [](auto& items) {
             ArchiveItem big("pack/big.lif");
             // The header's 100 bytes would fit this case's limit of 1 MiB, but the real 3 MiB do
             // not. The limit therefore has to hold for the bytes that come out, not for the
             // stated size.
             big.Zeros = 3 << 20;
             items.push_back(big);
         },
         UnderstateSize,
         {std::uint64_t{1} << 20, DefaultArchiveEntryLimit},
         {": pack/big.lif: Inconsistent uncompressed size",
          ": pack/big.lif: skipped: the archive's files would pass the limit of 1 MiB uncompressed"}},
        {"200,000 tiny entries",
         ArchiveKind::Zip,
         [](auto& items) {
             // Twice the number of entries that are read. The pack's entries come first in the
             // list, so they fall within the first 100,000 and must survive.
             for (int i = 0; i < 200'000; ++i)
                 items.emplace_back("tiny/" + std::to_string(i) + ".lif", "1 x");
         },
         {},
         {},
         {": more than 100000 entries: only the first 100000 were read"}},
        {"a truncated zip",
         ArchiveKind::Zip,
         [](auto& items) { items.emplace_back("pack/zz.lif", Noise(200'000)); },
         [](std::string& zip) { zip.resize(zip.size() - 120'000); },
         {},
         {": pack/zz.lif: cannot be read: ", ": damaged after 11 entries, the rest cannot be read: "}},
        {"a truncated tar.gz",
         ArchiveKind::TarGz,
         [](auto& items) { items.emplace_back("pack/zz.lif", Noise(200'000)); },
         [](std::string& tar) { tar.resize(tar.size() - 120'000); },
         {},
         {": pack/zz.lif: cannot be read: ", ": damaged after 11 entries, the rest cannot be read: "}},
        {"a truncated 7z",
         ArchiveKind::SevenZip,
         [](auto& items) { items.emplace_back("pack/zz.lif", Noise(200'000)); },
         [](std::string& z) { z.resize(z.size() / 2); },
         {},
         {": damaged, nothing could be read"},
         false},
        {"an encrypted entry",
         ArchiveKind::Zip,
         [](auto& items) {
             // Only this entry is encrypted; the pack's entries in the same zip must still be
             // read.
             ArchiveItem secret("pack/map00003.slb", std::string(60, '\2'));
             secret.Encrypted = true;
             items.push_back(secret);
         },
         {},
         {},
         {": pack/map00003.slb: encrypted, skipped"}},
        {"links and devices",
         ArchiveKind::TarGz,
         [](auto& items) {
             items.push_back(Special("pack/map00004.slb", T::Symlink, "/etc/passwd"));
             // The target is a sound file of the pack itself, yet the link is skipped: the kind of
             // entry decides, not where it points.
             items.push_back(Special("pack/map00005.slb", T::Hardlink, "pack/map00001.slb"));
             items.push_back(Special("pack/map00006.slb", T::Device));
         },
         {},
         {},
         {": pack/map00004.slb: a symbolic link, skipped", ": pack/map00005.slb: a hard link, skipped",
          ": pack/map00006.slb: not a plain file, skipped"}},
        {"a symbolic link in a zip",
         ArchiveKind::Zip,
         [](auto& items) { items.push_back(Special("pack/map00004.slb", T::Symlink, "../../x")); },
         {},
         {},
         {": pack/map00004.slb: a symbolic link, skipped"}},
    };
    const std::vector<ArchiveItem> pack = PackItems();
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir / (std::string("hostile") + test::ArchiveExtension(c.kind));
        // A fresh copy for each case, so that no case sees another's entries.
        std::vector<ArchiveItem> items = pack;
        c.add(items);
        test::WriteArchive(file, c.kind, items, items.size() > 1000);
        // Calling an empty std::function would throw, hence the test.
        if (c.damage) Corrupt(file, c.damage);

        ArchiveContents read = ReadArchive(file, c.limits);
        EXPECT_EQ(read.Warnings.size(), c.messages.size()) << ::testing::PrintToString(read.Warnings);
        // EXPECT does not stop the test, so this guards the indexing below when there are fewer
        // warnings than messages. The pack is then not checked for this case either.
        if (read.Warnings.size() != c.messages.size()) continue;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            // rfind from position 0 can match only at the start, so the warning must begin with
            // the archive's path.
            EXPECT_EQ(read.Warnings[i].rfind(file.string() + ": ", 0), 0u) << read.Warnings[i];
            EXPECT_NE(read.Warnings[i].find(c.messages[i]), std::string::npos) << read.Warnings[i];
        }
        if (!c.packKept) continue;
        for (const ArchiveItem& item : pack) {
            // Folder entries have no contents to compare.
            if (item.Kind != ArchiveItem::Type::File) continue;
            const Bytes* kept = read.Folder->File(item.Name);
            EXPECT_NE(kept, nullptr) << item.Name;
            if (kept) {
                EXPECT_EQ(std::string(kept->begin(), kept->end()), item.Data) << item.Name;
            }
        }
        // Other folders must not count as level folders: "tiny" in the case with 200,000 entries
        // holds nothing but .lif files.
        EXPECT_EQ(LevelFoldersIn(*read.Folder), std::vector<std::string>{"pack"});
    }
}

// Names without zip's UTF-8 flag are code page 437, as the old tools wrote them; names with it,
// and the UTF-8 of tar and 7z, come through whole.
TEST(ArchiveReader, NamesInCodePage437AndUtf8ComeOutAsUtf8) {
    for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::TarGz, ArchiveKind::SevenZip}) {
        SCOPED_TRACE(test::ArchiveExtension(kind));
        test::TempDir dir;
        const fs::path file = dir / (std::string("names") + test::ArchiveExtension(kind));
        std::vector<ArchiveItem> items{{"Caf\xC3\xA9/map00001.slb", "a"},
                                       {"Caf\xC3\xA9/\xE3\x83\x9E.lif", "b"}};
        if (kind != ArchiveKind::SevenZip) { // 7z keeps UTF-16 names: no bytes of another code page
            // Byte 0x82 is é in code page 437, so this file must land in the same folder as the
            // names that spell é as C3 A9. The flag is switched off, as the name is not valid
            // UTF-8.
            ArchiveItem old("Caf\x82/map00002.slb", "c");
            old.Utf8Name = false;
            items.push_back(old);
        }
        // The archive's own folder and names that start with it, as "tar -C folder ." writes them.
        ArchiveItem root("./");
        root.Kind = ArchiveItem::Type::Folder;
        items.insert(items.begin(), root);
        // Both "." parts must vanish: the file is looked up below without them, and neither this
        // name nor the root entry may cause a warning.
        items.emplace_back("./Caf\xC3\xA9/./map00003.slb", "d");
        test::WriteArchive(file, kind, items);
        ArchiveContents read = ReadArchive(file);
        EXPECT_TRUE(read.Warnings.empty()) << ::testing::PrintToString(read.Warnings);
        EXPECT_NE(read.Folder->File("Caf\xC3\xA9/map00003.slb"), nullptr);
        // ASSERT, not EXPECT, ends the test when a file is absent; the same form below protects
        // the pointer that is then dereferenced.
        ASSERT_NE(read.Folder->File("Caf\xC3\xA9/map00001.slb"), nullptr);
        ASSERT_NE(read.Folder->File("Caf\xC3\xA9/\xE3\x83\x9E.lif"), nullptr);
        if (kind != ArchiveKind::SevenZip) {
            ASSERT_NE(read.Folder->File("Caf\xC3\xA9/map00002.slb"), nullptr);
            EXPECT_EQ(*read.Folder->File("Caf\xC3\xA9/map00002.slb"), Bytes{'c'});
        }
    }
}

// Mounted, an archive is read as a folder of the same name: a level with its companions, and
// the level folders of a campaign.
TEST(ArchiveReader, AMountedArchiveReadsAsTheFolderItHolds) {
    test::TempDir dir;
    std::vector<ArchiveItem> items = PackItems();
    // Moves the pack one folder down, so its levels are found under levels/pack.
    for (ArchiveItem& item : items)
        item.Name = "levels/" + item.Name;
    items.emplace_back("campgns/tale.cfg", "[common]\nNAME = Tale\n");
    // Two bytes for each of 85 x 85 slabs, 14,450 in all, so the campaign's folder counts as one
    // with levels.
    items.emplace_back("campgns/tale/map00001.slb", std::string(2 * 85 * 85, '\0'));
    items.emplace_back("campgns/tale/intro.ogg", Noise(1000)); // not kept: nothing reads it
    items.emplace_back("readme.txt", "hello");
    const fs::path file = dir / "Campaign.7z";
    test::WriteArchive(file, ArchiveKind::SevenZip, items);

    MountedArchive mounted = MountArchive(file);
    EXPECT_TRUE(mounted.Opened);
    EXPECT_TRUE(mounted.Warnings.empty());
    EXPECT_EQ(mounted.Root, file);
    // On disk the archive is a plain file, yet paths continue below it as if it were a folder. The
    // list is in path order: campgns comes first although its entries were added last.
    EXPECT_EQ(mounted.LevelFolders, (std::vector<fs::path>{file / "campgns/tale", file / "levels/pack"}));
    LevelData level;
    EXPECT_EQ(ReadLevel(file / "levels/pack/map00002.slb", level), ReadOutcome::Read);
    EXPECT_EQ(level.MapWidth, 6);
    EXPECT_EQ(level.MapHeight, 5);
    EXPECT_EQ(level.ThingList.size(), 1u);
    EXPECT_TRUE(IsDirectory(file / "campgns/tale"));
    EXPECT_FALSE(IsRegularFile(file / "campgns/tale/intro.ogg"));
    EXPECT_FALSE(IsRegularFile(file / "readme.txt"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // A file inside carries the modification time of the archive itself, in nanoseconds: seconds
    // times 1,000,000,000 plus the remainder.
    EXPECT_EQ(GetFileStamp(file / "campgns/tale.cfg")->Time,
              st.st_mtim.tv_sec * 1'000'000'000 + st.st_mtim.tv_nsec);
    // Ends the mount; afterwards the archive's path must answer as an ordinary file again.
    UnmountFolder(file);
    EXPECT_TRUE(IsRegularFile(file));
}

TEST(ArchiveReader, WhatIsNoArchiveIsSaidSo) {
    test::TempDir dir;
    test::WriteText(dir / "notes.zip", "just text");
    ArchiveContents read = ReadArchive(dir / "notes.zip");
    EXPECT_FALSE(read.Opened);
    ASSERT_EQ(read.Warnings.size(), 1u);
    // Only the start is compared, since the reason that follows comes from the library.
    EXPECT_EQ(read.Warnings[0].rfind((dir / "notes.zip").string() + ": cannot be read as an archive: ", 0),
              0u);
    read = ReadArchive(dir / "missing.zip");
    EXPECT_FALSE(read.Opened);
    // at(0) throws when there is no warning, so the test fails cleanly instead of reading past the
    // end.
    EXPECT_NE(read.Warnings.at(0).find("No such file"), std::string::npos) << read.Warnings[0];
    // The extension alone is enough here, although ReadArchive has just refused the same file.
    EXPECT_TRUE(LooksLikeArchive(dir / "notes.zip")) << "by its extension";
    // These are the bytes a zip's first entry starts with; the extension gives no hint, so the
    // contents decide.
    test::WriteBytes(dir / "pack.bin", {'P', 'K', 3, 4, 0});
    EXPECT_TRUE(LooksLikeArchive(dir / "pack.bin")) << "by its first bytes";
    // With neither a telling extension nor a file to look into, the answer is no and not an error.
    EXPECT_FALSE(LooksLikeArchive(dir / "missing.bin"));
}

// What the readers read is kept; pictures, sounds and the game's other data are passed over.
TEST(ArchiveReader, OnlyFilesThatAreReadAreKept) {
    // Case does not matter, and a folder in front of the name does not either. Text and Lua files
    // are kept here under a map's name.
    for (const char* kept :
         {"levels/map00001.SLB", "map00001.own", "a/map00001.TngFx", "map00001.tng", "map00001.lof",
          "levels.lif", "map00001.aptfx", "map00001.apt", "pack.cfg", "fxdata/gtext_eng.dat", "DATA/TEXT.DAT",
          "campgns/tale/text_fre.dat", "levels/map00001.txt", "MAP00001.LUA", "map00001.eng.dat"})
        EXPECT_TRUE(IsKeptEntry(kept)) << kept;
    // The counterparts: readme.txt and notes.lua share an extension with kept files but carry no
    // map's name, and creature.dat is a .dat without the name of a text file.
    for (const char* passed : {"music/theme.ogg", "map00001.lgtfx", "readme.txt", "notes.lua",
                               "data/creature.dat", "preview.png", "text", "gtext_.png"})
        EXPECT_FALSE(IsKeptEntry(passed)) << passed;
}

TEST(ArchiveReader, SizesAreReadAndShownInPowersOf1024) {
    // The unit may be a letter, "gb" or "KiB", in either case and after a space; each step is a
    // factor of 1024, and no unit means bytes.
    EXPECT_EQ(ParseSize("1G"), std::uint64_t{1} << 30);
    EXPECT_EQ(ParseSize("512M"), std::uint64_t{512} << 20);
    EXPECT_EQ(ParseSize("64 KiB"), std::uint64_t{64} << 10);
    EXPECT_EQ(ParseSize("2gb"), std::uint64_t{2} << 30);
    EXPECT_EQ(ParseSize("1000"), 1000u);
    // Zero, signs, fractions and unknown units are refused. The last number would still fit in 64
    // bits, so waiting for an overflow would not catch it.
    for (const char* bad : {"", "0", "G", "-1G", "1.5G", "1X", "99999999999999999"})
        EXPECT_EQ(ParseSize(bad), std::nullopt) << bad;
    EXPECT_EQ(SizeText(std::uint64_t{1} << 30), "1 GiB");
    // 1536 / 1024 = 1.5, so a fraction is shown here, while whole values such as 1 GiB have no
    // decimals.
    EXPECT_EQ(SizeText(1536), "1.5 KiB");
    EXPECT_EQ(SizeText(1), "1 byte");
}

} // namespace
} // namespace gg
