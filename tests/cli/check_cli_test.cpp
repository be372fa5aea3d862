// gloomglass-export --check and the script object of --info.
#include "archive_writer.h"
#include "export_options.h"
#include "export_process.h"
#include "fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace gg {
namespace {

using test::Export;
using test::ExportRun;
using test::TempDir;

// A level with action points 1 and 2, hero gate 1, and PLAYER0's heart.
fs::path ScriptLevel(const fs::path& dir, const std::string& name, const std::string& script) {
    // The numbers in this layout are what the scripts below lean on. Subtype 5 owned by 0 is the
    // heart, and Subtype 49 with HerogateNumber 1 is the gate that a script names as location -1.
    // Changing one of them changes which faults --check finds, so the expected texts would have to
    // follow.
    test::LevelSpec layout;
    layout.Width = 20;
    layout.Height = 20;
    layout.TngFx = "[common]\nThingsCount = 2\n"
                   "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 0\nSubtileX = [4, 0]\n"
                   "SubtileY = [4, 0]\n"
                   "[thing1]\nThingType = \"Object\"\nSubtype = 49\nOwnership = 4\nHerogateNumber = 1\n"
                   "SubtileX = [9, 0]\nSubtileY = [9, 0]\n";
    const fs::path slb = test::WriteLevel(dir / name, layout);
    test::WriteText(dir / (name + ".aptfx"),
                    "[common]\nActionPointsCount = 2\n"
                    "[actionpoint0]\nPointNumber = 1\nSubtileX = [7, 0]\nSubtileY = [8, 0]\n"
                    "[actionpoint1]\nPointNumber = 2\nSubtileX = [9, 0]\nSubtileY = [9, 0]\n");
    // An empty script means that no .txt file is written, rather than an empty one. The tests use
    // this to get a level without a script.
    if (!script.empty()) test::WriteText(dir / (name + ".txt"), script);
    return slb;
}

const std::string CleanScript = "LEVEL_VERSION(1)\n"
                                "START_MONEY(PLAYER0, 2500)\n"
                                "CREATE_PARTY(GUARDS)\n"
                                "ADD_TO_PARTY(GUARDS, KNIGHT, 4, 200, DEFEND_LOCATION, 0)\n"
                                "IF_ACTION_POINT(1, PLAYER0)\n"
                                "    ADD_PARTY_TO_LEVEL(PLAYER_GOOD, GUARDS, -1, 2)\n"
                                "ENDIF\n"
                                "IF(PLAYER0, ALL_DUNGEONS_DESTROYED == 1)\n"
                                "    WIN_GAME\n"
                                "ENDIF\n";

// Three levels cover the three outcomes: errors, a lone warning, and no script at all. They are
// written in the order 2, 1, 3, so the sorted report cannot come merely from the order of
// creation.
TEST(CliCheck, FaultsSortedByFileThenLineAndTheExitStatus) {
    TempDir in;
    const fs::path pack = in / "pack";
    fs::create_directories(pack);
    ScriptLevel(pack, "map00002",
                "LEVEL_VERSION(1)\nADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, 9, 1, 1, 0)\nWIN_GAME\n");
    ScriptLevel(pack, "map00001", CleanScript + "SET_FLAG(PLAYER0, FLAG0, 1) x\n");
    ScriptLevel(pack, "map00003", "");

    // The two errors of map00002 make the status 1. The faults go to standard output and the
    // summary for each level goes to standard error, so the two streams are checked apart.
    ExportRun r = Export({"--check", pack.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string p = pack.string() + "/";
    // The whole output is compared, which fixes the order of the faults and also proves that there
    // are no others. Action point 9 is missing because the map has just 1 and 2. The stray x of
    // the script is quoted as 'X'.
    EXPECT_EQ(r.out, p +
                         "map00001.txt:11: warning: text after ) is ignored: 'X' (the command still runs) "
                         "[trailing-text]\n" +
                         p +
                         "map00002.txt:2: error: action point 9 is not on the map (command dropped) "
                         "[missing-action-point]\n" +
                         p +
                         "map00002.txt:3: error: WIN_GAME outside any IF block: the game is won at once "
                         "[win-outside-block]\n" +
                         p +
                         "map00003.txt:1: warning: no script map00003.txt, while the other levels of the "
                         "folder have one [no-script]\n");
    // The counts in the summary take the singular for one, as in "1 warning", and the plural
    // otherwise, zero included.
    EXPECT_NE(r.err.find(p + "map00001.slb: map00001.txt: 0 errors, 1 warning\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(p + "map00002.slb: map00002.txt: 2 errors, 0 warnings\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(p + "map00003.slb: no script\n"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(in / "map00001.png"));

    // Warnings alone pass; a folder where no level has a script says so without a fault.
    EXPECT_EQ(Export({"--check", (pack / "map00001.slb").string()}).status, 0);
    // The folder's other scripts count when the level is checked alone.
    EXPECT_NE(Export({"--check", (pack / "map00003.slb").string()}).out.find("[no-script]"),
              std::string::npos);
    // Here the lone level has no script either, so there is no other level to differ from. The
    // no-script warning, which map00003 got above, is not given, and the note goes to standard
    // error alone.
    TempDir bare;
    ScriptLevel(bare.Path(), "map00001", "");
    ExportRun none = Export({"--check", bare.Path().string()});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("map00001.slb: no script"), std::string::npos);

    // A level whose map cannot be read is a failure; its script is still checked, without the map.
    fs::remove(pack / "map00002.own");
    // The missing .own file makes the status 1 and is named in the errors.
    ExportRun broken = Export({"--check", (pack / "map00002.slb").string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("map00002.own"), std::string::npos) << broken.err;
    // Whether action point 9 exists can be judged only against the map, so that fault disappears
    // when the map is unreadable. WIN_GAME outside a block shows in the script text itself and is
    // still reported.
    EXPECT_EQ(broken.out.find("missing-action-point"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("win-outside-block"), std::string::npos) << broken.out;

    // --check is a mode of its own: together with another mode it is a usage error, status 2, as
    // opposed to status 1 for faults that were found.
    for (const char* other : {"--list", "--info"})
        EXPECT_EQ(Export({"--check", other, pack.string()}).status, 2) << other;
    const std::string help = Export({"--help"}).out;
    EXPECT_NE(help.find("--check"), std::string::npos);
    EXPECT_NE(help.find("[missing-action-point]"), std::string::npos);
}

// A pack read from its zip: the scripts inside are checked as the folder's are.
TEST(CliCheck, ScriptsInsideAnArchive) {
    // The items are stored with an empty top folder, so the script sits at the root of the zip.
    // Its reported path is therefore the archive's path, a slash and the file name, followed by
    // the line number as for a plain file.
    TempDir in;
    const fs::path pack = in / "pack";
    fs::create_directories(pack);
    ScriptLevel(pack, "map00001", "WIN_GAME\n");
    const fs::path zip = in / "pack.zip";
    test::WriteArchive(zip, test::ArchiveKind::Zip, test::FolderItems(pack, ""));
    ExportRun r = Export({"--check", zip.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, zip.string() +
                         "/map00001.txt:1: error: WIN_GAME outside any IF block: the game is won at "
                         "once [win-outside-block]\n");
}

// One level has both a .txt and a .lua script, the other has neither, so the script object is seen
// filled and empty.
TEST(CliCheck, InfoGivesTheScriptsFactsAndFindings) {
    TempDir in;
    ScriptLevel(in.Path(), "map00001", CleanScript);
    test::WriteText(in / "map00001.lua", "-- also");
    ScriptLevel(in.Path(), "map00002", "");
    ExportRun r = Export({"--info", in.Path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The output holds one JSON object to a line. The size is asserted before the lines are
    // indexed, since a missing line would otherwise be read out of range.
    QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject script = QJsonDocument::fromJson(lines[0].toUtf8()).object()["script"].toObject();
    EXPECT_EQ(script["file"].toString(), "map00001.txt"); // beside the level of "path"
    EXPECT_EQ(script["lua"], QJsonValue(true));
    EXPECT_EQ(script["version"].toInt(), 1);
    EXPECT_TRUE(script["findings"].toArray().isEmpty());
    EXPECT_EQ(
        script["parties"].toArray(),
        QJsonArray({QJsonObject{{"name", "GUARDS"},
                                {"members", QJsonArray({QJsonObject{{"creature", "KNIGHT"},
                                                                    {"level", 4},
                                                                    {"gold", 200},
                                                                    {"objective", "DEFEND_LOCATION"}}})}}}));
    EXPECT_EQ(script["arrivals"].toArray(),
              QJsonArray({QJsonObject{{"line", 6},
                                      {"player", 4},
                                      {"party", "GUARDS"},
                                      {"count", 2},
                                      {"location", QJsonObject{{"hero_gate", 1}}},
                                      {"when", QJsonArray{"when PLAYER0 reaches action point 1"}}}}));
    // The amounts are keyed by player number as a string, because JSON object keys are strings:
    // PLAYER0 with 2500 gives "0": 2500.
    EXPECT_EQ(script["start_money"].toObject(), QJsonObject({{"0", 2500}}));

    // A level without a script still carries the object, with an explicit null for the file. An
    // absent key would read as undefined in Qt, which does not equal null, so this check also
    // proves that the key is there.
    const QJsonObject none = QJsonDocument::fromJson(lines[1].toUtf8()).object()["script"].toObject();
    EXPECT_EQ(none["file"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(none["lua"], QJsonValue(false));
}

} // namespace
} // namespace gg
