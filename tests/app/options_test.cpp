// The options as the settings file gives them: each key's rules (booleans, quotes, letter case,
// formats, language codes), read by the options store without a window.
#include "options.h"
#include "window_fixture.h"

#include <QTest>

namespace {

// Copies the file's bytes one to one, with no decoding of its own, so a comparison of whole
// settings files notices a single changed, added or lost byte.
std::string ReadText(const gg::fs::path& file) {
    const std::vector<std::uint8_t> bytes = gg::test::ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// One option as text, for the table.
QString Field(const Options& o, const QString& name) {
    auto flag = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    if (name == "FastPaint") return flag(o.fastPaint);
    if (name == "Flash") return flag(o.flashNeutralRooms);
    if (name == "Overwrite") return flag(o.batchOverwrite);
    // Every format but Png reads as gif here, so a row that expects gif shows that PNG was not
    // chosen, no more.
    if (name == "Format") return o.batchFormat == gg::PictureFormat::Png ? "png" : "gif";
    if (name == "FileNames") return flag(o.showFileNames);
    // Adding 1 skips the first character of the extension's C string, which leaves jpg for
    // SaveFormat=jpeg, as its row expects.
    if (name == "SaveFormat") return QString::fromLatin1(gg::DefaultExtension(o.saveFormat) + 1);
    if (name == "SaveAtActualSize") return flag(o.saveAtActualSize);
    if (name == "FollowLinks") return flag(o.followLinks);
    // Number and code are told together because they can part: eng in small letters keeps its text
    // yet gives 0, the number that AUTO has.
    if (name == "NameLanguage") return QString::number(o.nameLanguage) + " " + o.levelLanguage;
    if (name == "GameDir") return o.gameDir;
    if (name == "Zoom") return QString::number(o.zoom);
    if (name == "Order") return o.inGameOrder ? "game" : "file name";
    // A name misspelt in the table ends up here, and since no row expects this text, that row
    // fails.
    return "unknown option " + name;
}

} // namespace

// Each test makes its own temporary program folder, points an OptionsStore at it and calls Load
// before it reads Current or calls Set, so no test sees another's settings. Results are checked on
// two sides: the values in the store and the bytes of the file.
class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot of the same name without _data once per row added here; the column
    // names and types must match its QFETCH lines.
    void settingsAreReadWithTheirRules_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        const struct {
            const char* name;
            // Null means that there is no settings file, a different case from a file whose
            // section is empty.
            const char* ini;
            // Spelled as Field knows it, which can differ from the key in the file: SaveAllFormat
            // is looked up as Format, RotateColours as Flash.
            const char* option;
            const char* expected;
        } rows[] = {
            {"no file", nullptr, "Format", "gif"},
            {"PNG in capitals", "[Murkmaps]\nSaveAllFormat=PNG\n", "Format", "png"},
            {"bmp leaves GIF", "[Murkmaps]\nSaveAllFormat=bmp\n", "Format", "gif"},
            {"empty format leaves GIF", "[Murkmaps]\nSaveAllFormat=\n", "Format", "gif"},
            {"single quotes", "[Murkmaps]\nSaveAllFormat='png'\n", "Format", "png"},
            {"boolean 1", "[Murkmaps]\nBatchOverwrite=1\n", "Overwrite", "on"},
            {"boolean word true", "[Murkmaps]\nBatchOverwrite=true\n", "Overwrite", "off"},
            {"boolean empty is default", "[Murkmaps]\nBatchOverwrite=\n", "Overwrite", "off"},
            {"no overwrite key: ask", "[Murkmaps]\nFastPaint=1\n", "Overwrite", "off"},
            {"no file: ask before overwriting", nullptr, "Overwrite", "off"},
            {"save format webp", "[Murkmaps]\nSaveFormat=WEBP\n", "SaveFormat", "webp"},
            {"save format unknown", "[Murkmaps]\nSaveFormat=tga\n", "SaveFormat", "gif"},
            {"save format jpeg", "[Murkmaps]\nSaveFormat=jpeg\n", "SaveFormat", "jpg"},
            {"save at 1x", "[Murkmaps]\nSaveAtActualSize=1\n", "SaveAtActualSize", "on"},
            {"save at the zoom", nullptr, "SaveAtActualSize", "off"},
            {"links out of a folder followed", "[Murkmaps]\nFollowLinks=1\n", "FollowLinks", "on"},
            {"links out of a folder refused", nullptr, "FollowLinks", "off"},
            {"boolean 0", "[Murkmaps]\nBatchOverwrite=0\n", "Overwrite", "off"},
            {"fast paint off", "[Murkmaps]\nFastPaint=0\n", "FastPaint", "off"},
            {"flash off", "[Murkmaps]\nRotateColours=0\n", "Flash", "off"},
            {"flash 10 starts with 1", "[Murkmaps]\nRotateColours=10\n", "Flash", "on"},
            {"file names shown", "[Murkmaps]\nShowFilenames=1\n", "FileNames", "on"},
            {"no language is detected", "[Murkmaps]\n", "NameLanguage", "0 AUTO"},
            {"LAT", "[Murkmaps]\nLevelLanguage=LAT\n", "NameLanguage", "16 LAT"},
            {"JPN", "[Murkmaps]\nLevelLanguage=JPN\n", "NameLanguage", "8 JPN"},
            {"auto in small letters", "[Murkmaps]\nLevelLanguage=auto\n", "NameLanguage", "0 auto"},
            {"eng in small letters", "[Murkmaps]\nLevelLanguage=eng\n", "NameLanguage", "0 eng"},
            {"quoted value", "[Murkmaps]\nGameDir=\"/games/keeper\"\n", "GameDir", "/games/keeper"},
            {"names without regard to case", "; kept\n[MURKMAPS]\nfastpaint = 0\n", "FastPaint", "off"},
            {"other section ignored", "[Other]\nFastPaint=0\n", "FastPaint", "on"},
            {"non-ASCII folder", "[Murkmaps]\nGameDir=/spiele/Kerker \xC3\xA4\xC3\xB6\n", "GameDir",
             "/spiele/Kerker \u00e4\u00f6"},
            {"no game folder: the working folder", "[Murkmaps]\n", "GameDir", "<working folder>"},
            {"zoom step", "[Murkmaps]\nZoom=6\n", "Zoom", "6"},
            {"every whole zoom", "[Murkmaps]\nZoom=5\n", "Zoom", "5"},
            {"zoom 16", "[Murkmaps]\nZoom=16\n", "Zoom", "16"},
            {"zoom beyond 16", "[Murkmaps]\nZoom=17\n", "Zoom", "1"},
            {"zoom 0", "[Murkmaps]\nZoom=0\n", "Zoom", "1"},
            {"game order", "[Murkmaps]\nSortLevels=InGameOrder\n", "Order", "game"},
            {"order in other letters", "[Murkmaps]\nSortLevels=ingameorder\n", "Order", "file name"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << (row.ini ? QString::fromUtf8(row.ini) : QString()) << row.option
                                    << QString::fromUtf8(row.expected);
    }

    void settingsAreReadWithTheirRules() {
        QFETCH(QString, ini);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        gg::test::TempDir program;
        if (!ini.isNull()) gg::test::WriteText(program / "Murkmaps.ini", ini.toStdString());
        OptionsStore store(Text(program.Path()), QString());
        // The argument is the game folder to fall back on: the row without a GameDir key expects
        // this marker back. Load must return an empty text in every row, even where a value is not
        // taken, as with Zoom=17, which gives 1.
        QCOMPARE(store.Load(QStringLiteral("<working folder>")), QString());
        QCOMPARE(Field(store.Current(), option), expected);
        // Reading writes nothing.
        if (ini.isNull())
            QVERIFY(!gg::fs::exists(program / "Murkmaps.ini"));
        else
            QCOMPARE(QString::fromStdString(ReadText(program / "Murkmaps.ini")), ini);
    }

    // A change writes its key at once, in the key's own form, and keeps the rest of the file.
    void eachChangeWritesItsKey() {
        gg::test::TempDir program;
        // The note and the GameDir line are there to be kept: no Set below touches them, and both
        // must come back unchanged, ahead of the new keys.
        gg::test::WriteText(program / "Murkmaps.ini", "; my notes\n[Murkmaps]\nGameDir=/games\n");
        OptionsStore store(Text(program.Path()), QString());
        store.Load(QString());
        QList<Option> told;
        // Store and test live in one thread, so the lambda runs inside Set and the list is
        // complete without an event loop. Connecting after Load keeps signals from loading out of
        // it.
        connect(&store, &OptionsStore::Changed, this, [&](Option o) { told << o; });
        // The value goes in as the enum's number but is stored as a word, SaveAllFormat=png. The
        // order goes in as true and is stored as SortLevels=InGameOrder, while ShowThings is
        // stored as 1.
        store.Set(Option::BatchFormat, static_cast<int>(gg::PictureFormat::Png));
        store.Set(Option::InGameOrder, true);
        store.Set(Option::ShowThings, true);
        store.Set(Option::PlayerFilter, 3); // not stored
        // PlayerFilter is announced like the others, in the order of the calls, although the file
        // gets no line for it.
        QCOMPARE(told, (QList<Option>{Option::BatchFormat, Option::InGameOrder, Option::ShowThings,
                                      Option::PlayerFilter}));
        // The store is still alive here, so the keys must have reached the file during Set and not
        // when the store is destroyed. New keys follow the old lines in the order they were set.
        QCOMPARE(
            ReadText(program / "Murkmaps.ini"),
            std::string("; my notes\n[Murkmaps]\nGameDir=/games\nSaveAllFormat=png\nSortLevels=InGameOrder\n"
                        "ShowThings=1\n"));
        QCOMPARE(store.Current().playerFilter, 3);
    }

    // A settings file kept elsewhere behind a link is read and written through it, and stays a link.
    void aSettingsFileThatIsALinkIsFollowed() {
        gg::test::TempDir program, elsewhere;
        gg::test::WriteText(elsewhere / "kept.ini", "[Murkmaps]\nShowThings=1\n");
        // The target differs from the link in both folder and name, so a file written beside the
        // link cannot be mistaken for the one behind it.
        gg::fs::create_symlink(elsewhere / "kept.ini", program / "Murkmaps.ini");
        OptionsStore store(Text(program.Path()), QString());
        QCOMPARE(store.Load(QString()), QString());
        QVERIFY(store.Current().showThings);
        store.Set(Option::InGameOrder, true);
        // Saving by renaming a new file over the path would replace the link itself, so the link
        // is checked as well as the text behind it.
        QVERIFY(gg::fs::is_symlink(program / "Murkmaps.ini"));
        QCOMPARE(ReadText(elsewhere / "kept.ini"),
                 std::string("[Murkmaps]\nShowThings=1\nSortLevels=InGameOrder\n"));
    }
};

// The caller gets ownership and a plain QObject, so it can run the tests without knowing the
// class.
std::unique_ptr<QObject> MakeOptionsTest() {
    return std::make_unique<OptionsTest>();
}

#include "options_test.moc"
