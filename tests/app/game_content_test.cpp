// Current game content in the window: campaign map sizes, levels in the game's order, slab kinds
// from the game's terrain.cfg files and the players Purple, Black and Orange.
#include "window_fixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTest>

namespace {

gg::Rgb Slab(const QImage& shot, int x, int y) {
    return PixelAt(shot, 3 * x + 1, 3 * y + 1);
}

// A campaign of four levels without .lof files: its file names three of them, in its own order.
struct Campaign {
    gg::fs::path Folder;
    QString Level(int n) const { return Text(Folder / ("map0000" + std::to_string(n) + ".slb")); }
};

Campaign WriteCampaign(const WindowFixture& f) {
    const gg::fs::path root = f.Levels / "campgns";
    gg::fs::create_directories(root / "camp");
    gg::test::WriteText(root / "camp.cfg", "[common]\nNAME = Camp\nSINGLE_LEVELS = 3 1\nEXTRA_LEVELS = 2\n"
                                           "[map00001]\nNAME_TEXT = First\nMAPSIZE = 41 30\n"
                                           "[map00002]\nNAME_TEXT = Second\n[map00003]\nNAME_TEXT = Third\n");
    for (int n = 1; n <= 4; ++n) {
        gg::test::LevelSpec layout;
        layout.WriteLof = false;
        if (n == 1) {
            layout.Width = 41;
            layout.Height = 30;
        }
        f.LevelIn(root / "camp", "map0000" + std::to_string(n), layout);
    }
    return {root / "camp"};
}

} // namespace

class GameContentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void campaignLevelsInTheirSizeAndInGameOrder() {
        WindowFixture f;
        const Campaign camp = WriteCampaign(f);
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\nLevelLanguage=ENG\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(camp.Level(1), true));
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("41 x 30"));
        QCOMPARE(MapShot(w).size(), QSize(123, 90));
        QCOMPARE(Files(w), QStringList({"map00001.slb", "map00002.slb", "map00003.slb", "map00004.slb"}));
        QVERIFY(ActionOf(w, "sortByFileNameAction")->isChecked());

        ActionOf(w, "sortInGameOrderAction")->trigger();
        QVERIFY(ActionOf(w, "sortInGameOrderAction")->isChecked());
        QCOMPARE(Files(w), QStringList({"map00003.slb", "map00001.slb", "map00002.slb", "map00004.slb"}));
        QCOMPARE(Names(w), QStringList({"Third", "First", "Second", "Unknown name"}));
        // The level on screen stays selected at its new place.
        QCOMPARE(CurrentRow(w), 1);
        QCOMPARE(f.Setting("SortLevels"), std::optional<std::string>("InGameOrder"));

        // The next start keeps the order; a click loads the level of its row.
        f.Window.reset();
        MainWindow& again = f.Start({camp.Level(4)});
        QVERIFY(ActionOf(again, "sortInGameOrderAction")->isChecked());
        QCOMPARE(Names(again), QStringList({"Third", "First", "Second", "Unknown name"}));
        QCOMPARE(CurrentRow(again), 3);
        ClickRow(again, 0);
        QCOMPARE(again.Shown().Path(), camp.Level(3));
        QCOMPARE(Label(again, "levelNameLabel")->text(), QStringLiteral("Third"));

        // A level added to the folder shows in the game's order too.
        gg::test::LevelSpec extra;
        extra.WriteLof = false;
        f.LevelIn(camp.Folder, "map00000", extra);
        QTRY_COMPARE(Files(again), QStringList({"map00003.slb", "map00001.slb", "map00002.slb",
                                                "map00000.slb", "map00004.slb"}));
        QCOMPARE(CurrentRow(again), 0);
        gg::fs::remove(camp.Folder / "map00000.slb");
        QTRY_COMPARE(again.Levels().Count(), 4);

        ActionOf(again, "sortByFileNameAction")->trigger();
        QCOMPARE(Names(again), QStringList({"First", "Second", "Third", "Unknown name"}));
        QCOMPARE(CurrentRow(again), 2);
        QCOMPARE(f.Setting("SortLevels"), std::optional<std::string>("ByFileName"));
    }

    void terrainKindsInTheMapAndTheReadout() {
        WindowFixture f;
        const gg::fs::path game = f.Levels / "game";
        gg::fs::create_directories(game / "fxdata");
        gg::test::WriteText(
            game / "fxdata" / "terrain.cfg",
            "[slab15]\nName = ENTRANCE_WALL\nCategory = 3\n[slab61]\nName = FENCE\nCategory = 4\n");
        gg::test::LevelSpec layout;
        layout.Kind = [](int x, int) -> std::uint8_t { return x == 0 ? 61 : x == 1 ? 70 : x == 2 ? 15 : 2; };
        layout.Owner = [](int, int) -> std::uint8_t { return 0; };
        const QString level = f.Level("map00001", layout);
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\nGameDir=" + game.string() + "\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        const QImage shot = MapShot(w);
        QCOMPARE(Slab(shot, 0, 0), (gg::Rgb{156, 48, 0})); // a room of Red's by its category
        QCOMPARE(Slab(shot, 1, 0), gg::RockColour);        // not defined: rock
        QCOMPARE(Slab(shot, 2, 0), (gg::Rgb{64, 48, 28})); // the game's room wall
        MoveOver(Canvas(w), QPoint(1, 1));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("1, 1 (0, 0): FENCE, Red"));
        MoveOver(Canvas(w), QPoint(4, 1));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("4, 1 (1, 0): Unknown (kind 70), Red"));

        // Saved pictures follow the same kinds.
        CheckSavedPicture(f, w);
    }

    void purpleBlackAndOrangeFilters() {
        WindowFixture f;
        gg::test::LevelSpec layout;
        // Claimed paths of players 6, 7 and 8 in a row of earth, apart from each other.
        auto path = [](int x, int y) { return y == 5 && (x == 10 || x == 13 || x == 16); };
        layout.Kind = [path](int x, int y) -> std::uint8_t { return path(x, y) ? 11 : 2; };
        layout.Owner = [path](int x, int y) -> std::uint8_t {
            return path(x, y) ? static_cast<std::uint8_t>(6 + (x - 10) / 3) : 5;
        };
        const QString level = f.Level("map00001", layout);
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        const QList<QAction*> items = Part<QMenu>(w, "playerMenu")->actions();
        QCOMPARE(items.size(), 10);
        QCOMPARE(items[6], ActionOf(w, "neutralPlayerAction"));
        QCOMPARE(Caption(items[7]->text()), QStringLiteral("Purple"));
        QCOMPARE(Caption(items[8]->text()), QStringLiteral("Black"));
        QCOMPARE(Caption(items[9]->text()), QStringLiteral("Orange"));
        const gg::Rgb paths[3] = {{172, 80, 120}, {76, 60, 20}, {188, 108, 52}};
        const gg::Rgb earth{36, 24, 0};
        for (int p = 0; p < 3; ++p) {
            items[7 + p]->trigger();
            QVERIFY(items[7 + p]->isChecked());
            QCOMPARE(w.CurrentOptions().playerFilter, 6 + p);
            const QImage shot = MapShot(w);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(Slab(shot, 10 + 3 * k, 5), k == p ? paths[k] : gg::HiddenColour);
            QCOMPARE(Slab(shot, 10 + 3 * p, 4), earth); // the earth above the player's path
            QCOMPARE(Slab(shot, 20, 20), gg::HiddenColour);
        }
    }

private:
    // Save Selected Maps writes the level on screen with the game folder's kinds.
    static void CheckSavedPicture(WindowFixture& f, MainWindow& w) {
        gg::test::TempDir out;
        ActionOf(w, "batchPngAction")->trigger();
        ActionOf(w, "showFileNamesAction")->trigger(); // pictures named after the level files
        LevelListView(w)->clearSelection();
        SelectRow(w, 0);
        f.Desktop.FolderAnswers << Text(out.Path());
        ActionOf(w, "saveSelectedAction")->trigger();
        const QImage saved(Text(out / "map00001.png"));
        QCOMPARE(saved.size(), QSize(255, 255));
        QCOMPARE(Slab(saved, 1, 0), gg::RockColour);
        QCOMPARE(Slab(saved, 2, 0), (gg::Rgb{64, 48, 28}));
    }
};

std::unique_ptr<QObject> MakeGameContentTest() {
    return std::make_unique<GameContentTest>();
}

#include "game_content_test.moc"
