/*
 * Checks how configuration text is read and what it decides for a level pack: the size of a map,
 * the order of the levels and the kinds of terrain. GameConfig splits text into blocks and keys,
 * and the other tests build on the same format. The tests with files write a small game folder
 * first and then read a level from it, because the place of a file decides whether it counts and
 * which one wins. Terrain settings are laid over each other from the general to the particular,
 * and a later file changes just what it names.
 */
#include "fixtures.h"
#include "level_files.h"
#include "pack_file.h"
#include "terrain.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

using test::TempDir;
using test::WriteText;

TEST(GameConfig, BlocksAsTheGameFindsThem) {
    // Mixes the forms that must be accepted, such as blanks around names, a key without "=" and
    // trailing blanks, with those that open no block: a header without "]" and one behind a
    // semicolon.
    GameConfig cfg(" KEY = top\n[ Map00001 ]\nmapsize 1 2\nMAPSIZE=3 4 \t\n[map00001]\nMAPSIZE = 5 6\n"
                   "[open\nMAPSIZE = 7 8\n;[map00002]\n[map00002]\n");
    // The empty name stands for the keys before the first block.
    EXPECT_EQ(cfg.Value("", "key"), "top");
    // Only the first block of a name is read; the last line of a key in it counts.
    EXPECT_EQ(cfg.Values("MAP00001", "MapSize"), (std::vector<std::string_view>{"1 2", "3 4"}));
    // Keys at the top are no defaults for the blocks below them.
    EXPECT_EQ(cfg.Value("map00001", "KEY"), std::nullopt);
    EXPECT_FALSE(cfg.HasBlock("open")); // no "]"
    EXPECT_TRUE(cfg.HasBlock("map00002"));
    // A repeated block is listed once, in its first spelling and without the blanks.
    EXPECT_EQ(cfg.Blocks(), (std::vector<std::string_view>{"Map00001", "map00002"}));
}

// A folder in which levels of a given size can be written, with or without a .lof file to state
// that size.
struct CampaignWorld {
    TempDir dir;
    fs::path Level(const std::string& folder, const std::string& name, int w, int h, bool lof) {
        fs::create_directories(dir / folder);
        test::LevelSpec layout;
        layout.Width = w;
        layout.Height = h;
        layout.WriteLof = lof;
        // The kind changes with x and y, so cells read with a wrong row width show up as wrong
        // values. The remainder keeps kinds within 0 to 60.
        layout.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y) % 61); };
        return test::WriteLevel(dir / folder / name, layout);
    }
};

TEST(CampaignMapSize, CampaignFileFirstThenLofThen85) {
    CampaignWorld world;
    const std::string cfg =
        "[common]\nNAME = Camp\nSINGLE_LEVELS = 1 2 3 4\n"
        "[map00001]\nMAPSIZE = 41 41\n[ MAP00002 ]\nmapsize\t100  60\n[map00003]\nNAME_TEXT = x\n"
        "[map00005]\nMAPSIZE = 171 10\n";
    // The campaign folder counts in either spelling. Under levels/ the same camp.cfg is there, but
    // its MAPSIZE must have no effect.
    for (const char* root : {"campgns", "CampGns", "levels"}) {
        const std::string folder = std::string(root) + "/camp";
        fs::create_directories(world.dir / folder);
        WriteText(world.dir / root / "camp.cfg", cfg);
        const bool campaign = std::string(root) != "levels";
        LevelData level;
        // No .lof: the campaign file gives the size; a levels/ pack stays 85 x 85, as in the game.
        fs::path one = world.Level(folder, "map00001", 41, 41, false);
        ASSERT_EQ(ReadLevel(one, level), ReadOutcome::Read);
        EXPECT_EQ(level.MapWidth, campaign ? 41 : 85) << root;
        EXPECT_EQ(level.MapHeight, campaign ? 41 : 85) << root;
        if (campaign) {
            // The last cell of a 41 x 41 map: 320 % 61 = 15. It matches only if the rows were read
            // 41 wide.
            EXPECT_EQ(Cell(level.SlabMap, 40, 40), (40 * 7 + 40) % 61);
        }
        // The campaign file wins over a .lof; without a MAPSIZE in its block the .lof counts.
        fs::path two = world.Level(folder, "map00002", 80, 80, true);
        ASSERT_EQ(ReadLevel(two, level), ReadOutcome::Read);
        // The .lof says 80 x 80 and camp.cfg 100 x 60, so the result shows which of the two was
        // used.
        EXPECT_EQ(level.MapWidth, campaign ? 100 : 80) << root;
        EXPECT_EQ(level.MapHeight, campaign ? 60 : 80) << root;
        fs::path three = world.Level(folder, "map00003", 90, 70, true);
        ASSERT_EQ(ReadLevel(three, level), ReadOutcome::Read);
        EXPECT_EQ(level.MapWidth, 90);
        EXPECT_EQ(level.MapHeight, 70);
        // The range check names the campaign file.
        fs::path five = world.Level(folder, "map00005", 85, 85, false);
        if (campaign) {
            try {
                ReadLevel(five, level);
                // Reached only if ReadLevel did not throw, which would otherwise pass unnoticed.
                ADD_FAILURE() << "171 read as a size";
            } catch (const FileError& e) {
                EXPECT_NE(std::string(e.what()).find("camp.cfg"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("171 x 10"), std::string::npos) << e.what();
            }
        } else {
            // Here the 171 x 10 in camp.cfg is not looked at, so there is nothing to reject.
            EXPECT_EQ(ReadLevel(five, level), ReadOutcome::Read);
        }
    }
}

TEST(PackLevelOrder, SingleThenBonusThenExtra) {
    GameConfig cfg(
        "[common]\nEXTRA_LEVELS = 105 7\nBONUS_LEVELS = 0 100 0\t101\nSINGLE_LEVELS\t3 1 2 02 x -4\n"
        "SINGLE_LEVELS = 3 1 2 2 0\n");
    // The order of the lists is fixed, whatever their order in the file. Zeros, repeats and
    // entries such as x and -4 add nothing, and numbers within a list are not sorted: 3 stays
    // ahead of 1.
    EXPECT_EQ(PackLevelOrder(cfg), (std::vector<std::int64_t>{3, 1, 2, 100, 101, 105, 7}));
    EXPECT_TRUE(PackLevelOrder(GameConfig("NAME = no lists\n")).empty());
}

TEST(Terrain, LaterFilesChangeOnlyTheirBlocksAndKeys) {
    TerrainKinds kinds;
    EXPECT_FALSE(kinds.Known);
    ApplyTerrainCfg(kinds,
                    "[slab15]\nName = ENTRANCE_WALL\nCategory = 3\n"
                    "[slab61]\nName = \"LAVA_FLOOR\"\nCategory = 1\n[slab62]\n[slab300]\nCategory = 4\n"
                    "[slabx]\n[slab63]\nCategory = 2 ; claimed\n");
    // Applied to the same kinds, so slab 61 goes from category 1 to 4 and keeps the name
    // LAVA_FLOOR from the first text.
    ApplyTerrainCfg(kinds, "[SLAB61]\nCategory=4\n[slab70]\nName MOAT\n");
    EXPECT_TRUE(kinds.Known);
    // Slabs without a block have an empty entry, so this must hold before the entry is read
    // through.
    ASSERT_TRUE(kinds.Slabs[15]);
    EXPECT_EQ(kinds.Slabs[15]->Category, 3);
    ASSERT_TRUE(kinds.Slabs[61]);
    EXPECT_EQ(kinds.Slabs[61]->Name, "LAVA_FLOOR");
    EXPECT_EQ(kinds.Slabs[61]->Category, 4);
    ASSERT_TRUE(kinds.Slabs[62]); // a block without keys defines its kind with zero values
    EXPECT_EQ(kinds.Slabs[62]->Category, 0);
    EXPECT_EQ(kinds.Slabs[63]->Category, 2);
    EXPECT_EQ(kinds.Slabs[70]->Name, "MOAT");
    EXPECT_FALSE(kinds.Slabs[64]);
    EXPECT_FALSE(kinds.Slabs[44]);
}

TEST(Terrain, GameFolderThenConfigsLocationThenTheLevel) {
    TempDir dir;
    const fs::path game = dir / "game";
    fs::create_directories(game / "FXDATA");
    fs::create_directories(game / "campgns" / "camp_cfgs");
    fs::create_directories(game / "campgns" / "camp");
    WriteText(game / "FXDATA" / "Terrain.cfg", "[slab61]\nName = A\nCategory = 1\n[slab62]\nName = B\n");
    // The location is written with backslashes and ends in one; it must still lead to the folder
    // below the game's own.
    WriteText(game / "campgns" / "camp.cfg", "[common]\nCONFIGS_LOCATION = campgns\\camp_cfgs\\\n");
    WriteText(game / "campgns" / "camp_cfgs" / "terrain.cfg", "[slab61]\nCategory = 3\n[slab63]\nName = C\n");
    const fs::path level = game / "campgns" / "camp" / "map00007.slb";
    WriteText(game / "campgns" / "camp" / "map00007.terrain.cfg", "[slab62]\nName = D\n");

    // Slab 61 keeps name A from the game folder and takes category 3 from the campaign, slab 62
    // goes from B to D through the level's file, and slab 63 exists only in the campaign's.
    TerrainKinds kinds = LoadTerrainKinds(game, level);
    EXPECT_TRUE(kinds.Known);
    EXPECT_EQ(kinds.Slabs[61]->Name, "A");
    EXPECT_EQ(kinds.Slabs[61]->Category, 3);
    EXPECT_EQ(kinds.Slabs[62]->Name, "D");
    EXPECT_EQ(kinds.Slabs[63]->Name, "C");
    // Another level of the campaign does not see map00007's own file.
    EXPECT_EQ(LoadTerrainKinds(game, game / "campgns" / "camp" / "map00008.slb").Slabs[62]->Name, "B");
    // With no terrain file in reach the kinds stay marked as not known.
    EXPECT_FALSE(LoadTerrainKinds(dir / "nothing", dir / "map00001.slb").Known);
}

} // namespace
} // namespace gg
