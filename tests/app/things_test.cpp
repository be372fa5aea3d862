// Things in the window: View > Show Things and its tool button, the marks over the map and their
// flashing ground, the setting, the read-out of the things on a slab and the level's facts.
#include "facts_text.h"
#include "thing_boxes.h"
#include "window_fixture.h"
#include "zoomed_marks.h"

#include <QAction>
#include <QDockWidget>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// A 30 x 20 level: Red's rooms, a neutral room that flashes, earth; a red heart with four imps on
// its slab, a hero gate, a white wizard on the neutral room, and an action point.
gg::test::LevelSpec ThingsLevel() {
    gg::test::LevelSpec layout;
    layout.Width = 30;
    layout.Height = 20;
    layout.Kind = [](int x, int y) -> std::uint8_t { return x < 10 ? 16 : (x < 13 && y < 3) ? 18 : 2; };
    layout.Owner = [](int x, int) -> std::uint8_t { return x < 10 ? 0 : 5; };
    layout.WriteTng = false;
    layout.TngFx = "[common]\nThingsCount = 7\n"
                   "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 0\nSubtileX = [13, "
                   "0]\nSubtileY = [13, 0]\n"
                   "[thing1]\nThingType = \"Object\"\nSubtype = 49\nOwnership = 4\nHerogateNumber = 2\n"
                   "SubtileX = [70, 0]\nSubtileY = [40, 0]\n"
                   "[thing2]\nThingType = \"Creature\"\nSubtype = 1\nOwnership = 4\nCreatureLevel = 4\n"
                   "SubtileX = [34, 0]\nSubtileY = [4, 0]\n";
    for (int i = 3; i < 7; ++i)
        layout.TngFx += "[thing" + std::to_string(i) +
                        "]\nThingType = \"Creature\"\nSubtype = 23\nOwnership = 0\nSubtileX = [12, 0]\n"
                        "SubtileY = [14, 0]\n";
    layout.LofExtra = "AUTHOR = Someone\nDESCRIPTION = A test of things\n";
    return layout;
}

const std::vector<gg::test::ThingBox> Boxes = {
    {13, 13, 3}, {70, 40, 3}, {34, 4, 1}, {12, 14, 1}, {80, 10, 3}};

gg::Surface Shot(MainWindow& w) {
    return gg::FromQImage(MapShot(w));
}

} // namespace

class ThingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void showThingsDrawsMarksOnlyInTheirBoxesAndIsRemembered() {
        WindowFixture f;
        const QString level = f.Level("map00001", ThingsLevel());
        gg::test::WriteText(f.Levels / "map00001.aptfx",
                            "[common]\nActionPointsCount = 1\n[actionpoint0]\nPointNumber = 7\n"
                            "SubtileX = [80, 0]\nSubtileY = [10, 0]\n");
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start();
        QVERIFY(!ActionOf(w, "showThingsAction")->isChecked()); // off by default
        QCOMPARE(Part<QToolButton>(w, "showThingsButton")->defaultAction(), ActionOf(w, "showThingsAction"));
        QVERIFY(Part<QMenu>(w, "viewMenu")->actions().contains(ActionOf(w, "showThingsAction")));
        QVERIFY(w.LoadLevel(level, true));
        FlashTimer(w)->stop();
        const gg::Surface off = Shot(w);

        ActionOf(w, "showThingsAction")->trigger();
        QCOMPARE(f.Setting("ShowThings"), std::optional<std::string>("1"));
        const gg::Surface on = Shot(w);
        QCOMPARE(QString::fromStdString(gg::test::BoxRuleViolation(off, on, Boxes)), QString());
        QCOMPARE(on.Pixel(13 + 1, 13), (gg::Rgb{255, 255, 255})); // the heart's white frame on red

        // The wizard stands on the flashing room: each tick keeps him on the new colour.
        while (w.Shown().FlashCounter() % 4 != 1)
            FlashStep(w);
        FlashStep(w);
        const gg::Surface flashedOn = Shot(w);
        QCOMPARE(flashedOn.Pixel(3 * 10 + 1, 1), gg::FlashColour(1));
        QVERIFY(!(flashedOn.Pixel(34, 3) == gg::FlashColour(1))); // his frame
        ActionOf(w, "showThingsAction")->trigger();
        QCOMPARE(f.Setting("ShowThings"), std::optional<std::string>("0"));
        QCOMPARE(Shot(w), off); // exactly as without things

        // Remembered at the next start; saved pictures carry the marks.
        ActionOf(w, "showThingsAction")->trigger();
        f.Window.reset();
        MainWindow& again = f.Start();
        QVERIFY(ActionOf(again, "showThingsAction")->isChecked());
        QVERIFY(again.LoadLevel(level, true));
        FlashTimer(again)->stop();
        const gg::fs::path png = f.Levels / "view.png";
        f.Desktop.SaveAnswers << Text(png);
        ActionOf(again, "saveAction")->trigger();
        QImage saved(Text(png));
        QCOMPARE(QString::fromStdString(gg::test::BoxRuleViolation(off, gg::FromQImage(saved), Boxes)),
                 QString());
    }

    // From zoom 3 up the things are glyphs drawn at the zoom, each in its own subtile's cell; at
    // zoom 2 the 1x marks are enlarged as before.
    void zoomedMapShowsAGlyphPerThing() {
        WindowFixture f;
        const QString level = f.Level("map00001", ThingsLevel());
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\nShowThings=1\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        FlashTimer(w)->stop();
        const gg::Surface onAtOne = Shot(w);
        ActionOf(w, "zoomInAction")->trigger();
        QCOMPARE(w.Zoom(), 2);
        const gg::Surface atTwo = Shot(w), enlarged = onAtOne.Scaled(2);
        for (int y = 2 * 2; y < 2 * 7; ++y) // around the wizard (the numbers of gates lie elsewhere)
            for (int x = 2 * 32; x < 2 * 37; ++x)
                QVERIFY(atTwo.Pixel(x, y) == enlarged.Pixel(x, y));
        while (w.Zoom() < 4)
            ActionOf(w, "zoomInAction")->trigger();
        const int z = 4;
        const gg::Surface on = Shot(w);
        ActionOf(w, "showThingsAction")->trigger();
        const gg::Surface off = Shot(w);
        ActionOf(w, "showThingsAction")->trigger();
        QVERIFY(Shot(w) == on);

        // The wizard (white, level 4), the heart (red) and the gate (white): the cells each glyph
        // covers (the heart's and the gate's are the slab around them) are the glyph drawn on the
        // bare map, nothing else.
        struct Expected {
            int x, y;
            gg::GlyphKind kind;
            gg::Rgb colour;
            int level;
        };
        // In drawing order: the imps beside the heart stand over its glyph.
        const Expected expected[] = {{13, 13, gg::GlyphKind::Heart, gg::PlayerColours(0).RoomColour, 0},
                                     {70, 40, gg::GlyphKind::HeroGate, gg::PlayerColours(4).RoomColour, 0},
                                     {34, 4, gg::GlyphKind::Creature, gg::PlayerColours(4).RoomColour, 4},
                                     {12, 14, gg::GlyphKind::Creature, gg::PlayerColours(0).RoomColour, 1}};
        gg::Surface drawn = off;
        for (const Expected& e : expected)
            gg::DrawGlyph(drawn, e.x * z, e.y * z, z, e.kind, e.colour, e.level);
        for (const Expected& e : expected) {
            const int reach = gg::GlyphReach(e.kind) * z;
            for (int y = e.y * z - reach; y < (e.y + 1) * z + reach; ++y)
                for (int x = e.x * z - reach; x < (e.x + 1) * z + reach; ++x)
                    QVERIFY2(on.Pixel(x, y) == drawn.Pixel(x, y),
                             qPrintable(QStringLiteral("%1, %2").arg(e.x).arg(e.y)));
        }
        // Not the 1x marks enlarged: the glyph's outline is there and the neighbours of the
        // wizard's cell keep the bare map.
        QVERIFY(!(on == onAtOne.Scaled(z)));
        bool outline = false;
        for (int y = 0; y < z; ++y)
            for (int x = 0; x < z; ++x)
                outline |= on.Pixel(34 * z + x, 4 * z + y) == gg::GlyphOutline;
        QVERIFY(outline);
        for (int y = 3 * z; y < 6 * z; ++y)
            for (int x = 33 * z; x < 36 * z; ++x)
                if (x / z != 34 || y / z != 4) QVERIFY(on.Pixel(x, y) == off.Pixel(x, y));
    }

    // View > Legend: every glyph, each drawn differently and named, the players' colours, the
    // setting, and the texts in the interface language.
    void legendShowsEveryGlyphAndIsRemembered() {
        WindowFixture f;
        MainWindow& w = f.Start();
        QAction* legend = ActionOf(w, "legendAction");
        QVERIFY(Part<QMenu>(w, "viewMenu")->actions().contains(legend));
        auto* panel = Part<QDockWidget>(w, "legendPanel");
        QVERIFY(!legend->isChecked());
        QVERIFY(!panel->isVisible());
        legend->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(f.Setting("ShowLegend"), std::optional<std::string>("1"));
        QSet<QString> glyphs;
        for (int k = 0; k < gg::GlyphKindCount; ++k) {
            const QImage image =
                Part<QLabel>(w, qPrintable(QStringLiteral("legendGlyph%1").arg(k)))->pixmap().toImage();
            QVERIFY(!image.isNull());
            QByteArray bytes;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    bytes += QByteArray::number(image.pixel(x, y));
            glyphs << QString::fromLatin1(bytes.toBase64());
            QVERIFY(!Part<QLabel>(w, qPrintable(QStringLiteral("legendKind%1").arg(k)))->text().isEmpty());
        }
        QCOMPARE(glyphs.size(), gg::GlyphKindCount);
        QCOMPARE(Part<QLabel>(w, "legendKind0")->text(), QStringLiteral("Dungeon heart"));
        QCOMPARE(Part<QLabel>(w, "legendPlayer1")->text(), QStringLiteral("Blue"));
        ActionOf(w, "interfaceFrenchAction")->trigger();
        QCOMPARE(panel->windowTitle(), QStringLiteral("Légende"));
        QCOMPARE(Part<QLabel>(w, "legendKind2")->text(), QStringLiteral("Créature"));
        QCOMPARE(Part<QLabel>(w, "legendPlayer1")->text(), QStringLiteral("Bleu"));
        ActionOf(w, "interfaceEnglishAction")->trigger();

        f.Window.reset();
        MainWindow& again = f.Start();
        QVERIFY(ActionOf(again, "legendAction")->isChecked());
        QVERIFY(Part<QDockWidget>(again, "legendPanel")->isVisible());
        ActionOf(again, "legendAction")->trigger();
        QVERIFY(!Part<QDockWidget>(again, "legendPanel")->isVisible());
        QCOMPARE(f.Setting("ShowLegend"), std::optional<std::string>("0"));
    }

    void readoutListsTheThingsOnTheSlabAndAClickPinsAll() {
        WindowFixture f;
        const QString level = f.Level("map00001", ThingsLevel());
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        MoveOver(Canvas(w), QPoint(13, 13));
        QCOMPARE(Label(w, "slabReadout")->text(),
                 QStringLiteral("13, 13 (4, 4): Treasure Room, Red; Dungeon Heart (Red), "
                                "Imp, level 1 (Red), Imp, level 1 (Red) and 2 more"));
        QTest::mouseClick(Canvas(w), Qt::LeftButton, {}, QPoint(13, 13));
        QCOMPARE(PinnedReadout(w),
                 QStringLiteral("13, 13 (4, 4): Treasure Room, Red\n\nDungeon Heart (Red)\n"
                                "Imp, level 1 (Red)\nImp, level 1 (Red)\nImp, level 1 (Red)\n"
                                "Imp, level 1 (Red)"));
        MoveOver(Canvas(w), QPoint(70, 41));
        QCOMPARE(Label(w, "slabReadout")->text(),
                 QStringLiteral("70, 41 (23, 13): Earth, Neutral; Hero Gate 2"));
        MoveOver(Canvas(w), QPoint(34, 4));
        QCOMPARE(Label(w, "slabReadout")->text(),
                 QStringLiteral("34, 4 (11, 1): Library, Neutral; Wizard, level 4 (White)"));
        // A slab without things reads as before.
        MoveOver(Canvas(w), QPoint(60, 50));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("60, 50 (20, 16): Earth, Neutral"));

        ActionOf(w, "interfaceFrenchAction")->trigger();
        MoveOver(Canvas(w), QPoint(34, 4));
        QVERIFY2(Label(w, "slabReadout")->text().endsWith(QStringLiteral("Magicien, niveau 4 (Blanc)")),
                 qPrintable(Label(w, "slabReadout")->text()));
        QVERIFY2(Label(w, "factsLabel")->text().startsWith(QStringLiteral("Gardiens : Rouge")),
                 qPrintable(Label(w, "factsLabel")->text()));
    }

    // A gate on the corner subtile of its slab: its slab-wide glyph reaches over the slabs beside
    // it, and pointing there reads it out, but only where the glyph is drawn.
    void readoutFindsASlabWideGlyphOverTheSlabBeside() {
        WindowFixture f;
        gg::test::LevelSpec layout;
        layout.Kind = [](int, int) { return std::uint8_t{2}; }; // earth
        layout.WriteTng = false;
        layout.TngFx = "[common]\nThingsCount = 1\n[thing0]\nThingType = \"Object\"\nSubtype = 49\n"
                       "Ownership = 4\nHerogateNumber = 3\nSubtileX = [60, 0]\nSubtileY = [30, 0]\n";
        const QString level = f.Level("map00001", layout);
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\nZoom=4\nShowThings=1\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QCOMPARE(w.Zoom(), 4);
        MoveOver(Canvas(w), QPoint(59 * 4 + 2, 29 * 4 + 2));
        QCOMPARE(Label(w, "slabReadout")->text(),
                 QStringLiteral("59, 29 (19, 9): Earth, Neutral; Hero Gate 3"));
        MoveOver(Canvas(w), QPoint(58 * 4 + 2, 29 * 4 + 2)); // beyond the glyph
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("58, 29 (19, 9): Earth, Neutral"));
        ActionOf(w, "showThingsAction")->trigger();
        MoveOver(Canvas(w), QPoint(59 * 4 + 2, 29 * 4 + 2));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("59, 29 (19, 9): Earth, Neutral"));
    }

    void factsLineAndListTooltips() {
        WindowFixture f;
        const QString level = f.Level("map00001", ThingsLevel());
        f.Level("map00002");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QCOMPARE(Label(w, "factsLabel")->text(),
                 QStringLiteral("Keepers: Red · Hero gates: 1 · Creatures: 5 · Special "
                                "boxes: 0 · Gold slabs: 0, gem slabs: 0 · Author: Someone"));
        QVERIFY(Label(w, "factsLabel")->toolTip().contains(QStringLiteral("Creatures: 4 Red, 1 White")));
        QVERIFY(Label(w, "factsLabel")->toolTip().contains(QStringLiteral("Description: A test of things")));

        // The line counts the special boxes; the tooltip names their effects.
        gg::LevelFacts boxes;
        boxes.SpecialBoxes = 4;
        boxes.SpecialBoxKinds = {{"SPECBOX_REVMAP", 2}, {"SPECBOX_CUSTOM", 1}, {"SPECBOX_INCLEV", 1}};
        QVERIFY(FormatFacts(boxes, FactsLayout::Line).contains(QStringLiteral("Special boxes: 4 ·")));
        QVERIFY2(FormatFacts(boxes, FactsLayout::Tooltip)
                     .contains(QStringLiteral(
                         "Special boxes: 4 (Increase Level, Reveal Map \u00d72, Special Box)")),
                 qPrintable(FormatFacts(boxes, FactsLayout::Tooltip)));

        // Each list entry tells the facts of its own level.
        for (int row : {0, 1}) {
            QListView* list = LevelListView(w);
            const QRect item = list->visualRect(list->model()->index(row, list->modelColumn()));
            QHelpEvent help(QEvent::ToolTip, item.center(), list->viewport()->mapToGlobal(item.center()));
            QCoreApplication::sendEvent(list->viewport(), &help);
            const QString tip = QToolTip::text();
            QVERIFY2(tip.startsWith(QStringLiteral("Size: %1").arg(row == 0 ? "30 x 20" : "85 x 85")),
                     qPrintable(tip));
            QCOMPARE(tip.contains(QStringLiteral("Hero gates: 1")), row == 0);
            QToolTip::hideText();
        }
    }
};

std::unique_ptr<QObject> MakeThingsTest() {
    return std::make_unique<ThingsTest>();
}

#include "things_test.moc"
