/*
 * Runs the exporter on small levels built in temporary folders and compares its exit status,
 * standard output, standard error and pictures with what is expected; option parsing is also
 * tested directly through cli::ParseOptions. The statuses seen here are 0 for success, 1 when a
 * level or file failed and 2 for wrong usage. Pictures are read back with QImage, and as a slab is
 * drawn as 3 x 3 pixels at the default scale, sizes and sampled points are worked out from slab
 * positions. The main function at the end sets up Qt before the tests run.
 */
#include "export_options.h"
#include "export_process.h"
#include "fixtures.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace gg {
namespace {

using test::TempDir;

using test::Export;
using test::ExportRun;

// Writes a level with one landmark: kind 32 at slab (1, 1), with kind 11 elsewhere. The two
// leftmost columns belong to owner 5, neutral, and the rest to owner 1, so a test can sample a
// neutral slab near the corner and a blue one further in. Returns the path of the .slb file.
fs::path Level(const fs::path& dir, const std::string& name, int w = 85, int h = 85) {
    test::LevelSpec layout;
    layout.Width = w;
    layout.Height = h;
    layout.Kind = [](int x, int y) -> std::uint8_t { return (x == 1 && y == 1) ? 32 : 11; };
    layout.Owner = [](int x, int) -> std::uint8_t { return x < 2 ? 5 : 1; };
    return test::WriteLevel(dir / name, layout);
}

// One call mixes the accepted spellings: a value as the next argument, after an equals sign, or
// joined to a short option as in -j2. Player names are matched without regard to case, so
// "Neutral" gives 5.
TEST(CliOptions, ParsesTheDocumentedOptions) {
    auto r = cli::ParseOptions(
        {"-o", "out", "--format=gif", "-p", "Neutral", "--scale", "3", "-j2", "-q", "a.slb", "dir"});
    ASSERT_TRUE(r.Parsed) << r.Error;
    EXPECT_EQ(r.Parsed->OutputDir, "out");
    EXPECT_EQ(r.Parsed->Format, PictureFormat::Gif);
    EXPECT_EQ(r.Parsed->PlayerFilter, 5);
    EXPECT_EQ(r.Parsed->Scale, 3);
    EXPECT_EQ(r.Parsed->Jobs, 2);
    EXPECT_TRUE(r.Parsed->Quiet);
    EXPECT_EQ(r.Parsed->Inputs, (std::vector<std::string>{"a.slb", "dir"}));

    // Refused here are an empty command line, unknown values, scales just outside the range at 0
    // and 17, a job count that is not a number, an unknown option, an option missing its value at
    // the end, and -q with a stray letter behind it.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                                {"-f", "tiff", "a"},
                                                {"--scale", "0", "a"},
                                                {"--scale", "17", "a"},
                                                {"-j", "x", "a"},
                                                {"-p", "pink", "a"},
                                                {"--order", "random", "a"},
                                                {"--bogus", "a"},
                                                {"a", "-o"},
                                                {"-qx", "a"}})
        EXPECT_FALSE(cli::ParseOptions(bad).Parsed) << (bad.empty() ? "" : bad[0]);
    // After a bare -- the rest are inputs, so a file name may begin with a dash.
    EXPECT_TRUE(cli::ParseOptions({"--", "-odd-name.slb"}).Parsed);
    for (auto [name, player] : {std::pair{"purple", 6}, {"Black", 7}, {"ORANGE", 8}}) {
        auto p = cli::ParseOptions({"-p", name, "a"});
        ASSERT_TRUE(p.Parsed) << name;
        EXPECT_EQ(p.Parsed->PlayerFilter, player);
    }
    // The order is read without regard to case, and either with a space or with an equals sign
    // before its value.
    EXPECT_TRUE(cli::ParseOptions({"--order", "Game", "a"}).Parsed->GameOrder);
    EXPECT_FALSE(cli::ParseOptions({"--order=name", "a"}).Parsed->GameOrder);
}

// A compressed level is skipped with a note and leaves the status at 0, while a level with a
// missing file fails the run. In both cases the remaining levels are still exported.
TEST(CliExport, FolderOfLevelsWithACompressedOneAndABrokenOne) {
    TempDir in, out;
    Level(in.Path(), "map00001");
    Level(in.Path(), "MAP00002", 100, 60);
    fs::path packed = Level(in.Path(), "map00003");
    // Replacing the .slb with bytes that start with RNC is enough to make the exporter see it as
    // compressed. The other files of the level stay as they were.
    test::WriteBytes(packed, {'R', 'N', 'C', 1});
    ExportRun ok = Export({"-o", (out / "pics").string(), in.Path().string()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.err.find("map00003.slb: compressed, skipped"), std::string::npos) << ok.err;
    QImage one(QString::fromStdString((out / "pics" / "map00001.png").string()));
    QImage two(QString::fromStdString((out / "pics" / "MAP00002.png").string()));
    // At three pixels to a slab, 85 x 85 slabs give 255 x 255 and 100 x 60 give 300 x 180. QImage
    // has size 0 x 0 when its file cannot be loaded, so these checks also show that the pictures
    // were written.
    EXPECT_EQ(one.size(), QSize(255, 255));
    EXPECT_EQ(two.size(), QSize(300, 180));
    EXPECT_EQ(one.pixelColor(4, 4), QColor(255, 255, 255)); // neutral temple, still picture: white
    EXPECT_FALSE(fs::exists(out / "pics" / "map00003.png"));

    fs::remove(in / "map00001.own");
    // The quiet option does not silence failures: the level and its missing file must still be
    // named.
    ExportRun bad = Export({"-q", "-o", out.Path().string(), in.Path().string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("map00001.slb: "), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("map00001.own"), std::string::npos) << bad.err;
    EXPECT_TRUE(fs::exists(out / "MAP00002.png")); // the others are still written
}

TEST(CliExport, FormatsFilterAndUsage) {
    TempDir in, out;
    fs::path slb = Level(in.Path(), "Map00007");
    // The level file gets an upper-case extension while its companions keep theirs. The exporter
    // has to accept it, and the picture keeps the letter case of the base name.
    fs::rename(slb, in / "Map00007.SLB");
    for (const char* format : {"gif", "bmp", "jpg", "webp"}) {
        ExportRun r =
            Export({"-f", format, "-p", "red", "-o", out.Path().string(), (in / "Map00007.SLB").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        QImage image(QString::fromStdString((out / (std::string("Map00007.") + format)).string()));
        EXPECT_EQ(image.size(), QSize(255, 255)) << format;
    }
    // The BMP is sampled because it keeps exact colours, which a JPEG need not. Pixel 100 lies in
    // slab 33 (100 / 3), well inside the columns owned by player 1.
    QImage hidden(QString::fromStdString((out / "Map00007.bmp").string()));
    EXPECT_EQ(hidden.pixelColor(100, 100), QColor(24, 20, 0)); // blue's path, red's view

    // Wrong usage gives status 2 with the usage text on standard error, whereas a requested --help
    // prints to standard output and succeeds.
    ExportRun usage = Export({"--format", "tiff", "x.slb"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("Usage:"), std::string::npos);
    ExportRun help = Export({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--output"), std::string::npos);
    ExportRun version = Export({"--version"});
    EXPECT_NE(version.out.find("1.1.5.2"), std::string::npos);
    // A missing input is a failure of the run, status 1, and not a usage error, since the command
    // line itself was well formed.
    ExportRun missing = Export({"-o", out.Path().string(), (in / "nope.slb").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nope.slb"), std::string::npos);
    // Not a terminal: no progress line.
    EXPECT_EQ(Export({"-o", out.Path().string(), in.Path().string()}).err, "");
}

// Four levels show the four kinds of line that --list gives: named by the level's own .lif, named
// by the folder's list, compressed, and unreadable.
TEST(CliNames, ListAndNamedPictures) {
    TempDir game, out;
    fs::path pack = game / "levels";
    fs::create_directory(pack);
    Level(pack, "map00001");
    Level(pack, "map00002");
    Level(pack, "map00003");
    test::WriteBytes(pack / "map00003.slb", {'R', 'N', 'C'});
    Level(pack, "map00004");
    fs::remove(pack / "map00004.own");
    // This name holds characters that cannot stand in every file system's names, for the --names
    // run further down. In the list written next, the string literal is cut after \xA2 because the
    // following d is itself a hex digit and would be taken into the escape.
    test::WriteText(pack / "map00001.lif", "1, Lost: \"Halls\"?\n");
    // The Polish name of level 2 in the game's encoding, from the folder's level list.
    test::WriteText(pack / "names.lif", "2, \xEF"
                                        "r\xA2"
                                        "d\xF4"
                                        "o\n");
    // The language decides how the name bytes are decoded: for POL, EF, A2 and F4 become the three
    // Polish letters expected below.
    test::WriteText(game / "keeperfx.cfg", "LANGUAGE=POL\n");

    ExportRun list = Export({"--list", "--game-dir", game.Path().string(), pack.string()});
    EXPECT_EQ(list.status, 1) << list.err; // map00004 cannot be read
    // A line is path, size and name, parted by tabs. When the size cannot be given, a word stands
    // in its place, and the name column is still filled.
    EXPECT_EQ(list.out, (pack / "map00001.slb").string() + "\t85 x 85\tLost: \"Halls\"?\n" +
                            (pack / "map00002.slb").string() + "\t85 x 85\t\u0104r\u00f3d\u0142o\n" +
                            (pack / "map00003.slb").string() + "\tcompressed\tUnknown name\n" +
                            (pack / "map00004.slb").string() + "\terror\tUnknown name\n");
    EXPECT_NE(list.err.find("map00004.own"), std::string::npos) << list.err;

    // Without its .slb file map00004 is no longer a level, so the next run has nothing that fails.
    // The compressed map00003 does not count as a failure.
    fs::remove(pack / "map00004.slb");
    ExportRun named = Export({"--names", "--name-language", "pol", "--game-dir", game.Path().string(), "-o",
                              out.Path().string(), pack.string()});
    EXPECT_EQ(named.status, 0) << named.err;
    // The colon, both quotes and the question mark each become an underscore, while spaces and
    // Polish letters are kept.
    EXPECT_TRUE(fs::exists(out / "Lost_ _Halls__.png"));
    EXPECT_TRUE(fs::exists(out / "\u0104r\u00f3d\u0142o.png"));
    // The language code may be in lower case, as pol above, but an unknown code is a usage error.
    EXPECT_EQ(Export({"--name-language", "XX", "a.slb"}).status, 2);
}

TEST(CliNames, PicturesNeverShareAName) {
    TempDir in, out;
    // Three levels of one name, told apart by their sizes; two without a name; a level whose
    // own name is what a renamed one would get; a name equal but for letter case.
    const fs::path named = in / "named";
    fs::create_directory(named);
    for (auto [file, width] : {std::pair{"map00001", 10}, {"map00002", 20}, {"map00003", 30}}) {
        Level(named, file, width, 5);
        // From "map00001" the substring starting at 3 is "00001", so the .lif line reads "00001,
        // Twin". The number is matched with its leading zeros.
        test::WriteText(named / (std::string(file) + ".lif"), std::string(file).substr(3) + ", Twin\n");
    }
    Level(named, "map00004", 40, 5);
    test::WriteText(named / "map00004.lif", "4, Twin (2)\n");
    Level(named, "map00005", 50, 5);
    test::WriteText(named / "map00005.lif", "5, TWIN\n");
    // Nothing names these two (a .lof would, even with no name in it): told apart by their rock
    // and gold.
    for (auto [file, kind] : {std::pair{"map00006", 0}, {"map00007", 1}}) {
        test::LevelSpec layout;
        // The init capture copies the value under the same name, because before C++20 a structured
        // binding cannot be captured directly.
        layout.Kind = [kind = kind](int, int) { return static_cast<std::uint8_t>(kind); };
        test::WriteLevel(named / file, layout);
    }

    // Picture name: width, or for the unnamed ones 1000 + the red of their first pixel.
    const std::map<std::string, int> expected = {{"Twin.png", 30},
                                                 {"Twin (3).png", 60},
                                                 {"Twin (4).png", 90},
                                                 {"Twin (2).png", 120},
                                                 {"TWIN (5).png", 150},
                                                 {"Unknown name.png", 1000},
                                                 {"Unknown name (2).png", 1096}};
    // Three jobs may finish in a different order from run to run, yet the names must depend on the
    // levels alone. Several runs into an emptied folder make a dependence on timing likely to
    // show.
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        fs::remove_all(out.Path());
        ExportRun r = Export({"--names", "-j", "3", "--game-dir", in.Path().string(), "-o",
                              out.Path().string(), named.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, int> pictures;
        for (const auto& entry : fs::directory_iterator(out.Path())) {
            const QImage image(QString::fromStdString(entry.path().string()));
            // Width 255 marks the unnamed 85 x 85 levels, as the named ones are 30 to 150 pixels
            // wide. Rock has red 0 and gold red 96, hence 1000 and 1096.
            pictures[entry.path().filename().string()] =
                image.width() == 255 ? 1000 + qRed(image.pixel(0, 0)) : image.width();
        }
        EXPECT_EQ(pictures, expected);
        // Level 2 cannot be "Twin", which level 1 has, nor "Twin (2)", which is level 4's own
        // name, so it becomes "Twin (3)". Level 3 then gets 4, and "TWIN" of level 5 gets 5, since
        // names differing just in letter case count as equal.
        EXPECT_NE(r.err.find((named / "map00002.slb").string() + ": written as " +
                             (out / "Twin (3).png").string() + "\n"),
                  std::string::npos)
            << r.err;
        // One line per renamed picture.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 4) << r.err;
    }

    // The same file name in two folders, and an earlier picture in the output folder.
    TempDir a, b, pics;
    Level(a.Path(), "map00001", 10, 5);
    Level(b.Path(), "map00001", 20, 5);
    test::WriteText(pics / "map00001.png", "older");
    // Names are kept apart within one run only. The older file is overwritten by the first level,
    // 10 slabs and so 30 pixels wide, and the second level, 20 slabs wide, gets the "(2)".
    // Standard error reports just that renaming.
    ExportRun r = Export({"-j", "2", "-o", pics.Path().string(), a.Path().string(), b.Path().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImage(QString::fromStdString((pics / "map00001.png").string())).width(), 30);
    EXPECT_EQ(QImage(QString::fromStdString((pics / "map00001 (2).png").string())).width(), 60);
    EXPECT_EQ(r.err,
              (b / "map00001.slb").string() + ": written as " + (pics / "map00001 (2).png").string() + "\n");
}

// An unreadable source differs from an absent one: an absent one leaves the level with "Unknown
// name" quietly, while a read error must be reported and fail the run, both for --list and for
// --names.
TEST(CliNames, AnUnreadableNameSourceIsAFailureNamingLevelAndFile) {
    struct Case {
        const char* label;
        const char* unreadable; // relative to the game folder; the levels are in "levels"
    };
    // The three places of a name, from nearest to farthest: beside the level, beside the level's
    // folder, and in the game's data. Each case gets a fresh game folder, so one source at a time
    // is unreadable.
    const Case cases[] = {
        {"level's .lif", "levels/map00001.lif"},
        {"pack file", "levels.cfg"},
        {"game text archive", "DATA/TEXT.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir game, out;
        const fs::path levels = game / "levels";
        fs::create_directory(levels);
        Level(levels, "map00001");
        // The link's folder may not exist yet, as with DATA, and creating a link does not create
        // its parents.
        fs::create_directories((game / c.unreadable).parent_path());
        fs::create_symlink("/proc/self/mem", game / c.unreadable); // reading it fails, for root too
        const std::string level = (levels / "map00001.slb").string();
        const std::string file = (game / c.unreadable).string();
        for (const char* mode : {"--list", "--names"}) {
            SCOPED_TRACE(mode);
            ExportRun r = Export(
                {mode, "--game-dir", game.Path().string(), "-o", out.Path().string(), levels.string()});
            EXPECT_EQ(r.status, 1) << r.err;
            // The level and the file must appear in the same line of the errors. Searching the
            // whole text for each would also pass if two unrelated lines held them.
            bool oneLine = false;
            std::istringstream lines(r.err);
            for (std::string line; std::getline(lines, line);)
                oneLine |= line.rfind(level + ": ", 0) == 0 && line.find(file) != std::string::npos;
            EXPECT_TRUE(oneLine) << r.err;
        }
        // The map itself was fine: its picture is written.
        EXPECT_EQ(QImage(QString::fromStdString((out / "Unknown name.png").string())).width(), 255);
    }
}

// A plain file stands where the output folder should be, so no folder can be made there whatever
// rights the user has.
TEST(CliExport, UnwritableOutputNamesThePicture) {
    TempDir in;
    Level(in.Path(), "map00001");
    test::WriteText(in / "file", "x");
    ExportRun r = Export({"-o", (in / "file").string(), in.Path().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find((in / "file").string()), std::string::npos) << r.err;
}

// Three levels give three kinds of object: complete with one warning, complete but without its
// things, and an error. The output is read line by line as JSON.
TEST(CliInfo, OneJsonObjectPerLevelWithItsFactsAndThings) {
    TempDir game, in;
    fs::path pack = in / "pack";
    fs::create_directories(pack);
    fs::path a = Level(pack, "map00001", 20, 10);
    test::WriteText(pack / "map00001.lof",
                    "NAME_TEXT = First\nMAPSIZE = 20 10\nAUTHOR =  \xA2 Someone \n"
                    "DESCRIPTION = Two keepers\nDATE = 2026-01-02\nKIND = SINGLE FREE\n");
    // The things are chosen for their special members: a heart owned by 2, a creature with a level
    // but off the map, a hero gate without a number, and a locked door. At three subtiles to a
    // slab the map is 60 subtiles wide, so x = 70 lies outside.
    test::WriteText(
        pack / "map00001.tngfx",
        "[common]\nThingsCount = 4\n"
        "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 2\nSubtileX = [4, 0]\nSubtileY = [4, 0]\n"
        "[thing1]\nThingType = \"Creature\"\nSubtypeStringID = \"WIZARD\"\nOwnership = 4\n"
        "CreatureLevel = 4\nSubtileX = [70, 0]\nSubtileY = [5, 0]\n"
        "[thing2]\nThingType = \"Object\"\nSubtype = 49\nOwnership = 4\nSubtileX = [9, 0]\nSubtileY = [9, "
        "0]\n"
        "[thing3]\nThingType = \"Door\"\nSubtype = 1\nOwnership = 0\nDoorLocked = 1\nSubtileX = [1, 0]\n"
        "SubtileY = [1, 0]\n");
    test::WriteText(pack / "map00001.aptfx",
                    "[common]\nActionPointsCount = 1\n[actionpoint0]\nPointNumber = 3\n"
                    "SubtileX = [7, 0]\nSubtileY = [8, 0]\n");
    // Unreadable things: the level is listed with a warning. Then a level that cannot be read.
    Level(pack, "map00002");
    // The section header is never closed, so the file cannot be parsed.
    test::WriteText(pack / "map00002.tngfx", "[common\n");
    Level(pack, "map00003");
    fs::remove(pack / "map00003.own");
    test::WriteText(game / "keeperfx.cfg", "LANGUAGE=FRE\n");

    ExportRun r =
        Export({"--info", "-o", (in / "out").string(), "--game-dir", game.Path().string(), pack.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    // --info writes no pictures, so the folder given with -o is not even created.
    EXPECT_FALSE(fs::exists(in / "out"));
    EXPECT_NE(r.err.find("map00003.own"), std::string::npos) << r.err;
    QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out;
    auto object = [&](int i) { return QJsonDocument::fromJson(lines[i].toUtf8()).object(); };

    QJsonObject first = object(0);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. It is compared
    // whole: a new member in the output has to be added here.
    EXPECT_EQ(first.keys(),
              QStringList({"action_points", "author", "compressed", "date", "description", "height",
                           "keepers", "kind", "name", "path", "script", "things", "warnings", "width"}));
    EXPECT_EQ(first["path"].toString().toStdString(), a.string());
    EXPECT_EQ(first["name"].toString(), "First");
    EXPECT_EQ(first["width"].toInt(), 20);
    EXPECT_EQ(first["height"].toInt(), 10);
    EXPECT_EQ(first["compressed"], QJsonValue(false));
    EXPECT_EQ(first["author"].toString(), QString::fromUtf8("\u00f3 Someone")); // code page 850 for French
    EXPECT_EQ(first["kind"].toString(), "SINGLE FREE");
    EXPECT_EQ(first["date"].toString(), "2026-01-02");
    // Only the owner of the heart, thing0, counts as a keeper. Owner 4 of the creature and gate
    // and owner 0 of the door are not listed.
    EXPECT_EQ(first["keepers"].toArray(), QJsonArray({2}));
    const QJsonArray things = first["things"].toArray();
    ASSERT_EQ(things.size(), 4);
    EXPECT_EQ(
        things[0].toObject(),
        QJsonObject(
            {{"class", 1}, {"model", 5}, {"owner", 2}, {"subtile", QJsonArray{4, 4}}, {"outside", false}}));
    // Comparing whole objects also proves which members are absent: the creature has "level",
    // while the heart above has not. The name WIZARD is given as model number 1.
    EXPECT_EQ(things[1].toObject(), QJsonObject({{"class", 5},
                                                 {"model", 1},
                                                 {"owner", 4},
                                                 {"subtile", QJsonArray{70, 5}},
                                                 {"outside", true},
                                                 {"level", 4}}));
    // The gate has no HerogateNumber, and the member is then an explicit null instead of being
    // left out.
    EXPECT_EQ(things[2].toObject()["gate"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(things[3].toObject()["locked"], QJsonValue(true));
    EXPECT_EQ(first["action_points"].toArray(),
              QJsonArray({QJsonObject{{"number", 3}, {"subtile", QJsonArray{7, 8}}}}));
    // The thing off the map is listed, and said.
    EXPECT_EQ(first["warnings"].toArray(),
              QJsonArray({QString::fromStdString((pack / "map00001.tngfx").string() +
                                                 ": 1 thing lies outside the 20 x 10 map")}));

    QJsonObject second = object(1);
    EXPECT_TRUE(second["things"].toArray().isEmpty());
    ASSERT_EQ(second["warnings"].toArray().size(), 1);
    EXPECT_TRUE(second["warnings"][0].toString().contains("map00002.tngfx"));
    QJsonObject third = object(2);
    // A level that cannot be read has these two members and nothing else, so "error" tells it
    // apart from a level that was read.
    EXPECT_EQ(third.keys(), QStringList({"error", "path"}));
    EXPECT_TRUE(third["error"].toString().contains("map00003.own"));

    EXPECT_EQ(Export({"--info", "--list", "a.slb"}).status, 2);
    EXPECT_NE(Export({"--help"}).out.find("--things"), std::string::npos);
}

// Levels without a .lof whose kinds show where each slab was read from.
fs::path CampaignLevel(const fs::path& dir, const std::string& name, int w, int h, bool lof) {
    test::LevelSpec layout;
    layout.Width = w;
    layout.Height = h;
    layout.WriteLof = lof;
    // The kinds change along the row and from row to row, so reading with a wrong width shows: in
    // a map 41 wide, slab (0, 1) is kind 2, whereas a wider reading would have (41, 0) of kind 41
    // next in the row. The remainders keep kinds within 0 to 60 and owners within 0 to 5.
    layout.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x + 2 * y) % 61); };
    layout.Owner = [](int x, int y) { return static_cast<std::uint8_t>((x + y) % 6); };
    return test::WriteLevel(dir / name, layout);
}

// The campaign file leaves gaps on purpose: map00003 has a name but no size, and map00004 has no
// section and is in no list. The same file and levels are put under "campgns" and "levels" to show
// that the root folder decides how they are read.
TEST(CliCampaign, SizesNamesAndGameOrderFromTheCampaignFile) {
    TempDir game, out;
    const std::string cfg = "[common]\nNAME = Camp\nSINGLE_LEVELS = 3 1\nBONUS_LEVELS = 0 2\n"
                            "[map00001]\nNAME_TEXT = First\nMAPSIZE = 41 41\n"
                            "[map00002]\nNAME_TEXT = Second\nMAPSIZE=100 60\n[map00003]\nNAME_TEXT = Third\n";
    const struct {
        const char* name;
        int w, h;
    } levels[] = {{"map00001", 41, 41}, {"map00002", 100, 60}, {"map00003", 85, 85}, {"map00004", 85, 85}};
    for (const char* root : {"campgns", "levels"}) {
        fs::create_directories(game / root / "camp");
        test::WriteText(game / root / "camp.cfg", cfg);
        for (const auto& l : levels)
            CampaignLevel(game / root / "camp", l.name, l.w, l.h, false);
    }
    fs::create_directories(game / "withlof");
    for (const auto& l : levels)
        CampaignLevel(game / "withlof", l.name, l.w, l.h, true);

    const fs::path camp = game / "campgns" / "camp";
    auto line = [&](const fs::path& dir, const char* level, const char* size, const char* name) {
        return (dir / (std::string(level) + ".slb")).string() + "\t" + size + "\t" + name + "\n";
    };
    ExportRun byName = Export({"--list", "--game-dir", game.Path().string(), camp.string()});
    EXPECT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.out, line(camp, "map00001", "41 x 41", "First") +
                              line(camp, "map00002", "100 x 60", "Second") +
                              line(camp, "map00003", "85 x 85", "Third") +
                              line(camp, "map00004", "85 x 85", "Unknown name"));
    // Game order takes the single levels as listed, 3 then 1, and then the bonus levels, where the
    // 0 stands for no level and 2 follows. The unlisted level 4 comes last.
    ExportRun inGame =
        Export({"--list", "--order", "game", "--game-dir", game.Path().string(), camp.string()});
    EXPECT_EQ(inGame.out, line(camp, "map00003", "85 x 85", "Third") +
                              line(camp, "map00001", "41 x 41", "First") +
                              line(camp, "map00002", "100 x 60", "Second") +
                              line(camp, "map00004", "85 x 85", "Unknown name"));
    // A level pack's levels keep reading only their .lof, as the game does.
    const fs::path pack = game / "levels" / "camp";
    ExportRun levelPack = Export({"--list", pack.string()});
    // The name still comes from the .cfg file, but its 41 x 41 is not used, so the size is 85 x
    // 85. The comparison covers just the first line, cut to the length of the expected text.
    EXPECT_EQ(levelPack.out.substr(0, line(pack, "map00001", "85 x 85", "First").size()),
              line(pack, "map00001", "85 x 85", "First"));

    // Pictures of the campaign's levels equal those of the same levels with a .lof.
    ExportRun a = Export({"-o", (out / "camp").string(), camp.string()});
    // Neither run is given --game-dir, so the campaign's sizes have to be found from where the
    // folder lies.
    ExportRun b = Export({"-o", (out / "lof").string(), (game / "withlof").string()});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    for (const auto& l : levels) {
        QImage fromCampaign(QString::fromStdString((out / "camp" / (std::string(l.name) + ".png")).string()));
        QImage fromLof(QString::fromStdString((out / "lof" / (std::string(l.name) + ".png")).string()));
        // The size is checked before the pixels because two images that failed to load would
        // compare equal.
        EXPECT_EQ(fromCampaign.size(), QSize(3 * l.w, 3 * l.h)) << l.name;
        EXPECT_TRUE(fromCampaign == fromLof) << l.name;
    }
}

// A kind beyond the built-in ones takes its look from the game folder's terrain.cfg, and players 6
// to 8 can own slabs and be chosen as the viewer.
TEST(CliTerrain, GameFolderKindsAndTheThreeNewPlayers) {
    TempDir game, out;
    fs::create_directories(game / "fxdata");
    test::WriteText(game / "fxdata" / "terrain.cfg", "[slab61]\nName = FENCE\nCategory = 3\n");
    fs::create_directories(game / "lv");
    test::LevelSpec layout;
    layout.Width = 4;
    layout.Height = 3;
    layout.WriteLof = true;
    // Row 0: custom wall, undefined kind, purple claimed path, earth. Row 1: black claimed path.
    const std::uint8_t kinds[3][4] = {{61, 70, 11, 2}, {11, 2, 2, 2}, {2, 2, 2, 2}};
    // Both tables are indexed [y][x], row first. Owner 6 is purple, 7 black, 8 orange and 5
    // neutral.
    const std::uint8_t owners[3][4] = {{6, 8, 6, 5}, {7, 5, 5, 5}, {5, 5, 5, 5}};
    layout.Kind = [&](int x, int y) { return kinds[y][x]; };
    layout.Owner = [&](int x, int y) { return owners[y][x]; };
    fs::path slb = test::WriteLevel(game / "lv" / "map00001", layout);
    // Exports the level with the given options, overwriting the picture of the call before, and
    // returns the colour at the middle of a slab: slab (2, 0) is sampled at pixel (7, 1).
    auto pixel = [&](const std::vector<std::string>& args, const char* picture, int x, int y) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"-o", out.Path().string(), slb.string()});
        ExportRun r = Export(all);
        EXPECT_EQ(r.status, 0) << r.err;
        return QImage(QString::fromStdString((out / picture).string())).pixelColor(3 * x + 1, 3 * y + 1);
    };
    const std::vector<std::string> withGame{"--game-dir", game.Path().string()};
    EXPECT_EQ(pixel(withGame, "map00001.png", 0, 0), QColor(64, 48, 28)); // wall by category
    EXPECT_EQ(pixel(withGame, "map00001.png", 1, 0), QColor(0, 0, 1));    // undefined: rock
    // The folder "lv" has no fxdata/terrain.cfg, so the same two slabs are drawn neither as wall
    // nor as rock. This shows that the colours above came from the game folder's file.
    EXPECT_EQ(pixel({"--game-dir", (game / "lv").string()}, "map00001.png", 0, 0), QColor(200, 104, 164));
    EXPECT_EQ(pixel({"--game-dir", (game / "lv").string()}, "map00001.png", 1, 0), QColor(212, 132, 72));

    // Players 6 to 8 see by the same rules: their claimed paths and the earth beside them.
    EXPECT_EQ(pixel({"-p", "purple"}, "map00001.png", 2, 0), QColor(172, 80, 120));
    // The earth at (3, 0) is visible to purple because it touches purple's path at (2, 0). Black's
    // path at (0, 1) is not, and has the hidden colour.
    EXPECT_EQ(pixel({"-p", "purple"}, "map00001.png", 3, 0), QColor(36, 24, 0));
    EXPECT_EQ(pixel({"-p", "purple"}, "map00001.png", 0, 1), QColor(24, 20, 0));
    EXPECT_EQ(pixel({"-p", "black"}, "map00001.png", 0, 1), QColor(76, 60, 20));
    // The same holds for black: the earth at (1, 1) touches its path at (0, 1), and purple's path
    // is hidden.
    EXPECT_EQ(pixel({"-p", "black"}, "map00001.png", 1, 1), QColor(36, 24, 0));
    EXPECT_EQ(pixel({"-p", "black"}, "map00001.png", 2, 0), QColor(24, 20, 0));
    // Orange has no claimed path next to this earth, so what purple could see stays hidden here.
    EXPECT_EQ(pixel({"-p", "orange"}, "map00001.png", 3, 0), QColor(24, 20, 0));
}

} // namespace
} // namespace gg

int main(int argc, char** argv) {
    // Created before the tests because Qt finds its image format plugins through the application
    // object. It keeps references to argc and argv, which therefore have to outlive it.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The result is the process's exit status, nonzero when a test failed.
    return RUN_ALL_TESTS();
}
