// The pack overview: thumbnails as the exporter's --fit draws them, selecting, opening,
// filtering, the thumbnail size and thumbnails drawn again when a level changes on disk.
#include "picture_writers.h"
#include "thing_names.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QWheelEvent>

namespace {

namespace fs = gg::fs;

// Kind puts the given kind on every third diagonal and 2 elsewhere: with kind 11, slab (1, 2) is
// 11 because 1 + 2 divides by 3, and slab (1, 1) is 2. Owners run 0 to 5 by column and then
// repeat. The lambda captures kind by value because it outlives this call.
gg::test::LevelSpec Level(int width, int height, std::uint8_t kind) {
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    layout.Kind = [kind](int x, int y) { return static_cast<std::uint8_t>((x + y) % 3 == 0 ? kind : 2); };
    layout.Owner = [](int x, int) { return static_cast<std::uint8_t>(x % 6); };
    return layout;
}

// Makes the reference picture by saving the level through the core as a PNG fitted to n and
// reading it back. The options are a copy: Format and Fit are overwritten, while a caller's
// GameDir and Things stay in force.
QImage ExporterFit(const QString& level, int n, const gg::test::TempDir& out,
                   gg::SaveLevelOptions options = {}) {
    const fs::path file = out / ("fit" + std::to_string(n) + ".png");
    options.Format = gg::PictureFormat::Png;
    options.Fit = n;
    gg::SaveLevel(fs::path(level.toStdString()), file, options);
    // QImage counts pictures of different pixel formats as unequal, so the format is fixed before
    // any comparison.
    return QImage(Text(file)).convertToFormat(QImage::Format_RGB888);
}

// This is the model the grid itself shows, so rows are counted after filtering: the count falls
// from 3 to 1 when a filter text matches one level.
QAbstractItemModel* Cells(MainWindow& w) {
    return OverviewOf(w)->Grid()->model();
}

// Stops at the first cell that is not ready, so callers repeat it with QTRY_VERIFY_WITH_TIMEOUT,
// which lets events run between tries. A grid without cells counts as ready.
bool AllReady(MainWindow& w) {
    QAbstractItemModel* cells = Cells(w);
    for (int row = 0; row < cells->rowCount(); ++row) {
        const QModelIndex cell = cells->index(row, 0);
        cells->data(cell, Qt::DecorationRole); // as the view asks
        // A missing picture cannot stand for "not ready", because a compressed level ends up ready
        // with no picture.
        if (!cells->data(cell, ThumbnailModel::ReadyRole).toBool()) return false;
    }
    return true;
}

// Gives a null image when the cell holds no picture, which the compressed level's check relies on.
QImage Thumbnail(MainWindow& w, int row) {
    return Cells(w)->data(Cells(w)->index(row, 0), Qt::DecorationRole).value<QImage>();
}

} // namespace

// Each test builds its own levels and window, opens the overview and acts on it through the grid
// or the window's actions. Thumbnails are drawn after the request, so a test waits for AllReady
// before it compares them, and again after each change that redraws them.
class OverviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    // One window goes through all the steps, so their order counts: the pictures at 128 are
    // checked before the player filter changes them, and the filter is taken back before the size
    // grows.
    void thumbnailsAreTheExportersFitPictures() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString wide = f.Level("map00001", Level(120, 40, 11));
        const QString small = f.Level("map00002", Level(20, 30, 16));
        WriteCompressed(f.Levels / "map00003.slb");
        gg::test::WriteText(f.Levels / "map00001.lif", "1, Wide Level");
        gg::test::WriteText(f.Levels / "map00002.txt", "WIN_GAME\n"); // won at once: an error
        // Starting with the second level makes the later check for current row 1 tell something,
        // as row 0 could be current by default.
        MainWindow& w = f.Start({small});
        PressKeys(w, QKeySequence(Qt::CTRL | Qt::Key_G));
        QVERIFY(OverviewOf(w)->isVisible() && !ScrollArea(w)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        QCOMPARE(Cells(w)->rowCount(), 3);
        QCOMPARE(Thumbnail(w, 0), ExporterFit(wide, 128, out));
        QCOMPARE(Thumbnail(w, 1), ExporterFit(small, 128, out));
        // On screen, pixel for pixel.
        QListView* grid = OverviewOf(w)->Grid();
        // The resize and the scroll must be worked off by processEvents before the cell's place is
        // asked for, or the rectangle and the grabbed picture may not match.
        w.resize(900, 700);
        grid->scrollToTop();
        QCoreApplication::processEvents();
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        const QImage shown = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB888);
        // ThumbnailAt gives the picture's corner inside the cell, in the viewport's coordinates.
        // They serve as pixel positions in the grab as long as one widget unit is one pixel.
        QCOMPARE(shown.copy(QRect(PackOverview::ThumbnailAt(cell, 128), QSize(128, 128))),
                 ExporterFit(wide, 128, out));
        QCOMPARE(Cells(w)->data(Cells(w)->index(0, 0)).toString(), QStringLiteral("Wide Level\n120 x 40"));
        QVERIFY2(Cells(w)
                     ->data(Cells(w)->index(1, 0))
                     .toString()
                     .endsWith(QStringLiteral("\n20 x 30\nScript errors: 1")),
                 qPrintable(Cells(w)->data(Cells(w)->index(1, 0)).toString()));
        QVERIFY(Thumbnail(w, 2).isNull());
        QVERIFY(Cells(w)->data(Cells(w)->index(2, 0)).toString().endsWith(QStringLiteral("\nCompressed")));
        // The current cell is the level on screen.
        QCOMPARE(OverviewOf(w)->Grid()->currentIndex().row(), 1);

        // The player filter applies.
        ActionOf(w, "redPlayerAction")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        // The reference is drawn without a player filter, so a thumbnail left from before the
        // filter would equal it and fail here.
        QVERIFY(Thumbnail(w, 0) != ExporterFit(wide, 128, out));

        // Ctrl + wheel makes them larger; the size is stored.
        ActionOf(w, "allPlayersAction")->trigger();
        QWidget* cells = grid->viewport();
        const QPointF at(5, 5);
        // An angle delta of 120 is one notch of a common mouse wheel, and it takes the size one
        // step up, from 128 to 160.
        QWheelEvent wheel(at, cells->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cells, &wheel);
        // sendEvent returns after the event has been handled, so the stored size can be read
        // without waiting.
        QCOMPARE(f.Setting("ThumbnailSize"), std::optional<std::string>("160"));
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        QCOMPARE(Thumbnail(w, 0), ExporterFit(wide, 160, out));
    }

    void showThingsAndTheGameFolderApplyToThumbnails() {
        WindowFixture f;
        gg::test::TempDir out;
        // The game folder makes kind 70 a wall; a heart, creatures and a trap stand on the map.
        const fs::path game = f.Levels / "game";
        fs::create_directories(game / "fxdata");
        gg::test::WriteText(game / "fxdata" / "terrain.cfg", "[slab70]\nName = FENCE\nCategory = 3\n");
        gg::test::LevelSpec layout = Level(60, 40, 70);
        // Without a .tng file, the things on this map come from the text below.
        layout.WriteTng = false;
        layout.TngFx = "[common]\nThingsCount = 3\n"
                       "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 0\n"
                       "SubtileX = [40, 0]\nSubtileY = [40, 0]\n"
                       "[thing1]\nThingType = \"Creature\"\nSubtype = 23\nOwnership = 1\n"
                       "SubtileX = [100, 0]\nSubtileY = [20, 0]\n"
                       "[thing2]\nThingType = \"Trap\"\nSubtype = 1\nOwnership = 2\n"
                       "SubtileX = [150, 0]\nSubtileY = [100, 0]\n";
        const QString level = f.Level("map00001", layout);
        // Written before Start, so the window already has the game folder when it draws its first
        // thumbnails.
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\nGameDir=" + game.string() + "\n");
        MainWindow& w = f.Start({level});
        ActionOf(w, "packOverviewAction")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        gg::SaveLevelOptions asExported;
        asExported.GameDir = game;
        const QImage without = ExporterFit(level, 128, out, asExported);
        QCOMPARE(Thumbnail(w, 0), without);
        // Guards the comparison above, which would also pass if neither side took notice of
        // terrain.cfg.
        QVERIFY(without != ExporterFit(level, 128, out)); // the game folder's kinds count

        ActionOf(w, "showThingsAction")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        std::vector<std::string> unreadable;
        const gg::ThingNames names =
            gg::ReadThingNames(gg::FindThingNameFiles(game, fs::path(level.toStdString())), unreadable);
        // The options hold a pointer to the names, so names must live until the last export that
        // uses them.
        asExported.Things = &names;
        const QImage with = ExporterFit(level, 128, out, asExported);
        // If the things left no mark at this size, the next comparison could not tell whether they
        // were drawn.
        QVERIFY(with != without);
        QCOMPARE(Thumbnail(w, 0), with);

        ActionOf(w, "showThingsAction")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        QCOMPARE(Thumbnail(w, 0), without);
    }

    void clickSelectsAndDoubleClickOpens() {
        WindowFixture f;
        const QString first = f.Level("a");
        const QString second = f.Level("b", Level(40, 40, 11));
        f.Level("c");
        MainWindow& w = f.Start({first});
        ActionOf(w, "packOverviewAction")->trigger();
        QListView* grid = OverviewOf(w)->Grid();
        // Lets the grid lay out its cells, since visualRect is used next to aim the mouse.
        QCoreApplication::processEvents();
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        // A single click moves the list's current row along with the grid but leaves the map's
        // level alone, so the path label still names the first one.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(CurrentRow(w), 1);
        QCOMPARE(Label(w, "levelPathLabel")->text(), first); // selected, not opened
        QVERIFY(OverviewOf(w)->isVisible());

        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(Label(w, "levelPathLabel")->text(), second);
        QVERIFY(!ActionOf(w, "packOverviewAction")->isChecked());
        QVERIFY(!OverviewOf(w)->isVisible() && ScrollArea(w)->isVisible());

        // Arrow keys move through the grid; Enter opens.
        ActionOf(w, "packOverviewAction")->trigger();
        // Opening a level hid the grid, so it is given the focus before the keys are sent.
        grid->setFocus();
        // The level just opened is row 1, so one step to the right lands on row 2, level c.
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(CurrentRow(w), 2);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(Label(w, "levelPathLabel")->text(), f.LevelFolder() + "/c.slb");
    }

    void filterByNameOrFileName() {
        WindowFixture f;
        const QString first = f.Level("map00001");
        f.Level("map00002");
        f.Level("other");
        gg::test::WriteText(f.Levels / "map00002.lif", "2, Ember Halls");
        MainWindow& w = f.Start({first});
        ActionOf(w, "packOverviewAction")->trigger();
        // The name is written "Ember Halls", so this match also shows that letter case is ignored.
        // The row count is read straight after, without a wait.
        Part<QLineEdit>(w, "overviewFilter")->setText(QStringLiteral("ember"));
        QCOMPARE(Cells(w)->rowCount(), 1);
        QCOMPARE(Cells(w)->data(Cells(w)->index(0, 0), ThumbnailModel::FileRole).toString(),
                 f.LevelFolder() + "/map00002.slb");
        // Matches by file name with its extension, again in other letters than the file has.
        Part<QLineEdit>(w, "overviewFilter")->setText(QStringLiteral("OTHER.slb"));
        QCOMPARE(Cells(w)->rowCount(), 1);
        Part<QLineEdit>(w, "overviewFilter")->clear();
        QCOMPARE(Cells(w)->rowCount(), 3);
    }

    void changedLevelIsDrawnAgain() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("a");
        const QString second = f.Level("b", Level(30, 30, 11));
        MainWindow& w = f.Start({first});
        ActionOf(w, "packOverviewAction")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w), 5000);
        const QImage before = Thumbnail(w, 1);
        // An editor saves the level that is not on screen.
        QTest::qWait(1100); // a new modification time
        // Width and height stay as they were and the kind changes from 11 to 52, so the picture is
        // what must differ.
        gg::test::WriteLevel(f.Levels / "b", Level(30, 30, 52));
        // AllReady alone could hold at once with the old picture still in place, so the wait also
        // asks for a different one.
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(w) && Thumbnail(w, 1) != before, 3000);
        // The exporter reads the rewritten file here, so the new thumbnail must be right and not
        // merely different.
        QCOMPARE(Thumbnail(w, 1), ExporterFit(second, 128, out));
    }
};

// Ownership passes to the caller, which sees a plain QObject.
std::unique_ptr<QObject> MakeOverviewTest() {
    return std::make_unique<OverviewTest>();
}

#include "overview_test.moc"
