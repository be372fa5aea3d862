// The interface language (switching, the stored choice, the command line and the system's
// language, what follows a switch) and the About window.
#include "about_dialog.h"
#include "app_icon.h"
#include "command_line.h"
#include "core_texts.h"
#include "interface_language.h"
#include "slab_kinds.h"
#include "thing_text.h"
#include "version.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>
#include <chrono>
#include <functional>
#include <set>

namespace {

// Every caption, title and hint of the main window's menus and tool bar, by object name.
QMap<QString, QString> WindowTexts(MainWindow& w) {
    // Object names stay the same in every language, so two snapshots can be laid side by side
    // entry by entry. QMap sorts by key, so keys() of two snapshots can be compared as plain
    // lists.
    QMap<QString, QString> texts;
    for (QAction* a : w.findChildren<QAction*>()) {
        // An action without an object name has no key of its own: all of them would overwrite one
        // another under the empty key.
        if (a->objectName().isEmpty() || a->isSeparator() || a->text().isEmpty()) continue;
        texts[a->objectName()] = Caption(a->text());
        // Qt's own hint repeats the text without its "&", keeping the letter of "(&F)" as "(F)".
        const QString ownHint = QString(a->text()).remove(QLatin1Char('&'));
        // Only a tip that differs from Qt's default gets a ".hint" key. If a switch dropped a
        // hint, the tip would fall back to the default, its key would be missing and the
        // comparison of keys in switchingTheLanguage would fail.
        if (!a->toolTip().isEmpty() && a->toolTip() != ownHint)
            texts[a->objectName() + ".hint"] = a->toolTip();
    }
    for (QMenu* m : w.findChildren<QMenu*>())
        if (!m->title().isEmpty()) texts[m->objectName()] = Caption(m->title());
    texts[QStringLiteral("toolBar")] = Part<QToolBar>(w, "toolBar")->windowTitle();
    return texts;
}

// Gives the object name of the checked entry, or "none". If several were checked at once the names
// would be joined by commas, which matches no expected value, so broken exclusivity fails the test
// too.
QString CheckedLanguage(MainWindow& w) {
    QStringList checked;
    for (QAction* item : {ActionOf(w, "interfaceEnglishAction"), ActionOf(w, "interfaceJapaneseAction"),
                          ActionOf(w, "interfaceFrenchAction")})
        if (item->isChecked()) checked << item->objectName();
    return checked.isEmpty() ? QStringLiteral("none") : checked.join(',');
}

QString YesButtonText() {
    // A new box for each call, because Qt looks up the text of a standard button when the button
    // is made. The result shows which of Qt's own translations is installed at this moment.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    return box.button(QMessageBox::Yes)->text();
}

QImage PictureOf(MapCanvas* box) {
    const gg::Surface& p = box->Picture();
    // QImage only wraps the surface's memory here; copy() detaches it, so that a picture kept for
    // comparison does not change when the canvas draws again. The line length is passed because
    // QImage would otherwise assume lines padded to four bytes.
    return QImage(p.Data(), p.Width(), p.Height(), p.BytesPerLine(), QImage::Format_RGB888).copy();
}

// A window started as the program starts, on a system
// whose interface language is `system` ("C": none).
MainWindow& StartWindow(WindowFixture& f, const QStringList& arguments,
                        const QStringList& system = {QStringLiteral("C")}) {
    f.Window = std::make_unique<MainWindow>(Text(f.Program.Path()), arguments, f.Desktop);
    // Must be set before show(): languageAtStart gets its result from this list, so a later
    // assignment would leave the real system's languages in play and make the tests depend on the
    // machine.
    f.Window->Language().SystemLanguages = system;
    f.Window->show();
    // Only a warning, as QVERIFY returns without a value and cannot be used in a function that
    // returns a reference.
    if (!QTest::qWaitForWindowExposed(f.Window.get())) qWarning("window not exposed");
    QCoreApplication::processEvents();
    return *f.Window;
}

// Runs `whileOpen` once the About window is up, then closes it with its button.
void WithAboutOpen(MainWindow& w, const std::function<void()>& whileOpen) {
    bool ran = false;
    // Queued before the action is triggered, because the trigger does not return until the window
    // is closed. The timer therefore fires while the window is open, inside the trigger below.
    QTimer::singleShot(0, &w, [&] {
        // A failed check ends only the inner part: the window is closed in any case.
        [&] {
            // The timer may fire before the window is active, hence the polling instead of a
            // single check.
            QTRY_VERIFY(AboutOf(w)->isActiveWindow());
            whileOpen();
            ran = true;
        }();
        // This click is what lets the trigger below return; if it were skipped after a failed
        // check, the test would hang.
        QTest::mouseClick(Part<QPushButton>(*AboutOf(w), "closeButton"), Qt::LeftButton);
    });
    ActionOf(w, "aboutAction")->trigger();
    // Fails when the window did not become active or the timer did not fire. A failed check inside
    // whileOpen returns from that function alone, so ran is still set; Qt Test has recorded the
    // failure by then.
    QVERIFY(ran);
    QVERIFY(AboutOf(w)->isHidden());
}

gg::fs::file_time_type LongAgo() {
    // A year back, far beyond the resolution of any file time, so that a file written again during
    // the test surely gets a different time.
    return gg::fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
}

// The catalogue as written, message by message: context, source, translation, whether finished.
struct CatalogueEntry {
    QString Context, Source, Translation;
    bool Finished = false;
};

// Flattens the nested contexts and messages of a .ts file into one list. A file that cannot be
// opened gives an empty list, so callers have to check the size before they loop.
QList<CatalogueEntry> ReadCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QList<CatalogueEntry> entries;
    QString context;
    CatalogueEntry entry;
    // readNextStartElement() also returns false at a closing tag, so its result alone would end
    // the loop after the first element. The atEnd() part carries on past closing tags, which the
    // next line skips; at the end of the file or on an XML error both are false and the loop
    // stops.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            // The name comes before the messages of its context, so it is remembered here and
            // copied into each message that follows. readElementText() also consumes the closing
            // tag.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A fresh entry, so that no source or translation is carried over from the message
            // before.
            entry = CatalogueEntry{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            entry.Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Attributes have to be read before readElementText(), which moves the reader on to
            // the closing tag. Qt Linguist marks unfinished, vanished and obsolete messages with a
            // type; a finished one has none.
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            entry.Finished = type.isEmpty();
            entry.Translation = xml.readElementText();
            // Stored at the translation, the last part needed: the source stands before it in a
            // message and is already filled in.
            entries << entry;
        }
    }
    return entries;
}

} // namespace

// Tests that need a window make their own WindowFixture, so settings and level files are not
// shared between them. A slot ending in _data supplies the rows for the slot of the same name,
// which runs once for each row.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QuietOffscreenWarnings();
        // Later tests load and copy these files from the program's folder. A failure here makes Qt
        // Test skip the other tests, which is clearer than a series of wrong captions.
        for (const char* code : {"ja", "fr"})
            QVERIFY2(QFile::exists(QDir(QCoreApplication::applicationDirPath())
                                       .filePath(QStringLiteral("gloomglass_%1.qm").arg(code))),
                     "the catalogues are built beside the test program");
    }

    // Runs after each test and each data row, even when a check ended it early. The icon belongs
    // to the whole application, so the one set by aboutWindow would otherwise stay for the next
    // test.
    void cleanup() { QApplication::setWindowIcon(QIcon()); }

    void commandLineLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::newRow("--lang=") << QStringList{"a.slb", "--lang=fr"} << "fr";
        QTest::newRow("--lang value") << QStringList{"--lang", "ja", "a.slb"} << "ja";
        // The region is kept as typed. Finding the catalogue for the bare language is left to the
        // switch, as unreadableCatalogueIsNotFound shows with xx_YY.
        QTest::newRow("-l value") << QStringList{"-l", "fr_CA"} << "fr_CA";
        QTest::newRow("-lang value") << QStringList{"-lang", "fr"} << "fr";
        QTest::newRow("upper case is no option") << QStringList{"--LANG", "fr", "-L", "ja"} << "";
        // An option at the very end has no argument after it to read; the answer is the same empty
        // string as for no option at all.
        QTest::newRow("no value") << QStringList{"a.slb", "--lang"} << "";
        QTest::newRow("none") << QStringList{"a.slb"} << "";
    }

    void commandLineLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QCOMPARE(CommandLineLanguage(arguments), language);
    }

    // Switching through the menu: every caption changes, the check mark and the stored key follow,
    // Qt's own texts come along, and English brings every English text back.
    void switchingTheLanguage() {
        WindowFixture f;
        MainWindow& w = StartWindow(f, {});
        WithAboutOpen(w, [] {}); // made at its first use; from then on it follows the language
        // The system is set to "C" and nothing is stored, so no language is chosen. The window
        // shows its English source texts, yet the English entry is not checked.
        QCOMPARE(CheckedLanguage(w), QStringLiteral("none"));
        const QMap<QString, QString> english = WindowTexts(w);
        const QString englishYes = YesButtonText();
        // A snapshot that came back empty or nearly so would let the comparisons below pass
        // without testing anything.
        QVERIFY(english.size() > 40);

        // Alike holds object names, matched against whole keys: a hint under "batchGifAction.hint"
        // must still change although the caption of batchGifAction may stay.
        struct Case {
            QAction* Item;
            const char* Code;
            const char* File;
            const char* Flash;
            const char* AboutTitle;
            QStringList Alike; // texts that read the same as in English
        };
        // The formats, and the interface languages each named in its own tongue.
        const QStringList formats{"batchGifAction", "batchPngAction", "interfaceEnglishAction",
                                  "interfaceJapaneseAction", "interfaceFrenchAction"};
        // French follows Japanese directly, so the loop also covers replacing one loaded catalogue
        // by another without English in between.
        for (const Case& c :
             {Case{ActionOf(w, "interfaceJapaneseAction"), "ja", "ファイル", "中立の部屋を点滅",
                   "バージョン情報", formats},
              Case{ActionOf(w, "interfaceFrenchAction"), "fr", "Fichier",
                   "Faire clignoter les salles neutres", "À propos",
                   formats + QStringList{"optionsMenu", "namesInLatinAction", "orangePlayerAction"}}}) {
            c.Item->trigger();
            QCOMPARE(CheckedLanguage(w), c.Item->objectName());
            QCOMPARE(f.Setting("Language"), std::optional<std::string>(c.Code));
            QCOMPARE(Caption(Part<QMenu>(w, "fileMenu")->title()), QString::fromUtf8(c.File));
            QCOMPARE(Caption(ActionOf(w, "flashNeutralRoomsAction")->text()), QString::fromUtf8(c.Flash));
            QCOMPARE(AboutOf(w)->windowTitle(), QString::fromUtf8(c.AboutTitle));
            // Tests only that Qt's own catalogue was changed along with the program's; the wording
            // is Qt's and is not fixed here.
            QVERIFY(YesButtonText() != englishYes);
            // Every text is translated.
            const QMap<QString, QString> now = WindowTexts(w);
            // Equal keys first: a text or hint that vanished shows up here, and the lookups in the
            // loop below cannot fall on a missing entry.
            QCOMPARE(now.keys(), english.keys());
            for (auto it = english.begin(); it != english.end(); ++it) {
                if (c.Alike.contains(it.key())) continue;
                QVERIFY2(now[it.key()] != it.value(), qPrintable(it.key() + ": " + it.value()));
            }
            // The shortcut stays with the translated caption.
            QCOMPARE(ActionOf(w, "openAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        }

        // English chosen by hand differs from the start of this test in two ways only: its entry
        // is checked and "en" is stored. The texts must equal the first snapshot exactly.
        ActionOf(w, "interfaceEnglishAction")->trigger();
        QCOMPARE(CheckedLanguage(w), QStringLiteral("interfaceEnglishAction"));
        QCOMPARE(f.Setting("Language"), std::optional<std::string>("en"));
        QCOMPARE(WindowTexts(w), english);
        QCOMPARE(YesButtonText(), englishYes);
        QCOMPARE(AboutOf(w)->windowTitle(), QStringLiteral("About"));
    }

    // What start-up makes of the stored key, the command line and the system's language.
    void languageAtStart_data() {
        QTest::addColumn<QString>("stored"); // "-": no settings file
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("storedAfter"); // "-": no file; "unchanged": not written

        const QStringList none{"C"};
        // In the rows where the stored key decides, start-up writes the file again; in those where
        // --lang overrides it, the file is left alone.
        QTest::newRow("stored ja") << "ja" << QStringList{} << none << "interfaceJapaneseAction"
                                   << "ファイル"
                                   << "written";
        QTest::newRow("stored region code") << "fr_CA" << QStringList{} << none << "interfaceFrenchAction"
                                            << "Fichier"
                                            << "written";
        // A stored language wins even without a catalogue: the system's French is not tried, the
        // texts stay English and no entry is checked.
        QTest::newRow("stored de, no catalogue") << "de" << QStringList{} << QStringList{"fr-FR"} << "none"
                                                 << "File"
                                                 << "written";
        QTest::newRow("stored en") << "en" << QStringList{} << QStringList{"ja-JP"}
                                   << "interfaceEnglishAction"
                                   << "File"
                                   << "written";
        QTest::newRow("stored locale name")
            << "ja_JP.UTF-8" << QStringList{} << none << "interfaceJapaneseAction"
            << "ファイル"
            << "written";
        QTest::newRow("--lang=fr over stored ja")
            << "ja" << QStringList{"--lang=fr"} << none << "interfaceFrenchAction"
            << "Fichier"
            << "unchanged";
        // A language that comes from the command line or the system is used for this run only, so
        // no settings file is created for it.
        QTest::newRow("--lang ja, no file")
            << "-" << QStringList{"--lang", "ja"} << none << "interfaceJapaneseAction"
            << "ファイル"
            << "-";
        QTest::newRow("-lang fr") << "-" << QStringList{"-lang", "fr"} << none << "interfaceFrenchAction"
                                  << "Fichier"
                                  << "-";
        // The bare option is enough to set the stored ja aside. As it names no language, the
        // system's list is asked next and gives French.
        QTest::newRow("--lang without value: the system's")
            << "ja" << QStringList{"--lang"} << QStringList{"fr-CA", "fr-Latn-CA"} << "interfaceFrenchAction"
            << "Fichier"
            << "unchanged";
        QTest::newRow("-l is read when nothing is stored")
            << "-" << QStringList{"-l", "ja"} << QStringList{"fr-FR"} << "interfaceJapaneseAction"
            << "ファイル"
            << "-";
        QTest::newRow("system French with region")
            << "-" << QStringList{} << QStringList{"fr-CA", "fr-Latn-CA"} << "interfaceFrenchAction"
            << "Fichier"
            << "-";
        // The list is tried in order: de-DE has no catalogue and is passed over, then ja-JP leads
        // to the Japanese one.
        QTest::newRow("system's second language")
            << "-" << QStringList{} << QStringList{"de-DE", "ja-JP"} << "interfaceJapaneseAction"
            << "ファイル"
            << "-";
        // English needs no catalogue but counts as found, so its entry is checked. In the next row
        // nothing is found: the texts are English as well, but without a check mark.
        QTest::newRow("system English")
            << "-" << QStringList{} << QStringList{"en-GB"} << "interfaceEnglishAction"
            << "File"
            << "-";
        QTest::newRow("system without catalogue") << "-" << QStringList{} << QStringList{"de-DE"} << "none"
                                                  << "File"
                                                  << "-";
    }

    void languageAtStart() {
        QFETCH(QString, stored);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, system);
        QFETCH(QString, checked);
        QFETCH(QString, fileMenu);
        QFETCH(QString, storedAfter);
        WindowFixture f;
        const gg::fs::path ini = f.Program / "Murkmaps.ini";
        if (stored != "-") {
            f.WriteSettings("[Murkmaps]\nLanguage=" + stored.toStdString() + "\nLevelLanguage=ENG\n");
            // Made old after the writing, since writing sets the time to now. A rewrite within the
            // same clock tick could otherwise not be told from no rewrite.
            gg::fs::last_write_time(ini, LongAgo());
        }
        // Read back from the file instead of keeping the value of LongAgo(), because the file
        // system may round the time it stores.
        const auto before = stored != "-" ? gg::fs::last_write_time(ini) : gg::fs::file_time_type();
        MainWindow& w = StartWindow(f, arguments, system);
        QCOMPARE(CheckedLanguage(w), checked);
        QCOMPARE(Caption(Part<QMenu>(w, "fileMenu")->title()), fileMenu);
        if (storedAfter == "-") {
            QVERIFY(!f.HasSettingsFile());
        } else {
            // The stored text must come through unaltered, even when written again: "fr_CA" loads
            // the French catalogue but is not shortened to "fr".
            QCOMPARE(f.Setting("Language"), std::optional<std::string>(stored.toStdString()));
            // Written back means written again, even with the same value.
            QCOMPARE(gg::fs::last_write_time(ini) != before, storedAfter == "written");
        }
    }

    void failedSwitchKeepsTheTextsShown() {
        WindowFixture f;
        MainWindow& w = StartWindow(f, {});
        ActionOf(w, "interfaceJapaneseAction")->trigger();
        const QMap<QString, QString> japanese = WindowTexts(w);
        // No catalogue exists for de. The window keeps its Japanese texts instead of falling back
        // to English, but the check mark goes and the wish for de is stored all the same.
        w.SwitchLanguage(QStringLiteral("de"));
        QCOMPARE(CheckedLanguage(w), QStringLiteral("none"));
        QCOMPARE(WindowTexts(w), japanese);
        QCOMPARE(f.Setting("Language"), std::optional<std::string>("de"));
        // An empty code asks the command line and the system, and stores nothing.
        w.SwitchLanguage(QString());
        QCOMPARE(CheckedLanguage(w), QStringLiteral("none"));
        QCOMPARE(f.Setting("Language"), std::optional<std::string>("de"));
    }

    // A catalogue that cannot be read counts as none: the next folder's is taken, or none at all.
    void unreadableCatalogueIsNotFound() {
        gg::test::TempDir broken, good;
        // Two kinds of unreadable file: one with contents that are no catalogue, and an empty one.
        gg::test::WriteText(broken / "gloomglass_xx.qm", "not a catalogue");
        gg::test::WriteText(broken / "gloomglass_yy.qm", "");
        // The French catalogue under a made-up code: if xx gives French texts, they can only come
        // from this folder and not from the catalogues beside the program.
        QVERIFY(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath("gloomglass_fr.qm"),
                            Text(good / "gloomglass_xx.qm")));
        {
            InterfaceLanguage language({});
            // Replaces the default folders, so that nothing outside the test is searched.
            language.CatalogueFolders = {Text(broken.Path())};
            // An empty result means that no catalogue was loaded; otherwise Switch returns the
            // code under which it found one.
            QCOMPARE(language.Switch(QStringLiteral("xx")), QString());
            QCOMPARE(language.Switch(QStringLiteral("yy")), QString());
            QCOMPARE(QCoreApplication::translate("WindowActions", "File"), QStringLiteral("File"));
            // Appended behind the broken folder, which holds a file of the same name. That one is
            // tried first and has to be passed over for the search to get here.
            language.CatalogueFolders << Text(good.Path());
            // No file is named after xx_YY, so the region is dropped and the result is the shorter
            // code. The texts then prove that the catalogue is in use.
            QCOMPARE(language.Switch(QStringLiteral("xx_YY")), QStringLiteral("xx"));
            QCOMPARE(QCoreApplication::translate("WindowActions", "File"), QStringLiteral("Fichier"));
        }
        // Gone with its owner.
        QCOMPARE(QCoreApplication::translate("WindowActions", "File"), QStringLiteral("File"));
    }

    // The notice of a compressed level is drawn again in the new language before the switch returns.
    void compressedNoticeFollowsTheSwitch() {
        WindowFixture f;
        WriteCompressed(f.Levels / "packed.slb");
        MainWindow& w = StartWindow(f, {});
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/packed.slb", true));
        MapShot(w);
        const QImage english = PictureOf(Canvas(w));
        // The notice has exactly two colours; a blank picture would have one.
        QVERIFY(ColourCount(english) == 2);

        // Each picture is compared with the one before it, not with the first: the last switch
        // leads back to English and would otherwise seem to have changed nothing.
        QImage previous = english;
        for (QAction* item : {ActionOf(w, "interfaceJapaneseAction"), ActionOf(w, "interfaceFrenchAction"),
                              ActionOf(w, "interfaceEnglishAction")}) {
            item->trigger();
            const QImage atOnce = PictureOf(Canvas(w)); // no events handled in between
            QVERIFY2(atOnce != previous, qPrintable(item->objectName()));
            QCOMPARE(ColourCount(atOnce), 2);
            // A real paint afterwards must show the same pixels, so the picture made during the
            // switch is also the one that reaches the screen.
            Canvas(w)->repaint();
            QCOMPARE(MapShot(w), atOnce.convertToFormat(QImage::Format_RGB888));
            previous = atOnce;
        }
        QCOMPARE(previous, english);
        // Redrawing the notice must not start the flashing, as a compressed level has no rooms to
        // flash.
        QVERIFY(!FlashTimer(w)->isActive());
    }

    // The read-out changes at the next move; names already listed keep their text until the
    // list is filled again.
    void textsBuiltAfterTheSwitch() {
        WindowFixture f;
        gg::test::LevelSpec layout;
        // One slab of kind 16 owned by player 0 in the midst of earth owned by 5, so the two
        // read-outs below differ in both kind and owner.
        layout.Kind = [](int x, int y) { return std::uint8_t(x == 10 && y == 10 ? 16 : 2); };
        layout.Owner = [](int x, int y) { return std::uint8_t(x == 10 && y == 10 ? 0 : 5); };
        const QString level = f.Level("unnamed", layout);
        MainWindow& w = StartWindow(f, {level});
        QCOMPARE(w.Levels().Name(0), QStringLiteral("Unknown name"));
        // A slab covers three points each way: 31 / 3 = 10, so this is the middle of slab (10,
        // 10), which spans 30 to 32.
        MoveOver(Canvas(w), QPoint(31, 31));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("31, 31 (10, 10): Treasure Room, Red"));

        ActionOf(w, "interfaceFrenchAction")->trigger();
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("31, 31 (10, 10): Treasure Room, Red"));
        QCOMPARE(w.Levels().Name(0), QStringLiteral("Unknown name"));
        // The same point as before the switch. The read-out must be put together anew for each
        // move, even when the slab under the pointer has not changed.
        MoveOver(Canvas(w), QPoint(31, 31));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("31, 31 (10, 10): Salle au trésor, Rouge"));
        MoveOver(Canvas(w), QPoint(0, 0));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("0, 0 (0, 0): Terre, Neutre"));

        ActionOf(w, "interfaceJapaneseAction")->trigger();
        MoveOver(Canvas(w), QPoint(31, 31));
        QCOMPARE(Label(w, "slabReadout")->text(), QStringLiteral("31, 31 (10, 10): 宝物庫, 赤"));
        w.ReadLevelNamesAgain();
        QCOMPARE(w.Levels().Name(0), QStringLiteral("名前不明"));
    }

    // Every name the core can hand over is in the list the catalogues are made from, and both
    // catalogues translate it.
    void everyCoreTextIsTranslated() {
        // Sets of std::string compare by contents and merge repeats; with const char* they would
        // compare addresses.
        std::set<std::string> listed;
        for (const char* text : CoreTexts())
            listed.insert(text);
        std::set<std::string> used;
        // All 256 values of a byte, because a level file can hold any of them; those without a
        // name of their own must give a listed text as well.
        for (int i = 0; i < 256; ++i) {
            used.insert(gg::SlabKindName(static_cast<std::uint8_t>(i)));
            used.insert(gg::PlayerName(static_cast<std::uint8_t>(i)));
        }
        for (const char* text : gg::ThingTexts())
            used.insert(text);
        // Equality works in both directions: a text missing from the list would stay untranslated,
        // and a surplus one would burden translators with a name that is not used.
        QCOMPARE(used, listed);
        // 37 kinds, 9 players and "Unknown"; 36 creatures, 9 traps, 12 box kinds and 17 other words for
        // things.
        QCOMPARE(listed.size(), std::size_t{121});
        for (const char* code : {"ja", "fr"}) {
            // Loaded but not installed, and asked directly: it answers with an empty string when a
            // message is missing, where QCoreApplication::translate would return the English
            // source and hide the gap.
            QTranslator catalogue;
            QVERIFY(catalogue.load(QStringLiteral("gloomglass_%1").arg(code),
                                   QCoreApplication::applicationDirPath()));
            std::set<QString> translations;
            for (const std::string& text : listed) {
                const QString t = catalogue.translate("CoreTexts", text.c_str());
                QVERIFY2(!t.isEmpty(), text.c_str());
                translations.insert(t);
            }
            // No two names read alike.
            QCOMPARE(translations.size(), listed.size());
        }
    }

    // The catalogues as kept in the sources: every message translated and finished, with its
    // placeholders and file patterns intact.
    void cataloguesAreComplete() {
        for (const char* code : {"ja", "fr"}) {
            const QList<CatalogueEntry> entries =
                ReadCatalogue(QStringLiteral(GG_TRANSLATIONS_DIR "/gloomglass_%1.ts").arg(code));
            // ReadCatalogue returns an empty list for a file it cannot open, and the loop below
            // would then pass without a single check.
            QVERIFY(entries.size() > 100);
            // Three kinds of text to keep: placeholders such as %1, file patterns such as (*.png),
            // and web addresses. The last character of an address may not be a full stop or comma,
            // so punctuation that ends the sentence is not demanded of the translation.
            static const QRegularExpression kept(
                QStringLiteral("%\\d|\\(\\*[^)]*\\)|https?://[^\\s()]*[^\\s().,]"));
            for (const CatalogueEntry& e : entries) {
                const QString where = QStringLiteral("%1 %2: %3").arg(code, e.Context, e.Source);
                QVERIFY2(e.Finished && !e.Translation.trimmed().isEmpty(), qPrintable(where));
                // Each part only has to occur somewhere in the translation, so a language may put
                // %2 before %1.
                for (auto m = kept.globalMatch(e.Source); m.hasNext();) {
                    const QString part = m.next().captured();
                    QVERIFY2(e.Translation.contains(part), qPrintable(where + " needs " + part));
                }
            }
        }
    }

    void aboutWindow_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("close");
        QTest::newRow("en") << "en"
                            << "Version"
                            << "The Gloomglass developers"
                            << "Close";
        // The line break belongs to the expected text: this author line is split by the catalogue,
        // not by word wrap.
        QTest::newRow("ja") << "ja"
                            << "バージョン"
                            << "Gloomglass\n開発陣"
                            << "閉じる";
        QTest::newRow("fr") << "fr"
                            << "Version"
                            << "Les développeurs de Gloomglass"
                            << "Fermer";
    }

    void aboutWindow() {
        QFETCH(QString, code);
        QFETCH(QString, version);
        QFETCH(QString, author);
        QFETCH(QString, close);
        // Has to be set before the About window is made, as its picture comes from the
        // application's icon; aboutWindowWithoutApplicationIcon covers the case without one.
        QApplication::setWindowIcon(GloomglassIcon());
        WindowFixture f;
        f.WriteSettings("[Murkmaps]\nLanguage=" + code.toStdString() + "\n");
        MainWindow& w = StartWindow(f, {});
        WithAboutOpen(w, [&] {
            AboutDialog& about = *AboutOf(w);
            QCOMPARE(about.size(), QSize(320, 240));
            // Equal limits mean that the window cannot be resized, which is why the fixed
            // positions checked below are enough.
            QCOMPARE(about.minimumSize(), about.maximumSize());
            QCOMPARE(Part<QTabWidget>(about, "pages")->currentWidget(), Part(about, "aboutPage"));
            QCOMPARE(Part<QLabel>(about, "titleLabel")->text(), QStringLiteral("Gloomglass"));
            QCOMPARE(Part<QLabel>(about, "versionLabel")->text(), version + " " + GLOOMGLASS_VERSION);
            QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                        .match(QStringLiteral(GLOOMGLASS_VERSION))
                        .hasMatch());
            QCOMPARE(Part<QLabel>(about, "authorLabel")->text(), author);
            QCOMPARE(Part<QPushButton>(about, "closeButton")->text(), close);

            const QPixmap picture = Part<QLabel>(about, "iconLabel")->pixmap();
            QVERIFY(!picture.isNull());
            // Measured in device-independent pixels, so the check also holds on a scaled screen,
            // where the pixmap itself has more pixels.
            QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(128, 128));
            QCOMPARE(Part<QLabel>(about, "iconLabel")->geometry(), QRect(176, 40, 128, 128));
            // Tells a real drawing from an empty or single-coloured area of the right size.
            QVERIFY(ColourCount(picture.toImage()) > 20);

            // Nothing cut off: each label shows its whole text on the page, clear of the picture.
            for (QLabel* label : {Part<QLabel>(about, "titleLabel"), Part<QLabel>(about, "versionLabel"),
                                  Part<QLabel>(about, "authorLabel")}) {
                const QRect r = label->geometry();
                QVERIFY2(r.right() < Part<QLabel>(about, "iconLabel")->x(), qPrintable(label->objectName()));
                QVERIFY(QRect(QPoint(0, 0), Part(about, "aboutPage")->size()).contains(r));
                // Measures the text wrapped at the label's own width, with 1000 pixels of height
                // to spare. Too many lines make the result taller than the label, and a single
                // word that is too long makes it wider; either fails the check below.
                const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, r.width(), 1000),
                                                                       Qt::TextWordWrap, label->text());
                QVERIFY2(needed.width() <= r.width() && needed.height() <= r.height(),
                         qPrintable(label->objectName()));
            }
            QCOMPARE(Part<QLabel>(about, "titleLabel")->font().pixelSize(), 19);

            const QString credits = Part<QPlainTextEdit>(about, "creditsText")->toPlainText();
            QVERIFY(Part<QPlainTextEdit>(about, "creditsText")->isReadOnly());
            for (const char* named :
                 {"Qt 6", "https://www.gnu.org/licenses/lgpl-3.0.html", "giflib", "MIT", "Gloomglass"})
                QVERIFY2(credits.contains(QLatin1String(named)), named);
            // Three blank lines, hence four paragraphs: a translation must keep the division of
            // the credits.
            QCOMPARE(credits.count(QStringLiteral("\n\n")), 3);
            if (code != "en") QVERIFY(!credits.contains(QLatin1String("was drawn for Gloomglass")));
        });
    }

    void aboutWindowWithoutApplicationIcon() {
        // Set here as well, so that the test does not rely on what ran before it.
        QApplication::setWindowIcon(QIcon());
        WindowFixture f;
        MainWindow& w = StartWindow(f, {});
        WithAboutOpen(w, [&] {
            QVERIFY(Part<QLabel>(*AboutOf(w), "iconLabel")->pixmap().isNull());
            QCOMPARE(Part<QLabel>(*AboutOf(w), "titleLabel")->text(), QStringLiteral("Gloomglass"));
        });
    }

    // The map stands still while the window is open; closing it restarts the flashing only
    // with the option on and a level that can be shown.
    void flashingPausesWhileAboutIsOpen_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("flashingAfter");
        QTest::newRow("flashing level") << "flashing" << true;
        QTest::newRow("option off") << "off" << false;
        QTest::newRow("compressed level") << "compressed" << false;
    }

    void flashingPausesWhileAboutIsOpen() {
        QFETCH(QString, situation);
        QFETCH(bool, flashingAfter);
        WindowFixture f;
        gg::test::LevelSpec layout;
        layout.Kind = [](int, int) { return std::uint8_t{16}; }; // neutral treasure rooms
        const QString level = f.Level("rooms", layout);
        WriteCompressed(f.Levels / "packed.slb");
        MainWindow& w = StartWindow(f, {level});
        // The option has not been touched yet, so this also shows that flashing is on by default.
        QVERIFY(FlashTimer(w)->isActive());
        // Both situations end the flashing before About opens, one by the option and one by a
        // level without a map to draw. Closing the window must not start it again.
        if (situation == "off") ActionOf(w, "flashNeutralRoomsAction")->trigger();
        if (situation == "compressed") QVERIFY(w.LoadLevel(f.LevelFolder() + "/packed.slb", true));

        WithAboutOpen(w, [&] {
            QVERIFY(!FlashTimer(w)->isActive());
            // Counter and picture are both held against their later values: the first shows a step
            // that was not drawn, the second a redraw that was not counted.
            const auto counter = w.Shown().FlashCounter();
            const QImage shot = MapShot(w);
            QTest::qWait(200);
            QCOMPARE(w.Shown().FlashCounter(), counter);
            QCOMPARE(MapShot(w), shot);
        });
        QCOMPARE(FlashTimer(w)->isActive(), flashingAfter);

        // The close box closes it as well.
        QTimer::singleShot(0, AboutOf(w), [&] {
            // The dialog is the hidden one from the first opening, reused, so it has to be visible
            // again before it can be closed.
            QTRY_VERIFY(AboutOf(w)->isVisible());
            AboutOf(w)->close();
        });
        // Returns only after the timer above has closed the window, so the next check already sees
        // the state after closing.
        ActionOf(w, "aboutAction")->trigger();
        QCOMPARE(FlashTimer(w)->isActive(), flashingAfter);
    }
};

// The class is declared in this source file alone, so the test program gets it through this
// function as a plain QObject and owns the result.
std::unique_ptr<QObject> MakeLanguageTest() {
    return std::make_unique<LanguageTest>();
}

#include "language_test.moc"
