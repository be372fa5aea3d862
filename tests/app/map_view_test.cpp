// The map view: painting in both paint modes, the player filter, the compressed notice, the
// flashing of neutral rooms and the read-out under the pointer.
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// An 85 x 85 level of Blue earth with a few slabs worth looking at.
gg::test::LevelSpec SampleLevel() {
    gg::test::LevelSpec layout;
    layout.Kind = [](int x, int y) -> std::uint8_t {
        if (x == 0 && y == 0) return 0;    // rock
        if (x == 33 && y == 10) return 11; // claimed path
        if (x == 10 && y == 10) return 16; // neutral treasure room
        if (x == 20 && y == 20) return 16; // red treasure room
        if (x == 40 && y == 40) return 42; // wooden door, locked
        if (x == 50 && y == 50) return 15; // unknown kind
        if (x == 84 && y == 84) return 52; // gem seam
        return 2;
    };
    layout.Owner = [](int x, int y) -> std::uint8_t {
        if ((x == 0 && y == 0) || (x == 10 && y == 10)) return 5;
        if ((x == 33 && y == 10) || (x == 20 && y == 20) || (x == 40 && y == 40)) return 0;
        if (x == 50 && y == 50) return 9;
        return 1;
    };
    layout.Things = {gg::test::DoorThing(121, 121, true)};
    return layout;
}

const gg::Rgb Rock{0, 0, 1}, Earth{36, 24, 0}, RedPath{130, 40, 0}, RedRoom{156, 48, 0}, White{255, 255, 255},
    Locked{252, 152, 108}, Gems{216, 144, 191}, Hidden{24, 20, 0}, Red{255, 0, 0};

// The slab's colour as the map canvas shows it, from its centre pixel.
gg::Rgb Slab(const QImage& shot, int x, int y) {
    return PixelAt(shot, 3 * x + 1, 3 * y + 1);
}

char Show(bool b) {
    return b ? 'y' : 'n';
}

} // namespace

namespace gg {
// Readable failures for colour comparisons.
char* toString(const Rgb& c) {
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(c.R).arg(c.G).arg(c.B));
}
} // namespace gg

class MapViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void startLevelIsDrawnBeforeAnyLoad() {
        WindowFixture f;
        MainWindow& w = f.Start();
        const QImage shot = MapShot(w);
        QCOMPARE(shot.size(), QSize(255, 255));
        QCOMPARE(ColourCount(shot), 1);
        QCOMPARE(PixelAt(shot, 254, 254), Rock);
    }

    void mapIsPaintedInBothPaintModes_data() {
        QTest::addColumn<bool>("fastPaint");
        QTest::newRow("fast paint") << true;
        QTest::newRow("immediate") << false;
    }

    void mapIsPaintedInBothPaintModes() {
        QFETCH(bool, fastPaint);
        WindowFixture f;
        f.WriteSettings(fastPaint ? "" : "[Murkmaps]\nFastPaint=0\n");
        const QString level = f.Level("sample", SampleLevel());
        MainWindow& w = f.Start();
        ActionOf(w, "flashNeutralRoomsAction")->trigger(); // no flashing: neutral rooms rest in white
        QVERIFY(w.LoadLevel(level, true));
        const QImage shot = MapShot(w);
        QCOMPARE(shot.size(), QSize(255, 255));
        QCOMPARE(PixelAt(shot, 0, 0), Rock);
        QCOMPARE(PixelAt(shot, 254, 254), Gems);
        QCOMPARE(PixelAt(shot, 252, 252), Gems);
        QCOMPARE(PixelAt(shot, 251, 251), Earth);
        QCOMPARE(Slab(shot, 33, 10), RedPath);
        QCOMPARE(Slab(shot, 10, 10), White);
        QCOMPARE(Slab(shot, 20, 20), RedRoom);
        QCOMPARE(Slab(shot, 40, 40), Locked);
        QCOMPARE(Slab(shot, 5, 60), Earth);

        // Fast Paint only asks for a paint; without it the picture is made at once.
        ActionOf(w, "redPlayerAction")->trigger();
        QCOMPARE(Canvas(w)->Picture().Pixel(3 * 5, 3 * 60) == Hidden, !fastPaint);
        QCOMPARE(Slab(MapShot(w), 5, 60), Hidden);
    }

    void playerFilterShowsWhatThePlayerSees() {
        WindowFixture f;
        const QString level = f.Level("sample", SampleLevel());
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        FlashTimer(w)->stop();

        const struct {
            QAction* item;
            int filter;
            const char* seen; // rock, path, earth beside the path, far earth, red room, neutral room
        } cases[] = {
            {ActionOf(w, "redPlayerAction"), 0, "yyynyn"},
            {ActionOf(w, "bluePlayerAction"), 1, "ynnnnn"},
            {ActionOf(w, "greenPlayerAction"), 2, "ynnnnn"},
            {ActionOf(w, "yellowPlayerAction"), 3, "ynnnnn"},
            {ActionOf(w, "whitePlayerAction"), 4, "ynnnnn"},
            {ActionOf(w, "neutralPlayerAction"), 5, "ynnnny"},
            {ActionOf(w, "allPlayersAction"), -1, "yyyyyy"},
        };
        for (const auto& c : cases) {
            c.item->trigger();
            QVERIFY(c.item->isChecked());
            QCOMPARE(w.CurrentOptions().playerFilter, c.filter);
            const QImage shot = MapShot(w);
            const QString seen = QString() + Show(Slab(shot, 0, 0) != Hidden) +
                                 Show(Slab(shot, 33, 10) != Hidden) + Show(Slab(shot, 34, 10) != Hidden) +
                                 Show(Slab(shot, 5, 60) != Hidden) + Show(Slab(shot, 20, 20) != Hidden) +
                                 Show(Slab(shot, 10, 10) != Hidden);
            QCOMPARE(seen, QString::fromLatin1(c.seen));
        }
        // Under a filter a slab is either its own colour or hidden.
        ActionOf(w, "redPlayerAction")->trigger();
        QCOMPARE(Slab(MapShot(w), 34, 10), Earth);
        QCOMPARE(Slab(MapShot(w), 5, 60), Hidden);
    }

    void neutralRoomsFlash() {
        WindowFixture f;
        const QString level = f.Level("sample", SampleLevel());
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QVERIFY(FlashTimer(w)->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(w.Shown().FlashCounter() >= 3, 2000);

        FlashTimer(w)->stop();
        // To the first phase: only the counter's lowest two bits count.
        while (w.Shown().FlashCounter() % 4 != 0)
            FlashStep(w);
        const auto start = w.Shown().FlashCounter();
        const gg::Rgb phases[] = {{156, 48, 0}, {160, 136, 180}, {56, 112, 12}, {228, 212, 0}, {156, 48, 0}};
        for (const gg::Rgb& expected : phases) {
            FlashStep(w);
            const QImage shot = MapShot(w);
            QCOMPARE(Slab(shot, 10, 10), expected);
            QCOMPARE(Slab(shot, 20, 20), RedRoom); // only neutral rooms flash
        }
        QCOMPARE(w.Shown().FlashCounter(), start + 5);

        // Switched off mid-cycle: the rooms go back to white and stay there.
        FlashTimer(w)->start();
        ActionOf(w, "flashNeutralRoomsAction")->trigger();
        QVERIFY(!FlashTimer(w)->isActive());
        QCOMPARE(Slab(MapShot(w), 10, 10), White);
        QCOMPARE(f.Setting("RotateColours"), std::optional<std::string>("0"));
        ActionOf(w, "flashNeutralRoomsAction")->trigger();
        QVERIFY(FlashTimer(w)->isActive());
        QCOMPARE(f.Setting("RotateColours"), std::optional<std::string>("1"));

        // A neutral room hidden by the filter stays hidden.
        FlashTimer(w)->stop();
        ActionOf(w, "redPlayerAction")->trigger();
        FlashStep(w);
        QCOMPARE(Slab(MapShot(w), 10, 10), Hidden);
    }

    void compressedNotice_data() {
        QTest::addColumn<bool>("fastPaint");
        QTest::newRow("fast paint") << true;
        QTest::newRow("immediate") << false;
    }

    void compressedNotice() {
        QFETCH(bool, fastPaint);
        WindowFixture f;
        f.WriteSettings(fastPaint ? "" : "[Murkmaps]\nFastPaint=0\n");
        const QString big = f.Level("big", [] {
            gg::test::LevelSpec s = SampleLevel();
            s.Width = s.Height = 150;
            return s;
        }());
        WriteCompressed(f.Levels / "packed.slb");
        const QString packed = f.LevelFolder() + "/packed.slb";
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(big, true));
        QVERIFY(w.LoadLevel(packed, true));

        auto checkNotice = [&] {
            const QImage shot = MapShot(w);
            QCOMPARE(shot.size(), QSize(255, 255));
            QCOMPARE(ColourCount(shot), 2);
            int red = 0, left = 255, top = 255;
            for (int y = 0; y < 255; ++y)
                for (int x = 0; x < 255; ++x) {
                    const gg::Rgb p = PixelAt(shot, x, y);
                    if (p == Red) {
                        ++red;
                        left = std::min(left, x);
                        top = std::min(top, y);
                    } else {
                        QCOMPARE(p, Rock);
                    }
                }
            QVERIFY(red > 50);
            QVERIFY2(left >= 60 && left < 70 && top >= 100 && top < 115,
                     qPrintable(QStringLiteral("%1, %2").arg(left).arg(top)));
            QVERIFY(Label(w, "mapSizeLabel")->text().isEmpty());
            QVERIFY(!FlashTimer(w)->isActive());
        };
        checkNotice();
        const QImage notice = MapShot(w);

        // A filter, the flash option and the pointer leave the notice alone.
        ActionOf(w, "neutralPlayerAction")->trigger();
        checkNotice();
        ActionOf(w, "flashNeutralRoomsAction")->trigger();
        ActionOf(w, "flashNeutralRoomsAction")->trigger();
        QVERIFY(ActionOf(w, "flashNeutralRoomsAction")->isChecked());
        checkNotice();
        MoveOver(Canvas(w), QPoint(100, 31));
        QVERIFY(Label(w, "slabReadout")->text().isEmpty());
        ClickMap(w, QPoint(100, 31));
        QVERIFY(f.Desktop.CallsOf("information").isEmpty());
        QCOMPARE(PinnedReadout(w), QString());
        QCOMPARE(MapShot(w), notice);

        // A readable level afterwards is drawn and flashes.
        ActionOf(w, "allPlayersAction")->trigger();
        QVERIFY(w.LoadLevel(big, true));
        QCOMPARE(MapShot(w).size(), QSize(450, 450));
        QVERIFY(FlashTimer(w)->isActive());
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("150 x 150"));
    }

    void readoutUnderThePointer_data() {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rock of Neutral") << QPoint(0, 0) << "0, 0 (0, 0): Impenetrable Rock, Neutral";
        QTest::newRow("claimed path of Red") << QPoint(100, 31) << "100, 31 (33, 10): Claimed Path, Red";
        QTest::newRow("left subtile") << QPoint(99, 30) << "99, 30 (33, 10): Claimed Path, Red";
        QTest::newRow("right subtile") << QPoint(101, 32) << "101, 32 (33, 10): Claimed Path, Red";
        QTest::newRow("next slab") << QPoint(102, 30) << "102, 30 (34, 10): Earth, Blue";
        QTest::newRow("unknown kind and owner") << QPoint(151, 152) << "151, 152 (50, 50): Unknown, Unknown";
        QTest::newRow("door") << QPoint(120, 122)
                              << "120, 122 (40, 40): Wooden Door, Red; Wooden Door, locked (Red)";
        QTest::newRow("last pixel") << QPoint(254, 254) << "254, 254 (84, 84): Gem Seam, Blue";
    }

    void readoutUnderThePointer() {
        QFETCH(QPoint, pos);
        QFETCH(QString, expected);
        WindowFixture f;
        const QString level = f.Level("sample", SampleLevel());
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        ActionOf(w, "redPlayerAction")->trigger(); // the read-out names what is there, hidden or not
        MoveOver(Canvas(w), pos);
        QCOMPARE(Label(w, "slabReadout")->text(), expected);
    }

    void readoutIsClearedOnLeavingAndPinnedOnClick() {
        WindowFixture f;
        const QString level = f.Level("sample", SampleLevel());
        MainWindow& w = f.Start();

        // Before a level is on screen the pointer shows nothing and a click says nothing.
        MoveOver(Canvas(w), QPoint(10, 10));
        QVERIFY(Label(w, "slabReadout")->text().isEmpty());
        QTest::mouseClick(Canvas(w), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(PinnedReadout(w), QString());

        // A click pins the slab in the side panel; no message box interrupts.
        QVERIFY(w.LoadLevel(level, true));
        MoveOver(Canvas(w), QPoint(100, 31));
        QTest::mouseClick(Canvas(w), Qt::LeftButton, {}, QPoint(100, 31));
        QCOMPARE(PinnedReadout(w), QStringLiteral("100, 31 (33, 10): Claimed Path, Red"));
        // Its text is selected and copied as any text is.
        auto* text = Part<QPlainTextEdit>(w, "pinnedReadoutText");
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        text->selectAll();
        text->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100, 31 (33, 10): Claimed Path, Red"));
        // It stays while the pointer moves on; a click elsewhere pins that slab.
        MoveOver(Canvas(w), QPoint(0, 0));
        QCOMPARE(PinnedReadout(w), QStringLiteral("100, 31 (33, 10): Claimed Path, Red"));
        QTest::mouseClick(Canvas(w), Qt::LeftButton, {}, QPoint(1, 2));
        QCOMPARE(PinnedReadout(w), QStringLiteral("1, 2 (0, 0): Impenetrable Rock, Neutral"));
        // Escape unpins it, wherever the focus is in the window.
        w.activateWindow();
        LevelListView(w)->setFocus();
        QTest::keyClick(LevelListView(w), Qt::Key_Escape);
        QCOMPARE(PinnedReadout(w), QString());

        // Held outside the map with a button down: nothing is read out.
        MoveOver(Canvas(w), QPoint(-4, 30), Qt::LeftButton);
        QVERIFY(Label(w, "slabReadout")->text().isEmpty());
        MoveOver(Canvas(w), QPoint(100, 31));
        MoveOver(Canvas(w), QPoint(300, 600), Qt::LeftButton);
        QVERIFY(Label(w, "slabReadout")->text().isEmpty());

        MoveOver(Canvas(w), QPoint(100, 31));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(Canvas(w), &leave);
        QVERIFY(Label(w, "slabReadout")->text().isEmpty());
        ClickMap(w, QPoint(100, 31));
        QCOMPARE(PinnedReadout(w), QStringLiteral("100, 31 (33, 10): Claimed Path, Red"));
        // Read again, the level keeps its slab pinned; another level unpins it.
        ActionOf(w, "refreshAction")->trigger();
        QCOMPARE(PinnedReadout(w), QStringLiteral("100, 31 (33, 10): Claimed Path, Red"));
        QVERIFY(w.LoadLevel(f.Level("other", SampleLevel()), true));
        QCOMPARE(PinnedReadout(w), QString());
        QVERIFY(f.Desktop.CallsOf("information").isEmpty());
    }

    void smallerLevelNeverShowsTheOlderLevelsCells() {
        WindowFixture f;
        gg::test::LevelSpec bigSpec;
        bigSpec.Width = bigSpec.Height = 170;
        bigSpec.Kind = [](int, int) { return std::uint8_t{16}; };
        bigSpec.Owner = [](int, int) { return std::uint8_t{0}; };
        const QString big = f.Level("big", bigSpec);
        gg::test::LevelSpec smallSpec;
        smallSpec.Kind = [](int x, int) { return x == 84 ? std::uint8_t{2} : std::uint8_t{0}; };
        const QString small = f.Level("small", smallSpec);
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(big, true));
        QVERIFY(w.LoadLevel(small, true));
        FlashTimer(w)->stop();
        // Red's rooms beyond column 84 are still in the grid, but are not Red's land on this map.
        ActionOf(w, "redPlayerAction")->trigger();
        const QImage shot = MapShot(w);
        QCOMPARE(shot.size(), QSize(255, 255));
        QCOMPARE(Slab(shot, 84, 10), Hidden);
        MoveOver(Canvas(w), QPoint(253, 30));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("253, 30 (84, 10): Earth, Neutral"));
        MoveOver(Canvas(w), QPoint(256, 30), Qt::LeftButton);
        QVERIFY(Label(w, "slabReadout")->text().isEmpty());
    }
};

std::unique_ptr<QObject> MakeMapViewTest() {
    return std::make_unique<MapViewTest>();
}

#include "map_view_test.moc"
