// gloomglass-export on archives: a pack read from its zip, 7z or tar.gz gives what its folder gives.
#include "archive_writer.h"
#include "export_options.h"
#include "export_process.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace gg {
namespace {

using test::ArchiveKind;
using test::Export;
using test::ExportRun;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string LineWith(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', at) + 1; // npos + 1 is 0
    return text.substr(start, text.find('\n', at) + 1 - start);
}

// The pictures of a folder, by name.
std::map<std::string, std::vector<std::uint8_t>> Pictures(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            pictures[fs::relative(entry.path(), folder).string()] = test::ReadBytes(entry.path());
    return pictures;
}

// The demo's game folder (keeperfx.cfg, the pack file and the pack) beside its archives: each
// archive's --list, --info, pictures, game order and gallery are the folder's, its paths aside.
TEST(CliArchive, AnArchiveGivesWhatItsFolderGives) {
    test::TempDir dir;
    fs::copy(GG_DEMO_DIR, dir / "demo", fs::copy_options::recursive);
    auto run = [&](std::vector<std::string> args) { return Export(args, dir.Path()); };
    const ExportRun list = run({"--list", "--game-dir", "demo", "demo/demo-pack"});
    ASSERT_EQ(list.status, 0) << list.err;
    ASSERT_NE(list.out.find("demo/demo-pack/map00005.slb"), std::string::npos) << list.out;
    const ExportRun info = run({"--info", "--game-dir", "demo", "demo/demo-pack"});
    const ExportRun order = run({"--list", "--order", "game", "demo/demo-pack"});
    ASSERT_EQ(run({"-q", "--things", "-o", "folder", "demo/demo-pack"}).status, 0);
    ASSERT_EQ(run({"-q", "--gallery", "folder-page", "demo/demo-pack"}).status, 0);

    for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::SevenZip, ArchiveKind::TarGz}) {
        const std::string archive = std::string("demo") + test::ArchiveExtension(kind);
        SCOPED_TRACE(archive);
        test::WriteArchive(dir / archive, kind, test::FolderItems(dir / "demo", ""));
        auto same = [&](const std::string& text) { return Replaced(text, archive + "/", "demo/"); };

        ExportRun got = run({"--list", "--game-dir", archive, archive});
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(same(got.out), list.out);
        EXPECT_EQ(got.err, "");
        got = run({"--info", "--game-dir", archive, archive});
        EXPECT_TRUE(same(got.out) == info.out) << got.err; // (lines too long to show)
        got = run({"--list", "--order", "game", archive});
        EXPECT_EQ(same(got.out), order.out);
        // A folder or a level inside the archive.
        got = run({"--list", archive + "/demo-pack", archive + "/demo-pack/map00002.slb"});
        EXPECT_EQ(same(got.out), list.out + LineWith(list.out, "map00002.slb")) << got.err;

        const std::string pictures = "pictures-" + archive;
        got = run({"-q", "--things", "-o", pictures, archive});
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(Pictures(dir / pictures), Pictures(dir / "folder"));
        const std::string page = "page-" + archive;
        got = run({"-q", "--gallery", page, archive});
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(Pictures(dir / page / "maps"), Pictures(dir / "folder-page" / "maps"));
    }

    // Names from a game folder that is an archive holding its files in one top folder.
    test::WriteArchive(dir / "game.zip", ArchiveKind::Zip, test::FolderItems(dir / "demo", "KeeperGame"));
    const ExportRun named = run({"--list", "--game-dir", "game.zip", "demo/demo-pack"});
    EXPECT_EQ(named.out, list.out);
}

// Past the limit, what fits is still listed; the archive's troubles fail the run, and an archive
// with no level says so.
TEST(CliArchive, LimitsAndTroublesAreReportedAndFailTheRun) {
    test::TempDir dir;
    fs::copy(GG_DEMO_DIR, dir / "demo", fs::copy_options::recursive);
    test::WriteArchive(dir / "demo.zip", ArchiveKind::Zip, test::FolderItems(dir / "demo", ""));
    ExportRun limited = Export({"--list", "--archive-limit", "200K", "demo.zip"}, dir.Path());
    EXPECT_EQ(limited.status, 1);
    // The third level's map is what passes the limit; the levels before and after it are whole.
    EXPECT_EQ(limited.err,
              "demo.zip: demo-pack/map00003.own: skipped: the archive's files would pass the limit "
              "of 200 KiB uncompressed\n"
              "demo.zip: demo-pack/map00003.slb: skipped: the archive's files would pass the limit "
              "of 200 KiB uncompressed\n");
    for (const char* level : {"map00001.slb\t85 x 85", "map00002.slb\t100 x 60", "map00005.slb\t40 x 30"})
        EXPECT_NE(limited.out.find(std::string("demo.zip/demo-pack/") + level), std::string::npos)
            << limited.out;

    test::WriteArchive(dir / "empty.7z", ArchiveKind::SevenZip, {{"readme.txt", "nothing here"}});
    test::WriteText(dir / "broken.zip", "PK\x03\x04 and then nothing");
    ExportRun troubles = Export({"--list", "empty.7z", "broken.zip"}, dir.Path());
    EXPECT_EQ(troubles.status, 1);
    EXPECT_EQ(troubles.out, "");
    EXPECT_NE(troubles.err.find("empty.7z: no level files (.slb) in the archive\n"), std::string::npos)
        << troubles.err;
    EXPECT_NE(troubles.err.find("broken.zip: "), std::string::npos) << troubles.err;

    for (const char* bad : {"0", "1X", "", "-5M"})
        EXPECT_FALSE(cli::ParseOptions({"--archive-limit", bad, "in"}).Parsed) << bad;
    EXPECT_EQ(cli::ParseOptions({"--archive-limit", "2G", "in"}).Parsed->ArchiveLimit,
              std::uint64_t{2} << 30);
}

} // namespace
} // namespace gg
