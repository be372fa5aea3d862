// Start-up and the settings file: what the window reads when first shown and what each option writes.
#include "command_line.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTimer>

namespace {

// Joins the object names of all checked name-language items with commas. Two checked items come
// out as "a,b" and none as an empty string, so a broken exclusive choice fails the comparison
// instead of hiding behind the first match.
QString CheckedNameLanguage(MainWindow& w) {
    QStringList checked;
    for (QAction* item : NameLanguageActions(w))
        if (item->isChecked()) checked << item->objectName();
    return checked.join(',');
}

// One option of the started window as text, for tables of cases.
QString OptionState(MainWindow& w, const QString& option) {
    // Reads the menu item's check mark, so these options are judged by what the user sees in the
    // menu, not by the stored option value.
    auto mark = [](QAction* a) { return a->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); };
    if (option == "FastPaint") return mark(ActionOf(w, "fastPaintAction"));
    if (option == "Flash") return mark(ActionOf(w, "flashNeutralRoomsAction"));
    if (option == "Overwrite") return mark(ActionOf(w, "batchOverwriteAction"));
    if (option == "SaveAtActualSize") return mark(ActionOf(w, "saveAtActualSizeAction"));
    // GIF is looked at first, so "png" also proves that GIF is unchecked; "none" means neither
    // format is chosen.
    if (option == "Format")
        return ActionOf(w, "batchGifAction")->isChecked()   ? "gif"
               : ActionOf(w, "batchPngAction")->isChecked() ? "png"
                                                            : "none";
    // Two facts in one text: what the lists really show, and whether the menu item is checked. If
    // they disagree, the result is "names/on" or "files/off", which no expected value matches.
    if (option == "Lists") {
        return (ShowsFileNames(w) ? QStringLiteral("files/") : QStringLiteral("names/")) +
               mark(ActionOf(w, "showFileNamesAction"));
    }
    // Three parts that must agree: the language number in the options, the checked item and the
    // auto-detect mark, for example "16/namesInLatinAction/auto off".
    if (option == "NameLanguage")
        return QString::number(w.CurrentOptions().nameLanguage) + "/" + CheckedNameLanguage(w) + "/auto " +
               mark(ActionOf(w, "autoDetectNameLanguageAction"));
    // Pairs the option with the folder the open dialog would use, so a game folder that is read
    // but not passed on to the dialog shows up.
    if (option == "GameDir") return w.CurrentOptions().gameDir + " | " + w.OpenDialogFolder();
    // A misspelt option name in a test gives a text that equals no expected value, so the
    // comparison fails and prints the name.
    return "unknown option " + option;
}

} // namespace

// Each window test builds its own WindowFixture, so no settings carry over between tests. Settings
// must be written before Start(), because the window reads them while starting.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    // No WriteSettings() call comes before Start(), so every value compared here is a built-in
    // default.
    void firstStartWithoutSettingsFile() {
        WindowFixture f;
        MainWindow& w = f.Start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Gloomglass"));
        QCOMPARE(OptionState(w, "FastPaint"), QStringLiteral("on"));
        QCOMPARE(OptionState(w, "Flash"), QStringLiteral("on"));
        // A batch save asks before it replaces a picture unless the settings file says otherwise.
        QCOMPARE(OptionState(w, "Overwrite"), QStringLiteral("off"));
        QCOMPARE(OptionState(w, "Format"), QStringLiteral("gif"));
        QCOMPARE(OptionState(w, "Lists"), QStringLiteral("names/off"));
        QCOMPARE(OptionState(w, "NameLanguage"), QStringLiteral("0/namesInEnglishAction/auto off"));
        QCOMPARE(w.CurrentOptions().gameDir, QDir::currentPath());
        QCOMPARE(w.OpenDialogFolder(), QDir::currentPath());
        QVERIFY(!ActionOf(w, "interfaceEnglishAction")->isChecked() &&
                !ActionOf(w, "interfaceJapaneseAction")->isChecked() &&
                !ActionOf(w, "interfaceFrenchAction")->isChecked());
        QVERIFY(ActionOf(w, "allPlayersAction")->isChecked());
        // The start level is 85 x 85 and nothing is on screen or running yet.
        QCOMPARE(Canvas(w)->size(), QSize(255, 255));
        QVERIFY(Label(w, "levelPathLabel")->text().isEmpty());
        QVERIFY(!FlashTimer(w)->isActive());
        QCOMPARE(w.Levels().Count(), 0);
        // Reading writes nothing; the name language is detected, and the working folder has no
        // keeperfx.cfg: the window says so in its start bar, not in a box before it appears.
        QVERIFY(!f.HasSettingsFile());
        // The scripted desktop records every dialog and message box, so an empty list proves that
        // the start asked and reported nothing.
        QVERIFY(f.Desktop.Calls.isEmpty());
        QVERIFY(Part(w, "startBar")->isVisible());
        QCOMPARE(Label(w, "startBarLabel")->text(),
                 QStringLiteral("Unable to detect language, because keeperfx.cfg cannot be found."));
    }

    // The window takes its options from the settings file with the file's rules (each rule has
    // its row in OptionsTest): letter case, quotes, formats, booleans and language codes.
    void settingsAreReadWithTheirRules() {
        WindowFixture f;
        // Each line bends one rule: the section is in capitals, a key is in lower case with spaces
        // around the sign, one value has single quotes and another double quotes. RotateColours=10
        // must count as on although it is not 1, and LAT must become language number 16.
        const std::string ini = "; kept\n[MURKMAPS]\nfastpaint = 0\nSaveAllFormat='png'\nShowFilenames=1\n"
                                "LevelLanguage=LAT\nRotateColours=10\nGameDir=\"/games/keeper\"\n";
        f.WriteSettings(ini);
        MainWindow& w = f.Start();
        QCOMPARE(OptionState(w, "FastPaint"), QStringLiteral("off"));
        QCOMPARE(OptionState(w, "Format"), QStringLiteral("png"));
        QCOMPARE(OptionState(w, "Lists"), QStringLiteral("files/on"));
        QCOMPARE(OptionState(w, "NameLanguage"), QStringLiteral("16/namesInLatinAction/auto off"));
        QCOMPARE(OptionState(w, "Flash"), QStringLiteral("on"));
        QCOMPARE(OptionState(w, "GameDir"), QStringLiteral("/games/keeper | /games/keeper"));
        // Compares the whole text, so the leading comment, the odd letter case and the quotes must
        // all survive the start.
        QCOMPARE(f.SettingsText(), ini); // reading writes nothing
    }

    // The columns are the action to trigger, the key and value expected in the file, then the
    // option name for OptionState() and its text after a restart. Every row starts from the
    // default, so one trigger has to change it: fast paint begins on and therefore writes 0.
    void eachOptionWritesItsKeyAtOnce_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("restored");
        QTest::newRow("PNG") << "batchPngAction"
                             << "SaveAllFormat"
                             << "png"
                             << "Format"
                             << "png";
        QTest::newRow("overwrite on") << "batchOverwriteAction"
                                      << "BatchOverwrite"
                                      << "1"
                                      << "Overwrite"
                                      << "on";
        QTest::newRow("save and copy at 1x") << "saveAtActualSizeAction"
                                             << "SaveAtActualSize"
                                             << "1"
                                             << "SaveAtActualSize"
                                             << "on";
        QTest::newRow("fast paint off") << "fastPaintAction"
                                        << "FastPaint"
                                        << "0"
                                        << "FastPaint"
                                        << "off";
        QTest::newRow("flash off") << "flashNeutralRoomsAction"
                                   << "RotateColours"
                                   << "0"
                                   << "Flash"
                                   << "off";
        QTest::newRow("file names on") << "showFileNamesAction"
                                       << "ShowFilenames"
                                       << "1"
                                       << "Lists"
                                       << "files/on";
    }

    void eachOptionWritesItsKeyAtOnce() {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, option);
        QFETCH(QString, restored);
        WindowFixture f;
        // The comment, the other key and the second section are there to show that writing one key
        // leaves the rest of the file alone.
        f.WriteSettings("; my notes\n[Murkmaps]\nGameDir=/games\n\n[Elsewhere]\nKeep=this\n");
        {
            // The block ends right after the window is destroyed, so the reference and the action
            // pointer cannot be used once they dangle.
            MainWindow& w = f.Start();
            auto* action = w.findChild<QAction*>(item);
            // findChild() gives null for an unknown name; QVERIFY then leaves the test before the
            // pointer is used.
            QVERIFY(action);
            action->trigger();
            // Checked while the window is still open, so a value written only on closing would
            // fail.
            QCOMPARE(f.Setting(key.toLatin1().constData()), std::optional<std::string>(value.toStdString()));
            const std::string text = f.SettingsText();
            QVERIFY(text.find("; my notes\n") == 0);
            QVERIFY(text.find("GameDir=/games\n") != std::string::npos);
            QVERIFY(text.find("[Elsewhere]\nKeep=this\n") != std::string::npos);
            // The first window has to be gone before the second start, which must then find the
            // value in the settings file.
            f.Window.reset();
        }
        MainWindow& again = f.Start();
        QCOMPARE(OptionState(again, option), restored);
    }

    void batchFormatItemsWriteTheirFormat() {
        WindowFixture f;
        MainWindow& w = f.Start();
        ActionOf(w, "batchPngAction")->trigger();
        QCOMPARE(f.Setting("SaveAllFormat"), std::optional<std::string>("png"));
        QVERIFY(!ActionOf(w, "batchGifAction")->isChecked());
        ActionOf(w, "batchGifAction")->trigger();
        QCOMPARE(f.Setting("SaveAllFormat"), std::optional<std::string>("gif"));
        // Off to on and back to off: the default is written out as "0", not expressed by removing
        // the key.
        ActionOf(w, "batchOverwriteAction")->trigger();
        ActionOf(w, "batchOverwriteAction")->trigger();
        QCOMPARE(f.Setting("BatchOverwrite"), std::optional<std::string>("0"));
    }

    void languageKeyIsWrittenBackUnlessTheCommandLineHasTheOption() {
        // A stored code goes back to the file at start; the rewrite shows in the line's spacing.
        const std::string stored = "[Murkmaps]\nLanguage = de\n";
        {
            WindowFixture f;
            f.WriteSettings(stored);
            f.Start();
            QCOMPARE(f.SettingsText(), std::string("[Murkmaps]\nLanguage=de\n"));
        }
        {
            WindowFixture f;
            f.WriteSettings(stored);
            // With the option given, the stored line keeps its spaces around the sign, which shows
            // that the file was not rewritten.
            f.Start({"--lang=fr"});
            QCOMPARE(f.SettingsText(), stored);
        }
        {
            WindowFixture f;
            f.Start();
            // There is no settings file at this point, so choosing a language also has to create
            // it.
            ActionOf(*f.Window, "interfaceFrenchAction")->trigger();
            QCOMPARE(f.Setting("Language"), std::optional<std::string>("fr"));
        }
    }

    void langOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("expected");
        QTest::newRow("-lang") << QStringList{"a.slb", "-lang", "fr"} << true;
        QTest::newRow("--lang") << QStringList{"--lang", "ja"} << true;
        QTest::newRow("--lang=fr") << QStringList{"--lang=fr"} << true;
        // Both spellings sit in one row because the expected result is false: a match on either
        // one would fail it.
        QTest::newRow("capitals") << QStringList{"--LANG=fr", "-LANG"} << false;
        // Near misses: a longer word with the same beginning, a short form, the word without
        // dashes, and a value joined on without "=".
        QTest::newRow("other options") << QStringList{"--language=fr", "-l", "lang", "--langfr"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }

    void langOption() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, expected);
        QCOMPARE(HasLangOption(arguments), expected);
    }

    void settingsFileThatCannotBeWrittenIsReported() {
        WindowFixture f;
        // A folder in the file's place can be neither read nor replaced.
        gg::fs::create_directory(f.Program / "Murkmaps.ini");
        MainWindow& w = f.Start();
        // The failed read is reported once, and the window still starts with its defaults, as the
        // GIF format below shows.
        QCOMPARE(f.Desktop.CallsOf("error").size(), 1);
        QCOMPARE(OptionState(w, "Format"), QStringLiteral("gif"));
        ActionOf(w, "batchPngAction")->trigger();
        // CallsOf() returns a copy, so the list is fetched after the trigger; the second entry is
        // the failed write.
        auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.last().Text.contains("Murkmaps.ini"), qPrintable(errors.last().Text));
        QVERIFY(ActionOf(w, "batchPngAction")->isChecked()); // kept for this run
    }
};

// Returns the test as a plain QObject, so callers need no declaration of the class, which exists
// only in this source file.
std::unique_ptr<QObject> MakeStartupTest() {
    return std::make_unique<StartupTest>();
}

#include "startup_test.moc"
