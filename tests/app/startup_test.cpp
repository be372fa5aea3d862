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

QString CheckedNameLanguage(MainWindow& w) {
    QStringList checked;
    for (QAction* item : NameLanguageActions(w))
        if (item->isChecked()) checked << item->objectName();
    return checked.join(',');
}

// One option of the started window as text, for tables of cases.
QString OptionState(MainWindow& w, const QString& option) {
    auto mark = [](QAction* a) { return a->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); };
    if (option == "FastPaint") return mark(ActionOf(w, "fastPaintAction"));
    if (option == "Flash") return mark(ActionOf(w, "flashNeutralRoomsAction"));
    if (option == "Overwrite") return mark(ActionOf(w, "batchOverwriteAction"));
    if (option == "Format")
        return ActionOf(w, "batchGifAction")->isChecked()   ? "gif"
               : ActionOf(w, "batchPngAction")->isChecked() ? "png"
                                                            : "none";
    if (option == "Lists") {
        QString shown = !!ShowsFileNames(w) ? "files" : "names";
        if (!ShowsFileNames(w) == ShowsFileNames(w)) shown = "both or none";
        return shown + "/" + mark(ActionOf(w, "showFileNamesAction"));
    }
    if (option == "NameLanguage")
        return QString::number(w.CurrentOptions().nameLanguage) + "/" + CheckedNameLanguage(w) + "/auto " +
               mark(ActionOf(w, "autoDetectNameLanguageAction"));
    if (option == "GameDir") return w.CurrentOptions().gameDir + " | " + w.OpenDialogFolder();
    return "unknown option " + option;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void firstStartWithoutSettingsFile() {
        WindowFixture f;
        MainWindow& w = f.Start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Gloomglass"));
        QCOMPARE(OptionState(w, "FastPaint"), QStringLiteral("on"));
        QCOMPARE(OptionState(w, "Flash"), QStringLiteral("on"));
        QCOMPARE(OptionState(w, "Overwrite"), QStringLiteral("on"));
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
        QVERIFY(f.Desktop.Calls.isEmpty());
        QVERIFY(Part(w, "startBar")->isVisible());
        QCOMPARE(Label(w, "startBarLabel")->text(),
                 QStringLiteral("Unable to detect language, because keeperfx.cfg cannot be found."));
    }

    void settingsAreReadWithTheirRules_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PNG in capitals") << "[Murkmaps]\nSaveAllFormat=PNG\n"
                                         << "Format"
                                         << "png";
        QTest::newRow("bmp leaves GIF") << "[Murkmaps]\nSaveAllFormat=bmp\n"
                                        << "Format"
                                        << "gif";
        QTest::newRow("empty format leaves GIF") << "[Murkmaps]\nSaveAllFormat=\n"
                                                 << "Format"
                                                 << "gif";
        QTest::newRow("boolean 1") << "[Murkmaps]\nBatchOverwrite=1\n"
                                   << "Overwrite"
                                   << "on";
        QTest::newRow("boolean word true") << "[Murkmaps]\nBatchOverwrite=true\n"
                                           << "Overwrite"
                                           << "off";
        QTest::newRow("boolean empty is default") << "[Murkmaps]\nBatchOverwrite=\n"
                                                  << "Overwrite"
                                                  << "on";
        QTest::newRow("boolean 0") << "[Murkmaps]\nBatchOverwrite=0\n"
                                   << "Overwrite"
                                   << "off";
        QTest::newRow("fast paint off") << "[Murkmaps]\nFastPaint=0\n"
                                        << "FastPaint"
                                        << "off";
        QTest::newRow("flash off") << "[Murkmaps]\nRotateColours=0\n"
                                   << "Flash"
                                   << "off";
        QTest::newRow("flash 10 starts with 1") << "[Murkmaps]\nRotateColours=10\n"
                                                << "Flash"
                                                << "on";
        QTest::newRow("file names shown") << "[Murkmaps]\nShowFilenames=1\n"
                                          << "Lists"
                                          << "files/on";
        QTest::newRow("LAT") << "[Murkmaps]\nLevelLanguage=LAT\n"
                             << "NameLanguage"
                             << "16/namesInLatinAction/auto off";
        QTest::newRow("JPN") << "[Murkmaps]\nLevelLanguage=JPN\n"
                             << "NameLanguage"
                             << "8/namesInJapaneseAction/auto off";
        QTest::newRow("auto in small letters") << "[Murkmaps]\nLevelLanguage=auto\n"
                                               << "NameLanguage"
                                               << "0/namesInEnglishAction/auto off";
        QTest::newRow("eng in small letters") << "[Murkmaps]\nLevelLanguage=eng\n"
                                              << "NameLanguage"
                                              << "0/namesInEnglishAction/auto off";
        QTest::newRow("quoted value") << "[Murkmaps]\nGameDir=\"/games/keeper\"\n"
                                      << "GameDir"
                                      << "/games/keeper | /games/keeper";
        QTest::newRow("single quotes") << "[Murkmaps]\nSaveAllFormat='png'\n"
                                       << "Format"
                                       << "png";
        QTest::newRow("names without regard to case") << "; kept\n[MURKMAPS]\nfastpaint = 0\n"
                                                      << "FastPaint"
                                                      << "off";
        QTest::newRow("other section ignored") << "[Other]\nFastPaint=0\n"
                                               << "FastPaint"
                                               << "on";
        QTest::newRow("non-ASCII folder") << "[Murkmaps]\nGameDir=/spiele/Kerker \xC3\xA4\xC3\xB6\n"
                                          << "GameDir"
                                          << "/spiele/Kerker \u00e4\u00f6 | /spiele/Kerker \u00e4\u00f6";
    }

    void settingsAreReadWithTheirRules() {
        QFETCH(QString, ini);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        WindowFixture f;
        f.WriteSettings(ini.toStdString());
        MainWindow& w = f.Start();
        QCOMPARE(OptionState(w, option), expected);
        QCOMPARE(f.SettingsText(), ini.toStdString()); // reading writes nothing
    }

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
        QTest::newRow("overwrite off") << "batchOverwriteAction"
                                       << "BatchOverwrite"
                                       << "0"
                                       << "Overwrite"
                                       << "off";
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
        f.WriteSettings("; my notes\n[Murkmaps]\nGameDir=/games\n\n[Elsewhere]\nKeep=this\n");
        {
            MainWindow& w = f.Start();
            auto* action = w.findChild<QAction*>(item);
            QVERIFY(action);
            action->trigger();
            QCOMPARE(f.Setting(key.toLatin1().constData()), std::optional<std::string>(value.toStdString()));
            const std::string text = f.SettingsText();
            QVERIFY(text.find("; my notes\n") == 0);
            QVERIFY(text.find("GameDir=/games\n") != std::string::npos);
            QVERIFY(text.find("[Elsewhere]\nKeep=this\n") != std::string::npos);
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
        ActionOf(w, "batchOverwriteAction")->trigger();
        ActionOf(w, "batchOverwriteAction")->trigger();
        QCOMPARE(f.Setting("BatchOverwrite"), std::optional<std::string>("1"));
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
            f.Start({"--lang=fr"});
            QCOMPARE(f.SettingsText(), stored);
        }
        {
            WindowFixture f;
            f.Start();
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
        QTest::newRow("capitals") << QStringList{"--LANG=fr", "-LANG"} << false;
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
        QCOMPARE(f.Desktop.CallsOf("error").size(), 1);
        QCOMPARE(OptionState(w, "Format"), QStringLiteral("gif"));
        ActionOf(w, "batchPngAction")->trigger();
        auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.last().Text.contains("Murkmaps.ini"), qPrintable(errors.last().Text));
        QVERIFY(ActionOf(w, "batchPngAction")->isChecked()); // kept for this run
    }
};

std::unique_ptr<QObject> MakeStartupTest() {
    return std::make_unique<StartupTest>();
}

#include "startup_test.moc"
