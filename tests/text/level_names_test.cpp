/*
 * Checks how a level's name and a pack's name are found among the files around them. World builds
 * a small pack and game folder in a temporary directory, and the NameCase lists run through
 * LevelNameTest, one source of names per list: own .lif, own .lof, the folder's .lif files, the
 * pack file and TEXT.DAT. The later tests ask one LevelNameFill for many names and compare it with
 * single lookups, with unreadable files in the way and with random file contents.
 */
#include "fixtures.h"
#include "level_names.h"
#include "name_language.h"
#include "utf8_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gg {
namespace {

using namespace std::string_literals;
using test::TempDir;

// The language numbers that the name functions take, for those languages that the cases here name.
constexpr std::uint8_t ENG = 0, POL = 6, RUS = 11, CZE = 12, KOR = 13;

// An archive whose string i is prefix + i, with chosen strings replaced.
std::string Archive(int count, const std::string& prefix,
                    std::vector<std::pair<int, std::string>> special = {}) {
    std::string data;
    for (int i = 0; i < count; ++i) {
        std::string s = prefix + std::to_string(i);
        // A replacement changes the text at an index without moving the others; if an index is
        // listed twice, the last one wins.
        for (const auto& [index, text] : special)
            if (index == i) s = text;
        // Adds a NUL as a char, since the literal "\0" would add nothing. Archive(3, "eng") holds
        // eng0, eng1 and eng2, each ended by a NUL, so index 3 is the first beyond it.
        data += s + '\0';
    }
    return data;
}

struct File {
    std::string path; // relative to the root; the level folder is pack/levels
    std::string bytes;
};

// Level folder root/pack/levels, its pack file root/pack/levels.cfg, the game's archive
// root/pack/DATA/TEXT.DAT and the game folder root/game.
class World {
public:
    // Both folders are made even when no listed file lies in them, so a case with few files still
    // hands existing folders to the lookup.
    explicit World(const std::vector<File>& files) {
        fs::create_directories(Folder());
        fs::create_directories(Game());
        for (const File& f : files)
            Write(f.path, f.bytes);
    }
    // Makes the parent folders as needed, so a case can name a path such as game/text/eng.dat
    // directly. Writing a path again replaces its contents.
    void Write(const std::string& path, const std::string& bytes) {
        fs::path file = root_ / path;
        fs::create_directories(file.parent_path());
        test::WriteText(file, bytes);
    }
    // Reading /proc/self/mem at offset 0 fails with EIO, for root too.
    void Unreadable(const std::string& path) {
        fs::path file = root_ / path;
        fs::create_directories(file.parent_path());
        // The link gives a file that exists and is found by name but fails when read. Taking read
        // permission away would not stop root. create_symlink throws if the path is taken, so the
        // file must not have been written before.
        fs::create_symlink("/proc/self/mem", file);
    }
    fs::path Folder() const { return root_ / "pack" / "levels"; }
    fs::path Game() const { return root_ / "game"; }
    fs::path Root() const { return root_.Path(); }

private:
    // Deletes the whole tree when the World ends, so lookups that still have files to read must
    // run while it lives.
    TempDir root_;
};

const std::string L = "pack/levels/";
const std::string Cfg = "pack/levels.cfg";
const std::string TextDat = "pack/DATA/TEXT.DAT";
const std::string FxEng = "game/fxdata/gtext_eng.dat";

// Cases fill these fields by position, so their order is part of the format. A short case stops
// after `expected` and gets level 3, in English, with its level file present.
struct NameCase {
    const char* title;
    std::vector<File> files;
    std::string expected;
    // Tells "no source knew a name" apart from a source that gave an empty one: an empty line in
    // an own .lif gives "" with this flag false.
    bool unknown = false;
    std::string level = "map00003.slb";
    std::uint8_t language = ENG;
    // False leaves the level file out, for the case where names are listed for a level that is not
    // there.
    bool writeLevel = true;
};

// Builds a case in which every source fails to give a name: the placeholder text is expected
// together with the Unknown flag.
NameCase Unknown(const char* title, std::vector<File> files, std::string level = "map00003.slb") {
    return {title, std::move(files), std::string(UnknownNameText), true, std::move(level)};
}

// Found by GoogleTest through argument-dependent lookup, which needs it in the same namespace as
// NameCase; a failure is then listed by title.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.title;
}

class LevelNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(LevelNameTest, Resolves) {
    const NameCase& c = GetParam();
    World world(c.files);
    // The s suffix keeps both NUL bytes; as a plain C string the literal would be empty. Written
    // after the case's own files, in the level folder.
    if (c.writeLevel) world.Write(L + c.level, "\0\0"s);
    LevelNameFill fill(world.Folder(), world.Game(), c.language);
    LevelName name = fill.Name(c.level);
    EXPECT_EQ(name.Text, c.expected) << c.title;
    EXPECT_EQ(name.Unknown, c.unknown) << c.title;
    // A name that cannot be found is no error: even the cases that expect Unknown must leave Error
    // empty and record no first error.
    EXPECT_EQ(name.Error, "") << c.title;
    EXPECT_FALSE(fill.FirstError().has_value()) << c.title;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(OwnLif, LevelNameTest, testing::Values(
    NameCase{"comma", {{L + "map00003.lif", "3, Haven\n"}}, "Haven"},
    NameCase{"the comma separates when the line has one", {{L + "map00003.lif", "3; Haven, Hill"}}, "Hill"},
    NameCase{"semicolon, name trimmed of blanks and controls", {{L + "map00003.lif", "3; \tHaven \x01;x"}}, "Haven"},
    NameCase{"the number field is not looked at", {{L + "map00003.lif", "nine,Haven,extra"}}, "Haven"},
    NameCase{"no separator gives an empty name", {{L + "map00003.lif", "Haven"}}, ""},
    NameCase{"empty file gives an empty name", {{L + "map00003.lif", ""}}, ""},
    NameCase{"only the first line counts", {{L + "map00003.lif", "Haven\r\n3, Later"}}, ""},
    NameCase{"found without regard to case", {{L + "MAP00003.LIF", "3, Upper"}}, "Upper"},
    NameCase{"byte order picks among case variants", {{L + "map00003.lif", "3, Lower"}, {L + "MAP00003.LIF", "3, Upper"}},
        "Upper", false, "Map00003.slb"},
    NameCase{"#n reads the pack's archive", {{L + "map00003.lif", "7, #205"},
        {Cfg, "[strings]\nENG=text\\eng.dat\n"}, {"game/text/eng.dat", Archive(300, "eng")}}, "eng205"},
    NameCase{"#n with blanks", {{L + "map00003.lif", "7, # 12 "},
        {Cfg, "[strings]\nENG=eng.dat\n"}, {"game/eng.dat", Archive(20, "eng")}}, "eng12"},
    NameCase{"# without a number is the name", {{L + "map00003.lif", "7, #abc"},
        {Cfg, "[strings]\nENG=eng.dat\n"}, {"game/eng.dat", Archive(20, "eng")}}, "#abc"},
    NameCase{"#-1 lies beyond every archive", {{L + "map00003.lif", "7, #-1"},
        {Cfg, "[strings]\nENG=eng.dat\n"}, {"game/eng.dat", Archive(20, "eng")}}, ""},
    NameCase{"a language file of exactly n strings is used", {{L + "map00003.lif", "7, #5"},
        {Cfg, "[strings]\nFRE=fre.dat\nENG=eng.dat\n"}, {"game/eng.dat", Archive(5, "eng")},
        {"game/fre.dat", Archive(10, "fre")}}, ""},
    NameCase{"missing language file: the first strings entry", {{L + "map00003.lif", "7, #5"},
        {Cfg, "[strings]\nFRE=fre.dat\nENG=eng.dat\n"}, {"game/fre.dat", Archive(10, "fre")}}, "fre5"},
    NameCase{"too short files: the game's fxdata archive", {{L + "map00003.lif", "7, #5"},
        {Cfg, "[strings]\nENG=eng.dat\n"}, {"game/eng.dat", Archive(3, "eng")}, {FxEng, Archive(10, "fx")}}, "fx5"},
    NameCase{"empty strings section: the fxdata archive", {{L + "map00003.lif", "7, #5"},
        {Cfg, "[common]\nNAME=Pack\n[strings]\n"}, {FxEng, Archive(10, "fx")}}, "fx5"},
    NameCase{"no pack file: nothing, even with an fxdata archive", {{L + "map00003.lif", "7, #5"},
        {FxEng, Archive(10, "fx")}}, ""},
    NameCase{"first entry is cut at its first =", {{L + "map00003.lif", "7, #5"},
        {Cfg, "[strings]\nFRE=fre.dat=junk\n"}, {"game/fre.dat", Archive(10, "fre")}}, "fre5"},
    NameCase{"quoted value, names in any case", {{L + "map00003.lif", "7, #5"},
        {"pack/LEVELS.CFG", "[Strings]\neng = \"Text\\ENG.DAT\"\n"}, {"game/text/eng.dat", Archive(10, "eng")}},
        "eng5"},
    NameCase{"Korean reads its own key and decodes", {{L + "map00003.lif", "7, #5"},
        {Cfg, "[strings]\nENG=eng.dat\nKOR=kor.dat\n"}, {"game/eng.dat", Archive(10, "eng")},
        {"game/kor.dat", Archive(10, "kor", {{5, "\xCA\x44"}})}}, "괌", false, "map00003.slb", KOR},
    NameCase{"Polish letters", {{L + "map00003.lif", "3, \xEE\xF4\xFB"}}, "ąłŹ", false, "map00003.slb", POL}));

INSTANTIATE_TEST_SUITE_P(OwnLof, LevelNameTest, testing::Values(
    NameCase{"NAME_TEXT", {{L + "map00003.lof", "MAPSIZE = 85 85\nNAME_TEXT = Frozen Lake\n"}}, "Frozen Lake"},
    NameCase{"no blank before =", {{L + "map00003.lof", "NAME_TEXT= Frozen Lake\n"}}, "Frozen Lake"},
    NameCase{"no =, leading blanks, tab", {{L + "map00003.lof", "  \tNAME_TEXT\tFrozen Lake\n"}}, "Frozen Lake"},
    NameCase{"key in any case, value trimmed", {{L + "map00003.lof", "name_text =  Frozen Lake \t\r\n"}}, "Frozen Lake"},
    NameCase{"the last line counts, up to the first block", {{L + "map00003.lof",
        "NAME_TEXT = Old\nNAME_TEXT == New Lake\n[block]\nNAME_TEXT = Later\n"}}, "New Lake"},
    NameCase{"comments and longer keys do not count", {{L + "map00003.lof",
        ";NAME_TEXT = Comment\nNAME_TEXTS = Longer\n"}}, ""},
    NameCase{"no NAME_TEXT: empty, later sources not asked", {{L + "map00003.lof", "MAPSIZE = 85 85\n"},
        {L + "levels.lif", "3, Folder\n"}}, ""},
    NameCase{"the own .lif wins", {{L + "map00003.lof", "NAME_TEXT = Lof\n"}, {L + "map00003.lif", "3, Lif"}}, "Lif"},
    NameCase{"Czech", {{L + "map00003.lof", "NAME_TEXT = \xFC\xD8\n"}}, "żě", false, "map00003.slb", CZE}));

// The number from the level's file name picks the line. Number and name are split separately: in
// "4;x,Name" the number ends at the semicolon, while the name starts after the comma. The first
// usable match wins, and an empty name lets the search go on to the pack file. Ignoring case puts
// a.LIF before B.lif, although byte order would put B first.
INSTANTIATE_TEST_SUITE_P(FolderLif, LevelNameTest, testing::Values(
    NameCase{"the line of the level's number", {{L + "levels.lif", "1, Alpha\n4, Delta\n"}}, "Delta", false,
        "map00004.slb"},
    NameCase{"upper-case level file name", {{L + "levels.lif", "1, Alpha\n4, Delta\n"}}, "Delta", false,
        "MAP00004.SLB"},
    NameCase{"files in case-insensitive order", {{L + "B.lif", "4, FromB\n"}, {L + "a.LIF", "4, FromA\n"}},
        "FromA", false, "map00004.slb"},
    NameCase{"blanks and sign around the number", {{L + "levels.lif", " +4 ;Delta\n"}}, "Delta", false,
        "map00004.slb"},
    NameCase{"a number field that is no number matches nothing", {{L + "levels.lif", "4x, Bad\n, Empty\n4, Good\n4, Later\n"}},
        "Good", false, "map00004.slb"},
    NameCase{"a line matching by ; still takes its name after ,", {{L + "levels.lif", "4;x,Name\n"}}, "Name", false,
        "map00004.slb"},
    NameCase{"an empty name goes on to the pack file", {{L + "levels.lif", "4,\n"},
        {Cfg, "[map00004]\nNAME_TEXT=FromPack\n"}}, "FromPack", false, "map00004.slb"},
    NameCase{"#n", {{L + "levels.lif", "4, #2\n"}, {Cfg, "[strings]\nENG=eng.dat\n"},
        {"game/eng.dat", Archive(5, "eng")}}, "eng2", false, "map00004.slb"},
    NameCase{"Russian", {{L + "levels.lif", "4, \x92\x9D" "b\n"}}, "ПЯЪ", false, "map00004.slb", RUS}));

// A numeric NAME_ID decides the result even when it leads nowhere: neither NAME_TEXT nor the
// fxdata archive is tried after it, unlike a #n in a .lif file. An id that is no number is passed
// over, and the search reaches TEXT.DAT, where level 3 is string 201 + 3 = 204.
INSTANTIATE_TEST_SUITE_P(PackCfg, LevelNameTest, testing::Values(
    NameCase{"NAME_TEXT in quotes, section in any case", {{Cfg, "[MAP00003]\nname_text = \"Quoted\"\n"}}, "Quoted"},
    NameCase{"NAME_ID in the language's archive", {{Cfg, "[strings]\nFRE=fre.dat\nENG=eng.dat\n[map00003]\nNAME_ID = 2\n"},
        {"game/eng.dat", Archive(5, "eng")}, {"game/fre.dat", Archive(5, "fre")}}, "eng2"},
    NameCase{"NAME_ID in the first entry's archive", {{Cfg, "[strings]\nFRE=fre.dat\nENG=eng.dat\n[map00003]\nNAME_ID=2\n"},
        {"game/fre.dat", Archive(5, "fre")}}, "fre2"},
    NameCase{"NAME_ID wins over NAME_TEXT", {{Cfg, "[strings]\nENG=eng.dat\n[map00003]\nNAME_TEXT=Text\nNAME_ID=2\n"},
        {"game/eng.dat", Archive(5, "eng")}}, "eng2"},
    Unknown("NAME_ID without archive does not fall back to NAME_TEXT",
        {{Cfg, "[strings]\nENG=eng.dat\n[map00003]\nNAME_TEXT=Text\nNAME_ID=2\n"}}),
    Unknown("NAME_ID beyond the archive", {{Cfg, "[strings]\nENG=eng.dat\n[map00003]\nNAME_ID=7\n"},
        {"game/eng.dat", Archive(3, "eng")}}),
    Unknown("NAME_ID with an empty strings section", {{Cfg, "[strings]\n[map00003]\nNAME_ID=1\n"},
        {FxEng, Archive(5, "fx")}}),
    NameCase{"NAME_ID that is no number goes on to TEXT.DAT", {{Cfg, "[strings]\nENG=eng.dat\n[map00003]\nNAME_ID=x2\n"},
        {"game/eng.dat", Archive(5, "eng")}, {TextDat, Archive(500, "dat")}}, "dat204"},
    NameCase{"Korean pair in a pack archive", {{Cfg, "[strings]\nKOR=kor.dat\n[map00003]\nNAME_ID=1\n"},
        {"game/kor.dat", Archive(3, "k", {{1, "\xCA\x5B!"}})}}, "혤!", false, "map00003.slb", KOR}));

// Levels 1, 2, 3 and 20 read string 201 plus their number, while 100, 104 and 105 all read string
// 430. Levels 0, 21 and 106 test the edges of those ranges. Archives of 500 strings reach past
// 430, so an Unknown there comes from the level number and not from a short file.
INSTANTIATE_TEST_SUITE_P(TextDat, LevelNameTest, testing::Values(
    NameCase{"level 2 is string 203", {{TextDat, Archive(500, "dat")}}, "dat203", false, "map00002.slb"},
    NameCase{"level 1 is string 202", {{TextDat, Archive(500, "dat")}}, "dat202", false, "map00001.slb"},
    NameCase{"level 20 is string 221", {{TextDat, Archive(500, "dat")}}, "dat221", false, "map00020.slb"},
    NameCase{"level 100 is string 430", {{TextDat, Archive(500, "dat")}}, "dat430", false, "map00100.slb"},
    NameCase{"level 104 is string 430", {{TextDat, Archive(500, "dat")}}, "dat430", false, "map00104.slb"},
    NameCase{"level 105 is string 430", {{TextDat, Archive(500, "dat")}}, "dat430", false, "map00105.slb"},
    Unknown("level 50", {{TextDat, Archive(500, "dat")}}, "map00050.slb"),
    Unknown("level 21", {{TextDat, Archive(500, "dat")}}, "map00021.slb"),
    Unknown("level 0", {{TextDat, Archive(500, "dat")}}, "map00000.slb"),
    Unknown("level 106", {{TextDat, Archive(500, "dat")}}, "map00106.slb"),
    Unknown("a level number that is no number", {{TextDat, Archive(500, "dat")}}, "custom.slb"),
    Unknown("string beyond a short archive", {{TextDat, Archive(100, "dat")}}, "map00002.slb"),
    NameCase{"found without regard to case", {{"pack/data/text.dat", Archive(500, "dat")}}, "dat204"},
    NameCase{"Russian", {{TextDat, Archive(500, "dat", {{204, "\xB1\xD9"}})}}, "Би", false, "map00003.slb", RUS},
    Unknown("nothing at all", {})));

// The level file's absence outweighs the matching line in levels.lif: the name is empty and not
// Unknown.
INSTANTIATE_TEST_SUITE_P(Missing, LevelNameTest, testing::Values(
    NameCase{"a level file that does not exist has an empty name", {{L + "levels.lif", "3, Ghost\n"}}, "", false,
        "map00003.slb", ENG, false}));
// clang-format on

struct NumberCase {
    const char* fileName;
    // Empty when the file name gives no number, which differs from level 0.
    std::optional<std::int32_t> number;
};

TEST(LevelNumber, FromTheFileName) {
    // The results fit a number read from the fourth character up to the first dot, with a blank or
    // sign allowed before it. So "map00001.x.slb" gives 1, "xyz0x10.slb" gives none because 0x10
    // is not plain decimal, and 2147483647 is the largest value that fits.
    const NumberCase cases[] = {
        {"map00012.slb", 12},
        {"MAP00202.SLB", 202},
        {"map00001.x.slb", 1},
        {"map00007", 7},
        {"map-5.slb", -5},
        {"map 7.slb", 7},
        {"custom.slb", {}},
        {"map.slb", {}},
        {"ab.slb", {}},
        {"", {}},
        {"map99999999999.slb", {}},
        {"map2147483647.slb", 2147483647},
        {"xyz0x10.slb", {}},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(GetLevelNumber(c.fileName), c.number) << c.fileName;
}

struct PackCase {
    const char* title;
    std::vector<File> files;
    std::uint8_t language;
    // Compared byte for byte: a NAME from the pack file is expected as stored, so it may hold
    // bytes that are not UTF-8, while archive text is expected as UTF-8.
    std::string expected;
};

TEST(PackName, Sources) {
    const std::string rus = "game/fxdata/gtext_rus.dat";
    // A NAME_TEXT_ID falls back to NAME when it is no number or when the language's fxdata archive
    // is missing. When the archive exists but is too short, the result is empty instead: id 9
    // among 5 strings gives "".
    const PackCase cases[] = {
        {"NAME as stored", {{Cfg, "[common]\nNAME = My Pack\n"}}, ENG, "My Pack"},
        {"NAME is not converted", {{Cfg, "[common]\nNAME=Cube \xEE\n"}}, RUS, "Cube \xEE"},
        {"quoted NAME, names in any case", {{"pack/Levels.CFG", "[COMMON]\nname='Quoted'\n"}}, ENG, "Quoted"},
        {"NAME_TEXT_ID in the fxdata archive, converted",
         {{Cfg, "[common]\nNAME=Cube\nNAME_TEXT_ID=3\n"},
          {rus, Archive(5, "r",
                        {{3, "\x92"
                             "b"}})}},
         RUS,
         "ПЪ"},
        {"NAME_TEXT_ID without fxdata archive",
         {{Cfg, "[common]\nNAME=Cube\nNAME_TEXT_ID=3\n"}},
         RUS,
         "Cube"},
        {"NAME_TEXT_ID of another language's archive",
         {{Cfg, "[common]\nNAME=Cube\nNAME_TEXT_ID=3\n"}, {FxEng, Archive(5, "e")}},
         RUS,
         "Cube"},
        {"NAME_TEXT_ID that is no number",
         {{Cfg, "[common]\nNAME=Cube \xEE\nNAME_TEXT_ID=three\n"}, {rus, Archive(5, "r")}},
         RUS,
         "Cube \xEE"},
        {"NAME_TEXT_ID beyond the archive",
         {{Cfg, "[common]\nNAME=Cube\nNAME_TEXT_ID=9\n"}, {rus, Archive(5, "r")}},
         RUS,
         ""},
        {"no NAME", {{Cfg, "[strings]\nENG=eng.dat\n"}}, ENG, ""},
        {"no pack file", {{"pack/other.cfg", "[common]\nNAME=Other\n"}}, ENG, ""},
    };
    for (const PackCase& c : cases) {
        World world(c.files);
        EXPECT_EQ(GetPackName(world.Folder(), world.Game(), c.language), c.expected) << c.title;
        // The same sources are asked through a fill, which must agree with the single lookup.
        LevelNameFill fill(world.Folder(), world.Game(), c.language);
        EXPECT_EQ(fill.PackName(), c.expected) << c.title;
    }
}

// The pack file is named after the level folder and lies beside it, so the folder's last name has
// to be right. For "levels/" or "levels/." the plain parent path would be the folder itself.
TEST(PackName, FolderWithTrailingSeparatorOrDots) {
    World world({{Cfg, "[common]\nNAME=Pack\n"}});
    EXPECT_EQ(GetPackName(world.Folder().string() + "/", world.Game(), ENG), "Pack");
    EXPECT_EQ(GetPackName(world.Folder() / ".", world.Game(), ENG), "Pack");
    // "sub" is never created, so the file system cannot resolve this path; the dots have to be
    // removed from the text of the path.
    EXPECT_EQ(GetPackName(world.Folder() / "sub" / "..", world.Game(), ENG), "Pack");
}

TEST(ReadDatName, NeedsThePackFile) {
    World world({{FxEng, Archive(10, "fx")}});
    fs::path lif = world.Folder() / "levels.lif";
    // The fxdata archive already holds string 4, yet nothing comes back until a pack file exists.
    // The pack file written next has no strings section, and that is enough for the fxdata archive
    // to be used.
    EXPECT_EQ(ReadDatName(lif, 4, world.Game(), ENG), "");
    world.Write(Cfg, "[common]\nNAME=Pack\n");
    EXPECT_EQ(ReadDatName(lif, 4, world.Game(), ENG), "fx4");
}

// A folder whose levels use every source; a fill must give what single lookups give, in any order.
TEST(LevelNameFillTest, SameAsSingleLookupsInAnyOrder) {
    // Levels 1 and 2 have their own files and 3 is listed by name. Level 4 leads through #1 to
    // eng1, and 5 has an empty entry and goes on to NAME_ID 2. Level 6 has NAME_TEXT, and 7 falls
    // through to TEXT.DAT, string 201 + 7 = 208. Level 50 and custom.slb match no source.
    World world({
        {L + "map00001.lif", "1, Own"},
        {L + "map00002.lof", "NAME_TEXT = Overview\n"},
        {L + "levels.lif", "3, Listed\n4, #1\n5,\n"},
        {Cfg, "[strings]\nENG=eng.dat\n[map00005]\nNAME_ID=2\n[map00006]\nNAME_TEXT=Packed\n"},
        {"game/eng.dat", Archive(5, "eng")},
        {TextDat, Archive(500, "dat")},
    });
    std::vector<std::string> levels = {"map00001.slb", "map00002.slb", "map00003.slb",
                                       "map00004.slb", "map00005.slb", "map00006.slb",
                                       "map00007.slb", "map00050.slb", "custom.slb"};
    // The level files must exist, even if empty, since a missing one gets an empty name whatever
    // the other files say.
    for (const std::string& level : levels)
        world.Write(L + level, "");
    const std::vector<std::string> expected = {"Own",    "Overview", "Listed",       "eng1",        "eng2",
                                               "Packed", "dat208",   "Unknown name", "Unknown name"};

    LevelNameFill forward(world.Folder(), world.Game(), ENG);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(forward.Name(levels[i]).Text, expected[i]) << levels[i];
        EXPECT_EQ(GetLevelName(world.Folder() / levels[i], world.Game(), ENG).Text, expected[i]) << levels[i];
    }
    // A new object, so nothing that the forward run has read can help this one.
    LevelNameFill backward(world.Folder(), world.Game(), ENG);
    // The index is tested and then lowered, so the body sees 8 down to 0 for nine levels; an
    // unsigned index could not be tested for being below zero.
    for (std::size_t i = levels.size(); i-- > 0;)
        EXPECT_EQ(backward.Name(levels[i]).Text, expected[i]) << levels[i];
}

TEST(LevelNameFillTest, UnreadableOwnFileGivesUnknownAndTheFillGoesOn) {
    World world({{L + "map00002.lif", "2, Two"},
                 {L + "map00001.slb", ""},
                 {L + "map00002.slb", ""},
                 {L + "map00003.slb", ""}});
    // Level 1 fails on its .lif and level 3 on its .lof, so both kinds of own file are covered,
    // with a readable level between them.
    world.Unreadable(L + "map00001.lif");
    world.Unreadable(L + "map00003.lof");
    LevelNameFill fill(world.Folder(), world.Game(), ENG);

    LevelName first = fill.Name("map00001.slb");
    EXPECT_TRUE(first.Unknown);
    EXPECT_EQ(first.Text, UnknownNameText);
    // The error text must name the file that failed, not only the level.
    EXPECT_NE(first.Error.find("map00001.lif"), std::string::npos) << first.Error;

    EXPECT_EQ(fill.Name("map00002.slb").Text, "Two");

    LevelName third = fill.Name("map00003.slb");
    EXPECT_TRUE(third.Unknown);
    EXPECT_NE(third.Error.find("map00003.lof"), std::string::npos) << third.Error;

    ASSERT_TRUE(fill.FirstError().has_value());
    // Asked after level 3 has failed as well: the first failure is kept and not replaced by a
    // later one.
    EXPECT_EQ(fill.FirstError()->File().filename(), "map00001.lif");
}

// Each level that needs an unreadable shared file fails as if it read the file itself; levels
// named before that file is reached, or by their own files, are not affected.
TEST(LevelNameFillTest, UnreadableSharedFileFailsEveryLevelThatNeedsIt) {
    // The .lif files are searched in name order, so level 1 is found in a.lif before z.lif is
    // reached, and level 3 has its own file. Levels 2 and 4 are in neither and have to go on to
    // z.lif.
    World world({{L + "a.lif", "1, One\n"}, {L + "map00003.lif", "3, Three"}});
    world.Unreadable(L + "z.lif");
    for (const char* level : {"map00001.slb", "map00002.slb", "map00003.slb", "map00004.slb"})
        world.Write(L + level, "");
    LevelNameFill fill(world.Folder(), world.Game(), ENG);
    EXPECT_EQ(fill.Name("map00001.slb").Text, "One");
    LevelName second = fill.Name("map00002.slb");
    EXPECT_TRUE(second.Unknown);
    EXPECT_NE(second.Error.find("z.lif"), std::string::npos) << second.Error;
    EXPECT_EQ(fill.Name("map00003.slb").Text, "Three");
    // The file has already failed once for level 2; level 4 must fail too and not go on as if
    // z.lif were empty.
    EXPECT_TRUE(fill.Name("map00004.slb").Unknown);
    ASSERT_TRUE(fill.FirstError().has_value());
    EXPECT_EQ(fill.FirstError()->File().filename(), "z.lif");
}

TEST(LevelNameFillTest, UnreadablePackAndArchive) {
    // Level 1 has no source before the pack file, and the #1 of level 2 needs the pack file's
    // strings section, so both depend on it. other.cfg is readable but has the wrong name and must
    // not be taken instead.
    World world({{L + "map00001.slb", ""},
                 {L + "map00002.lif", "2, #1"},
                 {L + "map00002.slb", ""},
                 {"pack/other.cfg", "[strings]\nENG=eng.dat\n"}});
    world.Unreadable(Cfg);
    LevelNameFill fill(world.Folder(), world.Game(), ENG);
    // The fill gives an empty pack name and records the error for FirstError, whereas GetPackName,
    // called below, throws it.
    EXPECT_EQ(fill.PackName(), "");
    EXPECT_TRUE(fill.Name("map00001.slb").Unknown);
    EXPECT_TRUE(fill.Name("map00002.slb").Unknown);
    ASSERT_TRUE(fill.FirstError().has_value());
    EXPECT_EQ(fill.FirstError()->File().filename(), "levels.cfg");
    EXPECT_THROW(GetPackName(world.Folder(), world.Game(), ENG), FileError);

    // Here the pack file is readable and the archive it names is not. The single lookup reports
    // this in the returned LevelName and does not throw.
    World other({{L + "map00001.lif", "1, #1"}, {L + "map00001.slb", ""}, {Cfg, "[strings]\nENG=eng.dat\n"}});
    other.Unreadable("game/eng.dat");
    LevelName name = GetLevelName(other.Folder() / "map00001.slb", other.Game(), ENG);
    EXPECT_TRUE(name.Unknown);
    EXPECT_NE(name.Error.find("eng.dat"), std::string::npos) << name.Error;
}

// Random bytes in every file a lookup reads, shaped enough that the lookups get deep: names are
// still one well-formed UTF-8 text per level.
TEST(LevelNameFillTest, GarbageFilesGiveWellFormedNames) {
    // The seed is fixed and the standard defines the generator's output, so a failing round comes
    // back on the next run.
    std::mt19937 random(20261215);
    // Gives 0 to n - 1, so pick(2) is a coin toss and n must not be 0.
    auto pick = [&](std::uint32_t n) { return static_cast<int>(random() % n); };
    auto junk = [&](int max) {
        std::string s(static_cast<std::size_t>(pick(static_cast<std::uint32_t>(max) + 1)), '\0');
        // Two characters in three come from this set of separators, blanks, digits, quotes and
        // bytes that mean something in double-byte pages; the rest are any byte, NUL included.
        // That keeps the text close enough to the real formats to get past the first checks.
        const std::string alphabet = ",;#=[] \t\r\n0123456789-+\"'\xCA\x44\x5B\x82\xA0\xEE\xC4\xE3";
        for (char& c : s)
            c = pick(3)
                    ? alphabet[static_cast<std::size_t>(pick(static_cast<std::uint32_t>(alphabet.size())))]
                    : static_cast<char>(random());
        return s;
    };
    // Three lines in four start with a number from -1 to 14, the others with junk. One in three
    // has a #n from -2 to 37, which goes past both ends of the 30 strings in the pack's archives.
    auto lines = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (pick(4) ? std::to_string(pick(16) - 1) : junk(4)) + (pick(2) ? "," : ";") +
                    (pick(3) ? "" : "#" + std::to_string(pick(40) - 2)) + junk(12) +
                    (pick(2) ? "\n" : "\r\n");
        return text;
    };
    // Junk may hold NULs itself, so the archive can have more than `count` strings. The last piece
    // has no NUL after it, as in a file that was cut off.
    auto archive = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += junk(6) + '\0';
        return text + junk(3);
    };
    // English is listed only half the time, so a lookup also has to fall back to the first entry,
    // kor.dat. Sections exist for levels 1 to 14; later levels have to look further.
    auto pack = [&] {
        std::string text =
            "[strings]\n" + std::string(pick(2) ? "ENG=eng.dat\n" : "") + "KOR=kor.dat\n" + junk(20);
        // Adding 100000 and dropping the first digit pads to five places: level 3 gives 100003,
        // then "00003".
        for (int level = 1; level <= 14; ++level)
            text += "\n[map" + std::to_string(100000 + level).substr(1) + "]\n" +
                    (pick(2) ? "NAME_ID=" + std::to_string(pick(40) - 2) : "NAME_TEXT=" + junk(10)) + "\n";
        return text + junk(40);
    };
    for (int round = 0; round < 40; ++round) {
        // The pieces have a lookup's real file names, so each source can be reached. TEXT.DAT gets
        // 440 strings because level 104 needs string 430.
        World world({{L + "map00001.lif", lines(1)},
                     {L + "map00002.lof", "NAME_TEXT = " + junk(20)},
                     {L + "levels.lif", lines(10)},
                     {L + "more.lif", junk(100)},
                     {Cfg, pack()},
                     {"game/eng.dat", archive(30)},
                     {"game/kor.dat", archive(30)},
                     {FxEng, archive(40)},
                     {TextDat, archive(440)}});
        std::vector<std::string> levels = {"custom.slb", "map00104.slb"};
        // Runs to 24 to pass both the last pack section, 14, and the last level in TEXT.DAT's
        // lower range, 20.
        for (int i = 1; i <= 24; ++i)
            levels.push_back("map" + std::to_string(100000 + i).substr(1) + ".slb");
        for (const std::string& level : levels)
            world.Write(L + level, "");
        // Takes the languages in turn from round to round, so single-byte and double-byte decoding
        // both meet the junk.
        auto language = static_cast<std::uint8_t>(round % LanguageCount);
        LevelNameFill fill(world.Folder(), world.Game(), language);
        // The result is not compared, since junk may change it; the call is there to read the pack
        // file, and the check of FirstError below covers it.
        fill.PackName();
        for (const std::string& level : levels) {
            LevelName name = fill.Name(level);
            // A count of 0 or more is taken as the sign of well-formed text, so an empty name
            // passes. Which name comes out is left open.
            EXPECT_GE(test::CountCodePoints(name.Text), 0) << "round " << round << ", " << level;
            EXPECT_EQ(name.Error, "");
        }
        // Senseless contents are not a reading failure: files that can be read must not leave an
        // error behind.
        EXPECT_FALSE(fill.FirstError().has_value());
    }
}

} // namespace
} // namespace gg
