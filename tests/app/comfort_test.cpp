// The window as a person uses it: zoom, a window of the user's size, nothing cut off, levels read
// again when they change on disk, the start bar, settings of an installed copy, and saving.
#include "picture_writers.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cstdlib>

namespace {

namespace fs = gg::fs;

// An 85 x 85 level of Blue earth with slabs of other kinds and owners here and there.
gg::test::LevelSpec VariedLevel(std::uint8_t corner = 0) {
    gg::test::LevelSpec layout;
    layout.Kind = [corner](int x, int y) -> std::uint8_t {
        if (x == 0 && y == 0) return corner;
        if (x == 33 && y == 10) return 11; // claimed path
        if ((x + 2 * y) % 7 == 0) return 16;
        return 2;
    };
    layout.Owner = [](int x, int y) -> std::uint8_t {
        if (x == 33 && y == 10) return 0;
        return static_cast<std::uint8_t>((x / 9 + y / 13) % 6);
    };
    return layout;
}

// The zoom a fit picks for a 40 x 30 level (120 x 90 pixels at 1x) in the window's room now.
int FitFor40x30(const MainWindow& w) {
    const QSize room = ScrollArea(w)->Room();
    int best = 1;
    for (int step = 1; step <= MainWindow::MaxZoom; ++step)
        if (120 * step <= room.width() && 90 * step <= room.height()) best = step;
    return best;
}

gg::test::LevelSpec Sized(int width, int height, std::uint8_t kind = 2) {
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    layout.Kind = [kind](int, int) { return kind; };
    return layout;
}

QImage Grab(QWidget* widget) {
    QCoreApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

// The picture the exporter writes for `level` at `scale`.
QImage ExporterPicture(const QString& level, int scale, const gg::test::TempDir& out) {
    const fs::path file = out / ("scale" + std::to_string(scale) + ".png");
    gg::SaveLevelOptions options;
    options.Format = gg::PictureFormat::Png;
    options.Scale = scale;
    gg::SaveLevel(fs::path(level.toStdString()), file, options);
    return QImage(Text(file)).convertToFormat(QImage::Format_RGB888);
}

void CtrlWheel(QWidget* target, int notches, QPointF at = QPointF(10, 10)) {
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// A folder that takes no new files, for as long as this lives (root may write anywhere else).
class ImmutableFolder {
public:
    explicit ImmutableFolder(const fs::path& folder) : folder_(folder) {
        made_ = std::system(("chattr +i '" + folder.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~ImmutableFolder() {
        if (made_) [[maybe_unused]]
            int ignored = std::system(("chattr -i '" + folder_.string() + "'").c_str());
    }
    bool Made() const { return made_; }

private:
    fs::path folder_;
    bool made_ = false;
};

} // namespace

class ComfortTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    // Every zoom step shows what the exporter writes at that scale, and the read-out and the
    // click name the slab under the pointer.
    void zoomShowsTheExportersPictureAndReadsTheRightSlab() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", VariedLevel());
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start({level});
        ActionOf(w, "flashNeutralRoomsAction")->trigger(); // resting colours, as the exporter draws them
        QCOMPARE(w.Zoom(), 1);
        QVERIFY(!ActionOf(w, "fitToWindowAction")->isChecked());
        QCOMPARE(Grab(Canvas(w)), ExporterPicture(level, 1, out));
        // Every whole step up to 16.
        for (int step = 2; step <= MainWindow::MaxZoom; ++step) {
            ActionOf(w, "zoomInAction")->trigger();
            QCOMPARE(w.Zoom(), step);
            QCOMPARE(Canvas(w)->size(), QSize(255 * step, 255 * step));
            if (step <= 5 || step == 8 || step == 16)
                QVERIFY2(Grab(Canvas(w)) == ExporterPicture(level, step, out),
                         qPrintable(QString::number(step)));
        }
        ActionOf(w, "zoomInAction")->trigger(); // no step beyond 16
        QCOMPARE(w.Zoom(), 16);
        QCOMPARE(f.Setting("Zoom"), std::optional<std::string>("16"));

        ActionOf(w, "actualSizeAction")->trigger();
        QCOMPARE(w.Zoom(), 1);
        for (int zoom : {1, 2, 4}) {
            while (w.Zoom() < zoom)
                ActionOf(w, "zoomInAction")->trigger();
            // Subtile (100, 31) is the claimed path of slab (33, 10); its last screen pixel too.
            MoveOver(Canvas(w), QPoint(100 * zoom + zoom - 1, 31 * zoom));
            QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("100, 31 (33, 10): Claimed Path, Red"));
            ClickMap(w, QPoint(100 * zoom + zoom - 1, 31 * zoom));
            QCOMPARE(PinnedReadout(w), Label(w, "slabReadout")->text());
        }

        // Ctrl + wheel over the map zooms about the pointer: the map's point under it stays there.
        QWidget* viewport = ScrollArea(w)->viewport();
        const QPoint pointer(viewport->width() / 3, viewport->height() / 4);
        const QPointF under = QPointF(Canvas(w)->mapFrom(viewport, pointer)) / w.Zoom();
        CtrlWheel(viewport, 1, pointer);
        QCOMPARE(w.Zoom(), 5);
        const QPointF after = QPointF(Canvas(w)->mapFrom(viewport, pointer)) / w.Zoom();
        QVERIFY2(qAbs(after.x() - under.x()) <= 1 && qAbs(after.y() - under.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                .arg(under.x())
                                .arg(under.y())
                                .arg(after.x())
                                .arg(after.y())));
        // Dragging the map scrolls it, and is no click.
        const QString pinned = PinnedReadout(w);
        auto scrolled = [&w] {
            return QPoint(ScrollArea(w)->horizontalScrollBar()->value(),
                          ScrollArea(w)->verticalScrollBar()->value());
        };
        const QPoint before = scrolled();
        const QPoint grip = Canvas(w)->mapFrom(viewport, pointer);
        QTest::mousePress(Canvas(w), Qt::LeftButton, {}, grip);
        MoveOver(Canvas(w), grip - QPoint(30, 20), Qt::LeftButton);
        QTest::mouseRelease(Canvas(w), Qt::LeftButton, {}, grip - QPoint(30, 20));
        QCOMPARE(scrolled(), before + QPoint(30, 20));
        QCOMPARE(PinnedReadout(w), pinned);
        CtrlWheel(viewport, -2);
        QCOMPARE(w.Zoom(), 3);
        ActionOf(w, "zoomOutAction")->trigger();
        QCOMPARE(w.Zoom(), 2);

        // Copy takes the zoom on screen, or 1x when told; the next start has the stored zoom.
        ActionOf(w, "flashNeutralRoomsAction")->trigger();
        ActionOf(w, "copyAction")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().width(), 510);
        ActionOf(w, "saveAtActualSizeAction")->trigger();
        ActionOf(w, "copyAction")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().width(), 255);
        w.close();
        f.Window.reset();
        MainWindow& again = f.Start({level});
        QCOMPARE(again.Zoom(), 2);
    }

    void fitToWindowTakesTheLargestStepThatFits() {
        WindowFixture f;
        const QString level = f.Level("small", Sized(40, 30));
        MainWindow& w = f.Start({level});
        w.resize(620, 560);
        QCoreApplication::processEvents();
        // Fit is on while the settings file says nothing of it.
        QVERIFY(ActionOf(w, "fitToWindowAction")->isChecked());
        QCOMPARE(w.Zoom(), FitFor40x30(w));
        QVERIFY(w.Zoom() > 1);
        // A smaller window takes a smaller step, never less than 1x.
        w.resize(300, 300);
        QCoreApplication::processEvents();
        QCOMPARE(w.Zoom(), FitFor40x30(w));
        QCOMPARE(f.Setting("FitToWindow"), std::nullopt);
        // Choosing a zoom ends the fit.
        ActionOf(w, "actualSizeAction")->trigger();
        QVERIFY(!ActionOf(w, "fitToWindowAction")->isChecked());
        QCOMPARE(w.Zoom(), 1);
        QCOMPARE(f.Setting("FitToWindow"), std::optional<std::string>("0"));
    }

    // Dragging the line between the map and the list narrows the map's room: the fit takes a
    // smaller step, and the next start keeps the list's width, down to the window's least size.
    void movedSplitterRefitsAndIsRemembered() {
        WindowFixture f;
        const QString level = f.Level("small", Sized(40, 30));
        MainWindow& w = f.Start({level});
        w.resize(1000, 700);
        QCoreApplication::processEvents();
        const int wideZoom = w.Zoom();
        QCOMPARE(f.Setting("SplitterSizes"), std::nullopt);

        auto* splitter = Part<QSplitter>(w, "mapListSplitter");
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip - QPoint(200, 0));
        QTest::mouseMove(handle, grip - QPoint(400, 0));
        QCOMPARE(f.Setting("SplitterSizes"), std::nullopt); // written once, when the line is let go
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(400, 0));
        QCoreApplication::processEvents();
        const int listWidth = Part(w, "listPane")->width();
        QVERIFY2(listWidth > 500, qPrintable(QString::number(listWidth)));
        const int best = FitFor40x30(w);
        QCOMPARE(w.Zoom(), best);
        QVERIFY(w.Zoom() < wideZoom);
        const std::optional<std::string> stored = f.Setting("SplitterSizes");
        QVERIFY(stored && QString::fromStdString(*stored).endsWith("," + QString::number(listWidth)));

        w.close();
        f.Window.reset();
        MainWindow& again = f.Start({level});
        QCoreApplication::processEvents();
        QCOMPARE(again.size(), QSize(1000, 700));
        QCOMPARE(Part(again, "listPane")->width(), listWidth);
        QCOMPARE(again.Zoom(), best);

        // At the least size nothing overlaps and nothing is cut off: the list keeps its designed
        // width at least, the map its least room, the facts their two lines.
        again.resize(again.minimumSize());
        QCoreApplication::processEvents();
        const QRect map(Part(again, "mapPane")->mapTo(&again, QPoint(0, 0)), Part(again, "mapPane")->size());
        const QRect list(Part(again, "listPane")->mapTo(&again, QPoint(0, 0)),
                         Part(again, "listPane")->size());
        const QRect facts(Label(again, "factsLabel")->mapTo(&again, QPoint(0, 0)),
                          Label(again, "factsLabel")->size());
        QVERIFY(!map.intersects(list) && !facts.intersects(map) && !facts.intersects(list));
        QVERIFY(again.rect().contains(list) && again.centralWidget()->geometry().contains(facts));
        QVERIFY(list.width() >= 173);
        QVERIFY(ScrollArea(again)->Room().width() >= 255 && ScrollArea(again)->Room().height() >= 255);
        QVERIFY(Label(again, "factsLabel")->height() >=
                2 * Label(again, "factsLabel")->fontMetrics().height());
    }

    // Until the user sizes the window, it takes each level's size; after that it keeps its size,
    // also at the next start.
    void theUsersWindowSizeStays() {
        WindowFixture f;
        const QString small = f.Level("a", Sized(20, 20));
        const QString large = f.Level("b", Sized(150, 140));
        MainWindow& w = f.Start({small});
        const QSize first = w.size();
        QVERIFY(w.LoadLevel(large, true));
        QCoreApplication::processEvents();
        QVERIFY(w.size() != first); // sized to the level

        w.resize(640, 600);
        QCoreApplication::processEvents();
        QVERIFY(w.UserSizedWindow());
        QVERIFY(w.LoadLevel(small, true));
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), QSize(640, 600));
        QVERIFY(w.LoadLevel(large, true));
        QCOMPARE(w.size(), QSize(640, 600));

        w.close();
        QVERIFY(f.Setting("WindowGeometry").has_value());
        f.Window.reset();
        MainWindow& again = f.Start({small});
        QVERIFY(again.UserSizedWindow());
        QCOMPARE(again.size(), QSize(640, 600));
        QVERIFY(again.LoadLevel(large, true));
        QCOMPARE(again.size(), QSize(640, 600));
    }

    void maximisingCountsAsTheUsersSize() {
        WindowFixture f;
        MainWindow& w = f.Start({f.Level("a")});
        QVERIFY(!w.UserSizedWindow());
        w.showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(w.UserSizedWindow());
    }

    void smallLevelsCutNothingOff_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("14 x 24") << 14 << 24;
        QTest::newRow("41 x 41") << 41 << 41;
    }

    void smallLevelsCutNothingOff() {
        QFETCH(int, width);
        QFETCH(int, height);
        WindowFixture f;
        for (int i = 0; i < 20; ++i)
            f.Level("other" + std::to_string(i));
        gg::test::LevelSpec layout = Sized(width, height, 6); // reinforced wall, the longest kind name
        const QString level = f.Level("small", layout);
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start({level});
        QCoreApplication::processEvents();

        // The map sits centred in a room of at least 255 x 255.
        QVERIFY(ScrollArea(w)->width() >= 255 && ScrollArea(w)->height() >= 255);
        const QPoint offset = Canvas(w)->mapTo(ScrollArea(w), QPoint(0, 0));
        QVERIFY(qAbs(2 * offset.x() + 3 * width - ScrollArea(w)->width()) <= 1);
        // The whole read-out of the farthest slab fits its label.
        MoveOver(Canvas(w), QPoint(3 * width - 1, 3 * height - 1));
        const QString readout = Label(w, "slabReadout")->text();
        QVERIFY(readout.endsWith(QStringLiteral(": Reinforced Wall, Neutral")));
        QVERIFY2(Label(w, "slabReadout")->fontMetrics().horizontalAdvance(readout) <=
                     Label(w, "slabReadout")->contentsRect().width(),
                 qPrintable(readout));
        // At least twelve rows of the list, and the menus in one row.
        QVERIFY(LevelListView(w)->viewport()->height() >= 12 * LevelListView(w)->sizeHintForRow(0));
        QVERIFY(w.menuBar()->width() >= w.menuBar()->sizeHint().width());
        QVERIFY(w.width() >= w.minimumSizeHint().width());
        // The smallest window the user can make keeps all of that.
        w.resize(1, 1);
        QCoreApplication::processEvents();
        QVERIFY(LevelListView(w)->viewport()->height() >= 12 * LevelListView(w)->sizeHintForRow(0));
        QVERIFY(ScrollArea(w)->width() >= 255 && ScrollArea(w)->height() >= 255);
        QVERIFY(Label(w, "slabReadout")->fontMetrics().horizontalAdvance(readout) <=
                Label(w, "slabReadout")->contentsRect().width());
    }

    void longPathsAndNamesShowWholeInTooltips() {
        WindowFixture f;
        const fs::path deep = f.Levels / std::string(120, 'd') / "levels";
        const std::string name(90, 'N');
        f.LevelIn(deep, "map00001");
        gg::test::WriteText(deep / "map00001.lif", "1, " + name);
        const QString level = Text(deep / "map00001.slb");
        MainWindow& w = f.Start({level});
        QCOMPARE(Label(w, "levelPathLabel")->text(), level);
        QCOMPARE(Label(w, "levelPathLabel")->toolTip(), level);
        QCOMPARE(Label(w, "levelNameLabel")->toolTip(), QString::fromStdString(name));
        QCOMPARE(LevelListView(w)->model()->index(0, LevelList::NameColumn).data(Qt::ToolTipRole).toString(),
                 QString::fromStdString(name));
        QCOMPARE(Label(w, "packNameLabel")->toolTip(), Label(w, "packNameLabel")->text());
    }

    // An editor saving the level on screen, in place or by renaming a new file over it, again
    // and again: the map follows within two seconds.
    void levelChangedOnDiskIsReadAgain_data() {
        QTest::addColumn<bool>("renameOver");
        QTest::newRow("written in place") << false;
        QTest::newRow("renamed over") << true;
    }

    void levelChangedOnDiskIsReadAgain() {
        QFETCH(bool, renameOver);
        WindowFixture f;
        const QString level = f.Level("map", VariedLevel(0));
        MainWindow& w = f.Start({level});
        QCOMPARE(w.Shown().Model().SlabMap[0], 0);
        const fs::path staging = f.Levels / "staging";
        for (std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{12}, std::uint8_t{52}}) {
            if (renameOver) {
                fs::create_directories(staging);
                gg::test::WriteLevel(staging / "map", VariedLevel(kind));
                fs::rename(staging / "map.slb", f.Levels / "map.slb");
            } else {
                gg::test::WriteLevel(f.Levels / "map", VariedLevel(kind));
            }
            QTRY_COMPARE_WITH_TIMEOUT(w.Shown().Model().SlabMap[0], kind, 2000);
        }
        QCOMPARE(Label(w, "levelPathLabel")->text(), level);
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    void folderChangesUpdateTheLists() {
        WindowFixture f;
        const QString level = f.Level("b");
        MainWindow& w = f.Start({level});
        QCOMPARE(Files(w), QStringList{"b.slb"});
        f.Level("a");
        QTRY_COMPARE_WITH_TIMEOUT(Files(w), (QStringList{"a.slb", "b.slb"}), 2000);
        QCOMPARE(w.Levels().NamesRead(), 2);
        QCOMPARE(CurrentRow(w), 1); // still the level on screen
        fs::remove(f.Levels / "a.slb");
        QTRY_COMPARE_WITH_TIMEOUT(Files(w), QStringList{"b.slb"}, 2000);
        QCOMPARE(w.Levels().NamesRead(), 1);
    }

    void refreshReadsNamesAndLevelAgain() {
        WindowFixture f;
        const QString level = f.Level("map00001");
        MainWindow& w = f.Start({level});
        gg::test::WriteText(f.Levels / "map00001.lif", "1, Renamed Level");
        PressKeys(w, QKeySequence(Qt::Key_F5));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Renamed Level"));
        QCOMPARE(Names(w), QStringList{"Renamed Level"});
        QCOMPARE(Label(w, "levelPathLabel")->text(), level);
    }

    void openFolderShowsItsFirstLevel() {
        WindowFixture f;
        gg::test::TempDir other;
        const QString first = f.LevelIn(other.Path(), "alpha");
        f.LevelIn(other.Path(), "beta");
        MainWindow& w = f.Start({f.Level("here")});
        f.Desktop.FolderAnswers << Text(other.Path());
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        QCOMPARE(w.Levels().Folder(), Text(other.Path()));
        QCOMPARE(Label(w, "levelPathLabel")->text(), first);
        QCOMPARE(CurrentRow(w), 0);
    }

    void refusedLevelLeavesTheSelectionOnTheLevelOnScreen() {
        WindowFixture f;
        const QString good = f.Level("a");
        f.Level("b");
        fs::remove(f.Levels / "b.own");
        MainWindow& w = f.Start({good});
        ClickRow(w, 1);
        QCOMPARE(f.Desktop.CallsOf("error").size(), 1);
        QCOMPARE(Label(w, "levelPathLabel")->text(), good);
        QCOMPARE(CurrentRow(w), 0);
    }

    // Without keeperfx.cfg at start the window comes up and says so in its bar, whose button sets
    // the game folder and detects the language there.
    void startBarSetsTheGameDirectory() {
        WindowFixture f;
        gg::test::TempDir game;
        gg::test::WriteText(game / "keeperfx.cfg", "LANGUAGE=GER\n");
        MainWindow& w = f.Start();
        QVERIFY(Part(w, "startBar")->isVisible());
        QVERIFY(f.Desktop.Calls.isEmpty());
        f.Desktop.FolderAnswers << Text(game.Path());
        QTest::mouseClick(Part<QPushButton>(w, "setGameDirectoryButton"), Qt::LeftButton);
        QVERIFY(!Part(w, "startBar")->isVisible());
        QCOMPARE(w.CurrentOptions().gameDir, Text(game.Path()));
        QCOMPARE(w.CurrentOptions().nameLanguage, 2);
        QVERIFY(ActionOf(w, "autoDetectNameLanguageAction")->isChecked());
        QVERIFY(f.Desktop.CallsOf("warning").isEmpty());
    }

    // Closed, the bar stays away at later starts while the game folder is the same one.
    void startBarStaysClosedUntilTheGameFolderChanges() {
        WindowFixture f;
        gg::test::TempDir first, second;
        f.WriteSettings("[Murkmaps]\nGameDir=" + first.Path().string() + "\n");
        QVERIFY(Part(f.Start(), "startBar")->isVisible());
        QTest::mouseClick(Part<QToolButton>(*f.Window, "closeStartBarButton"), Qt::LeftButton);
        QVERIFY(!Part(*f.Window, "startBar")->isVisible());
        f.Window.reset();
        QVERIFY(!Part(f.Start(), "startBar")->isVisible());
        f.Window.reset();
        // Another game folder without its configuration asks again.
        f.WriteSettings("[Murkmaps]\nGameDir=" + second.Path().string() +
                        "\nStartBarClosedFor=" + first.Path().string() + "\n");
        QVERIFY(Part(f.Start(), "startBar")->isVisible());
        QVERIFY(f.Desktop.CallsOf("warning").isEmpty());
    }

    // An installed copy: options are remembered in the user's folder, without an error box.
    void settingsOfAProgramFolderThatTakesNoFiles() {
        WindowFixture f;
        auto start = [&f] {
            f.Window = std::make_unique<MainWindow>(QStringLiteral("/proc/self"), QStringList(), f.Desktop);
            f.Window->Settings().SetUserFolder(Text(f.UserConfig.Path()));
            f.Window->show();
            QCoreApplication::processEvents();
            return f.Window.get();
        };
        ActionOf(*start(), "batchPngAction")->trigger();
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
        QCOMPARE(f.UserSetting("SaveAllFormat"), std::optional<std::string>("png"));
        f.Window.reset();
        QVERIFY(ActionOf(*start(), "batchPngAction")->isChecked());
    }

    void firstWriteCopiesTheProgramFoldersSettings() {
        WindowFixture f;
        f.WriteSettings("[Other]\nKeep=1\n[Murkmaps]\nFastPaint=0\nSaveAllFormat=png\n");
        ImmutableFolder locked(f.Program.Path());
        if (!locked.Made()) QSKIP("this system cannot make a folder that takes no files");
        MainWindow& w = f.Start();
        QVERIFY(!ActionOf(w, "fastPaintAction")->isChecked()); // read from the program's folder
        ActionOf(w, "batchGifAction")->trigger();
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
        const auto bytes = gg::test::ReadBytes(f.UserConfig / "Murkmaps.ini");
        const std::string copy(bytes.begin(), bytes.end());
        QVERIFY2(copy.find("Keep=1") != std::string::npos, copy.c_str());
        QCOMPARE(f.UserSetting("FastPaint"), std::optional<std::string>("0"));
        QCOMPARE(f.UserSetting("SaveAllFormat"), std::optional<std::string>("gif"));
        QCOMPARE(f.Setting("SaveAllFormat"), std::optional<std::string>("png")); // left as it was
        // From now on the user's copy is read first.
        f.Window.reset();
        QVERIFY(ActionOf(f.Start(), "batchGifAction")->isChecked());
    }

    void saveTakesTheExtensionOfTheChosenType() {
        WindowFixture f;
        gg::test::TempDir out;
        MainWindow& w = f.Start({f.Level("map", VariedLevel())});
        f.Desktop.SaveFilterAnswers << QStringLiteral("Portable Network Graphic (*.png)");
        f.Desktop.SaveAnswers << Text(out / "map");
        ActionOf(w, "saveAction")->trigger();
        QCOMPARE(QImageReader(Text(out / "map.png")).format(), QByteArray("png"));
        QVERIFY(!fs::exists(out / "map"));

        // The name with its extension may exist: the question names it, and No keeps it.
        gg::test::WriteText(out / "old.bmp", "old");
        f.Desktop.SaveFilterAnswers << QStringLiteral("Bitmaps (*.bmp)");
        f.Desktop.SaveAnswers << Text(out / "old");
        f.Desktop.QuestionAnswers << false;
        ActionOf(w, "saveAction")->trigger();
        const auto questions = f.Desktop.CallsOf("question");
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].Text.contains(Text(out / "old.bmp")));
        QCOMPARE(gg::test::ReadBytes(out / "old.bmp").size(), std::size_t{3});
    }

    void batchSaveShowsProgressAndCanBeCancelled() {
        WindowFixture f;
        gg::test::TempDir out;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            f.Level(name);
            gg::test::WriteText(out / (std::string(name) + ".gif"), "old");
        }
        MainWindow& w = f.Start({f.LevelFolder() + "/a.slb"});
        ActionOf(w, "showFileNamesAction")->trigger();
        int steps = -1;
        f.Desktop.WhileOpen = [&] {
            auto* progress = w.findChild<QProgressDialog*>(QStringLiteral("batchProgress"));
            if (!progress || steps >= 0) return;
            steps = progress->maximum();
            progress->cancel(); // while the first question is open
        };
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.QuestionAnswers << true << true << true << true << true;
        ActionOf(w, "saveAllAction")->trigger();
        QCOMPARE(steps, 5);
        QCOMPARE(f.Desktop.CallsOf("question").size(), 1);
        QVERIFY(gg::test::ReadBytes(out / "a.gif").size() > 3); // the one written is whole
        QCOMPARE(gg::test::ReadBytes(out / "b.gif").size(), std::size_t{3});
        const auto summary = f.Desktop.CallsOf("information");
        QCOMPARE(summary.size(), 1);
        QCOMPARE(summary[0].Text,
                 "Pictures written to \"" + Text(out.Path()) + "\": 1.\nCancelled before the end.");
    }

    void commandsWaitForALevel() {
        WindowFixture f;
        const QString level = f.Level("map");
        MainWindow& w = f.Start();
        for (QAction* command : {ActionOf(w, "saveAction"), ActionOf(w, "copyAction"),
                                 ActionOf(w, "saveAllAction"), ActionOf(w, "saveSelectedAction")})
            QVERIFY2(!command->isEnabled(), qPrintable(command->objectName()));
        QVERIFY(w.LoadLevel(level, true));
        for (QAction* command : {ActionOf(w, "saveAction"), ActionOf(w, "copyAction"),
                                 ActionOf(w, "saveAllAction"), ActionOf(w, "saveSelectedAction")})
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
    }

    void viewMenuSitsBetweenFileAndOptions() {
        WindowFixture f;
        MainWindow& w = f.Start();
        const QList<QAction*> bar = w.menuBar()->actions();
        const qsizetype view = bar.indexOf(Part<QMenu>(w, "viewMenu")->menuAction());
        QCOMPARE(bar.indexOf(Part<QMenu>(w, "fileMenu")->menuAction()), view - 1);
        QCOMPARE(bar.indexOf(Part<QMenu>(w, "optionsMenu")->menuAction()), view + 1);
        QVERIFY(ActionOf(w, "fitToWindowAction")->isCheckable());
        // The zoom keys: Ctrl++ and Ctrl+= in, Ctrl+- out, Ctrl+0 back to the actual size.
        QCOMPARE(w.Zoom(), 1);
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(w.Zoom(), 2);
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_Equal));
        QCOMPARE(w.Zoom(), 3);
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QCOMPARE(w.Zoom(), 2);
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(w.Zoom(), 1);
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_1)); // 1x one key away
        QCOMPARE(w.Zoom(), 1);
    }
};

std::unique_ptr<QObject> MakeComfortTest() {
    return std::make_unique<ComfortTest>();
}

#include "comfort_test.moc"
