/*
 * Checks how a level's files are turned into a LevelData, from the single parsers up to ReadLevel
 * on whole folders. The parser tests pass bytes or text directly to LoadSlb, LoadOwn, LoadThings,
 * IsRNC and LevelSizeFromLof, and one test feeds them random data against plain formulas. The
 * ReadLevel tests write a good level, then rename, remove, link or damage its files and look at
 * the outcome, the warnings or the FileError. Mounted folders and link following are settings
 * shared by the process, so tests that change them set them back.
 */
#include "fixtures.h"
#include "folder.h"
#include "level_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace gg {
namespace {

using test::TempDir;
using test::WriteBytes;
using test::WriteText;

TEST(LevelModel, StartsAsAnEmpty85By85Level) {
    LevelModel model;
    EXPECT_EQ(model.MapWidth, 85);
    EXPECT_EQ(model.MapHeight, 85);
    EXPECT_EQ(Cell(model.SlabMap, 84, 84), 0);
    // Row stride is always 170.
    Cell(model.SlabMap, 2, 1) = 7;
    // The grid has room for the largest map, whatever the level's size, so cell (x, y) is at 170y
    // + x: (2, 1) is 172 and (1, 2) is 341. Two unequal cells show that x and y are not swapped.
    Cell(model.SlabMap, 1, 2) = 9;
    EXPECT_EQ(model.SlabMap[172], 7);
    EXPECT_EQ(model.SlabMap[341], 9);
}

TEST(IsRNC, LooksAtTheFirstThreeBytesOnly) {
    EXPECT_TRUE(IsRNC(Bytes{'R', 'N', 'C'}));
    EXPECT_TRUE(IsRNC(Bytes{'R', 'N', 'C', 0xFF}));
    // Data shorter than the mark is simply not compressed, and must not be read past its end.
    EXPECT_FALSE(IsRNC(Bytes{'R', 'N'}));
    EXPECT_FALSE(IsRNC(Bytes{}));
    EXPECT_FALSE(IsRNC(Bytes{'r', 'n', 'c'}));
}

TEST(LoadSlbOwn, ReadTheDocumentedOffsetsAndZeroFillShortFiles) {
    // 85 x 85: slab (x, y) at byte 170y + 2x; owner at 256 (3y + 1) + 3x + 1.
    Bytes slb(14450), own(256 * 256);
    // The patterns repeat every 251 and 241 bytes, which divide neither row length (170 and 256),
    // so a reader that is off by a row or a few bytes meets a different value.
    for (std::size_t i = 0; i < slb.size(); ++i)
        slb[i] = static_cast<std::uint8_t>(i % 251);
    for (std::size_t i = 0; i < own.size(); ++i)
        own[i] = static_cast<std::uint8_t>(i % 241);
    Grid slabs{}, owners{};
    LoadSlb(slb, slabs, 85, 85);
    LoadOwn(own, owners, 85, 85);
    // Corners and one inner slab. For (13, 71) the slab byte is 170 * 71 + 26 = 12096 and the
    // owner byte is 256 * 214 + 40 = 54824.
    for (auto [x, y] : {std::pair{0, 0}, {84, 84}, {13, 71}, {84, 0}}) {
        EXPECT_EQ(Cell(slabs, x, y), slb[static_cast<std::size_t>(170 * y + 2 * x)]);
        EXPECT_EQ(Cell(owners, x, y), own[static_cast<std::size_t>(256 * (3 * y + 1) + 3 * x + 1)]);
    }
    // Owners are stored per subtile, in rows of 3 * 85 + 1 = 256. The reader takes the middle
    // subtile of each slab, so slab (0, 0) comes from subtile (1, 1), byte 257.
    EXPECT_EQ(Cell(owners, 0, 0), own[257]);

    // 100 x 80 uses owner rows of 301 bytes.
    Bytes wide(301 * 241);
    // Slab (99, 5) has its middle subtile at (298, 16), so its byte is 301 * 16 + 298 = 5114. A
    // reader with the row length fixed at 256 would look elsewhere and miss the 4.
    wide[static_cast<std::size_t>(301 * (3 * 5 + 1) + 3 * 99 + 1)] = 4;
    LoadOwn(wide, owners, 100, 80);
    EXPECT_EQ(Cell(owners, 99, 5), 4);

    // Short and empty data: missing bytes are 0, cells outside the size stay.
    Grid grid{};
    // A marker value, so that a cell set to 0 can be told from one left alone.
    grid.fill(0xAA);
    // On a map 3 slabs wide a row takes 6 bytes. Slab (1, 0) is byte 2, the last one present; slab
    // (2, 1) would be byte 10 and reads as 0. Cell (3, 0) is outside the map and keeps its marker.
    LoadSlb(Bytes{5, 0, 6}, grid, 3, 2);
    EXPECT_EQ(Cell(grid, 0, 0), 5);
    EXPECT_EQ(Cell(grid, 1, 0), 6);
    EXPECT_EQ(Cell(grid, 2, 1), 0);
    EXPECT_EQ(Cell(grid, 3, 0), 0xAA);
    LoadOwn(Bytes{}, grid, 170, 170);
    EXPECT_EQ(Cell(grid, 169, 169), 0);
}

TEST(LoadThings, TakesOnlyWholeRecordsPresent) {
    Bytes data{2, 0};
    // Two records of 21 bytes follow the two-byte count. Each byte holds its own offset within the
    // records, so a wrong start shows at once.
    for (int i = 0; i < 42; ++i)
        data.push_back(static_cast<std::uint8_t>(i));
    auto things = LoadThings(data);
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[1].Bytes[0], 21); // second record from bytes 23..43
    // The subtile is taken from byte 1 of the record, here 21 + 1 = 22.
    EXPECT_EQ(things[1].SubtileX(), 22);
    EXPECT_TRUE(LoadThings(Bytes{0, 0}).empty());
    // One byte is too short even for the count, which gives no things and no error.
    EXPECT_TRUE(LoadThings(Bytes{1}).empty());
    // The count is only an upper limit: the records present decide, so a false count neither reads
    // past the end nor produces empty things.
    data[0] = 0xFF;
    data[1] = 0xFF; // promises 65535 records, holds two
    EXPECT_EQ(LoadThings(data).size(), 2u);
}

TEST(LevelSize, MapSizeLinesAsTheGameReadsThem) {
    struct Case {
        const char* lof;
        int width, height; // 0: an error
    };
    // Each row is a .lof text with the size it should give. Lines without two whole numbers are
    // passed over and leave the size found so far, or 85 x 85 if there is none. Two numbers
    // outside 1 to 170 are an error, even when an earlier line was good.
    const Case cases[] = {
        {"MAPSIZE = 100 80\n", 100, 80},
        {"mapsize = 120 80\r\n", 120, 80},
        {"NAME_TEXT = x\nMapSize = 1 170\n", 1, 170},
        {"MAPSIZE=100 60\n", 100, 60},
        {"MAPSIZE 100 60\n", 100, 60},
        {"MAPSIZE  ==\t100 60", 100, 60},
        {" \t MAPSIZE = 100 60\n", 100, 60},
        {"\n\nMAPSIZE\t100\t\t60\n", 100, 60},
        {"MAPSIZE = 100  100\n", 100, 100},
        {"MAPSIZE =  +90 90 7\t\n", 90, 90},                         // sign, a third word ignored
        {"MAPSIZE = 90 90\nMAPSIZE = 10 10\n", 10, 10},              // the last line counts
        {"MAPSIZE = 90 90\nMAPSIZE = 10\nmapsize x 1\n", 90, 90},    // ... that has two numbers
        {"MAPSIZE = 90 90\n [map00001]\nMAPSIZE = 10 10\n", 90, 90}, // "[" ends the keys
        {"MAPSIZE = 100\n", 85, 85},
        {"MAPSIZE = abc 10\n", 85, 85},
        {"MAPSIZE = 100x 10\n", 85, 85},
        {"; MAPSIZE = 10 10\n", 85, 85},
        {"MAPSIZES = 10 10\nMAP SIZE = 10 10\n", 85, 85},
        {"MAPSIZE\n= 10 10\nMAPSIZE\r\n", 85, 85}, // a key that ends its line has no value
        {"", 85, 85},
        {"MAPSIZE = 0 85\n", 0, 0},
        {"MAPSIZE = 171 85\n", 0, 0},
        {"MAPSIZE = 300 300\n", 0, 0}, // would wrap to 44 in 8 bits
        {"MAPSIZE = -1 85\n", 0, 0},
        {"MAPSIZE = 90 90\nMAPSIZE = 10 171\n", 0, 0},
    };
    for (const auto& c : cases) {
        if (c.width == 0) {
            EXPECT_THROW(LevelSizeFromLof(c.lof, "x.lof"), FileError) << c.lof;
            continue;
        }
        LevelSize size = LevelSizeFromLof(c.lof, "x.lof");
        EXPECT_EQ(size.Width, c.width) << c.lof;
        EXPECT_EQ(size.Height, c.height) << c.lof;
    }
    // Checks the message and not just the type: it must name the file and show the number that was
    // refused.
    try {
        LevelSizeFromLof("MAPSIZE = 300 20", "/levels/map1.lof");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("/levels/map1.lof"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("300"), std::string::npos);
    }
}

TEST(LevelSize, NumbersTooLargeForAnyMapAreOutOfRange) {
    // These numbers do not fit in 64 bits. They must be refused as out of range, not skipped as if
    // they were no numbers, which would silently give 85 x 85. The message repeats the digits as
    // written, not a clamped value.
    const std::pair<const char*, const char*> cases[] = {
        {"MAPSIZE = 99999999999999999999 85", "99999999999999999999 x 85"},
        {"MAPSIZE = 85 -99999999999999999999", "85 x -99999999999999999999"},
        {"MAPSIZE = 9223372036854775808 85", "9223372036854775808 x 85"}, // one past the 64-bit range
    };
    for (const auto& [lof, shown] : cases) {
        try {
            LevelSizeFromLof(lof, "big.lof");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << lof << " read as a size";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Invalid map size ") + shown), std::string::npos)
                << e.what();
        }
    }
}

TEST(ReadLevel, ReadsCompanionsWithoutRegardToCase) {
    TempDir dir;
    test::LevelSpec layout;
    layout.Width = 100;
    layout.Height = 60;
    // The kind depends on both coordinates and the owner on x, with different periods, so swapped
    // axes or swapped files would show. At (99, 59) the kind is 158 % 61 = 36.
    layout.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x + y) % 61); };
    layout.Owner = [](int x, int) { return static_cast<std::uint8_t>(x % 9); };
    layout.Things = {test::DoorThing(4, 4, true)};
    test::WriteLevel(dir / "MAP00001", layout);
    // Companions in another case than the .slb.
    fs::rename(dir / "MAP00001.own", dir / "map00001.own");
    fs::rename(dir / "MAP00001.lof", dir / "Map00001.LOF");

    LevelData level;
    ASSERT_EQ(ReadLevel(dir / "MAP00001.slb", level), ReadOutcome::Read);
    EXPECT_EQ(level.MapWidth, 100);
    EXPECT_EQ(level.MapHeight, 60);
    EXPECT_EQ(Cell(level.SlabMap, 99, 59), (99 + 59) % 61);
    EXPECT_EQ(Cell(level.OwnerMap, 98, 3), 98 % 9);
    EXPECT_EQ(level.ThingList.size(), 1u);
    // The level has no .tngfx, so its one door must have come from the .tng.
    EXPECT_FALSE(level.HasTngFx);
}

TEST(ReadLevel, AFolderMountedFromMemoryReadsAsOnDisk) {
    TempDir dir;
    test::LevelSpec layout;
    layout.Width = 40;
    layout.Height = 30;
    layout.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x * y) % 61); };
    layout.Owner = [](int x, int y) { return static_cast<std::uint8_t>((x + y) % 9); };
    layout.Things = {test::DoorThing(4, 4, true), test::DoorThing(10, 7, false)};
    fs::create_directory(dir / "pack");
    test::WriteLevel(dir / "pack" / "MAP00001", layout);
    // The owner file's extension differs in case from what the .slb suggests, so the lookup that
    // ignores case is tested in the mounted folder as well as on disk.
    fs::rename(dir / "pack" / "MAP00001.own", dir / "pack" / "map00001.OWN");

    auto memory = std::make_shared<MemoryFolder>();
    // Copies each file of the pack into memory under "levels/", which also checks that paths below
    // the mount point are resolved.
    for (const auto& entry : fs::directory_iterator(dir / "pack"))
        memory->AddFile("levels/" + entry.path().filename().string(), test::ReadBytes(entry.path()));
    // No file of this name is written. The path only serves as the mount point, so whatever is
    // read below it comes from memory.
    const fs::path archive = dir / "pack.zip";
    MountFolder(archive, memory);
    LevelData onDisk, inMemory;
    ASSERT_EQ(ReadLevel(dir / "pack" / "MAP00001.slb", onDisk), ReadOutcome::Read);
    ASSERT_EQ(ReadLevel(archive / "levels" / "MAP00001.slb", inMemory), ReadOutcome::Read);
    UnmountFolder(archive);
    EXPECT_EQ(inMemory.MapWidth, 40);
    EXPECT_EQ(inMemory.MapHeight, 30);
    // The disk read is the reference here; the whole grids are compared, including the cells
    // outside the 40 x 30 map.
    EXPECT_EQ(inMemory.SlabMap, onDisk.SlabMap);
    EXPECT_EQ(inMemory.OwnerMap, onDisk.OwnerMap);
    EXPECT_EQ(inMemory.ThingList.size(), 2u);
    EXPECT_EQ(inMemory.Warnings, onDisk.Warnings);
}

TEST(ReadLevel, CompressedMissingAndBrokenFiles) {
    TempDir dir;
    test::LevelSpec layout;
    layout.Things = {test::DoorThing(1, 1, false)};
    const Bytes rnc{'R', 'N', 'C', 1, 2};
    // One LevelData is used for all the cases on purpose, so anything a read fails to clear shows
    // up in the next one.
    LevelData level;

    // Writes a complete level with one door under its own name, so the damage done in one case
    // does not reach the next.
    auto fresh = [&](const char* name) {
        fs::path slb = test::WriteLevel(dir / name, layout);
        return slb;
    };
    // Compressed .slb, .own, or .tng without .tngfx.
    fs::path a = fresh("a");
    WriteBytes(a, rnc);
    EXPECT_EQ(ReadLevel(a, level), ReadOutcome::Compressed);
    fs::path b = fresh("b");
    // The .slb is good here; a compressed .own is enough to make the whole level count as
    // compressed.
    WriteBytes(dir / "b.own", rnc);
    EXPECT_EQ(ReadLevel(b, level), ReadOutcome::Compressed);
    fs::path c = fresh("c");
    WriteBytes(dir / "c.tng", rnc);
    EXPECT_EQ(ReadLevel(c, level), ReadOutcome::Compressed);
    // ... but a compressed .tng beside a .tngfx is fine.
    WriteText(dir / "c.tngfx", "[common]\nThingsCount=0\n");
    // The .tng is still compressed, but with a .tngfx present the things come from there and the
    // .tng does not decide the outcome.
    EXPECT_EQ(ReadLevel(c, level), ReadOutcome::Read);
    EXPECT_TRUE(level.HasTngFx);
    EXPECT_EQ(level.TngFxFileName, dir / "c.tngfx");
    // So is an unreadable one (reading /proc/self/mem fails, for root too): it is not used.
    fs::remove(dir / "c.tng");
    fs::create_symlink("/proc/self/mem", dir / "c.tng");
    EXPECT_EQ(ReadLevel(c, level), ReadOutcome::Read);
    // The .tngfx lists no things, so the list is empty although the .tng this level began with had
    // a door.
    EXPECT_TRUE(level.ThingList.empty());

    // No .tng: no things, not the things of the level read before.
    fs::path d = fresh("d");
    // The first read puts one thing in the list; without that, the empty list after the .tng is
    // removed would prove nothing.
    ASSERT_EQ(ReadLevel(d, level), ReadOutcome::Read);
    EXPECT_EQ(level.ThingList.size(), 1u);
    fs::remove(dir / "d.tng");
    ASSERT_EQ(ReadLevel(d, level), ReadOutcome::Read);
    EXPECT_TRUE(level.ThingList.empty());

    // A short .slb reads as zeros; a file of two bytes is not compressed.
    fs::path e = fresh("e");
    WriteBytes(e, Bytes{'R', 'N'});
    ASSERT_EQ(ReadLevel(e, level), ReadOutcome::Read);
    // Slab (0, 0) is byte 0, the "R". Slab (1, 0) would be byte 2, just past the end, and reads as
    // 0.
    EXPECT_EQ(Cell(level.SlabMap, 0, 0), 'R');
    EXPECT_EQ(Cell(level.SlabMap, 1, 0), 0);

    // Missing .own, missing .slb, bad size: errors naming the file.
    fs::path f = fresh("f");
    // Unlike a missing .tng, which means no things, a missing .own stops the read with an error.
    fs::remove(dir / "f.own");
    try {
        ReadLevel(f, level);
        FAIL();
    } catch (const FileError& err) {
        EXPECT_NE(std::string(err.what()).find("f.own"), std::string::npos);
    }
    EXPECT_THROW(ReadLevel(dir / "nothing.slb", level), FileError);
    fs::path g = fresh("g");
    WriteText(dir / "g.lof", "MAPSIZE = 171 10\n");
    EXPECT_THROW(ReadLevel(g, level), FileError);
}

TEST(Readers, AreTotalOnRandomBytes) {
    // A fixed seed, so a failing round number given by SCOPED_TRACE fails again on the next run.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Bytes data(rng() % 3000);
        for (auto& b : data)
            b = static_cast<std::uint8_t>(rng() | 1); // no zero byte, so a cell read as 0 was missing
        // Sizes run from 0 to 170. With a width or height of 0 there are no cells to read and the
        // whole grid must keep its marker.
        auto w = static_cast<std::uint8_t>(rng() % 171), h = static_cast<std::uint8_t>(rng() % 171);

        // The grids' cells outside the level keep what they held; inside, every cell comes from
        // the data or, past its end, is 0.
        for (auto load : {&LoadSlb, &LoadOwn}) {
            Grid grid;
            grid.fill(0xEE);
            load(data, grid, w, h);
            std::size_t zeros = 0;
            for (int y = 0; y < MaxMapSize; ++y)
                for (int x = 0; x < MaxMapSize; ++x) {
                    const std::uint8_t cell = Cell(grid, x, y);
                    if (x >= w || y >= h) {
                        ASSERT_EQ(cell, 0xEE) << x << "," << y;
                    } else {
                        // Checks only that the value occurs somewhere in the data; the exact
                        // offsets are covered by the test of the documented offsets.
                        ASSERT_TRUE(cell == 0 || std::find(data.begin(), data.end(), cell) != data.end());
                        zeros += cell == 0;
                    }
                }
            // Two bytes a slab: the slabs the data reaches are read, the rest are 0.
            if (load == &LoadSlb) {
                // Slab i is at byte 2i, so n bytes reach (n + 1) / 2 slabs: 5 bytes reach three,
                // at bytes 0, 2 and 4. Since no data byte is 0, the number of zero cells is
                // exactly the number of slabs past the end.
                const std::size_t cells = std::size_t(w) * h;
                EXPECT_EQ(zeros, cells - std::min(cells, (data.size() + 1) / 2));
            }
        }

        // Whole records only, never more than the count says, each the bytes of the file.
        const auto things = LoadThings(data);
        if (data.size() < 2) {
            EXPECT_TRUE(things.empty());
        } else {
            // The count is little-endian, low byte first. The list has the smaller of that count
            // and the whole records present: 100 bytes hold (100 - 2) / 21 = 4 records, and the 14
            // bytes left over are dropped.
            const std::size_t count = data[0] | std::size_t(data[1]) << 8;
            EXPECT_EQ(things.size(), std::min(count, (data.size() - 2) / 21));
            for (std::size_t i = 0; i < things.size(); ++i)
                ASSERT_TRUE(
                    std::equal(things[i].Bytes.begin(), things[i].Bytes.end(), data.begin() + 2 + 21 * i));
        }
        EXPECT_EQ(IsRNC(data), data.size() >= 3 && data[0] == 'R' && data[1] == 'N' && data[2] == 'C');

        // A size is within 1..170, or refused with an error naming the file.
        std::string text(data.begin(), data.end());
        // Two forms: random text right after the key, and a number from 0 to 399 before it, so
        // that the first value is often valid and the parser gets as far as the second.
        for (const std::string& lof :
             {"MAPSIZE = " + text, "MAPSIZE = " + std::to_string(rng() % 400) + " " + text}) {
            try {
                LevelSize size = LevelSizeFromLof(lof, "x.lof");
                EXPECT_GE(size.Width, 1);
                EXPECT_LE(size.Width, MaxMapSize);
                EXPECT_GE(size.Height, 1);
                EXPECT_LE(size.Height, MaxMapSize);
            } catch (const FileError& e) {
                EXPECT_NE(std::string(e.what()).find("x.lof"), std::string::npos);
            }
        }
    }
}

} // namespace
} // namespace gg

namespace gg {
namespace {

// Damaged, oversized and linked companion files: the level is read from what could be read, and
// each trouble is a warning that names the file (or an error that does, for the map's own files).
TEST(ReadLevel, HostileFilesAreBoundedAndSaid) {
    TempDir dir;
    // Given to the ReadLevel calls that look at messages below, together with a null third
    // argument.
    const ThingNames& names = ThingNames::BuiltIn();
    struct Case {
        const char* label;
        // Does the damage after a good level has been written. It gets the level's path without an
        // extension and adds the one it wants.
        std::function<void(const fs::path& base)> spoil;
        const char* warningFile; // the file the one warning names; nullptr: an error naming it
        const char* says;
    };
    // Growing a file this way writes no data, so on file systems with sparse files a case of 1 GB
    // takes almost no disk space.
    auto sparse = [](const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); };
    // The limits follow from the formats. A .slb has 2 bytes a slab: 2 * 85 * 85 = 14450, and 2 *
    // 170 * 170 = 57800 at most. A .own has one byte a subtile and one extra row and column: 256 *
    // 256 = 65536, and 511 * 511 = 261121 at most. A .tng has at most 2 + 65535 * 21 = 1376237
    // bytes.
    const Case cases[] = {
        {"short .slb", [](const fs::path& b) { WriteBytes(b.string() + ".slb", Bytes(100, 1)); }, ".slb",
         "100 bytes, short of the 14450 a 85 x 85 map needs"},
        {"empty .slb", [](const fs::path& b) { WriteBytes(b.string() + ".slb", {}); }, ".slb",
         "0 bytes, short of the 14450"},
        {"empty .own", [](const fs::path& b) { WriteBytes(b.string() + ".own", {}); }, ".own",
         "0 bytes, short of the 65536"},
        {"sparse 1 GB .slb", [&](const fs::path& b) { sparse(b.string() + ".slb", 1u << 30); }, ".slb",
         "larger than the 57800 bytes of the largest map"},
        {"sparse 1 GB .own", [&](const fs::path& b) { sparse(b.string() + ".own", 1u << 30); }, ".own",
         "larger than the 261121 bytes of the largest map"},
        {"sparse 1 GB .tng", [&](const fs::path& b) { sparse(b.string() + ".tng", 1u << 30); }, ".tng",
         "larger than the 1376237 bytes"},
        {"sparse 1 GB .tngfx",
         [&](const fs::path& b) {
             // Starts with valid text, so that the size alone is the reason for the warning.
             WriteText(b.string() + ".tngfx", "[common]\nThingsCount = 0\n");
             sparse(b.string() + ".tngfx", 1u << 30);
         },
         ".tngfx", "larger than 16 MiB"},
        {"things off the map",
         [](const fs::path& b) {
             // An 85-slab map has subtiles 0 to 254, so 255 is the first one outside. The two
             // things lie off different edges, and are counted together in a single warning.
             WriteText(b.string() + ".tngfx",
                       "[common]\n[[thing]]\nThingType = \"Trap\"\nSubtileX = [300, 0]\n"
                       "[[thing]]\nThingType = \"Trap\"\nSubtileY = [255, 0]\n");
         },
         ".tngfx", "2 things lie outside the 85 x 85 map"},
        {"action point off the map",
         [](const fs::path& b) {
             WriteText(b.string() + ".aptfx",
                       "[common]\n[[actionpoint]]\nPointNumber = 1\nSubtileX = [900, 0]\n");
         },
         ".aptfx", "1 action point lies outside the 85 x 85 map"},
        {".tngfx linked out of the folder",
         [&](const fs::path& b) {
             WriteText(dir / "outside.tngfx", "[common]\nThingsCount = 0\n");
             fs::create_symlink(dir / "outside.tngfx", b.string() + ".tngfx");
         },
         ".tngfx", "is a link to a file outside its folder: not followed"},
        {".slb a pipe (never waited on)",
         [](const fs::path& b) {
             // The name has to be free before mkfifo can use it. Opening a pipe that nobody writes
             // to would block, so the reader has to find out what the file is before it waits for
             // data.
             fs::remove(b.string() + ".slb");
             ASSERT_EQ(::mkfifo((b.string() + ".slb").c_str(), 0600), 0);
         },
         nullptr, "not a regular file"},
        {".own a pipe",
         [](const fs::path& b) {
             fs::remove(b.string() + ".own");
             ASSERT_EQ(::mkfifo((b.string() + ".own").c_str(), 0600), 0);
         },
         nullptr, "not a regular file"},
        {".slb linked out of the folder",
         [&](const fs::path& b) {
             // The file is moved out whole and linked back, so its contents are still good and
             // only the place the link leads to can cause the error.
             fs::rename(b.string() + ".slb", dir / "outside.slb");
             fs::create_symlink(dir / "outside.slb", b.string() + ".slb");
         },
         nullptr, "is a link to a file outside its folder"},
        {".own linked out of the folder",
         [&](const fs::path& b) {
             fs::rename(b.string() + ".own", dir / "outside.own");
             fs::create_symlink(dir / "outside.own", b.string() + ".own");
         },
         nullptr, "is a link to a file outside its folder"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has a folder of its own, numbered by its position in the table. The links that
        // lead outside point to files one level up, in the shared temporary folder.
        const fs::path folder = dir / ("pack" + std::to_string(n++));
        fs::create_directory(folder);
        const fs::path base = folder / "map00001";
        const fs::path slb = test::WriteLevel(base, {});
        c.spoil(base);
        LevelData level;
        if (!c.warningFile) {
            try {
                ReadLevel(slb, level, nullptr, &names);
                ADD_FAILURE() << c.label << ": no error";
            } catch (const FileError& e) {
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                    << c.label << ": " << e.what();
                // The message must give the path including the folder, since every case uses the
                // same level name.
                EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
            }
            continue;
        }
        ASSERT_EQ(ReadLevel(slb, level, nullptr, &names), ReadOutcome::Read) << c.label;
        // Exactly one warning: the damage must not set off further ones, and files left intact
        // must not cause any.
        ASSERT_EQ(level.Warnings.size(), 1u) << c.label;
        const std::string& w = level.Warnings[0];
        EXPECT_NE(w.find(base.string() + c.warningFile), std::string::npos) << c.label << ": " << w;
        EXPECT_NE(w.find(c.says), std::string::npos) << c.label << ": " << w;
    }
    // Links that stay in their folder are read, and every link is followed when asked.
    const fs::path base = dir / "pack0" / "map00002";
    const fs::path slb = test::WriteLevel(base, {});
    fs::rename(base.string() + ".own", dir / "pack0" / "owners");
    // The relative target is resolved from the link's own folder and so stays inside it. That is
    // why this link is read without a warning while link following is off.
    fs::create_symlink("owners", base.string() + ".own");
    LevelData level;
    EXPECT_EQ(ReadLevel(slb, level, nullptr, &names), ReadOutcome::Read);
    EXPECT_TRUE(level.Warnings.empty());
    // Depends on the table above: 12 is the index of the case whose .slb was moved out and linked.
    // A case inserted before it changes the number.
    const fs::path linkedOut = dir / "pack12" / "map00001.slb"; // its .slb links out
    // Refused first and read after the switch, on the same files, so only the setting can explain
    // the difference.
    EXPECT_THROW(ReadLevel(linkedOut, level), FileError);
    SetFollowLinks(true);
    EXPECT_EQ(ReadLevel(linkedOut, level), ReadOutcome::Read);
    // The setting outlives this test; left on, it would let later reads follow links that are
    // expected to be refused.
    SetFollowLinks(false);
}

} // namespace
} // namespace gg
