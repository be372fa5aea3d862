// Loading levels: the command line, the level lists, Open, dropped files and folders, and the
// refusals that leave the window as it was.
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

gg::test::LevelSpec SizedLevel(int width, int height) {
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    return layout;
}

// A level whose slab (0, 0) tells it apart: kind `marker` owned by Red.
gg::test::LevelSpec MarkedLevel(std::uint8_t marker) {
    gg::test::LevelSpec layout;
    layout.Kind = [marker](int x, int y) { return x == 0 && y == 0 ? marker : std::uint8_t{2}; };
    layout.Owner = [](int, int) { return std::uint8_t{0}; };
    return layout;
}

void WriteCompressed(const gg::fs::path& slb) {
    gg::test::WriteBytes(slb, {'R', 'N', 'C', 1, 0, 0, 0, 0});
}

} // namespace

class LoadingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void levelIsShownAndTheWindowTakesItsSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("85 x 85") << 85 << 85;
        QTest::newRow("170 x 170") << 170 << 170;
        QTest::newRow("100 x 60") << 100 << 60;
        QTest::newRow("1 x 1") << 1 << 1;
    }

    void levelIsShownAndTheWindowTakesItsSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        WindowFixture f;
        f.Level("alpha");
        const QString path = f.Level("beta", SizedLevel(width, height));
        gg::test::WriteText(f.Levels / "beta.lif", "2, Beta");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(path, true));
        QCoreApplication::processEvents();

        QCOMPARE(w.StatusPanel0->text(), path);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("%1 x %2").arg(width).arg(height));
        QCOMPARE(w.LevelBoxLarge->size(), QSize(3 * width, 3 * height));
        // The window takes the map's size while the screen has room; a smaller map sits centred in
        // a room of at least 255 x 255, a larger one scrolls. The lists take the map's height.
        const QSize room = w.MapArea->Room();
        QVERIFY(room.width() >= 255 && room.height() >= 255);
        const QRect screen = w.screen()->availableGeometry();
        if (w.frameGeometry().height() < screen.height() && w.frameGeometry().width() < screen.width())
            QVERIFY(room.width() >= 3 * width && room.height() >= 3 * height);
        if (3 * width <= room.width() && 3 * height <= room.height()) {
            const QRect box(w.LevelBoxLarge->mapTo(w.MapArea, QPoint(0, 0)), w.LevelBoxLarge->size());
            const QPoint off = box.center() - w.MapArea->rect().center();
            QVERIFY(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1);
        }
        QCOMPARE(w.Panel->geometry().top(), w.MapArea->geometry().top());
        QVERIFY(w.NameListBox->height() >= w.MapArea->height());
        QVERIFY(w.StatusPanel1->width() >= w.StatusPanel1->fontMetrics().horizontalAdvance("170 x 170"));
        QVERIFY(w.minimumSize() != w.maximumSize()); // the user may resize it
        QVERIFY(!w.UserSizedWindow());

        // Lists in the level's folder, the level selected in both, its name above the map.
        QCOMPARE(w.LevelFolder(), f.LevelFolder());
        QCOMPARE(Entries(w.FileListBox), (QStringList{"alpha.slb", "beta.slb"}));
        QCOMPARE(Entries(w.NameListBox), (QStringList{"Unknown name", "Beta"}));
        QCOMPARE(w.FileListBox->currentRow(), 1);
        QCOMPARE(w.NameListBox->currentRow(), 1);
        QCOMPARE(w.LevelNameLabel->text(), QStringLiteral("Beta"));
        QVERIFY(w.CycleTimer->isActive());
        QCOMPARE(w.CycleTimer->interval(), 50);
    }

    void listsAreCaseInsensitiveAndSorted() {
        WindowFixture f;
        for (const char* name : {"b2", "B1", "a3"}) {
            gg::test::LevelSpec named;
            named.LofExtra = std::string("NAME_TEXT = Level ") + name + "\n";
            f.Level(name, named);
        }
        gg::fs::rename(f.Levels / "a3.slb", f.Levels / "a3.SLB");
        gg::test::WriteText(f.Levels / "notes.txt", "x");
        gg::fs::create_directory(f.Levels / "sub.slb");
        gg::test::WriteText(f.Levels / "Pack.LIF", "x");
        TLargePrevForm& w = f.Start();
        w.ChangeDirectory(f.LevelFolder());
        QCOMPARE(Entries(w.FileListBox), (QStringList{"a3.SLB", "B1.slb", "b2.slb"}));
        QCOMPARE(Entries(w.NameListBox), (QStringList{"Level a3", "Level B1", "Level b2"}));
        QCOMPARE(Entries(w.LifFileListBox), QStringList{"Pack.LIF"});
        QVERIFY(w.LifFileListBox->isHidden());
        QCOMPARE(w.FileListBox->currentRow(), -1);
        QCOMPARE(w.SaveAllInitialDir(), f.LevelFolder());
        QVERIFY(w.StatusPanel0->text().isEmpty()); // the level on screen does not change
    }

    void commandLineShowsTheFirstLevelThatLoads() {
        WindowFixture f;
        gg::test::WriteText(f.Levels / "notes.txt", "not a level");
        const QString first = f.LevelIn(f.Levels / "one", "first", MarkedLevel(1));
        const QString second = f.LevelIn(f.Levels / "two", "second", MarkedLevel(52));
        TLargePrevForm& w = f.Start({f.LevelFolder() + "/missing.slb", f.LevelFolder() + "/notes.txt",
                                     f.LevelFolder() + "/one", first, second});
        QCOMPARE(w.StatusPanel0->text(), first);
        QCOMPARE(w.OpenDialogInitialDir(), QFileInfo(first).absolutePath());
        QCOMPARE(w.State().LevelModel.SlabMap[0], 1);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void refusedPathsChangeNothing() {
        WindowFixture f;
        const QString level = f.Level("level");
        gg::test::WriteText(f.Levels / "level.txt", "text");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        w.State().LevelModel.FlashCounter = 7;
        QVERIFY(!w.LoadLevel(f.LevelFolder() + "/level.txt", true));
        // The level on screen again, by path or by its list entry.
        QVERIFY(!w.LoadLevel(level, true));
        QVERIFY(!w.LoadLevel(f.LevelFolder() + "/./level.slb", false));
        ClickRow(w.NameListBox, 0);
        QCOMPARE(w.State().LevelModel.FlashCounter, 7);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void extensionInCapitalsFindsItsCompanions() {
        WindowFixture f;
        gg::test::LevelSpec layout = SizedLevel(40, 30);
        layout.Kind = [](int, int) { return std::uint8_t{12}; };
        f.Level("MAP00001", layout);
        gg::fs::rename(f.Levels / "MAP00001.slb", f.Levels / "MAP00001.SLB");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/MAP00001.SLB", true));
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("40 x 30"));
        QCOMPARE(w.State().LevelModel.SlabMap[0], 12);
    }

    void unreadableLevelIsReportedAndChangesNothing_data() {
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
            f.LevelIn(bad, "bad", MarkedLevel(52));
            if (problem == "no own") gg::fs::remove(bad / "bad.own");
            if (problem == "size 200") gg::test::WriteText(bad / "bad.lof", "MAPSIZE = 200 85\n");
            if (problem == "size 0") gg::test::WriteText(bad / "bad.lof", "MAPSIZE = 0 85\n");
        }
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(good, true));
        const QImage before = MapShot(w);

        QVERIFY(!w.LoadLevel(Text(bad / "bad.slb"), true));
        auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].Text.contains(named), qPrintable(errors[0].Text));
        QCOMPARE(w.StatusPanel0->text(), good);
        QCOMPARE(w.StatusPanel1->text(), QStringLiteral("85 x 85"));
        QCOMPARE(w.LevelFolder(), QFileInfo(good).absolutePath());
        QCOMPARE(w.FileListBox->currentRow(), 0);
        QCOMPARE(w.LevelNameLabel->text(), QStringLiteral("good"));
        QVERIFY(w.CycleTimer->isActive());
        QCOMPARE(w.State().LevelModel.SlabMap[0], 1);
        QCOMPARE(MapShot(w), before);
    }

    void compressedFilesShowTheNotice_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("slb") << "slb" << true;
        QTest::newRow("own") << "own" << true;
        QTest::newRow("tng without tngfx") << "tng" << true;
        QTest::newRow("tng beside a tngfx") << "tng+tngfx" << false;
    }

    void compressedFilesShowTheNotice() {
        QFETCH(QString, which);
        QFETCH(bool, compressed);
        WindowFixture f;
        const QString good = f.Level("good", SizedLevel(100, 100));
        gg::test::LevelSpec layout = MarkedLevel(52);
        if (which == "tng+tngfx") layout.TngFx = "[common]\nThingsCount=0\n";
        const QString packed = f.Level("packed", layout);
        const std::string ext = which.startsWith("tng") ? ".tng" : "." + which.toStdString();
        WriteCompressed(f.Levels / ("packed" + ext));
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(good, true));
        QVERIFY(w.LoadLevel(packed, true));
        QImage shot = MapShot(w);
        QCOMPARE(w.State().LevelModel.Compressed, compressed);
        QCOMPARE(w.CycleTimer->isActive(), !compressed);
        if (compressed) {
            QCOMPARE(shot.size(), QSize(255, 255));
            QVERIFY(w.StatusPanel1->text().isEmpty());
            QCOMPARE(w.State().LevelModel.MapWidth, 100); // the grids keep the last readable level
            QCOMPARE(w.StatusPanel0->text(), packed);
        } else {
            QCOMPARE(w.StatusPanel1->text(), QStringLiteral("85 x 85"));
            QVERIFY(w.State().LevelModel.HasTngFx);
        }
    }

    void listClicksKeepBothListsInStep() {
        WindowFixture f;
        for (int i = 1; i <= 5; ++i)
            f.Level("map0000" + std::to_string(i), MarkedLevel(static_cast<std::uint8_t>(i)));
        gg::test::WriteText(f.Levels / "levels.lif", "4, Fourth\n");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/map00001.slb", true));

        ClickRow(w.NameListBox, 3);
        QCOMPARE(w.FileListBox->currentRow(), 3);
        QCOMPARE(w.StatusPanel0->text(), f.LevelFolder() + "/map00004.slb");
        QCOMPARE(w.LevelNameLabel->text(), QStringLiteral("Fourth"));
        QCOMPARE(w.State().LevelModel.SlabMap[0], 4);

        // Again on the same entry: nothing is loaded, so the flash counter is not reset.
        w.State().LevelModel.FlashCounter = 5;
        ClickRow(w.NameListBox, 3);
        QCOMPARE(w.State().LevelModel.FlashCounter, 5);

        // The file list, shown instead of the names, moves the name list with it.
        w.ShowFilenamesMenuItem->trigger();
        QVERIFY(!w.FileListBox->isHidden() && w.NameListBox->isHidden());
        QCOMPARE(w.FileListBox->currentRow(), 3);
        ClickRow(w.FileListBox, 1);
        QCOMPARE(w.NameListBox->currentRow(), 1);
        QCOMPARE(w.State().LevelModel.SlabMap[0], 2);
        QCOMPARE(f.Setting("ShowFilenames"), std::optional<std::string>("1"));
        w.ShowFilenamesMenuItem->trigger();
        QVERIFY(w.FileListBox->isHidden() && !w.NameListBox->isHidden());
        QCOMPARE(w.NameListBox->currentRow(), 1);
        QCOMPARE(f.Setting("ShowFilenames"), std::optional<std::string>("0"));

        // An entry that cannot be read is reported once per click.
        gg::fs::remove(f.Levels / "map00005.own");
        ClickRow(w.FileListBox, 4);
        QCOMPARE(f.Desktop.CallsOf("error").size(), 1);
        QCOMPARE(w.State().LevelModel.SlabMap[0], 2);
        f.Desktop.Calls.clear();
        ClickRow(w.FileListBox, 1);
        QCOMPARE(w.State().LevelModel.SlabMap[0], 2);

        // The keyboard moves through the levels too.
        w.NameListBox->setFocus();
        QTest::keyClick(w.NameListBox, Qt::Key_Down);
        QCOMPARE(w.FileListBox->currentRow(), 2);
        QCOMPARE(w.State().LevelModel.SlabMap[0], 3);
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    void doubleClickOpensTheFileWithItsProgram() {
        WindowFixture f;
        f.Level("one");
        f.Level("two");
        TLargePrevForm& w = f.Start();
        w.ChangeDirectory(f.LevelFolder());
        DoubleClickRow(w.NameListBox, 1);
        auto launched = f.Desktop.CallsOf("launch");
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched[0].Text, f.LevelFolder() + "/two.slb");
        QCOMPARE(w.StatusPanel0->text(), f.LevelFolder() + "/two.slb"); // the click before it loaded it
    }

    void openPausesFlashingAroundTheDialog() {
        WindowFixture f;
        const QString first = f.Level("first");
        const QString second = f.LevelIn(f.Levels / "other", "second");
        WriteCompressed(f.Levels / "packed.slb");
        f.WriteSettings("[Murkmaps]\nGameDir=" + f.LevelFolder().toStdString() + "\n");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(first, true));
        QVERIFY(w.CycleTimer->isActive());

        QList<bool> runningWhileOpen;
        f.Desktop.WhileOpen = [&] { runningWhileOpen << w.CycleTimer->isActive(); };
        f.Desktop.OpenAnswers = {second};
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.Desktop.CallsOf("open").size(), 1);
        QCOMPARE(f.Desktop.CallsOf("open")[0].Text, f.LevelFolder()); // starts in the game folder
        QCOMPARE(w.StatusPanel0->text(), second);
        QCOMPARE(w.FileListBox->currentRow(), 0);
        QCOMPARE(w.LevelFolder(), QFileInfo(second).absolutePath());

        // Cancelled: nothing changes and the flashing goes on.
        w.ActionOpen->trigger();
        QCOMPARE(w.StatusPanel0->text(), second);
        QVERIFY(w.CycleTimer->isActive());

        // A compressed level: the timer stays off.
        f.Desktop.OpenAnswers = {f.LevelFolder() + "/packed.slb"};
        w.OpenMenuItem->trigger();
        QVERIFY(!w.CycleTimer->isActive());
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
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(shown, true));

        // A folder with levels that is not the level folder wins over the file behind it.
        w.FormDropFiles({otherDir, shown});
        QCOMPARE(w.LevelFolder(), otherDir);
        QCOMPARE(w.StatusPanel0->text(), shown);
        QCOMPARE(w.FileListBox->currentRow(), -1);

        // The level folder itself, a folder without levels and a text file are passed over.
        w.FormDropFiles({otherDir, f.LevelFolder() + "/empty", f.LevelFolder() + "/empty/readme.txt", other});
        QCOMPARE(w.StatusPanel0->text(), other);

        // A real drop: a level from another folder moves the lists there and is selected in both.
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(shownDir + "/shown.slb")});
        QDragEnterEvent enter(QPoint(20, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &drop);
        delete mime;
        QCOMPARE(w.StatusPanel0->text(), shown);
        QCOMPARE(w.LevelFolder(), shownDir);
        QCOMPARE(w.FileListBox->currentRow(), 0);
        QCOMPARE(w.NameListBox->currentRow(), 0);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void setGameDirectory() {
        WindowFixture f;
        const QString level = f.Level("level");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        const QString game = Text(f.Program.Path());

        w.SetDirectoryMenuItem->trigger(); // cancelled
        QCOMPARE(w.State().GameDir, QDir::currentPath());
        QVERIFY(!f.HasSettingsFile());

        f.Desktop.FolderAnswers = {game};
        w.SetDirectoryMenuItem->trigger();
        QCOMPARE(w.State().GameDir, game);
        QCOMPARE(w.OpenDialogInitialDir(), game);
        QCOMPARE(f.Setting("GameDir"), std::optional<std::string>(game.toStdString()));
        QCOMPARE(w.LevelFolder(), f.LevelFolder()); // the level lists stay
        QCOMPARE(w.NameListBox->count(), 1);
    }
};

std::unique_ptr<QObject> MakeLoadingTest() {
    return std::make_unique<LoadingTest>();
}

#include "loading_test.moc"
