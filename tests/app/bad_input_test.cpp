// Bad input through the window: broken files of every kind the window reads, map sizes out of
// range, paths that are awkward to spell, files and folders that cannot be read or written, a
// very large level folder and a dropped folder that disappears. Each case ends with the level
// shown or with a message that names the file; never a crash, never a half-written file, and a
// refused level leaves the window as it was.
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

namespace fs = gg::fs;

// Bytes of every value in a fixed order, NULs and line ends included.
std::vector<std::uint8_t> Junk(std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return out;
}

std::string Repeat(const std::string& line, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + line.size());
    while (out.size() < bytes)
        out += line;
    return out;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    gg::test::WriteText(file, bytes);
}

void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    gg::test::WriteBytes(file, bytes);
}

// A file that exists but cannot be read, also for root: reading /proc/self/mem at offset 0
// fails with an I/O error.
void MakeUnreadable(const fs::path& file) {
    fs::remove(file);
    fs::create_symlink("/proc/self/mem", file);
}

// A picture path on a full disk: a link to /dev/full inside a temporary folder.
void MakeFull(const fs::path& file) {
    fs::create_symlink("/dev/full", file);
}

// Shows the window on `programFolder` as WindowFixture::Start does on its own folder.
MainWindow& StartIn(WindowFixture& f, const QString& programFolder, const QStringList& arguments) {
    f.Window = std::make_unique<MainWindow>(programFolder, arguments, f.Desktop);
    f.Window->Settings().SetUserFolder(Text(f.UserConfig.Path()));
    f.Window->show();
    if (!QTest::qWaitForWindowExposed(f.Window.get())) qWarning("window not exposed");
    QCoreApplication::processEvents();
    return *f.Window;
}

// What the user sees of the level on screen and the level list.
struct Seen {
    QString Text;
    QImage Map;
};

Seen See(MainWindow& w, bool withSelection = true) {
    QStringList parts{Label(w, "levelPathLabel")->text(),
                      Label(w, "mapSizeLabel")->text(),
                      Label(w, "levelNameLabel")->text(),
                      Label(w, "packNameLabel")->text(),
                      w.Levels().Folder(),
                      Files(w).join(','),
                      Names(w).join(','),
                      FlashTimer(w)->isActive() ? "flashing" : "still",
                      QStringLiteral("%1x%2").arg(Canvas(w)->width()).arg(Canvas(w)->height()),
                      QString::number(w.Shown().Model().SlabMap[0])};
    if (withSelection) parts << QString::number(CurrentRow(w)) << QString::number(CurrentRow(w));
    return {parts.join(" | "), MapShot(w)};
}

// Message boxes the window showed, each checked against "kind|text|text...": same kind, and the
// message holds every text. Empty when they match.
QString MessageMismatch(const ScriptedDesktop& desktop, const QStringList& expected) {
    QList<ScriptedDesktop::Call> shown;
    for (const auto& call : desktop.Calls)
        if (call.Kind == "error" || call.Kind == "warning" || call.Kind == "information" ||
            call.Kind == "question")
            shown << call;
    QStringList seen;
    for (const auto& call : shown)
        seen << call.Kind + ": " + call.Text;
    const QString all = "shown: [" + seen.join(" // ") + "], expected: [" + expected.join(" // ") + "]";
    if (shown.size() != expected.size()) return all;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QStringList wanted = expected[i].split('|');
        if (shown[i].Kind != wanted[0]) return all;
        for (qsizetype k = 1; k < wanted.size(); ++k)
            if (!shown[i].Text.contains(wanted[k])) return all;
    }
    return QString();
}

// Every entry under `dir`, with its size, one per line; links as links.
QString Tree(const fs::path& dir) {
    QStringList out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(dir);
        QString line = Text(rel);
        if (it->is_symlink())
            line += " -> " + Text(fs::read_symlink(it->path()));
        else if (it->is_regular_file())
            line += " " + QString::number(it->file_size());
        out << line;
    }
    out.sort();
    return out.join('\n');
}

// Names left by an interrupted write: hidden temporary files.
QStringList Leftovers(const fs::path& dir) {
    QStringList out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().front() == '.') out << Text(it->path());
    return out;
}

// Pictures in `dir` that are plain files but do not read back whole.
QStringList BrokenPictures(const fs::path& dir) {
    QStringList out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        QImageReader reader(Text(entry.path()));
        reader.setDecideFormatFromContent(true);
        if (reader.read().isNull()) out << Text(entry.path());
    }
    return out;
}

// The world of the file table: a game folder, a level pack with its pack file and the game's
// archive beside it, and a good level elsewhere that is on screen first.
//   root/game/keeperfx.cfg, root/game/fxdata/gtext_{eng,ger}.dat
//   root/pack/levels.cfg, root/pack/DATA/TEXT.DAT
//   root/pack/levels/map00001 (100 x 60, own .lif, .tng, .tngfx), map00002 (named by the pack
//   file), map00003 (named by TEXT.DAT)
//   root/good/good.slb
struct World {
    explicit World(WindowFixture& f) : Root(f.Levels.Path()), Program(Text(f.Program.Path())) {
        Write(Game() / "keeperfx.cfg", std::string("LANGUAGE=GER\n"));
        Write(Game() / "fxdata" / "gtext_eng.dat", Archive(2, {{1, "English Pack"}}));
        Write(Game() / "fxdata" / "gtext_ger.dat", Archive(2, {{1, "German Pack"}}));
        Write(PackFile(), PackText);
        Write(TextDat(), Archive(300, {{204, "Game Three"}}));

        gg::test::LevelSpec first;
        first.Width = 100;
        first.Height = 60;
        first.Kind = [](int x, int y) -> std::uint8_t {
            return x == 0 && y == 0 ? 52 : (x == 5 && y == 5 ? 42 : 2);
        };
        first.Owner = [](int, int) -> std::uint8_t { return 1; };
        first.Things = {gg::test::DoorThing(16, 16, true)};
        first.TngFx = "[common]\nThingsCount=1\n[Thing0]\nThingType=\"Door\"\nSubtileX=[16, 0]\n"
                      "SubtileY=[16, 0]\nDoorLocked=1\n";
        f.LevelIn(Levels(), "map00001", first);
        Write(Levels() / "map00001.lif", std::string("1, Own Name\n"));
        f.LevelIn(Levels(), "map00002");
        f.LevelIn(Levels(), "map00003");

        gg::test::LevelSpec good;
        good.Kind = [](int x, int y) -> std::uint8_t { return x == 0 && y == 0 ? 1 : 2; };
        good.Owner = [](int, int) -> std::uint8_t { return 0; };
        f.LevelIn(Root / "good", "good", good);
        Write(f.Program / "Murkmaps.ini", SettingsText());
    }

    fs::path Game() const { return Root / "game"; }
    fs::path Levels() const { return Root / "pack" / "levels"; }
    fs::path Level(const char* ext) const { return Levels() / (std::string("map00001") + ext); }
    fs::path PackFile() const { return Root / "pack" / "levels.cfg"; }
    fs::path TextDat() const { return Root / "pack" / "DATA" / "TEXT.DAT"; }
    QString Good() const { return Text(Root / "good" / "good.slb"); }
    fs::path Settings() const { return fs::path(Program.toStdString()) / "Murkmaps.ini"; }
    std::string SettingsText() const {
        return "[Murkmaps]\nGameDir=" + Game().string() + "\nLevelLanguage=AUTO\n";
    }

    static inline const std::string PackText =
        "[common]\nNAME = Stored Pack\nNAME_TEXT_ID = 1\n[map00002]\nNAME_TEXT = Pack Text\n";

    fs::path Root;
    QString Program; // where the window looks for Murkmaps.ini
};

const QStringList UsualNames = {"Own Name", "Pack Text", "Game Three"};
// A name entry that is checked only for well-formed text: made from junk, it is junk.
const QString AnyName = QStringLiteral("*");

using Change = std::function<void(World&)>;
using Where = std::function<fs::path(const World&)>;

struct FileCase {
    const char* Label;
    Change Spoil;
    bool Refused = false;
    QString Size = "100 x 60";
    QStringList Names = UsualNames;
    QString Pack = "German Pack";
    QStringList Messages = {}; // "kind|text|text..." in order
    bool SettingsStored = true;
};

// The level is shown at `size`, with the usual names and no message.
FileCase Shown(const char* label, Change spoil, const QString& size = "100 x 60") {
    FileCase c{label, std::move(spoil)};
    c.Size = size;
    return c;
}

// The level is refused with one error message holding every "|"-separated text.
FileCase Refused(const char* label, Change spoil, const QString& message) {
    FileCase c{label, std::move(spoil)};
    c.Refused = true;
    c.Messages = {message};
    return c;
}

// The level is shown with these names and pack name, after these messages.
FileCase Named(const char* label, Change spoil, const QStringList& names, const QString& pack = "German Pack",
               const QStringList& messages = {}) {
    FileCase c{label, std::move(spoil)};
    c.Names = names;
    c.Pack = pack;
    c.Messages = messages;
    return c;
}

FileCase NotStored(FileCase c) {
    c.SettingsStored = false;
    return c;
}

Where At(const char* ext) {
    return [ext](const World& w) { return w.Level(ext); };
}
Change Put(Where where, std::string bytes) {
    return [where, bytes](World& w) { Write(where(w), bytes); };
}
Change Put(Where where, std::vector<std::uint8_t> bytes) {
    return [where, bytes](World& w) { Write(where(w), bytes); };
}
Change Unreadable(Where where) {
    return [where](World& w) { MakeUnreadable(where(w)); };
}

std::vector<FileCase> MakeFileCases() {
    using Bytes = std::vector<std::uint8_t>;
    const Where keeper = [](const World& w) { return w.Game() / "keeperfx.cfg"; };
    Bytes oneThing{1, 0};
    const auto door = gg::test::DoorThing(16, 16, true).Bytes;
    oneThing.insert(oneThing.end(), door.begin(), door.end());
    Bytes manyThings{0xFF, 0xFF};
    for (int i = 0; i < 0xFFFF; ++i) {
        const auto thing = gg::test::DoorThing(i % 300, i % 180, i % 2 == 0).Bytes;
        manyThings.insert(manyThings.end(), thing.begin(), thing.end());
    }
    manyThings.resize(manyThings.size() + 100000, 9);
    std::string manyDoors = "[common]\nThingsCount=20000\n";
    for (int i = 0; i < 20000; ++i)
        manyDoors += "[Thing" + std::to_string(i) + "]\nThingType=\"Door\"\nSubtileX=[" +
                     std::to_string(i % 300) + ", 0]\nSubtileY=[" + std::to_string(i % 180) +
                     ", 0]\nDoorLocked=1\n";
    const std::string padding = Repeat("padding line without separators\n", 1 << 20);

    return {
        // The map's own files: short or long, the level is shown; a missing part reads as zero.
        Shown("empty .slb", Put(At(".slb"), Bytes{})),
        Shown("truncated .slb", Put(At(".slb"), Bytes{52, 0, 42})),
        Shown("oversized .slb", Put(At(".slb"), Bytes(4 << 20, 11))),
        Shown("empty .own", Put(At(".own"), Bytes{})),
        Shown("truncated .own", Put(At(".own"), Bytes(300, 3))),
        Shown("oversized .own", Put(At(".own"), Bytes(2 << 20, 4))),
        Shown("empty .tng", Put(At(".tng"), Bytes{})),
        Shown("truncated .tng", Put(At(".tng"), Bytes(oneThing.begin(), oneThing.end() - 5))),
        Shown("oversized .tng", Put(At(".tng"), manyThings)),
        Shown(".tng counting more records than it holds", Put(At(".tng"), Bytes{0xFF, 0xFF, 1, 2, 3})),
        Shown("binary junk .tng", Put(At(".tng"), Junk(5000))),
        Shown("empty .lof", Put(At(".lof"), ""), "85 x 85"),
        Shown("truncated .lof", Put(At(".lof"), "MAPSIZE = 100"), "85 x 85"),
        Shown("oversized .lof", Put(At(".lof"), padding + "MAPSIZE = 100 60\n")),
        Shown("binary junk .lof", Put(At(".lof"), Junk(5000)), "85 x 85"),
        Shown("empty .tngfx", Put(At(".tngfx"), "")),
        Shown("truncated .tngfx", Put(At(".tngfx"), "[common]\nThingsCount=2\n[Thing0]\nThingType=\"Do")),
        Shown("oversized .tngfx", Put(At(".tngfx"), manyDoors)),
        Shown("binary junk .tngfx", Put(At(".tngfx"), Junk(5000))),
        // Read when the map is drawn, where a lost .tngfx reads as empty: its doors unlocked.
        Shown("unreadable .tngfx", Unreadable(At(".tngfx"))),
        // Map sizes outside 1..170 refuse the level, naming the file and the size.
        Refused("map size 0", Put(At(".lof"), "MAPSIZE = 0 0\n"), "error|map00001.lof|0 x 0"),
        Refused("map size 171", Put(At(".lof"), "MAPSIZE = 171 60\n"), "error|map00001.lof|171 x 60"),
        Refused("map size 300", Put(At(".lof"), "MAPSIZE = 300 300\n"), "error|map00001.lof|300 x 300"),
        Refused("map size -1", Put(At(".lof"), "MAPSIZE = 100 -1\n"), "error|map00001.lof|100 x -1"),
        Refused(
            "missing .own", [](World& w) { fs::remove(w.Level(".own")); }, "error|map00001.own"),
        Refused("unreadable .slb", Unreadable(At(".slb")), "error|map00001.slb"),
        Refused("unreadable .own", Unreadable(At(".own")), "error|map00001.own"),
        Refused("unreadable .lof", Unreadable(At(".lof")), "error|map00001.lof"),
        // The level has a .tngfx, so its .tng is not used: unreadable or not, the level is shown.
        Shown("unreadable .tng beside a .tngfx", Unreadable(At(".tng"))),
        Refused(
            "unreadable .tng alone",
            [](World& w) {
                fs::remove(w.Level(".tngfx"));
                Unreadable(At(".tng"))(w);
            },
            "error|map00001.tng"),

        // Name sources: whatever they hold, the level is shown and every file gets a name.
        Named("empty .lif", Put(At(".lif"), ""), {"", "Pack Text", "Game Three"}),
        Named("truncated .lif", Put(At(".lif"), "1, Own Na"), {"Own Na", "Pack Text", "Game Three"}),
        Shown("oversized .lif", Put(At(".lif"), "1, Own Name\n" + padding)),
        Named("binary junk .lif", Put(At(".lif"), Junk(5000)), {AnyName, "Pack Text", "Game Three"}),
        // The folder's .lif files are read for every level, so one that fails names none.
        Named("unreadable .lif", Unreadable(At(".lif")), {"Unknown name", "Unknown name", "Unknown name"},
              "German Pack", {"error|map00001.lif"}),
        Named("empty pack .cfg", Put(&World::PackFile, ""), {"Own Name", "s203", "Game Three"}, ""),
        Named("truncated pack .cfg", Put(&World::PackFile, World::PackText.substr(0, 50)),
              {"Own Name", "s203", "Game Three"}),
        Shown("oversized pack .cfg", Put(&World::PackFile, padding + World::PackText)),
        Named("binary junk pack .cfg", Put(&World::PackFile, Junk(5000)), {"Own Name", "s203", "Game Three"},
              ""),
        Named("unreadable pack .cfg", Unreadable(&World::PackFile),
              {"Own Name", "Unknown name", "Unknown name"}, "", {"error|levels.cfg"}),
        Named("empty TEXT.DAT", Put(&World::TextDat, ""), {"Own Name", "Pack Text", "Unknown name"}),
        Named("truncated TEXT.DAT", Put(&World::TextDat, Archive(204, {}) + "Game Th"),
              {"Own Name", "Pack Text", "Game Th"}),
        Shown("oversized TEXT.DAT", Put(&World::TextDat, Archive(200000, {{204, "Game Three"}}))),
        Named("binary junk TEXT.DAT", Put(&World::TextDat, Junk(5000)), {"Own Name", "Pack Text", AnyName}),
        Named("unreadable TEXT.DAT", Unreadable(&World::TextDat), {"Own Name", "Pack Text", "Unknown name"},
              "German Pack", {"error|TEXT.DAT"}),

        // keeperfx.cfg gives the name language at start; without one the pack name comes from
        // the English archive.
        Named("empty keeperfx.cfg", Put(keeper, ""), UsualNames, "English Pack"),
        Named("truncated keeperfx.cfg", Put(keeper, "LANGUA"), UsualNames, "English Pack"),
        Shown("oversized keeperfx.cfg", Put(keeper, Repeat("SCREEN=1\n", 1 << 20) + "LANGUAGE=GER\n")),
        Named("binary junk keeperfx.cfg", Put(keeper, Junk(5000)), UsualNames, "English Pack"),
        Named("unreadable keeperfx.cfg", Unreadable(keeper), UsualNames, "English Pack",
              {"error|keeperfx.cfg"}),

        // The settings file: without its game folder the language cannot be detected and the
        // pack keeps its stored name. A later option is written whole, or says why it is not.
        Named("empty settings file", Put(&World::Settings, ""), UsualNames, "Stored Pack"),
        Named(
            "truncated settings file",
            [](World& w) {
                const std::string text = w.SettingsText();
                Write(w.Settings(), text.substr(0, text.find("\nLevelLanguage") - 3));
            },
            UsualNames, "Stored Pack"),
        Shown("oversized settings file",
              [](World& w) { Write(w.Settings(), Repeat("; comment\n", 2 << 20) + w.SettingsText()); }),
        Named("binary junk settings file", Put(&World::Settings, Junk(5000)), UsualNames, "Stored Pack"),
        NotStored(Named("unreadable settings file", Unreadable(&World::Settings), UsualNames, "Stored Pack",
                        {"error|Murkmaps.ini"})),
        // Stored in the user's configuration folder instead, without a word.
        Named(
            "settings folder nobody may write", [](World& w) { w.Program = QStringLiteral("/proc/self"); },
            UsualNames, "Stored Pack"),
    };
}

const std::vector<FileCase>& FileCases() {
    static const std::vector<FileCase> cases = MakeFileCases();
    return cases;
}

// The window of the output table: two plain levels with file names shown and PNG batches.
struct SaveCase {
    const char* Label;
    const char* Command; // the action's object name
    // Sets up the target in `out` and returns what the dialog answers.
    std::function<QString(const fs::path& out)> Target;
    QStringList Needles; // what the one error message names; "@" stands for the level folder
    QStringList Left;    // entries of `out` afterwards
};

const std::vector<SaveCase>& SaveCases() {
    static const std::vector<SaveCase> cases = {
        {"Save into a folder nobody may write",
         "saveAction",
         [](const fs::path&) { return QString("/proc/self/map.png"); },
         {"/proc/self/map.png"},
         {}},
        {"Save All into a folder nobody may write",
         "saveAllAction",
         [](const fs::path&) { return QString("/proc/self"); },
         {"@/map00001.slb", "/proc/self/map00001.png"},
         {}},
        {"Save Selected Maps into a folder nobody may write",
         "saveSelectedAction",
         [](const fs::path&) { return QString("/proc/self"); },
         {"@/map00001.slb", "/proc/self/map00001.png"},
         {}},
        {"Save as PNG onto a full disk",
         "saveAction",
         [](const fs::path& out) {
             MakeFull(out / "map.png");
             return Text(out / "map.png");
         },
         {"map.png"},
         {"map.png -> /dev/full"}},
        {"Save as GIF onto a full disk",
         "saveAction",
         [](const fs::path& out) {
             MakeFull(out / "map.gif");
             return Text(out / "map.gif");
         },
         {"map.gif"},
         {"map.gif -> /dev/full"}},
        {"Save All onto a full disk",
         "saveAllAction",
         [](const fs::path& out) {
             MakeFull(out / "map00002.png");
             return Text(out);
         },
         {"@/map00002.slb", "map00002.png"},
         {"map00001.png", "map00002.png -> /dev/full"}},
        {"Save into a folder that is gone",
         "saveAction",
         [](const fs::path& out) { return Text(out / "gone" / "map.png"); },
         {"gone/map.png"},
         {}},
        {"Save All into a folder that is gone",
         "saveAllAction",
         [](const fs::path& out) { return Text(out / "gone"); },
         {"@/map00001.slb", "gone/map00001.png"},
         {}},
    };
    return cases;
}

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QuietOffscreenWarnings();
        // The game folder defaults to the working folder: make that an empty one.
        previousFolder_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Text(workFolder_.Path())));
    }
    void cleanupTestCase() { QDir::setCurrent(previousFolder_); }

    void brokenFiles_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < FileCases().size(); ++i)
            QTest::newRow(FileCases()[i].Label) << static_cast<int>(i);
    }

    // The good level is on screen; then map00001 of the pack is opened.
    void brokenFiles() {
        QFETCH(int, index);
        const FileCase& c = FileCases()[static_cast<std::size_t>(index)];
        WindowFixture f;
        World world(f);
        c.Spoil(world);
        const QString levelsBefore = Tree(world.Root);
        const QString programBefore = Tree(f.Program.Path());
        std::error_code ec;
        const auto settingsSize = fs::is_regular_file(fs::symlink_status(world.Settings(), ec))
                                      ? fs::file_size(world.Settings())
                                      : std::uintmax_t{0};

        MainWindow& w = StartIn(f, world.Program, {world.Good()});
        QCOMPARE(Label(w, "levelPathLabel")->text(), world.Good());
        const Seen before = See(w);
        const QString level = Text(world.Level(".slb"));

        QCOMPARE(w.LoadLevel(level, true), !c.Refused);
        const QString messages = MessageMismatch(f.Desktop, c.Messages);
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
        if (c.Refused) {
            const Seen after = See(w);
            QCOMPARE(after.Text, before.Text);
            QCOMPARE(after.Map, before.Map);
        } else {
            QCOMPARE(Label(w, "levelPathLabel")->text(), level);
            QCOMPARE(Label(w, "mapSizeLabel")->text(), c.Size);
            const QStringList size = c.Size.split(" x ");
            QCOMPARE(MapShot(w).size(), QSize(3 * size[0].toInt(), 3 * size[1].toInt()));
            QCOMPARE(Files(w), (QStringList{"map00001.slb", "map00002.slb", "map00003.slb"}));
            const QStringList names = Names(w);
            QCOMPARE(names.size(), c.Names.size());
            for (qsizetype i = 0; i < names.size(); ++i) {
                QVERIFY2(!names[i].contains(QChar::ReplacementCharacter), qPrintable(names[i]));
                if (c.Names[i] != AnyName) QCOMPARE(names[i], c.Names[i]);
            }
            QCOMPARE(Label(w, "levelNameLabel")->text(), names[0]);
            QCOMPARE(Label(w, "packNameLabel")->text(), c.Pack);
            QCOMPARE(CurrentRow(w), 0);
            QVERIFY(FlashTimer(w)->isActive());
        }

        // An option stores itself, or says why it cannot.
        f.Desktop.Calls.clear();
        ActionOf(w, "batchPngAction")->trigger();
        QVERIFY(ActionOf(w, "batchPngAction")->isChecked());
        if (c.SettingsStored) {
            QVERIFY(f.Desktop.Calls.isEmpty());
            // A program folder that takes no files leaves the settings to the user's folder.
            const bool portable = world.Program == Text(f.Program.Path());
            QCOMPARE(portable ? f.Setting("SaveAllFormat") : f.UserSetting("SaveAllFormat"),
                     std::optional<std::string>("png"));
            QVERIFY(f.SettingsText().size() >= settingsSize); // its other lines kept
        } else {
            const QString named = "error|" + QDir(world.Program).filePath("Murkmaps.ini");
            const QString stored = MessageMismatch(f.Desktop, {named});
            QVERIFY2(stored.isEmpty(), qPrintable(stored));
            QCOMPARE(Tree(f.Program.Path()), programBefore);
        }
        // The window wrote nothing beside the levels, and the settings file is whole or as it was.
        QCOMPARE(Tree(world.Root), levelsBefore);
        QCOMPARE(Leftovers(f.Program.Path()), QStringList());
        QVERIFY(QDir(Text(f.Program.Path()))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .size() <= 1);
    }

    void picturesThatCannotBeWritten_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < SaveCases().size(); ++i)
            QTest::newRow(SaveCases()[i].Label) << static_cast<int>(i);
    }

    void picturesThatCannotBeWritten() {
        QFETCH(int, index);
        const SaveCase& c = SaveCases()[static_cast<std::size_t>(index)];
        // The full disk is the system's /dev/full.
        if (c.Left.join(' ').contains(QStringLiteral("/dev/full")) && !fs::is_character_file("/dev/full"))
            QSKIP("this system has no /dev/full");
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("map00001");
        f.Level("map00002");
        f.WriteSettings(
            "[Murkmaps]\nShowFilenames=1\nSaveAllFormat=png\nLevelLanguage=ENG\nBatchOverwrite=1\n");
        MainWindow& w = StartIn(f, Text(f.Program.Path()), {first});
        QCOMPARE(Label(w, "levelPathLabel")->text(), first);
        QVERIFY(IsRowSelected(w, 0));
        const Seen before = See(w);

        const QString answer = c.Target(out.Path());
        f.Desktop.SaveAnswers << answer;
        f.Desktop.FolderAnswers << answer;
        w.findChild<QAction*>(c.Command)->trigger();

        QStringList needles;
        for (const QString& needle : c.Needles)
            needles << QString(needle).replace('@', f.LevelFolder());
        const QString messages = MessageMismatch(f.Desktop, {"error|" + needles.join('|')});
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
        // Pictures before the failing one stay whole; nothing half-written is left.
        QStringList left = Tree(out.Path()).split('\n', Qt::SkipEmptyParts);
        for (QString& entry : left)
            if (!entry.contains(" -> ")) entry = entry.section(' ', 0, 0);
        QCOMPARE(left, c.Left);
        QCOMPARE(BrokenPictures(out.Path()), QStringList());
        QVERIFY(fs::is_character_file("/dev/full"));
        const Seen after = See(w);
        QCOMPARE(after.Text, before.Text);
        QCOMPARE(after.Map, before.Map);
    }

    void awkwardFolderNames_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("spaces") << "with some spaces";
        QTest::newRow("non-ASCII") << "\u00e9t\u00e9 \u9f8d";
        QTest::newRow("backslash") << "back\\slash";
    }

    // A pack and a game folder inside the awkward folder: choose the game folder, drop the level
    // folder, pick a level and save it both ways; every name is found and every path comes back
    // as it went in, also at the next start.
    //   <folder>/game: keeperfx.cfg, text/eng.dat
    //   <folder>/pack: levels.cfg (its archive in the game folder), DATA/TEXT.DAT, levels/
    void awkwardFolderNames() {
        QFETCH(QString, folder);
        WindowFixture f;
        const fs::path top = f.Levels / folder.toStdString();
        const fs::path game = top / "game", levels = top / "pack" / "levels";
        const fs::path out = f.Levels / ("out " + folder.toStdString());
        fs::create_directories(out);
        Write(game / "keeperfx.cfg", std::string("LANGUAGE=ENG\n"));
        Write(game / "text" / "eng.dat", Archive(3, {{2, "Archive Two"}}));
        Write(
            top / "pack" / "levels.cfg",
            std::string(
                "[common]\nNAME = Awkward Pack\n[strings]\nENG = text\\eng.dat\n[map00002]\nNAME_ID = 2\n"));
        Write(top / "pack" / "DATA" / "TEXT.DAT", Archive(300, {{204, "Game Three"}}));
        gg::test::LevelSpec layout;
        layout.Width = 40;
        layout.Height = 30;
        const QString level = f.LevelIn(levels, "map00001", layout);
        Write(levels / "map00001.lif", std::string("1, Level One\n"));
        f.LevelIn(levels, "map00002");
        f.LevelIn(levels, "map00003");
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\nLevelLanguage=ENG\nSaveAllFormat=png\n");
        MainWindow& w = f.Start();
        f.Desktop.FolderAnswers << Text(game);
        ActionOf(w, "setGameDirectoryAction")->trigger();

        w.OpenDropped({Text(levels)});
        QCOMPARE(w.Levels().Folder(), Text(levels));
        QCOMPARE(Names(w), (QStringList{"Level One", "Archive Two", "Game Three"}));
        QCOMPARE(Label(w, "packNameLabel")->text(), QStringLiteral("Awkward Pack"));
        ClickRow(w, 0);
        QCOMPARE(Label(w, "levelPathLabel")->text(), level);
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("40 x 30"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Level One"));

        f.Desktop.SaveAnswers << Text(out / "Map 01.png");
        ActionOf(w, "saveAction")->trigger();
        f.Desktop.FolderAnswers << Text(out);
        ActionOf(w, "saveAllAction")->trigger();
        QCOMPARE(QImage(Text(out / "Map 01.png")).size(), QSize(120, 90));
        QCOMPARE(QImage(Text(out / "Level One.png")).size(), QSize(120, 90));
        QCOMPARE(QImage(Text(out / "Archive Two.png")).size(), QSize(255, 255));
        QCOMPARE(QImage(Text(out / "Game Three.png")).size(), QSize(255, 255));
        QCOMPARE(Leftovers(out), QStringList());

        // The language detected in the game folder; both stored.
        ActionOf(w, "autoDetectNameLanguageAction")->trigger();
        QVERIFY(ActionOf(w, "autoDetectNameLanguageAction")->isChecked());
        QCOMPARE(f.Setting("GameDir"), std::optional<std::string>(Text(game).toStdString()));
        QCOMPARE(f.Setting("LevelLanguage"), std::optional<std::string>("AUTO"));

        // Read back at the next start.
        MainWindow& again = f.Start({level});
        QCOMPARE(again.CurrentOptions().gameDir, Text(game));
        QVERIFY(ActionOf(again, "autoDetectNameLanguageAction")->isChecked());
        QCOMPARE(Label(again, "levelPathLabel")->text(), level);
        QCOMPARE(Names(again), (QStringList{"Level One", "Archive Two", "Game Three"}));
        const QString messages =
            MessageMismatch(f.Desktop, {"information|Pictures written to \"" + Text(out) + "\": 3."});
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }

    // Opening one level of a folder of 5000 lists and names them all, and the window stays usable.
    void folderOfFiveThousandLevels() {
        WindowFixture f;
        const fs::path dir = f.Levels / "big";
        gg::test::LevelSpec marked;
        marked.Kind = [](int x, int y) -> std::uint8_t { return x == 0 && y == 0 ? 52 : 2; };
        const QString level = f.LevelIn(dir, "level", marked);
        std::string lif;
        for (int i = 1; i < 5000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "map%05d.slb", i);
            Write(dir / name, std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)}); // no .own
            lif += std::to_string(i) + ", Level " + std::to_string(i) + "\n";
        }
        Write(dir / "names.lif", lif);
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\n");
        MainWindow& w = f.Start();

        QElapsedTimer clock;
        clock.start();
        QVERIFY(w.LoadLevel(level, true));
        qInfo("5000 levels listed and named in %lld ms", static_cast<long long>(clock.elapsed()));
        QCOMPARE(w.Levels().Count(), 5000);
        QCOMPARE(w.Levels().NamesRead(), 5000);
        QCOMPARE(CurrentRow(w), 0);
        QCOMPARE(w.Levels().FileName(4999), QStringLiteral("map04999.slb"));
        QCOMPARE(w.Levels().Name(4999), QStringLiteral("Level 4999"));
        QCOMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Unknown name"));
        QCOMPARE(Label(w, "mapSizeLabel")->text(), QStringLiteral("85 x 85"));
        QVERIFY(f.Desktop.Calls.isEmpty());

        // The last entry has no owner file: refused with its name, the level stays.
        const Seen before = See(w, false);
        ClickRow(w, 4999);
        const QString messages = MessageMismatch(f.Desktop, {"error|" + Text(dir) + "/map04999.own"});
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
        const Seen after = See(w, false);
        QCOMPARE(after.Text, before.Text);
        QCOMPARE(after.Map, before.Map);
    }

    void droppedFolderThatVanishes_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the drop") << "before";
        QTest::newRow("while its names are read") << "during";
        QTest::newRow("between the drop and a click") << "after";
    }

    // The lists hold what was there when the folder was read; a click on an entry that is gone
    // is refused with the file's name, and Save All says which level it could not read.
    void droppedFolderThatVanishes() {
        QFETCH(QString, when);
        WindowFixture f;
        gg::test::TempDir out;
        const QString shown = f.LevelIn(f.Levels / "shown", "shown");
        const fs::path dir = f.Levels / "dropped";
        std::string lif;
        for (int i = 1; i <= 25; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "map%05d", i);
            f.LevelIn(dir, name);
            lif += std::to_string(i) + ", Dropped " + std::to_string(i) + "\n";
        }
        Write(dir / "names.lif", lif);
        f.WriteSettings("[Murkmaps]\nLevelLanguage=ENG\nSaveAllFormat=png\n");
        MainWindow& w = f.Start({shown});
        QCOMPARE(Label(w, "levelPathLabel")->text(), shown);

        auto vanish = [&] { fs::remove_all(dir); };
        if (when == "before") vanish();
        int namesWhenGone = -1;
        if (when == "during")
            RunAfterRounds(5, [&] {
                namesWhenGone = w.Levels().NamesRead();
                vanish();
            });
        w.OpenDropped({Text(dir)});
        if (when == "after") vanish();
        QVERIFY(f.Desktop.Calls.isEmpty());

        if (when == "before") {
            QCOMPARE(w.Levels().Folder(), f.LevelFolder() + "/shown");
            QCOMPARE(Files(w), QStringList{"shown.slb"});
            return;
        }
        if (when == "during")
            QVERIFY2(namesWhenGone > 0 && namesWhenGone < 25, qPrintable(QString::number(namesWhenGone)));
        QCOMPARE(w.Levels().Folder(), Text(dir));
        QCOMPARE(w.Levels().Count(), 25);
        QCOMPARE(w.Levels().NamesRead(), 25);
        QCOMPARE(w.Levels().Name(0), QStringLiteral("Dropped 1"));
        const Seen before = See(w, false);

        ClickRow(w, 2);
        QString messages = MessageMismatch(f.Desktop, {"error|" + Text(dir / "map00003.slb")});
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
        const Seen after = See(w, false);
        QCOMPARE(after.Text, before.Text);
        QCOMPARE(after.Map, before.Map);
        QCOMPARE(Label(w, "levelPathLabel")->text(), shown);

        f.Desktop.Calls.clear();
        f.Desktop.FolderAnswers << Text(out.Path());
        ActionOf(w, "saveAllAction")->trigger();
        messages = MessageMismatch(f.Desktop, {"error|" + Text(dir / "map00001.slb")});
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
        QCOMPARE(Tree(out.Path()), QString());
    }

    // A pack's file that is a link out of its folder is refused, and says so once (not for the
    // name, the level and the list's focus each), until the user chooses Options > Follow Links
    // Out of Folders; the choice is remembered.
    void linksOutOfTheFolderAreFollowedOnlyWhenAsked() {
        WindowFixture f;
        gg::test::TempDir elsewhere;
        gg::test::WriteText(elsewhere / "kept.lof", "NAME_TEXT = Linked Name\n");
        gg::test::LevelSpec layout;
        layout.WriteLof = false;
        f.Level("map00001", layout);
        gg::fs::create_symlink(elsewhere / "kept.lof", f.Levels / "map00001.lof");
        const QString folder = Text(f.Levels.Path());
        auto refusals = [&f] {
            int count = 0;
            for (const auto& call : f.Desktop.CallsOf(QStringLiteral("error"))) {
                count += call.Text.contains(QStringLiteral("map00001.lof")) &&
                         call.Text.contains(
                             QStringLiteral("is a link to a file outside its folder: not followed"));
                if (call.Text.contains(QStringLiteral("--follow-links"))) return -1; // the exporter's words
            }
            return count;
        };

        MainWindow& w = f.Start({folder});
        QVERIFY(!ActionOf(w, "followLinksAction")->isChecked());
        QTRY_COMPARE(refusals(), 1);
        QVERIFY(w.Shown().IsEmpty());
        QCOMPARE(Files(w), QStringList{QStringLiteral("map00001.slb")});

        ActionOf(w, "followLinksAction")->trigger();
        QCOMPARE(f.Setting("FollowLinks"), std::optional<std::string>("1"));
        QTRY_COMPARE(Label(w, "levelNameLabel")->text(), QStringLiteral("Linked Name"));
        QCOMPARE(refusals(), 1);

        f.Window.reset();
        MainWindow& again = f.Start({folder});
        QVERIFY(ActionOf(again, "followLinksAction")->isChecked());
        QTRY_COMPARE(Label(again, "levelNameLabel")->text(), QStringLiteral("Linked Name"));
        ActionOf(again, "followLinksAction")->trigger();
        QCOMPARE(f.Setting("FollowLinks"), std::optional<std::string>("0"));
        QTRY_COMPARE(refusals(), 2);
    }

private:
    gg::test::TempDir workFolder_;
    QString previousFolder_;
};

std::unique_ptr<QObject> MakeBadInputTest() {
    return std::make_unique<BadInputTest>();
}

#include "bad_input_test.moc"
