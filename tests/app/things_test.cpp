// Things in the window: View > Show Things and its tool button, the marks over the map and their
// flashing ground, the setting, the read-out of the things on a slab and the level's facts.
#include "thing_boxes.h"
#include "window_fixture.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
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

gg::Surface Shot(TLargePrevForm& w) {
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
        TLargePrevForm& w = f.Start();
        QVERIFY(!w.ShowThingsMenuItem->isChecked()); // off by default
        QCOMPARE(w.ShowThingsButton->defaultAction(), w.ShowThingsMenuItem);
        QVERIFY(w.ViewMenuItem->actions().contains(w.ShowThingsMenuItem));
        QVERIFY(w.LoadLevel(level, true));
        w.CycleTimer->stop();
        const gg::Surface off = Shot(w);

        w.ShowThingsMenuItem->trigger();
        QCOMPARE(f.Setting("ShowThings"), std::optional<std::string>("1"));
        const gg::Surface on = Shot(w);
        QCOMPARE(QString::fromStdString(gg::test::BoxRuleViolation(off, on, Boxes)), QString());
        QCOMPARE(on.Pixel(13 + 1, 13), (gg::Rgb{255, 255, 255})); // the heart's white frame on red

        // The wizard stands on the flashing room: each tick keeps him on the new colour.
        w.State().LevelModel.FlashCounter = 1;
        w.CycleTimerTimer();
        const gg::Surface flashedOn = Shot(w);
        QCOMPARE(flashedOn.Pixel(3 * 10 + 1, 1), gg::FlashColour(1));
        QVERIFY(!(flashedOn.Pixel(34, 3) == gg::FlashColour(1))); // his frame
        w.ShowThingsMenuItem->trigger();
        QCOMPARE(f.Setting("ShowThings"), std::optional<std::string>("0"));
        QCOMPARE(Shot(w), off); // exactly as without things

        // Remembered at the next start; saved pictures carry the marks.
        w.ShowThingsMenuItem->trigger();
        f.Window.reset();
        TLargePrevForm& again = f.Start();
        QVERIFY(again.ShowThingsMenuItem->isChecked());
        QVERIFY(again.LoadLevel(level, true));
        again.CycleTimer->stop();
        const gg::fs::path png = f.Levels / "view.png";
        again.SavePNG(Text(png));
        QImage saved(Text(png));
        QCOMPARE(QString::fromStdString(gg::test::BoxRuleViolation(off, gg::FromQImage(saved), Boxes)),
                 QString());
    }

    void readoutListsTheThingsOnTheSlabAndAClickShowsAll() {
        WindowFixture f;
        const QString level = f.Level("map00001", ThingsLevel());
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        MoveOver(w.LevelBoxLarge, QPoint(13, 13));
        QCOMPARE(w.InfoLabel->text(),
                 QStringLiteral("13, 13 (4, 4): Treasure Room, Red; Dungeon Heart (Red), "
                                "Imp, level 1 (Red), Imp, level 1 (Red) and 2 more"));
        QTest::mouseClick(w.LevelBoxLarge, Qt::LeftButton, {}, QPoint(13, 13));
        auto shown = f.Desktop.CallsOf("information");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].Text, QStringLiteral("13, 13 (4, 4): Treasure Room, Red\n\nDungeon Heart (Red)\n"
                                               "Imp, level 1 (Red)\nImp, level 1 (Red)\nImp, level 1 (Red)\n"
                                               "Imp, level 1 (Red)"));
        MoveOver(w.LevelBoxLarge, QPoint(70, 41));
        QCOMPARE(w.InfoLabel->text(), QStringLiteral("70, 41 (23, 13): Earth, Neutral; Hero Gate 2"));
        MoveOver(w.LevelBoxLarge, QPoint(34, 4));
        QCOMPARE(w.InfoLabel->text(),
                 QStringLiteral("34, 4 (11, 1): Library, Neutral; Wizard, level 4 (White)"));
        // A slab without things reads as before.
        MoveOver(w.LevelBoxLarge, QPoint(60, 50));
        QCOMPARE(w.InfoLabel->text(), QStringLiteral("60, 50 (20, 16): Earth, Neutral"));

        w.FrenchMenuItem->trigger();
        MoveOver(w.LevelBoxLarge, QPoint(34, 4));
        QVERIFY2(w.InfoLabel->text().endsWith(QStringLiteral("Magicien, niveau 4 (Blanc)")),
                 qPrintable(w.InfoLabel->text()));
        QVERIFY2(w.FactsLabel->text().startsWith(QStringLiteral("Gardiens : Rouge")),
                 qPrintable(w.FactsLabel->text()));
    }

    void factsLineAndListTooltips() {
        WindowFixture f;
        const QString level = f.Level("map00001", ThingsLevel());
        f.Level("map00002");
        TLargePrevForm& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QCOMPARE(w.FactsLabel->text(),
                 QStringLiteral("Keepers: Red · Hero gates: 1 · Creatures: 5 · Special "
                                "boxes: 0 · Gold slabs: 0, gem slabs: 0 · Author: Someone"));
        QVERIFY(w.FactsLabel->toolTip().contains(QStringLiteral("Creatures: 4 Red, 1 White")));
        QVERIFY(w.FactsLabel->toolTip().contains(QStringLiteral("Description: A test of things")));

        // Each list entry tells the facts of its own level.
        for (int row : {0, 1}) {
            QListWidget* list = w.FileListBox->isHidden() ? w.NameListBox : w.FileListBox;
            const QRect item = list->visualItemRect(list->item(row));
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
