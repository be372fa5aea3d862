// The Script panel: View > Script and its setting, the findings of the level's script with a
// click to their line and the place marked on the map, the numbers of action points and hero
// gates, what arrives there in the read-out, and the parties in the facts line.
#include "window_fixture.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A 20 x 20 level with hero gate 2 at subtile (30, 30), action point 4 at (12, 15) and Red's heart.
gg::test::LevelSpec GateLevel() {
    gg::test::LevelSpec layout;
    layout.Width = 20;
    layout.Height = 20;
    layout.WriteTng = false;
    layout.TngFx = "[common]\nThingsCount = 2\n"
                   "[thing0]\nThingType = \"Object\"\nSubtype = 5\nOwnership = 0\nSubtileX = [4, 0]\n"
                   "SubtileY = [4, 0]\n"
                   "[thing1]\nThingType = \"Object\"\nSubtype = 49\nOwnership = 4\nHerogateNumber = 2\n"
                   "SubtileX = [30, 0]\nSubtileY = [30, 0]\n";
    return layout;
}

} // namespace

class ScriptPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void findingsLeadToTheirLineAndPlace() {
        WindowFixture f;
        const QString level = f.Level("map00001", GateLevel());
        gg::test::WriteText(f.Levels / "map00001.aptfx",
                            "[common]\nActionPointsCount = 1\n[actionpoint0]\nPointNumber = 4\n"
                            "SubtileX = [12, 0]\nSubtileY = [15, 0]\n");
        gg::test::WriteText(f.Levels / "map00001.txt",
                            "LEVEL_VERSION(1)\n"
                            "CREATE_PARTY(RAIDERS)\n"
                            "ADD_TO_PARTY(RAIDERS, KNIGHT, 3, 100, ATTACK_ENEMIES, 0)\n"
                            "IF_ACTION_POINT(4, PLAYER0)\n"
                            "    ADD_PARTY_TO_LEVEL(PLAYER_GOOD, RAIDERS, -2, 3) x\n"
                            "ENDIF\n"
                            "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, MONK, 9, 1, 1, 0)\n");
        MainWindow& w = f.Start();
        auto* panel = Part<QDockWidget>(w, "scriptPanel");
        QVERIFY(!ActionOf(w, "scriptPanelAction")->isChecked()); // off by default
        QVERIFY(Part<QMenu>(w, "viewMenu")->actions().contains(ActionOf(w, "scriptPanelAction")));
        QVERIFY(w.LoadLevel(level, true));
        QVERIFY(panel->isHidden());
        ActionOf(w, "scriptPanelAction")->trigger();
        QVERIFY(!panel->isHidden());
        QCOMPARE(f.Setting("ShowScriptPanel"), std::optional<std::string>("1"));

        auto* findings = Part<QListWidget>(w, "scriptFindingList");
        QStringList texts;
        for (int i = 0; i < findings->count(); ++i)
            texts << findings->item(i)->text();
        QCOMPARE(texts, QStringList({"Line 1: warning: no WIN_GAME: the level cannot be won [no-win-game]",
                                     "Line 5: warning: text after ) is ignored: 'X' (the command still runs) "
                                     "[trailing-text]",
                                     "Line 7: error: action point 9 is not on the map (command dropped) "
                                     "[missing-action-point]"}));
        QVERIFY(Label(w, "scriptSummaryLabel")->text().contains("Parties: 1 (heroes: 3)"));
        QVERIFY(Label(w, "factsLabel")->text().contains("Parties: 1 (heroes: 3)"));

        // The finding on line 5: the line is selected and hero gate 2 is marked.
        const QRect rect = findings->visualItemRect(findings->item(1));
        QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(Part<QPlainTextEdit>(w, "scriptView")->textCursor().selectedText(),
                 QStringLiteral("    ADD_PARTY_TO_LEVEL(PLAYER_GOOD, RAIDERS, -2, 3) x"));
        QCOMPARE(Canvas(w)->Marker(), std::optional<QPoint>(QPoint(30, 30)));

        // Over the gate's slab the read-out names what comes there, and when.
        ActionOf(w, "showThingsAction")->trigger();
        const int zoom = Canvas(w)->Zoom();
        MoveOver(Canvas(w), QPoint(31 * zoom, 31 * zoom));
        QVERIFY2(Label(w, "slabReadout")
                     ->text()
                     .contains("RAIDERS \u00d73 arrives (line 5) when Red reaches action point 4"),
                 qPrintable(Label(w, "slabReadout")->text()));

        // Remembered: the next start shows the panel again.
        f.Window.reset();
        MainWindow& again = f.Start();
        QVERIFY(ActionOf(again, "scriptPanelAction")->isChecked());
        QVERIFY(!Part<QDockWidget>(again, "scriptPanel")->isHidden());
    }
};

std::unique_ptr<QObject> MakeScriptPanelTest() {
    return std::make_unique<ScriptPanelTest>();
}

#include "script_panel_test.moc"
