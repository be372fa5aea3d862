// The window by the keyboard alone: mnemonics in every menu and language, a key or a menu entry
// for every command, the list of shortcuts, and a session from opening a folder to quitting
// driven by key events only.
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace {

// The mnemonic letter of a menu text, or a null QChar when it has none or more than one.
QChar Mnemonic(const QString& text) {
    const QRegularExpression single(QStringLiteral("(?<!&)&([^&])"));
    auto matches = single.globalMatch(text);
    QChar letter;
    int count = 0;
    while (matches.hasNext()) {
        letter = matches.next().captured(1).at(0).toLower();
        ++count;
    }
    return count == 1 ? letter : QChar();
}

gg::test::LevelSpec Earth(int size) {
    gg::test::LevelSpec layout;
    layout.LofExtra = "NAME_TEXT = Level " + std::to_string(size) + "\n";
    layout.Width = layout.Height = size;
    layout.Kind = [](int, int) { return std::uint8_t{2}; };
    layout.Owner = [](int, int) { return std::uint8_t{1}; };
    return layout;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void everyMenuEntryHasItsOwnMnemonic_data() {
        QTest::addColumn<QString>("language");
        for (const char* code :
             {"interfaceEnglishAction", "interfaceJapaneseAction", "interfaceFrenchAction"})
            QTest::newRow(code) << code;
    }

    void everyMenuEntryHasItsOwnMnemonic() {
        QFETCH(QString, language);
        WindowFixture f;
        MainWindow& w = f.Start();
        ActionOf(w, language.toLatin1().constData())->trigger();
        QList<QList<QAction*>> menus{w.menuBar()->actions()};
        for (QMenu* menu : w.findChildren<QMenu*>())
            menus << menu->actions();
        for (const QList<QAction*>& entries : menus) {
            QSet<QChar> seen;
            for (QAction* entry : entries) {
                if (entry->isSeparator()) continue;
                const QChar letter = Mnemonic(entry->text());
                QVERIFY2(!letter.isNull(), qPrintable(entry->text()));
                QVERIFY2(!seen.contains(letter), qPrintable(entry->text()));
                seen.insert(letter);
            }
        }
        // Alt and the letter open the menu.
        const QChar file = Mnemonic(Part<QMenu>(w, "fileMenu")->title());
        PressKeys(w, QKeySequence(QStringLiteral("Alt+") + file.toUpper()));
        QTRY_VERIFY(Part<QMenu>(w, "fileMenu")->isVisible());
        QTest::keyClick(Part<QMenu>(w, "fileMenu"), Qt::Key_Escape);
        QTRY_VERIFY(!Part<QMenu>(w, "fileMenu")->isVisible());
        // So does F10.
        PressKeys(w, QKeySequence(Qt::Key_F10));
        QTRY_VERIFY(Part<QMenu>(w, "fileMenu")->isVisible());
        QTest::keyClick(Part<QMenu>(w, "fileMenu"), Qt::Key_Escape);
    }

    // Every command has its keys or an entry in a menu, and Help › Keyboard Shortcuts lists them all.
    void everyCommandIsReachedByKeys() {
        WindowFixture f;
        MainWindow& w = f.Start();
        int commands = 0;
        QMap<QKeySequence, QString> owners; // no two commands share a key
        for (QAction* action : w.findChildren<QAction*>()) {
            if (!action->objectName().endsWith(QLatin1String("Action"))) continue;
            ++commands;
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!owners.contains(key),
                         qPrintable(key.toString() + ": " + owners.value(key) + ", " + action->objectName()));
                owners.insert(key, action->objectName());
            }
            bool inMenu = false;
            for (QObject* holder : action->associatedObjects())
                inMenu = inMenu || (qobject_cast<QMenu*>(holder) && holder->objectName() != "levelListMenu");
            QVERIFY2(inMenu || !action->shortcuts().isEmpty(), qPrintable(action->objectName()));
        }
        PressKeys(w, QKeySequence(Qt::Key_F1));
        auto* dialog = w.findChild<QDialog*>(QStringLiteral("keyboardShortcutsDialog"));
        QVERIFY(dialog && dialog->isVisible());
        auto* table = Part<QTableWidget>(*dialog, "shortcutsTable");
        QCOMPARE(table->rowCount(), commands);
        QMap<QString, QString> keys;
        for (int row = 0; row < table->rowCount(); ++row)
            keys[table->item(row, 0)->text()] = table->item(row, 1)->text();
        QCOMPARE(keys.value(QStringLiteral("File \u203A Save")),
                 QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText));
        QCOMPARE(keys.value(QStringLiteral("Options \u203A Player \u203A Blue")),
                 QKeySequence(QStringLiteral("Ctrl+Shift+2")).toString(QKeySequence::NativeText));
        QVERIFY(keys.contains(QStringLiteral("View \u203A Sort Levels \u203A In Game Order")));
        // In the language of the window.
        ActionOf(w, "interfaceFrenchAction")->trigger();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Raccourcis clavier"));
        QCOMPARE(table->item(0, 0)->text().section(QStringLiteral(" \u203A "), 0, 0),
                 QStringLiteral("Fichier"));
    }

    // Open a folder, move through its levels, zoom, show things, filter, save and quit: keys only.
    // Tab goes from the list to the map and on to the panels; Shift+Tab comes back. The map shows
    // a ring while it has the focus.
    void tabGoesFromTheListToTheMapToThePanels() {
        WindowFixture f;
        const QString level = f.Level("a", Earth(20));
        MainWindow& w = f.Start({level});
        ActionOf(w, "scriptPanelAction")->trigger();
        ClickMap(w, QPoint(5, 5)); // pins the read-out in its panel
        QVERIFY(Part(w, "pinnedReadoutPanel")->isVisible());
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        LevelListView(w)->setFocus(Qt::OtherFocusReason);
        auto* ring = Part(w, "mapFocusRing");
        QVERIFY(!ring->isVisible());

        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
            if (i == 0) {
                QVERIFY(ring->isVisible());
                QCOMPARE(ring->geometry(), ScrollArea(w)->viewport()->rect());
            }
        }
        QCOMPARE(order, (QStringList{"levelList", "mapScrollArea", "pinnedReadoutText", "unpinReadoutButton",
                                     "scriptFindingList", "scriptView"}));
        QVERIFY(!ring->isVisible());

        LevelListView(w)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("levelList"));
        QVERIFY(!ring->isVisible());
    }

    void aSessionByTheKeyboardAlone() {
        WindowFixture f;
        gg::test::TempDir out;
        for (const char* name : {"a", "b", "c", "d"})
            f.Level(name, Earth(20 + 10 * (name[0] - 'a')));
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n");
        MainWindow& w = f.Start();
        f.Desktop.FolderAnswers << f.LevelFolder();
        PressKeys(w, QKeySequence(QStringLiteral("Ctrl+Shift+O")));
        QCOMPARE(QFileInfo(w.Shown().Path()).fileName(), QStringLiteral("a.slb"));
        // The focus is in the list: the arrows, End and Home move through the levels.
        QCOMPARE(QApplication::focusWidget(), LevelListView(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QFileInfo(w.Shown().Path()).fileName(), QStringLiteral("b.slb"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(QFileInfo(w.Shown().Path()).fileName(), QStringLiteral("d.slb"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(QFileInfo(w.Shown().Path()).fileName(), QStringLiteral("d.slb"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QFileInfo(w.Shown().Path()).fileName(), QStringLiteral("c.slb"));

        PressKeys(w, QKeySequence(QStringLiteral("Ctrl++")));
        QCOMPARE(w.Zoom(), 2);
        // The status line tells the zoom, the title the level and its folder.
        QCOMPARE(Label(w, "zoomLabel")->text(), QStringLiteral("Zoom 2x"));
        QCOMPARE(w.windowTitle(), "Level 40 — " + QFileInfo(f.LevelFolder()).fileName() + " — Gloomglass");
        PressKeys(w, QKeySequence(QStringLiteral("Ctrl+H")));
        QVERIFY(w.CurrentOptions().showThings);
        PressKeys(w, QKeySequence(QStringLiteral("Ctrl+Shift+2")));
        QCOMPARE(w.CurrentOptions().playerFilter, 1);
        QVERIFY(ActionOf(w, "bluePlayerAction")->isChecked());
        // The filter shows on the tool bar, in its colour, and in the status line.
        auto* box = Part<QComboBox>(w, "playerFilterBox");
        QCOMPARE(box->currentText(), QStringLiteral("Blue"));
        QVERIFY(!box->itemIcon(box->currentIndex()).isNull());
        QCOMPARE(Label(w, "filterLabel")->text(), QStringLiteral("Seen by Blue"));
        QVERIFY(Label(w, "filterLabel")->isVisible());
        // Chosen there, it is the menu's filter.
        box->setCurrentIndex(box->findText(QStringLiteral("Green")));
        emit box->activated(box->currentIndex());
        QCOMPARE(w.CurrentOptions().playerFilter, 2);
        QVERIFY(ActionOf(w, "greenPlayerAction")->isChecked());
        PressKeys(w, QKeySequence(QStringLiteral("Ctrl+Shift+0")));
        QCOMPARE(w.CurrentOptions().playerFilter, -1);
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!Label(w, "filterLabel")->isVisible());

        f.Desktop.SaveAnswers << Text(out / "c.png");
        PressKeys(w, QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(QImage(Text(out / "c.png")).size(), QSize(2 * 3 * 40, 2 * 3 * 40));
        PressKeys(w, QKeySequence(QStringLiteral("Ctrl+Q")));
        QVERIFY(!w.isVisible());
        QCOMPARE(f.Setting("LastLevel"),
                 std::optional<std::string>((f.LevelFolder() + "/c.slb").toStdString()));
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }
};

std::unique_ptr<QObject> MakeKeyboardTest() {
    return std::make_unique<KeyboardTest>();
}

#include "keyboard_test.moc"
