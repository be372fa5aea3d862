// Level and pack names in the window: the level list, the caption and the pack label from each
// source, the Name Language menu with Auto Detect, the stored language, fills interrupted by
// events, and files that cannot be read.
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Positions in the Name Language menu. They are the same numbers as the nameLanguage option, so
// State() begins with "6/" once Polish is chosen; English is 0.
constexpr int GER = 2, POL = 6, KOR = 13;

// Parent folders are made first, so a test may write its files in any order without preparing the
// tree. The bytes are given raw: 0xEE has to reach the file as one byte and not as UTF-8.
void Write(const gg::fs::path& file, const std::string& bytes) {
    gg::fs::create_directories(file.parent_path());
    gg::test::WriteText(file, bytes);
}

// Reading /proc/self/mem at offset 0 fails, for root too.
void Unreadable(const gg::fs::path& file) {
    gg::fs::create_directories(file.parent_path());
    // The name exists but reading it fails, which is a different case from a missing file.
    // Creating a link fails if the name is already taken, so a file of that name must be removed
    // beforehand.
    gg::fs::create_symlink("/proc/self/mem", file);
}

// Puts the marker in as the kind of slab (0, 0) and Earth everywhere else. A test can then tell
// from the loaded map itself, not from a label, which level is on screen. The marker is cast to
// one byte, so only values up to 255 stay distinct.
gg::test::LevelSpec Marked(int marker) {
    gg::test::LevelSpec layout;
    layout.Kind = [marker](int x, int y) {
        return x == 0 && y == 0 ? static_cast<std::uint8_t>(marker) : std::uint8_t{2};
    };
    return layout;
}

// Folds three facts into one string so that a single compare checks that they agree: the language
// number, the checked menu items and the Auto Detect mark, as in "6/namesInPolishAction/auto on".
// The checked names are joined with commas, so no mark at all, or two at once, makes the compare
// fail as well.
QString State(MainWindow& w) {
    QStringList checked;
    for (QAction* item : NameLanguageActions(w))
        if (item->isChecked()) checked << item->objectName();
    return QString::number(w.CurrentOptions().nameLanguage) + "/" + checked.join(',') + "/auto " +
           (ActionOf(w, "autoDetectNameLanguageAction")->isChecked() ? "on" : "off");
}

// Level folder root/pack/levels with its pack file root/pack/levels.cfg and the game's archive
// root/pack/DATA/TEXT.DAT; the game folder root/game. Byte 0xEE is a macron in code page 850
// and a Polish a-ogonek in the game's Polish encoding.
struct World {
    // Gives each source of a name a level of its own: map00001 its own .lif, map00002 its .lof,
    // map00003 the folder's names.lif, map00004 a text in the pack file, map00005 a text number in
    // the pack file, map00006 the game's archive. custom and map00050 get nothing and must come
    // out as "Unknown name". Root is set before this body runs, which Levels() and Game() depend
    // on.
    explicit World(WindowFixture& f) : Root(f.Levels.Path()) {
        const gg::fs::path levels = Levels();
        for (const char* name : {"custom", "map00003", "map00004", "map00005", "map00006", "map00050"})
            f.LevelIn(levels, name);
        f.LevelIn(levels, "map00001", Marked(1));
        gg::test::LevelSpec lof;
        lof.LofExtra = "NAME_TEXT = From Lof\n";
        f.LevelIn(levels, "map00002", lof);
        Write(levels / "map00001.lif", "1, Own \xEE");
        // Level 1 is named here too, so the test shows that a level's own .lif wins over the
        // folder's file.
        Write(levels / "names.lif", "1, Not this\n3, Folder Lif\n");
        // The pack has both a stored NAME and a text number. Text 1 of the language's fxdata
        // archive is preferred, giving "English Pack"; a language without such an archive falls
        // back to "Stored Pack". The [strings] paths are relative to the game folder and use
        // backslashes, and only English and Polish are listed, so that other languages have to
        // fall back.
        Write(Root / "pack" / "levels.cfg", "[common]\nNAME = Stored Pack\nNAME_TEXT_ID = 1\n"
                                            "[strings]\nENG = text\\eng.dat\nPOL = text\\pol.dat\n"
                                            "[map00004]\nNAME_TEXT = Pack Text\n"
                                            "[map00005]\nNAME_ID = 2\n");
        Write(Game() / "text" / "eng.dat", Archive(3, {{2, "English five"}}));
        // The 0xEE shows which encoding was used: Polish has to turn it into U+0105. The English
        // text of the same number differs in its words, so a wrong archive and a wrong encoding
        // can be told apart.
        Write(Game() / "text" / "pol.dat", Archive(3, {{2, "Polish \xEE"}}));
        Write(Game() / "fxdata" / "gtext_eng.dat", Archive(2, {{1, "English Pack"}}));
        Write(Game() / "fxdata" / "gtext_pol.dat", Archive(2, {{1, "Pack \xEE"}}));
        Write(Root / "pack" / "DATA" / "TEXT.DAT", Archive(300, {{207, "Game Six"}}));
    }
    gg::fs::path Levels() const { return Root / "pack" / "levels"; }
    gg::fs::path Game() const { return Root / "game"; }
    QString Level(const char* name) const { return Text(Levels() / name); }
    // An empty levelLanguage leaves the key out altogether instead of writing it with no value;
    // the "none" case at start depends on that.
    void Settings(WindowFixture& f, const std::string& levelLanguage) const {
        f.WriteSettings("[Murkmaps]\nGameDir=" + Game().string() + "\n" +
                        (levelLanguage.empty() ? "" : "LevelLanguage=" + levelLanguage + "\n"));
    }
    // Kept out of the constructor because several tests need keeperfx.cfg to be missing, or to
    // appear only after the window has started.
    void KeeperCfg(const std::string& text) const { Write(Game() / "keeperfx.cfg", text); }

    gg::fs::path Root;
};

// One name for each row, in the order of the file list: custom, map00001 to map00006, map00050.
// The two lists differ only in rows 1 and 5, where either the encoding or the archive depends on
// the language.
const QStringList EnglishNames = {"Unknown name", "Own \u00AF",   "From Lof", "Folder Lif",
                                  "Pack Text",    "English five", "Game Six", "Unknown name"};
const QStringList PolishNames = {"Unknown name", "Own \u0105",    "From Lof", "Folder Lif",
                                 "Pack Text",    "Polish \u0105", "Game Six", "Unknown name"};

// A folder of `count` levels named "<prefix> <n>\xEE" by a folder .lif file, with a pack name.
QString NumberedFolder(WindowFixture& f, const std::string& folder, const std::string& prefix, int count) {
    const gg::fs::path dir = f.Levels / folder;
    std::string lif;
    for (int i = 1; i <= count; ++i) {
        // Sixteen bytes are enough for any int: "map", at most eleven characters for the number
        // and the closing zero make fifteen.
        char name[16];
        std::snprintf(name, sizeof name, "map%05d", i);
        f.LevelIn(dir, name, Marked(i));
        // Level 3 with prefix A gives the line "3, A 3" followed by 0xEE. Since every name ends in
        // that byte, each one shows by itself which language it was read in: U+00AF for English or
        // German, U+0105 for Polish.
        lif += std::to_string(i) + ", " + prefix + " " + std::to_string(i) + "\xEE\n";
    }
    Write(dir / "names.lif", lif);
    // The pack file lies beside the folder and carries its name: folder "a" goes with "a.cfg".
    Write(f.Levels / (folder + ".cfg"), "[common]\nNAME = Pack " + prefix + "\n");
    return Text(dir);
}

// Stands in for a translation file and knows just two texts, matched by context as well as by
// source.
class Translator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) == "LevelList" && QByteArray(source) == "Unknown name")
            return QStringLiteral("Nom inconnu");
        if (QByteArray(context) == "MainWindow" &&
            QByteArray(source) == "Unable to detect language, because keeperfx.cfg cannot be found.")
            return QStringLiteral("Langue introuvable");
        // A null string tells Qt that there is no translation here, so the source text is shown.
        return QString();
    }
    // QTranslator counts as empty until a file has been loaded. None is loaded here, so the class
    // has to say itself that it has translations to offer.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and "_data" at its end.
// Every run builds its own fixture and window, so no settings or files carry over from one case to
// the next.
class NamesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    void namesCaptionAndPackNameFromEachSource() {
        WindowFixture f;
        World world(f);
        world.Settings(f, "ENG");
        MainWindow& w = f.Start({world.Level("map00005.slb")});
        QCOMPARE(Files(w), (QStringList{"custom.slb", "map00001.slb", "map00002.slb", "map00003.slb",
                                        "map00004.slb", "map00005.slb", "map00006.slb", "map00050.slb"}));
        QCOMPARE(Names(w), EnglishNames);
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("English Pack"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("English five"));
        // custom.slb takes row 0, so map00005.slb is in row 5.
        QCOMPARE(CurrentRow(w), 5);

        ClickRow(w, 1);
        QCOMPARE(Label(w, "levelPathLabel")->text(), world.Level("map00001.slb"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Own \u00AF"));
        // Two of the eight levels have no name, and that alone must not raise a message.
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    void choosingALanguageRereadsTheNamesAndStoresIt() {
        WindowFixture f;
        World world(f);
        world.Settings(f, "AUTO");
        world.KeeperCfg("LANGUAGE=ENG\n");
        MainWindow& w = f.Start({world.Level("map00005.slb")});
        QCOMPARE(State(w), QStringLiteral("0/namesInEnglishAction/auto on"));
        QCOMPARE(Names(w), EnglishNames);

        // A language item does four things at once: it switches Auto Detect off, stores the
        // language's code, reads the names again and renews the pack label. The current row must
        // survive the refill.
        NameLanguageAction(w, POL)->trigger();
        QCOMPARE(State(w), QStringLiteral("6/namesInPolishAction/auto off"));
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("POL"));
        QCOMPARE(Names(w), PolishNames);
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("Pack \u0105"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Polish \u0105"));
        QCOMPARE(CurrentRow(w), 5);

        // Korean: no archive of its own, so the pack's first one; no fxdata archive, so the
        // stored pack name, as it stands. A level file gone meanwhile keeps its entry, empty.
        gg::fs::remove(world.Levels() / "map00004.slb");
        NameLanguageAction(w, KOR)->trigger();
        QCOMPARE(State(w), QStringLiteral("13/namesInKoreanAction/auto off"));
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("KOR"));
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("Stored Pack"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("English five"));
        // Row 4 is map00004, whose file has just been removed. The count still reaches 8 because
        // the refill goes over the entries already listed and does not scan the folder again.
        QCOMPARE(w.Levels().NamesRead(), 8);
        QCOMPARE(w.Levels().Name(4), QString());
        QVERIFY(f.Desktop.Calls.isEmpty());
    }

    void autoDetect_data() {
        QTest::addColumn<QString>("cfg"); // "missing", "unreadable" or the file's text
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("message");
        // The state expected whenever detection fails: the language chosen before stays, and the
        // Auto Detect mark goes off again.
        const QString german = "2/namesInGermanAction/auto off";
        QTest::newRow("POL") << "LANGUAGE=POL\n"
                             << "6/namesInPolishAction/auto on"
                             << "Changed \u0105"
                             << "";
        QTest::newRow("first LANGUAGE line, any case of the name")
            << "; settings\nlanguage=POL\nLANGUAGE=KOR\n"
            << "6/namesInPolishAction/auto on"
            << "Changed \u0105"
            << "";
        // The key may be in any case, but the code may not: "pol" is not recognised. As the file
        // could be read, no message appears either.
        QTest::newRow("code in small letters") << "LANGUAGE=pol\n"
                                               << german << "Changed \u00AF"
                                               << "";
        // Blanks around the equals sign are accepted in the pack file, but in keeperfx.cfg they
        // keep the line from being recognised.
        QTest::newRow("blanks around the equals sign") << "LANGUAGE = POL\n"
                                                       << german << "Changed \u00AF"
                                                       << "";
        QTest::newRow("no LANGUAGE line") << "SCREEN=1\n"
                                          << german << "Changed \u00AF"
                                          << "";
        QTest::newRow("missing") << "missing" << german << "Changed \u00AF"
                                 << "warning";
        QTest::newRow("unreadable") << "unreadable" << german << "Changed \u00AF"
                                    << "error";
    }

    void autoDetect() {
        QFETCH(QString, cfg);
        QFETCH(QString, state);
        QFETCH(QString, firstName);
        QFETCH(QString, message);
        WindowFixture f;
        World world(f);
        world.Settings(f, "GER");
        // Starts with a fixed language, so keeperfx.cfg plays no part until Auto Detect is
        // triggered. That is why the file can be put in place, or left out, after the window is
        // up.
        MainWindow& w = f.Start({world.Level("map00001.slb")});
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("Stored Pack"));
        if (cfg == "unreadable")
            Unreadable(world.Game() / "keeperfx.cfg");
        else if (cfg != "missing")
            world.KeeperCfg(cfg.toStdString());
        // Whatever the outcome, the names are read again.
        Write(world.Levels() / "map00001.lif", "1, Changed \xEE");

        ActionOf(w, "autoDetectNameLanguageAction")->trigger();
        QCOMPARE(State(w), state);
        // AUTO is stored even when detection failed and the mark is off, so the next start tries
        // to detect again.
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("AUTO"));
        QCOMPARE(w.Levels().NamesRead(), 8);
        QCOMPARE(w.Levels().Name(1), firstName);
        QCOMPARE(CurrentRow(w), 1);
        QCOMPARE(Label(w, "levelNameLabel")->text(), firstName);
        QCOMPARE(Label(w, "packNameLabel")->text(),
                 QStringLiteral("Stored Pack")); // kept until the folder changes
        // The count is compared before Calls[0] is used: a failed QCOMPARE leaves the function, so
        // the index below is valid.
        QCOMPARE(f.Desktop.Calls.size(), message.isEmpty() ? 0 : 1);
        if (message == "warning") {
            QCOMPARE(f.Desktop.Calls[0].Kind, message);
            QCOMPARE(f.Desktop.Calls[0].Text,
                     QStringLiteral("Unable to detect language, because keeperfx.cfg cannot be found."));
            QVERIFY(f.Desktop.Calls[0].Title.isEmpty());
        } else if (message == "error") {
            QCOMPARE(f.Desktop.Calls[0].Kind, message);
            QVERIFY2(f.Desktop.Calls[0].Text.contains("keeperfx.cfg"), qPrintable(f.Desktop.Calls[0].Text));
        }
    }

    void uncheckingAutoDetectStoresTheLanguageWithoutRereading() {
        WindowFixture f;
        World world(f);
        world.Settings(f, "AUTO");
        world.KeeperCfg("LANGUAGE=POL\n");
        MainWindow& w = f.Start({world.Level("map00001.slb")});
        QCOMPARE(State(w), QStringLiteral("6/namesInPolishAction/auto on"));
        QCOMPARE(Names(w), PolishNames);
        // A probe: if unchecking Auto Detect read the names again, row 1 would become "Changed".
        Write(world.Levels() / "map00001.lif", "1, Changed");

        ActionOf(w, "autoDetectNameLanguageAction")->trigger();
        QCOMPARE(State(w), QStringLiteral("6/namesInPolishAction/auto off"));
        // The detected language replaces AUTO in the settings, so the next start stays with Polish
        // whatever keeperfx.cfg says by then.
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("POL"));
        QCOMPARE(Names(w), PolishNames);
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Own \u0105"));
    }

    void levelLanguageAtStart_data() {
        QTest::addColumn<QString>("setting"); // "none": no such key
        QTest::addColumn<QString>("cfg");     // empty: no keeperfx.cfg
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("warnings"); // at start they show in the start bar, not in a box
        QTest::newRow("AUTO detects") << "AUTO"
                                      << "LANGUAGE=POL"
                                      << "6/namesInPolishAction/auto on"
                                      << "Own \u0105" << 0;
        QTest::newRow("no key is AUTO") << "none"
                                        << "LANGUAGE=POL"
                                        << "6/namesInPolishAction/auto on"
                                        << "Own \u0105" << 0;
        QTest::newRow("AUTO without keeperfx.cfg") << "AUTO"
                                                   << ""
                                                   << "0/namesInEnglishAction/auto off"
                                                   << "Own \u00AF" << 1;
        // A file that can be read but holds an unknown code falls back to English silently; only
        // the missing file in the row above gives a warning.
        QTest::newRow("AUTO with an unknown code") << "AUTO"
                                                   << "LANGUAGE=XYZ"
                                                   << "0/namesInEnglishAction/auto off"
                                                   << "Own \u00AF" << 0;
        // The setting must match exactly. "auto" is neither AUTO nor a language code, so nothing
        // is detected and the missing keeperfx.cfg goes unmentioned.
        QTest::newRow("auto in small letters is nothing") << "auto"
                                                          << ""
                                                          << "0/namesInEnglishAction/auto off"
                                                          << "Own \u00AF" << 0;
        // keeperfx.cfg names Polish here to prove that a stored code keeps it from being
        // consulted.
        QTest::newRow("a code is not detected") << "GER"
                                                << "LANGUAGE=POL"
                                                << "2/namesInGermanAction/auto off"
                                                << "Own \u00AF" << 0;
        QTest::newRow("POL") << "POL"
                             << ""
                             << "6/namesInPolishAction/auto off"
                             << "Own \u0105" << 0;
    }

    void levelLanguageAtStart() {
        QFETCH(QString, setting);
        QFETCH(QString, cfg);
        QFETCH(QString, state);
        QFETCH(QString, firstName);
        QFETCH(int, warnings);
        WindowFixture f;
        World world(f);
        world.Settings(f, setting == "none" ? std::string() : setting.toStdString());
        if (!cfg.isEmpty()) world.KeeperCfg(cfg.toStdString() + "\n");
        const std::string before = f.SettingsText();
        MainWindow& w = f.Start({world.Level("map00001.slb")});
        QCOMPARE(State(w), state);
        QCOMPARE(w.Levels().Name(1), firstName);
        QCOMPARE(Label(w, "levelNameLabel")->text(), firstName);
        // The bar is either visible or not, so it stands for the one or no warning of the row.
        QCOMPARE(Part(w, "startBar")->isVisible() ? 1 : 0, warnings);
        QVERIFY(f.Desktop.Calls.isEmpty());
        // Falling back to English must not be written down either: an AUTO setting without
        // keeperfx.cfg is still AUTO afterwards.
        QCOMPARE(f.SettingsText(), before); // reading writes nothing
    }

    void folderDroppedDuringAFillTakesOver() {
        WindowFixture f;
        const QString a = NumberedFolder(f, "a", "A", 25);
        const QString b = NumberedFolder(f, "b", "B", 4);
        MainWindow& w = f.Start();
        int namesWhenDropped = -1;
        // Set up before the folder is opened, because the fill handles events while it runs and
        // the drop has to arrive in the middle of it. The second opening is therefore nested
        // inside the first.
        RunAfterRounds(5, [&] {
            namesWhenDropped = w.Levels().NamesRead();
            w.OpenDropped({b});
        });
        w.OpenLevelFolder(a);
        // Proves that the drop really came during the fill. The value stays -1 if the step never
        // ran, and 25 would mean that the fill was already over.
        QVERIFY2(namesWhenDropped > 0 && namesWhenDropped < 25,
                 qPrintable(QString::number(namesWhenDropped)));
        // By now the interrupted opening of "a" has returned as well. It must not have added
        // names, a pack label or a dialog folder of its own after "b" took over.
        QCOMPARE(w.Levels().Folder(), b);
        QCOMPARE(Files(w), (QStringList{"map00001.slb", "map00002.slb", "map00003.slb", "map00004.slb"}));
        QCOMPARE(Names(w), (QStringList{"B 1\u00AF", "B 2\u00AF", "B 3\u00AF", "B 4\u00AF"}));
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("Pack B"));
        QCOMPARE(w.SaveAllDialogFolder(), b);
        QCOMPARE(f.Desktop.CallsOf("error").size(), 0);
    }

    void languageChosenDuringAFillTakesOver() {
        WindowFixture f;
        const QString a = NumberedFolder(f, "a", "A", 25);
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\n");
        MainWindow& w = f.Start();
        int namesWhenChosen = -1;
        RunAfterRounds(5, [&] {
            namesWhenChosen = w.Levels().NamesRead();
            NameLanguageAction(w, POL)->trigger();
        });
        w.OpenLevelFolder(a);
        QVERIFY(namesWhenChosen > 0 && namesWhenChosen < 25);
        // The names read before the interruption were English, so all 25 are checked: a fill that
        // merely went on in Polish would leave the first few ending in U+00AF.
        QCOMPARE(w.Levels().NamesRead(), 25);
        for (int i = 0; i < 25; ++i)
            QCOMPARE(w.Levels().Name(i), QStringLiteral("A %1\u0105").arg(i + 1));
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("POL"));

        // Auto Detect, chosen and then overtaken by a language item while it reads the names.
        RunAfterRounds(3, [&] { NameLanguageAction(w, GER)->trigger(); });
        ActionOf(w, "autoDetectNameLanguageAction")->trigger();
        // The later choice wins in the menu, the settings and the names alike. The names were
        // Polish before, so the U+00AF at the end of the last one shows that the refill reached
        // the end of the list in German.
        QCOMPARE(State(w), QStringLiteral("2/namesInGermanAction/auto off"));
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("GER"));
        QCOMPARE(w.Levels().Name(24), QStringLiteral("A 25\u00AF"));
        QCOMPARE(w.Levels().NamesRead(), 25);
    }

    void levelChosenDuringAFillKeepsBothListsOnIt() {
        WindowFixture f;
        const QString a = NumberedFolder(f, "a", "A", 25);
        const QString b = NumberedFolder(f, "b", "B", 4);
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\n");
        // Starts in folder "b", so that loading a level from "a" has to fill the list anew.
        MainWindow& w = f.Start({b + "/map00002.slb"});
        int namesWhenChosen = -1;
        // The list's row moved by the keyboard, past the names read so far.
        RunAfterRounds(3, [&] {
            namesWhenChosen = w.Levels().NamesRead();
            MoveCurrentRow(w, 20);
        });
        // The call still reports success, although the level on screen at its end is the one
        // chosen meanwhile.
        QVERIFY(w.LoadLevel(a + "/map00001.slb", true));
        QVERIFY(namesWhenChosen > 0 && namesWhenChosen < 20);
        QCOMPARE(Label(w, "levelPathLabel")->text(), a + "/map00021.slb");
        // Slab (0, 0) holds the number given to Marked(), so 21 proves that the map itself is
        // map00021's and not just the labels. Row 20 is level 21 because this folder has no
        // custom.slb in front.
        QCOMPARE(w.Shown().Model().SlabMap[0], 21);
        QCOMPARE(w.Levels().NamesRead(), 25);
        QCOMPARE(CurrentRow(w), 20);
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("A 21\u00AF"));
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("Pack A"));
    }

    void filesThatCannotBeReadGiveUnknownNameAndOneMessage_data() {
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("pack");
        QTest::addColumn<QString>("named");
        // Two files fail in one fill, but only the first is named in the message. Level 4 has no
        // name from any source and is unknown without an error.
        QTest::newRow("two own info files")
            << "map00001.lif map00002.lif"
            << QStringList{"Unknown name", "Unknown name", "Third", "Unknown name"} << "Good Pack"
            << "map00001.lif";
        // The pack file fails for the pack label and for every level that reaches it.
        QTest::newRow("pack file") << "pack" << QStringList{"First", "Unknown name", "Third", "Unknown name"}
                                   << ""
                                   << "levels.cfg";
    }

    void filesThatCannotBeReadGiveUnknownNameAndOneMessage() {
        QFETCH(QString, unreadable);
        QFETCH(QStringList, names);
        QFETCH(QString, pack);
        QFETCH(QString, named);
        WindowFixture f;
        const gg::fs::path levels = f.Levels / "levels";
        for (const char* name : {"map00001", "map00002", "map00003", "map00004"})
            f.LevelIn(levels, name);
        Write(levels / "map00001.lif", "1, First");
        Write(levels / "map00003.lif", "3, Third");
        if (unreadable == "pack") {
            Unreadable(f.Levels / "levels.cfg");
        } else {
            Write(f.Levels / "levels.cfg", "[common]\nNAME=Good Pack\n");
            for (const QString& file : unreadable.split(' ')) {
                // The name has to be free before the link is made. map00002.lif was never written;
                // removing a file that is not there is no error.
                gg::fs::remove(levels / file.toStdString());
                Unreadable(levels / file.toStdString());
            }
        }
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\n");
        MainWindow& w = f.Start();
        w.OpenLevelFolder(Text(levels));
        QCOMPARE(Names(w), names);
        QCOMPARE(Label(w, "packNameLabel")->text(), pack);
        auto errors = f.Desktop.CallsOf("error");
        // One call in all and one error: together they rule out a warning or an information box
        // beside it.
        QCOMPARE(f.Desktop.Calls.size(), 1);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].Text.contains(named), qPrintable(errors[0].Text));

        // The same for a refill in another language.
        NameLanguageAction(w, GER)->trigger();
        QCOMPARE(Names(w), names);
        // The limit of one message holds for each fill, not for the life of the window: the refill
        // reports the failure once more.
        QCOMPARE(f.Desktop.CallsOf("error").size(), 2);
    }

    void unknownNameIsShownInTheInterfaceLanguage() {
        Translator french;
        // Installed before the window starts, because the folder is read and the start warning is
        // made during Start().
        QCoreApplication::installTranslator(&french);
        WindowFixture f;
        const gg::fs::path levels = f.Levels / "levels";
        f.LevelIn(levels, "map00001");
        f.LevelIn(levels, "map00002");
        // A level really named so keeps its name.
        Write(levels / "map00002.lif", "2, Unknown name");
        MainWindow& w = f.Start({Text(levels / "map00001.slb")});
        // Taken out before the checks. The texts are still expected in French, so they must have
        // been translated when they were made.
        QCoreApplication::removeTranslator(&french);
        QCOMPARE(Names(w), (QStringList{"Nom inconnu", "Unknown name"}));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Nom inconnu"));
        QVERIFY(f.Desktop.CallsOf("warning").isEmpty());
        // No settings were written, so the language is detected at start, and without keeperfx.cfg
        // that ends in a warning. It belongs in the start bar, not in a message box, and is
        // translated too.
        QCOMPARE(Label(w, "startBarLabel")->text(), QStringLiteral("Langue introuvable"));
    }
};

// Hands the test object to the caller, who owns it and needs to know only QObject.
std::unique_ptr<QObject> MakeNamesTest() {
    return std::make_unique<NamesTest>();
}

#include "names_test.moc"
