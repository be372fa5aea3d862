// Texts from levels, packs, configuration files and file names are shown as they are written:
// markup in them is never rendered (no heading, no link, no picture read from a file), and a
// folder of hostile files leaves the window working.
#include "desktop.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

namespace {

// What a tooltip shows: a tooltip that Qt reads as markup shows its rendered text.
QString ToolTipShows(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

// The facts tooltip of the list's row `row`, as hovering it shows.
QString ListToolTip(MainWindow& w, int row) {
    QListView* list = LevelListView(w);
    const QPoint at = list->visualRect(list->model()->index(row, list->modelColumn())).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &help);
    return ToolTipShows(QToolTip::text());
}

// A label that takes its text as it is.
bool Plain(const QLabel* label) {
    return label->textFormat() == Qt::PlainText;
}

struct Markup {
    const char* Text;     // in a level, pack or configuration file
    const char* FileName; // the same kind of markup as a file or folder name can hold it
};

const Markup Markups[] = {
    {"<img src=/dev/zero>zero", "<img src=zero>zero"},
    {"<h1><font color=red>FAKE ERROR</font></h1>", "<h1>FAKE ERROR"},
    {"<a href=\"https://example.com/\">click</a>", "<a href=x>click"},
    {"<style>*{font-size:90px}</style>big", "<style>big"},
};

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void markupIsShownAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");
        for (const Markup& m : Markups)
            QTest::newRow(m.FileName) << QString::fromUtf8(m.Text) << QString::fromUtf8(m.FileName);
    }

    void markupIsShownAsWritten() {
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        const std::string bytes = text.toStdString();
        WindowFixture f;
        const gg::fs::path folder = f.Levels / (fileName.toStdString() + " pack");
        const gg::fs::path game = f.Levels / "game";
        gg::fs::create_directories(game / "fxdata");
        gg::test::WriteText(game / "fxdata" / "terrain.cfg",
                            "[slab61]\nName = " + bytes + "\nCategory = 4\n");
        gg::test::WriteText(f.Levels / (fileName.toStdString() + " pack.cfg"),
                            "[common]\nNAME = " + bytes + "\n");
        gg::test::LevelSpec layout;
        layout.Kind = [](int x, int y) -> std::uint8_t { return x == 0 && y == 0 ? 61 : 2; };
        layout.Owner = [](int, int) -> std::uint8_t { return 0; };
        layout.LofExtra = "NAME_TEXT = " + bytes + "\nAUTHOR = " + bytes + "\nDESCRIPTION = " + bytes + "\n";
        const QString level = f.LevelIn(folder, "map00001", layout);
        // A level named with markup whose owner file is missing: its error names it.
        const QString broken = f.LevelIn(folder, fileName.toStdString());
        gg::fs::remove(gg::fs::path(broken.toStdString()).replace_extension(".own"));
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\nGameDir=" + game.string() + "\n");
        MainWindow& w = f.Start({level});

        QLabel* name = Label(w, "levelNameLabel");
        QVERIFY(Plain(name));
        QCOMPARE(name->text(), text);
        QCOMPARE(ToolTipShows(name->toolTip()), text);
        QLabel* pack = Label(w, "packNameLabel");
        QVERIFY(Plain(pack));
        QCOMPARE(pack->text(), text);
        QCOMPARE(ToolTipShows(pack->toolTip()), text);
        QLabel* path = Label(w, "levelPathLabel");
        QVERIFY(Plain(path));
        QCOMPARE(path->text(), level);
        QCOMPARE(ToolTipShows(path->toolTip()), level);

        QLabel* facts = Label(w, "factsLabel");
        QVERIFY(Plain(facts));
        QVERIFY2(facts->text().contains("Author: " + text), qPrintable(facts->text()));
        QVERIFY2(ToolTipShows(facts->toolTip()).contains("Description: " + text),
                 qPrintable(facts->toolTip()));

        // The list shows its entries as they are (item views never render markup) and the
        // facts of the level under the pointer in its tooltip.
        const int row = w.Levels().RowOf(level);
        QCOMPARE(Entries(w).at(row), text);
        QVERIFY2(ListToolTip(w, row).contains("Author: " + text), qPrintable(QToolTip::text()));
        ActionOf(w, "showFileNamesAction")->trigger();
        QVERIFY(Entries(w).contains(fileName + ".slb"));

        // The read-out names the game's own kind of slab as its terrain.cfg writes it.
        QLabel* readout = Label(w, "slabReadout");
        QVERIFY(Plain(readout));
        MoveOver(Canvas(w), QPoint(1, 1));
        QCOMPARE(readout->text(), "1, 1 (0, 0): " + text + ", Red");

        // The broken level's message names its file as it is.
        ClickRow(w, w.Levels().RowOf(broken));
        const auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].Text.contains(fileName + ".own"), qPrintable(errors[0].Text));

        // The overview's cells tell the name and the file.
        ActionOf(w, "packOverviewAction")->trigger();
        QAbstractItemModel* cells = Part<QListView>(w, "overviewGrid")->model();
        QStringList tips;
        for (int cell = 0; cell < cells->rowCount(); ++cell)
            tips << ToolTipShows(cells->index(cell, 0).data(Qt::ToolTipRole).toString());
        QVERIFY2(tips.contains(text + "\nmap00001.slb"), qPrintable(tips.join(" | ")));
    }

    // The desktop's message boxes, as the program shows them, take their text as it is.
    void messageBoxesShowTheirTextAsWritten() {
        QtDesktop desktop;
        for (const Markup& m : Markups) {
            const QString text = QString::fromUtf8(m.Text);
            for (int kind = 0; kind < 4; ++kind) {
                Qt::TextFormat format = Qt::AutoText;
                QString shown;
                QTimer::singleShot(0, qApp, [&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        format = box->textFormat();
                        shown = box->text();
                        box->done(QMessageBox::No);
                    }
                });
                switch (kind) {
                case 0:
                    desktop.Information(nullptr, QStringLiteral("Gloomglass"), text);
                    break;
                case 1:
                    desktop.Warning(nullptr, QStringLiteral("Gloomglass"), text);
                    break;
                case 2:
                    desktop.Error(nullptr, QStringLiteral("Gloomglass"), text);
                    break;
                case 3:
                    QVERIFY(!desktop.Question(nullptr, QStringLiteral("Gloomglass"), text));
                    break;
                }
                QCOMPARE(format, Qt::PlainText);
                QCOMPARE(shown, text);
            }
        }
    }

    // Hostile files beside good ones: every level is tried, the broken ones are reported by
    // name, and the window keeps showing, reading out and listing.
    void hostileFolderKeepsTheWindowWorking() {
        WindowFixture f;
        const gg::fs::path dir = f.Levels / "hostile";
        gg::test::WriteText(f.Levels / "hostile.cfg", "[common]\nNAME = <img src=/dev/zero>pack\n");
        gg::test::LevelSpec named;
        named.Kind = [](int x, int) -> std::uint8_t { return x < 10 ? 2 : 0; };
        named.LofExtra =
            "NAME_TEXT = <h1>Level</h1>\nAUTHOR = <a href=x>me</a>\nDESCRIPTION = <style>x</style>\n";
        const QString good = f.LevelIn(dir, "map00001", named);
        const QString truncated = f.LevelIn(dir, "map00002");
        gg::fs::resize_file(truncated.toStdString(), 100);
        f.LevelIn(dir, "map00003");
        gg::test::WriteText(dir / "map00003.own", "");
        gg::test::LevelSpec badThings;
        badThings.TngFx = "[[[thing\n= = =\n";
        const QString things = f.LevelIn(dir, "map00004", badThings);
        f.LevelIn(dir, "map00005");
        gg::fs::remove(dir / "map00005.own");
        // A things file whose key has 31,000 dotted parts: refused, not parsed.
        std::string deep;
        for (int i = 0; i < 31000; ++i)
            deep += i ? ".a" : "a";
        gg::test::LevelSpec deepThings;
        deepThings.TngFx = deep + " = 1\n";
        const QString deepKey = f.LevelIn(dir, "map00006", deepThings);
        gg::test::WriteText(dir / "names.lif", "1, <img src=/dev/zero>one\n5, <h1>five\n");
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\n");
        MainWindow& w = f.Start({good});
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("<img src=/dev/zero>pack"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("<h1>Level</h1>"));
        QCOMPARE(w.Levels().Count(), 6);

        // Each level is tried; the facts line tells what the core found wrong with its files, and
        // a level that cannot be read leaves the one before on screen.
        const struct {
            QString shown;
            const char* warning;
        } rows[] = {
            {good, nullptr},
            {truncated, "map00002.slb: 100 bytes, short of"},
            {Text(dir / "map00003.slb"), "map00003.own: 0 bytes, short of"},
            {things, "map00004.tngfx: not readable as TOML"},
            {things, "map00004.tngfx: not readable as TOML"}, // map00005 has no owner file
            {deepKey, "map00006.tngfx: not read"},
        };
        for (int row = 0; row < w.Levels().Count(); ++row) {
            ClickRow(w, row);
            QCOMPARE(w.Shown().Path(), rows[row].shown);
            const QString facts = Label(w, "factsLabel")->text();
            if (rows[row].warning)
                QVERIFY2(facts.contains(QStringLiteral("Warning: ")) && facts.contains(rows[row].warning),
                         qPrintable(facts));
            else
                QVERIFY2(!facts.contains(QStringLiteral("Warning: ")), qPrintable(facts));
            MoveOver(Canvas(w), QPoint(10, 10));
            MoveOver(Canvas(w), QPoint(200, 200));
            ListToolTip(w, row);
        }
        // What could not be read was said, naming its file.
        const QString errors = [&] {
            QStringList texts;
            for (const auto& call : f.Desktop.CallsOf("error"))
                texts << call.Text;
            return texts.join('\n');
        }();
        QVERIFY2(errors.contains("map00005.own"), qPrintable(errors));

        // The overview draws what it can of each.
        ActionOf(w, "packOverviewAction")->trigger();
        QAbstractItemModel* cells = Part<QListView>(w, "overviewGrid")->model();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int cell = 0; cell < cells->rowCount(); ++cell) {
                    cells->data(cells->index(cell, 0), Qt::DecorationRole);
                    if (!cells->data(cells->index(cell, 0), ThumbnailModel::ReadyRole).toBool()) return false;
                }
                return true;
            }(),
            10000);
        ActionOf(w, "packOverviewAction")->trigger();

        // And the window goes on: the good level is drawn, read out and named.
        ActionOf(w, "refreshAction")->trigger();
        QVERIFY(w.LoadLevel(good, true));
        QVERIFY(ColourCount(MapShot(w)) > 1);
        MoveOver(Canvas(w), QPoint(1, 1));
        QVERIFY(!Label(w, "slabReadout")->text().isEmpty());
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("<h1>Level</h1>"));
        QVERIFY(w.isVisible());
    }
};

std::unique_ptr<QObject> MakePlainTextTest() {
    return std::make_unique<PlainTextTest>();
}

#include "plain_text_test.moc"
