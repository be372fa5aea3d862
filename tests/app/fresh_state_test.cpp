// State that never goes stale: the last level or folder comes back at start unless the command
// line names one, the map's place says what to do while nothing is shown, an empty folder or a
// deleted level takes the old map away, and live refresh follows every file a level is read from.
#include "folder_watcher.h"
#include "pack_overview.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace fs = gg::fs;

namespace {

// Kind 1 (gold) at slab 0, 0 when `marked`, else earth.
gg::test::LevelSpec Level(bool marked, const std::string& name = {}) {
    gg::test::LevelSpec layout;
    layout.Kind = [marked](int x, int y) -> std::uint8_t { return marked && x == 0 && y == 0 ? 1 : 2; };
    if (!name.empty()) layout.LofExtra = "NAME_TEXT = " + name + "\n";
    return layout;
}

bool ShowsHint(MainWindow& w) {
    return Part(w, "emptyMapHint")->isVisible() && !ScrollArea(w)->isVisible();
}

QString Reason(MainWindow& w) {
    return Label(w, "emptyMapReason")->isVisible() ? Label(w, "emptyMapReason")->text() : QString();
}

} // namespace

class FreshStateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    // What the window shows at start: the command line's level, else its folder, else the last run's.
    void startShowsTheLastLevelUnlessTheCommandLineNamesOne_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("shown"); // the level on screen; empty: the hint
        QTest::newRow("nothing given, first start") << ""
                                                    << "";
        QTest::newRow("nothing given: the last level") << "-"
                                                       << "b";
        QTest::newRow("a level given") << "a.slb"
                                       << "a";
        QTest::newRow("a folder given: its first level") << "other"
                                                         << "c";
        QTest::newRow("a level and a folder: the level") << "other|b.slb"
                                                         << "b";
        QTest::newRow("last level gone: its folder") << "-gone"
                                                     << "a";
    }

    void startShowsTheLastLevelUnlessTheCommandLineNamesOne() {
        QFETCH(QString, arguments);
        QFETCH(QString, shown);
        WindowFixture f;
        f.Level("a");
        const QString b = f.Level("b");
        const QString c = f.LevelIn(f.Levels / "other", "c");
        if (arguments.startsWith('-')) {
            // An earlier run closed on b.
            f.Start({b}).close();
            f.Window.reset();
            QCOMPARE(f.Setting("LastLevel"), std::optional<std::string>(b.toStdString()));
            QCOMPARE(f.Setting("LastFolder"), std::optional<std::string>(f.LevelFolder().toStdString()));
            if (arguments == "-gone") fs::remove(f.Levels / "b.slb");
        }
        QStringList args;
        if (!arguments.startsWith('-') && !arguments.isEmpty())
            for (const QString& a : arguments.split('|'))
                args << f.LevelFolder() + "/" + a;
        MainWindow& w = f.Start(args);
        if (shown.isEmpty()) {
            QVERIFY(w.Shown().IsEmpty());
            QVERIFY(ShowsHint(w));
            QVERIFY(Part<QPushButton>(w, "emptyMapOpenFolderButton")->isVisible());
        } else {
            QCOMPARE(QFileInfo(w.Shown().Path()).completeBaseName(), shown);
            QVERIFY(!Part(w, "emptyMapHint")->isVisible());
            QVERIFY(ScrollArea(w)->isVisible());
        }
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    // The hint's button opens the folder dialog; an empty folder clears what was shown and says why.
    void emptyFolderClearsTheMapAndSaysWhy() {
        WindowFixture f;
        gg::test::TempDir empty;
        const QString level = f.Level("a", Level(true, "Golden"));
        MainWindow& w = f.Start();
        f.Desktop.FolderAnswers << f.LevelFolder() << Text(empty.Path());
        QTest::mouseClick(Part<QPushButton>(w, "emptyMapOpenFolderButton"), Qt::LeftButton);
        QCOMPARE(w.Shown().Path(), level);
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Golden"));
        QVERIFY(!Label(w, "factsLabel")->text().isEmpty());
        QVERIFY(!ShowsHint(w));

        ActionOf(w, "openFolderAction")->trigger();
        QVERIFY(w.Shown().IsEmpty());
        QVERIFY(ShowsHint(w));
        QCOMPARE(Reason(w), "There are no levels (.slb files) in \"" + Text(empty.Path()) + "\".");
        for (const char* label : {"levelNameLabel", "factsLabel", "levelPathLabel", "mapSizeLabel"})
            QVERIFY2(Label(w, label)->text().isEmpty(), label);
        QVERIFY(!ActionOf(w, "saveAction")->isEnabled());
        QVERIFY(!FlashTimer(w)->isActive());
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    // A level deleted on disk leaves the screen, with the reason in the map's place.
    void deletedLevelLeavesTheScreen() {
        WindowFixture f;
        const QString level = f.Level("a", Level(true));
        f.Level("b");
        MainWindow& w = f.Start({level});
        fs::remove(f.Levels / "a.slb");
        QTRY_VERIFY_WITH_TIMEOUT(w.Shown().IsEmpty(), 6000);
        QVERIFY(ShowsHint(w));
        QCOMPARE(Reason(w), "The level \"" + level + "\" was deleted or moved away.");
        QCOMPARE(Files(w), QStringList{"b.slb"});
        QVERIFY(Label(w, "levelNameLabel")->text().isEmpty());
        QVERIFY(Label(w, "factsLabel")->text().isEmpty());
        // The next level shown takes the hint away.
        ClickRow(w, 0);
        QVERIFY(!ShowsHint(w));
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    // Every file a level is read from is watched, and the folder's name files.
    void liveRefreshWatchesEveryFileOfTheLevel() {
        WindowFixture f;
        const QString level = f.Level("map00001", Level(false, "First Name"));
        for (const char* extension : {".lif", ".txt", ".tngfx", ".aptfx", ".apt", ".lgtfx"})
            gg::test::WriteText(f.Levels / (std::string("map00001") + extension), "");
        gg::test::WriteText(f.Levels / "pack.cfg", "");
        QStringList watched;
        for (const QString& file : FolderWatcher::LevelFiles(level))
            watched << QFileInfo(file).suffix();
        watched.sort();
        QCOMPARE(watched,
                 (QStringList{"apt", "aptfx", "lgtfx", "lif", "lof", "own", "slb", "tng", "tngfx", "txt"}));
        QCOMPARE(FolderWatcher::NameFiles(f.LevelFolder()),
                 (QStringList{f.LevelFolder() + "/map00001.lif", f.LevelFolder() + "/pack.cfg"}));

        fs::remove(f.Levels / "map00001.lif");
        MainWindow& w = f.Start({level});
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("First Name"));
        // An editor renames the level in its .lof: the name follows within two seconds.
        gg::test::WriteLevel(f.Levels / "map00001", Level(false, "Second Name"));
        QTRY_COMPARE_WITH_TIMEOUT(Label(w, "levelNameLabel")->text(), QStringLiteral("Second Name"), 2000);
        QCOMPARE(Names(w), QStringList{"Second Name"});
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    // A folder opened shows all its levels, whatever the overview was filtered by before.
    void openingAFolderClearsTheOverviewFilter() {
        WindowFixture f;
        f.Level("a");
        const QString other = f.LevelIn(f.Levels / "other", "c");
        MainWindow& w = f.Start({f.LevelFolder() + "/a.slb"});
        ActionOf(w, "packOverviewAction")->trigger();
        Part<QLineEdit>(w, "overviewFilter")->setText(QStringLiteral("zzz"));
        w.OpenLevelFolder(QFileInfo(other).absolutePath());
        QCOMPARE(Part<QLineEdit>(w, "overviewFilter")->text(), QString());
        QCOMPARE(OverviewOf(w)->Grid()->model()->rowCount(), 1);
    }
};

std::unique_ptr<QObject> MakeFreshStateTest() {
    return std::make_unique<FreshStateTest>();
}

#include "fresh_state_test.moc"
