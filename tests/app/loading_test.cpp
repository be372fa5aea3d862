// Loading levels: the command line, the level lists, Open, dropped files and folders, and the
// refusals that leave the window as it was.
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Only the size is set; the rest stays at the defaults of LevelSpec, whose size is 85 x 85, as the
// checks on levels built without a size show.
gg::test::LevelSpec SizedLevel(int width, int height) {
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    return layout;
}

// A level whose slab (0, 0) tells it apart: kind `marker` owned by Red.
gg::test::LevelSpec MarkedLevel(std::uint8_t marker) {
    gg::test::LevelSpec layout;
    // The marker is captured by value because the lambda is called after this function has
    // returned. Every other slab is kind 2, so SlabMap[0] alone tells which level is loaded:
    // MarkedLevel(52) gives 52 there. The explicit type on 2 keeps both branches the same type as
    // the marker.
    layout.Kind = [marker](int x, int y) { return x == 0 && y == 0 ? marker : std::uint8_t{2}; };
    layout.Owner = [](int, int) { return std::uint8_t{0}; };
    return layout;
}

} // namespace

// Each test builds its own WindowFixture, so levels, settings and recorded desktop calls do not
// carry over from one to the next. Qt Test runs the slots in the order they are declared,
// initTestCase first, and calls a test once per row of the slot that has its name plus _data.
class LoadingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void levelIsShownAndTheWindowTakesItsSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // At 3 pixels per slab, 85 slabs fill exactly the smallest room of 255 pixels and 170 need
        // 510. The 100 x 60 row would show width and height being swapped, and 1 x 1 leaves a
        // canvas of only 3 x 3 to be centred.
        QTest::newRow("85 x 85") << 85 << 85;
        QTest::newRow("170 x 170") << 170 << 170;
        QTest::newRow("100 x 60") << 100 << 60;
        QTest::newRow("1 x 1") << 1 << 1;
    }

    void levelIsShownAndTheWindowTakesItsSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        WindowFixture f;
        // This level sorts before beta, so the expected selection is row 1 and cannot be mistaken
        // for a default of row 0. It has no name of its own and must be listed as "Unknown name".
        f.Level("alpha");
        const QString path = f.Level("beta", SizedLevel(width, height));
        gg::test::WriteText(f.Levels / "beta.lif", "2, Beta");
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(path, true));
        // Lets pending layout and resize events be handled, as the geometry below is read directly
        // from the widgets.
        QCoreApplication::processEvents();

        QCOMPARE(Label(w, "levelPathLabel")->text(), path);
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("%1 x %2").arg(width).arg(height));
        // With fitting to the window off, each slab takes 3 x 3 pixels: 100 x 60 slabs make a
        // canvas of 300 x 180.
        QCOMPARE(Canvas(w)->size(), QSize(3 * width, 3 * height));
        // The window takes the map's size while the screen has room; a smaller map sits centred in
        // a room of at least 255 x 255, a larger one scrolls. The lists take the map's height.
        const QSize room = ScrollArea(w)->Room();
        QVERIFY(room.width() >= 255 && room.height() >= 255);
        const QRect screen = w.screen()->availableGeometry();
        // A frame that reaches the screen size in either direction may have been held back by it,
        // so the room is compared with the map only when both directions had space left.
        if (w.frameGeometry().height() < screen.height() && w.frameGeometry().width() < screen.width())
            QVERIFY(room.width() >= 3 * width && room.height() >= 3 * height);
        if (3 * width <= room.width() && 3 * height <= room.height()) {
            // The canvas position is mapped into the scroll area so that both centres are in the
            // same coordinates. QRect::center works in whole pixels, hence the tolerance of one
            // pixel.
            const QRect box(Canvas(w)->mapTo(ScrollArea(w), QPoint(0, 0)), Canvas(w)->size());
            const QPoint off = box.center() - ScrollArea(w)->rect().center();
            QVERIFY(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1);
        }
        QCOMPARE(Part(w, "listPanel")->mapTo(&w, QPoint(0, 0)).y(),
                 ScrollArea(w)->mapTo(&w, QPoint(0, 0)).y());
        QVERIFY(LevelListView(w)->height() >= ScrollArea(w)->height());
        // The text measured is that of a 170 x 170 map in every row, so the label must have room
        // for it even while it shows "1 x 1".
        QVERIFY(Label(w, "mapSizeLabel")->width() >=
                Label(w, "mapSizeLabel")->fontMetrics().horizontalAdvance("170 x 170"));
        QVERIFY(w.minimumSize() != w.maximumSize()); // the user may resize it
        // The size the window took for the map must not count as a size chosen by the user.
        QVERIFY(!w.UserSizedWindow());

        // Lists in the level's folder, the level selected in both, its name above the map.
        QCOMPARE(w.Levels().Folder(), f.LevelFolder());
        QCOMPARE(Files(w), (QStringList{"alpha.slb", "beta.slb"}));
        QCOMPARE(Names(w), (QStringList{"Unknown name", "Beta"}));
        QCOMPARE(CurrentRow(w), 1);
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Beta"));
        QVERIFY(FlashTimer(w)->isActive());
        // The counter moves only when the timer fires, so this keeps the event loop running until
        // it has, for at most two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(w.Shown().FlashCounter() > 0, 2000); // the map flashes
    }

    void listsAreCaseInsensitiveAndSorted() {
        WindowFixture f;
        for (const char* name : {"b2", "B1", "a3"}) {
            gg::test::LevelSpec named;
            named.LofExtra = std::string("NAME_TEXT = Level ") + name + "\n";
            f.Level(name, named);
        }
        // Only the slab file gets the capital extension. The level must still be listed, with its
        // file name as it is on disk, and still find its name in the companion file.
        gg::fs::rename(f.Levels / "a3.slb", f.Levels / "a3.SLB");
        gg::test::WriteText(f.Levels / "notes.txt", "x");
        // A folder whose name ends in .slb is not a level, and neither are the text file and the
        // .LIF file beside it; none of them may appear in the list.
        gg::fs::create_directory(f.Levels / "sub.slb");
        gg::test::WriteText(f.Levels / "Pack.LIF", "x");
        MainWindow& w = f.Start();
        w.OpenLevelFolder(f.LevelFolder());
        // Comparing by character code would put B1 first, as capitals come before small letters
        // there; ignoring case puts a3 first.
        QCOMPARE(Files(w), (QStringList{"a3.SLB", "B1.slb", "b2.slb"}));
        QCOMPARE(Names(w), (QStringList{"Level a3", "Level B1", "Level b2"}));
        QCOMPARE(CurrentRow(w), -1);
        QCOMPARE(w.SaveAllDialogFolder(), f.LevelFolder());
        QVERIFY(Label(w, "levelPathLabel")->text().isEmpty()); // the level on screen does not change
    }

    void commandLineShowsTheFirstLevelThatLoads() {
        WindowFixture f;
        gg::test::WriteText(f.Levels / "notes.txt", "not a level");
        const QString first = f.LevelIn(f.Levels / "one", "first", MarkedLevel(1));
        const QString second = f.LevelIn(f.Levels / "two", "second", MarkedLevel(52));
        // The first three arguments are a missing file, a text file and a folder. They are passed
        // over without an error message, and once `first` has loaded, `second` must not replace
        // it: slab (0, 0) would then be 52 instead of 1.
        MainWindow& w = f.Start({f.LevelFolder() + "/missing.slb", f.LevelFolder() + "/notes.txt",
                                 f.LevelFolder() + "/one", first, second});
        QCOMPARE(Label(w, "levelPathLabel")->text(), first);
        QCOMPARE(w.OpenDialogFolder(), QFileInfo(first).absolutePath());
        QCOMPARE(w.Shown().Model().SlabMap[0], 1);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void refusedPathsChangeNothing() {
        WindowFixture f;
        const QString level = f.Level("level");
        gg::test::WriteText(f.Levels / "level.txt", "text");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        // With the timer stopped, only the single step below moves the counter, so an unchanged
        // value at the end proves that none of the attempts loaded anything.
        FlashTimer(w)->stop();
        FlashStep(w); // a phase that a load would reset
        const auto counter = w.Shown().FlashCounter();
        QVERIFY(!w.LoadLevel(f.LevelFolder() + "/level.txt", true));
        // The level on screen again, by path or by its list entry.
        QVERIFY(!w.LoadLevel(level, true));
        // The same file spelled differently: comparing the paths as plain text would take it for
        // another level and load it again.
        QVERIFY(!w.LoadLevel(f.LevelFolder() + "/./level.slb", false));
        ClickRow(w, 0);
        QCOMPARE(w.Shown().FlashCounter(), counter);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void extensionInCapitalsFindsItsCompanions() {
        WindowFixture f;
        gg::test::LevelSpec layout = SizedLevel(40, 30);
        layout.Kind = [](int, int) { return std::uint8_t{12}; };
        f.Level("MAP00001", layout);
        // Only the slab file is renamed. The size of 40 x 30 is read from a companion file whose
        // extension is still in small letters; losing it would show in the size label.
        gg::fs::rename(f.Levels / "MAP00001.slb", f.Levels / "MAP00001.SLB");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/MAP00001.SLB", true));
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("40 x 30"));
        QCOMPARE(w.Shown().Model().SlabMap[0], 12);
    }

    void unreadableLevelIsReportedAndChangesNothing_data() {
        // `problem` selects the damage done to the level, and `named` is the file that the error
        // message has to mention.
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing owner file") << "no own"
                                            << "bad.own";
        QTest::newRow("map size above 170") << "size 200"
                                            << "bad.lof";
        QTest::newRow("map size 0") << "size 0"
                                    << "bad.lof";
        QTest::newRow("slab file is a folder") << "slb folder"
                                               << "bad.slb";
    }

    void unreadableLevelIsReportedAndChangesNothing() {
        QFETCH(QString, problem);
        QFETCH(QString, named);
        WindowFixture f;
        const QString good = f.LevelIn(f.Levels / "good", "good", MarkedLevel(1));
        gg::test::WriteText(f.Levels / "good" / "good.lif", "1, good");
        const gg::fs::path bad = f.Levels / "bad";
        gg::fs::create_directories(bad);
        if (problem == "slb folder") {
            gg::fs::create_directories(bad / "bad.slb");
        } else {
            // A complete level is written first and then damaged in one place, so each row fails
            // for a single reason. Its marker 52 differs from the 1 of the good level.
            f.LevelIn(bad, "bad", MarkedLevel(52));
            if (problem == "no own") gg::fs::remove(bad / "bad.own");
            if (problem == "size 200") gg::test::WriteText(bad / "bad.lof", "MAPSIZE = 200 85\n");
            if (problem == "size 0") gg::test::WriteText(bad / "bad.lof", "MAPSIZE = 0 85\n");
        }
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(good, true));
        const QImage before = MapShot(w);

        QVERIFY(!w.LoadLevel(Text(bad / "bad.slb"), true));
        auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].Text.contains(named), qPrintable(errors[0].Text));
        QCOMPARE(Label(w, "levelPathLabel")->text(), good);
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("85 x 85"));
        QCOMPARE(w.Levels().Folder(), QFileInfo(good).absolutePath());
        QCOMPARE(CurrentRow(w), 0);
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("good"));
        QVERIFY(FlashTimer(w)->isActive());
        // In the row without an owner file the slab file itself is readable, so a load that filled
        // the model as it went would leave 52 here.
        QCOMPARE(w.Shown().Model().SlabMap[0], 1);
        QCOMPARE(MapShot(w), before);
    }

    void compressedFilesShowTheNotice_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("slb") << "slb" << true;
        QTest::newRow("own") << "own" << true;
        QTest::newRow("tng without tngfx") << "tng" << true;
        // A compressed tng file matters only when there is no tngfx file; beside one, the level is
        // shown normally.
        QTest::newRow("tng beside a tngfx") << "tng+tngfx" << false;
    }

    void compressedFilesShowTheNotice() {
        QFETCH(QString, which);
        QFETCH(bool, compressed);
        WindowFixture f;
        // At 100 x 100 this level differs from the 85 x 85 of the packed one, which shows below
        // whose grids the model holds.
        const QString good = f.Level("good", SizedLevel(100, 100));
        gg::test::LevelSpec layout = MarkedLevel(52);
        if (which == "tng+tngfx") layout.TngFx = "[common]\nThingsCount=0\n";
        const QString packed = f.Level("packed", layout);
        // Both tng rows map to ".tng"; the others use their own name, so "own" gives ".own".
        const std::string ext = which.startsWith("tng") ? ".tng" : "." + which.toStdString();
        // Replaces one file of a level that is otherwise complete, so only that file can bring up
        // the notice.
        WriteCompressed(f.Levels / ("packed" + ext));
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(good, true));
        // Unlike an unreadable level, a compressed one counts as loaded: the call returns true and
        // the path label moves on to it.
        QVERIFY(w.LoadLevel(packed, true));
        QImage shot = MapShot(w);
        QCOMPARE(w.Shown().Compressed(), compressed);
        QCOMPARE(FlashTimer(w)->isActive(), !compressed);
        if (compressed) {
            QCOMPARE(shot.size(), QSize(255, 255));
            QVERIFY(Label(w, "mapSizeLabel")->text().isEmpty());
            QCOMPARE(w.Shown().Model().MapWidth, 100); // the grids keep the last readable level
            QCOMPARE(Label(w, "levelPathLabel")->text(), packed);
        } else {
            QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("85 x 85"));
            QVERIFY(w.Shown().Model().HasTngFx);
        }
    }

    void listClicksKeepBothListsInStep() {
        WindowFixture f;
        for (int i = 1; i <= 5; ++i)
            f.Level("map0000" + std::to_string(i), MarkedLevel(static_cast<std::uint8_t>(i)));
        // A list file for the whole folder, with an entry for level 4 only; the name is matched to
        // map00004 by its number.
        gg::test::WriteText(f.Levels / "levels.lif", "4, Fourth\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/map00001.slb", true));

        ClickRow(w, 3);
        QCOMPARE(CurrentRow(w), 3);
        QCOMPARE(Label(w, "levelPathLabel")->text(), f.LevelFolder() + "/map00004.slb");
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Fourth"));
        QCOMPARE(w.Shown().Model().SlabMap[0], 4);

        // Again on the same entry: nothing is loaded, so the flash counter is not reset.
        FlashTimer(w)->stop();
        FlashStep(w);
        const auto counter = w.Shown().FlashCounter();
        ClickRow(w, 3);
        QCOMPARE(w.Shown().FlashCounter(), counter);

        // File names shown instead of the level names keep the row; a click there loads its level.
        ActionOf(w, "showFileNamesAction")->trigger();
        QVERIFY(ShowsFileNames(w));
        QCOMPARE(CurrentRow(w), 3);
        ClickRow(w, 1);
        QCOMPARE(CurrentRow(w), 1);
        QCOMPARE(w.Shown().Model().SlabMap[0], 2);
        // The choice is in the settings file right after the action, without the window being
        // closed.
        QCOMPARE(f.Setting("ShowFilenames"), std::optional<std::string>("1"));
        ActionOf(w, "showFileNamesAction")->trigger();
        QVERIFY(!ShowsFileNames(w));
        QCOMPARE(CurrentRow(w), 1);
        QCOMPARE(f.Setting("ShowFilenames"), std::optional<std::string>("0"));

        // An entry that cannot be read is reported once per click.
        gg::fs::remove(f.Levels / "map00005.own");
        ClickRow(w, 4);
        QCOMPARE(f.Desktop.CallsOf("error").size(), 1);
        QCOMPARE(w.Shown().Model().SlabMap[0], 2);
        // Emptied here so that the last check of the test covers just the click and the key press
        // that follow.
        f.Desktop.Calls.clear();
        ClickRow(w, 1);
        QCOMPARE(w.Shown().Model().SlabMap[0], 2);

        // The keyboard moves through the levels too.
        LevelListView(w)->setFocus();
        // Down moves from row 1 to row 2, and the change of row alone loads map00003, whose marker
        // is 3.
        QTest::keyClick(LevelListView(w), Qt::Key_Down);
        QCOMPARE(CurrentRow(w), 2);
        QCOMPARE(w.Shown().Model().SlabMap[0], 3);
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    void doubleClickOpensTheFileWithItsProgram() {
        WindowFixture f;
        f.Level("one");
        f.Level("two");
        MainWindow& w = f.Start();
        // Listing a folder loads no level, so the path checked at the end can come only from the
        // double click.
        w.OpenLevelFolder(f.LevelFolder());
        DoubleClickRow(w, 1);
        auto launched = f.Desktop.CallsOf("launch");
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched[0].Text, f.LevelFolder() + "/two.slb");
        QCOMPARE(Label(w, "levelPathLabel")->text(),
                 f.LevelFolder() + "/two.slb"); // the click before it loaded it
    }

    void openPausesFlashingAroundTheDialog() {
        WindowFixture f;
        const QString first = f.Level("first");
        const QString second = f.LevelIn(f.Levels / "other", "second");
        // Written without any companion files: the compressed slab file is enough for the notice.
        WriteCompressed(f.Levels / "packed.slb");
        f.WriteSettings("[Murkmaps]\nGameDir=" + f.LevelFolder().toStdString() + "\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(first, true));
        QVERIFY(FlashTimer(w)->isActive());

        QList<bool> runningWhileOpen;
        // Called while a dialog is open, so the list gains one entry for each dialog, telling
        // whether the flash timer was running at that moment.
        f.Desktop.WhileOpen = [&] { runningWhileOpen << FlashTimer(w)->isActive(); };
        // One answer serves one dialog. The next Open finds none left and counts as cancelled.
        f.Desktop.OpenAnswers = {second};
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.Desktop.CallsOf("open").size(), 1);
        QCOMPARE(f.Desktop.CallsOf("open")[0].Text, f.LevelFolder()); // starts in the game folder
        QCOMPARE(Label(w, "levelPathLabel")->text(), second);
        QCOMPARE(CurrentRow(w), 0);
        QCOMPARE(w.Levels().Folder(), QFileInfo(second).absolutePath());

        // Cancelled: nothing changes and the flashing goes on.
        ActionOf(w, "openAction")->trigger();
        QCOMPARE(Label(w, "levelPathLabel")->text(), second);
        QVERIFY(FlashTimer(w)->isActive());

        // A compressed level: the timer stays off.
        f.Desktop.OpenAnswers = {f.LevelFolder() + "/packed.slb"};
        ActionOf(w, "openAction")->trigger();
        QVERIFY(!FlashTimer(w)->isActive());
        // Three dialogs, one accepted, one cancelled and one answered with the compressed level,
        // make three entries. The timer was running before each of them, so each false comes from
        // the pause.
        QCOMPARE(runningWhileOpen, (QList<bool>{false, false, false}));
    }

    void droppedFilesAndFolders() {
        WindowFixture f;
        const QString shown = f.LevelIn(f.Levels / "shown", "shown", MarkedLevel(1));
        const QString other = f.LevelIn(f.Levels / "other", "other", MarkedLevel(52));
        f.LevelIn(f.Levels / "other", "another");
        gg::fs::create_directories(f.Levels / "empty");
        gg::test::WriteText(f.Levels / "empty" / "readme.txt", "x");
        const QString otherDir = f.LevelFolder() + "/other", shownDir = f.LevelFolder() + "/shown";
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(shown, true));

        // A folder with levels that is not the level folder wins over the file behind it.
        w.OpenDropped({otherDir, shown});
        QCOMPARE(w.Levels().Folder(), otherDir);
        QCOMPARE(Label(w, "levelPathLabel")->text(), shown);
        // The listed folder has changed while the level on screen comes from another one, so no
        // row can be selected.
        QCOMPARE(CurrentRow(w), -1);

        // The level folder itself, a folder without levels and a text file are passed over.
        w.OpenDropped({otherDir, f.LevelFolder() + "/empty", f.LevelFolder() + "/empty/readme.txt", other});
        QCOMPARE(Label(w, "levelPathLabel")->text(), other);

        // A real drop: a level from another folder moves the list there and is selected in it.
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(shownDir + "/shown.slb")});
        QDragEnterEvent enter(QPoint(20, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &enter);
        // In a real drag, Qt delivers the drop only if the enter event was accepted. Sending the
        // events directly does not enforce that, so it is checked here.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &drop);
        delete mime;
        QCOMPARE(Label(w, "levelPathLabel")->text(), shown);
        QCOMPARE(w.Levels().Folder(), shownDir);
        QCOMPARE(CurrentRow(w), 0);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void setGameDirectory() {
        WindowFixture f;
        const QString level = f.Level("level");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        const QString game = Text(f.Program.Path());

        // No folder answer has been set, so the dialog counts as cancelled: the game folder stays
        // at its default, the current directory, and no settings file is created.
        ActionOf(w, "setGameDirectoryAction")->trigger(); // cancelled
        QCOMPARE(w.CurrentOptions().gameDir, QDir::currentPath());
        QVERIFY(!f.HasSettingsFile());

        f.Desktop.FolderAnswers = {game};
        ActionOf(w, "setGameDirectoryAction")->trigger();
        QCOMPARE(w.CurrentOptions().gameDir, game);
        QCOMPARE(w.OpenDialogFolder(), game);
        QCOMPARE(f.Setting("GameDir"), std::optional<std::string>(game.toStdString()));
        QCOMPARE(w.Levels().Folder(), f.LevelFolder()); // the level lists stay
        // The list holds one level, and its name is still read: changing the game folder must not
        // refill or empty the list.
        QCOMPARE(w.Levels().NamesRead(), 1);
    }
};

// Passes ownership to the caller as a plain QObject, so the class can stay private to this source
// file.
std::unique_ptr<QObject> MakeLoadingTest() {
    return std::make_unique<LoadingTest>();
}

#include "loading_test.moc"
