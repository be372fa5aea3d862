// Bad input end to end through gloomglass-export: every case ends with a clear message that
// names the file, or with a whole picture; never a crash, never a half-written file.
#include "fixtures.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace gg {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

struct Result {
    int status = -1;
    bool crashed = false;
    std::string out, err;
};

Result Export(const std::vector<std::string>& args) {
    QProcess process;
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    process.start(GLOOMGLASS_EXPORT_BIN, list);
    process.waitForFinished(240000);
    return {process.exitCode(), process.exitStatus() != QProcess::NormalExit,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Every kind and owner, and a locked door on slab (1, 1).
test::LevelSpec GoodLayout() {
    test::LevelSpec layout;
    layout.Kind = [](int x, int y) -> std::uint8_t {
        return x == 1 && y == 1 ? 42 : static_cast<std::uint8_t>((x + y) % 61);
    };
    layout.Owner = [](int x, int) -> std::uint8_t { return static_cast<std::uint8_t>(x % 10); };
    layout.Things = {test::DoorThing(4, 4, true)};
    return layout;
}

fs::path GoodLevel(const fs::path& base) {
    return test::WriteLevel(base, GoodLayout());
}

QImage Picture(const fs::path& file) {
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB888);
}

// Every file left in `dir` is a whole picture (no temporary or truncated files).
void ExpectOnlyWholePictures(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.front(), '.') << "left behind: " << name;
        QImage image(QString::fromStdString(entry.path().string()));
        EXPECT_FALSE(image.isNull()) << "not a whole picture: " << name;
    }
}

// A file that exists but cannot be read, also for root: reading /proc/self/mem at offset 0
// fails with an I/O error.
void MakeUnreadable(const fs::path& file) {
    fs::remove(file);
    fs::create_symlink("/proc/self/mem", file);
}

TEST(ExporterBadInput, LevelFilesTable) {
    using Layout = std::function<void(test::LevelSpec&)>;
    struct Case {
        const char* label;
        std::function<void(const fs::path& slb)> spoil;
        bool written;            // a picture results
        const char* fileInError; // the file the message must name (suffix), when not written
        Layout readsAs = {};     // when written: the sound level whose picture it equals
        const char* warns = {};  // when written: the file a warning names (suffix); none when empty
    };
    const Layout same = [](test::LevelSpec&) {};
    const Layout noThings = [](test::LevelSpec& l) { l.Things.clear(); };
    auto kinds = [](std::function<std::uint8_t(int, int)> kind) {
        return [kind](test::LevelSpec& l) { l.Kind = kind; };
    };
    auto replace = [](const char* ext, std::vector<std::uint8_t> bytes) {
        return [ext, bytes](const fs::path& slb) {
            test::WriteBytes(fs::path(slb).replace_extension(ext), bytes);
        };
    };
    auto text = [](const char* ext, std::string content) {
        return [ext, content](const fs::path& slb) {
            test::WriteText(fs::path(slb).replace_extension(ext), content);
        };
    };
    std::vector<std::uint8_t> junk(5000);
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<std::uint8_t>(i * 131 + 7);
    const std::vector<Case> cases = {
        {"empty .slb", replace(".slb", {}), true, nullptr, kinds([](int, int) { return std::uint8_t{0}; }),
         ".slb"},
        {"empty .own", replace(".own", {}), true, nullptr,
         [](test::LevelSpec& l) { l.Owner = [](int, int) { return std::uint8_t{0}; }; }, ".own"},
        {"empty .tng", replace(".tng", {}), true, nullptr, noThings},
        {"empty .lof", text(".lof", ""), true, nullptr, same},
        // A .tngfx rules the doors; one without doors leaves them unlocked.
        {"empty .tngfx", text(".tngfx", ""), true, nullptr, noThings},
        {"truncated .slb", replace(".slb", {42, 0, 16}), true, nullptr,
         kinds([](int x, int y) -> std::uint8_t { return y > 0    ? 0
                                                         : x == 0 ? 42
                                                         : x == 1 ? 16
                                                                  : 0; }),
         ".slb"},
        // 300 bytes hold the centre subtiles of row 0's first 15 slabs (a row of 85 slabs is 256 bytes).
        {"truncated .own", replace(".own", std::vector<std::uint8_t>(300, 3)), true, nullptr,
         [](test::LevelSpec& l) {
             l.Owner = [](int x, int y) -> std::uint8_t { return y == 0 && x < 15 ? 3 : 0; };
         },
         ".own"},
        {"truncated .tng", replace(".tng", {9, 0, 1, 2, 3}), true, nullptr, noThings},
        {"oversized .slb", replace(".slb", std::vector<std::uint8_t>(4 << 20, 11)), true, nullptr,
         kinds([](int, int) { return std::uint8_t{11}; }), ".slb"},
        {"oversized .tng count", replace(".tng", {0xFF, 0xFF}), true, nullptr, noThings},
        {"binary junk .lof", replace(".lof", junk), true, nullptr, same},
        {"binary junk .tngfx", replace(".tngfx", junk), true, nullptr, noThings},
        // Its records hold no door on the door's slab.
        {"binary junk .tng", replace(".tng", junk), true, nullptr, noThings},
        {"map size 0", text(".lof", "MAPSIZE = 0 0\n"), false, ".lof"},
        {"map size 171", text(".lof", "MAPSIZE = 171 85\n"), false, ".lof"},
        {"map size 300", text(".lof", "MAPSIZE = 300 300\n"), false, ".lof"},
        {"map size -1", text(".lof", "MAPSIZE = 85 -1\n"), false, ".lof"},
        {"missing .own", [](const fs::path& slb) { fs::remove(fs::path(slb).replace_extension(".own")); },
         false, ".own"},
        {"unreadable .slb", [](const fs::path& slb) { MakeUnreadable(slb); }, false, ".slb"},
        {"unreadable .own",
         [](const fs::path& slb) { MakeUnreadable(fs::path(slb).replace_extension(".own")); }, false, ".own"},
        {"unreadable .lof",
         [](const fs::path& slb) { MakeUnreadable(fs::path(slb).replace_extension(".lof")); }, false, ".lof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir in, out;
        fs::path slb = GoodLevel(in / "map00001");
        c.spoil(slb);
        for (const char* format : {"png", "gif"}) {
            Result r = Export({"-q", "-f", format, "-o", out.Path().string(), slb.string()});
            EXPECT_FALSE(r.crashed);
            fs::path picture = out / (std::string("map00001.") + format);
            if (c.written) {
                EXPECT_EQ(r.status, 0) << r.err;
                TempDir sound, soundOut;
                test::LevelSpec layout = GoodLayout();
                c.readsAs(layout);
                const fs::path soundSlb = test::WriteLevel(sound / "map00001", layout);
                EXPECT_EQ(
                    Export({"-q", "-f", format, "-o", soundOut.Path().string(), soundSlb.string()}).status,
                    0);
                const QImage expected = Picture(soundOut / picture.filename().string());
                ASSERT_EQ(expected.size(), QSize(255, 255));
                EXPECT_TRUE(Picture(picture) == expected);
                // Damage is said, and fails the run only when asked to.
                const std::string warning = slb.string() + ": warning: ";
                if (c.warns) {
                    EXPECT_EQ(
                        r.err.rfind(warning + fs::path(slb).replace_extension(c.warns).string() + ": ", 0),
                        0u)
                        << r.err;
                    EXPECT_EQ(
                        Export({"-q", "--strict", "-f", format, "-o", out.Path().string(), slb.string()})
                            .status,
                        1);
                } else {
                    EXPECT_EQ(r.err, "");
                }
            } else {
                EXPECT_EQ(r.status, 1);
                EXPECT_FALSE(fs::exists(picture));
                // "PATH: REASON", the reason naming the file that is wrong.
                EXPECT_EQ(r.err.rfind(slb.string() + ": ", 0), 0u) << r.err;
                EXPECT_NE(r.err.find(fs::path(slb).replace_extension(c.fileInError).string()),
                          std::string::npos)
                    << r.err;
            }
            ExpectOnlyWholePictures(out.Path());
        }
    }
}

TEST(ExporterBadInput, AwkwardPaths) {
    TempDir root;
    for (const char* folder : {"with spaces", "\u00e9t\u00e9 \u9f8d", "back\\slash", "-dash"}) {
        SCOPED_TRACE(folder);
        fs::path in = root / folder;
        fs::create_directories(in);
        GoodLevel(in / "Map 01");
        fs::path out = root / (std::string("out ") + folder);
        Result r = Export({"-o", out.string(), "--", in.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(QImage(QString::fromStdString((out / "Map 01.png").string())).isNull());
        Result list = Export({"--list", "--", in.string()});
        EXPECT_EQ(list.out, (in / "Map 01.slb").string() + "\t85 x 85\tUnknown name\n");
    }
}

TEST(ExporterBadInput, PicturesThatCannotBeWritten) {
    TempDir in, out;
    fs::path slb = GoodLevel(in / "map00001");
    // A folder nobody may create files in (procfs refuses even root).
    Result proc = Export({"-q", "-o", "/proc/self", slb.string()});
    EXPECT_EQ(proc.status, 1);
    EXPECT_NE(proc.err.find("/proc/self/map00001.png"), std::string::npos) << proc.err;
    // An output "folder" that is a file.
    test::WriteText(out / "file", "keep me");
    Result file = Export({"-q", "-o", (out / "file").string(), slb.string()});
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.err.find((out / "file").string()), std::string::npos) << file.err;
    EXPECT_EQ(test::ReadBytes(out / "file").size(), 7u);
    // A full disk: the picture is a link to /dev/full.
    fs::create_directory(out / "full");
    fs::create_symlink("/dev/full", out / "full" / "map00001.png");
    Result full = Export({"-q", "-o", (out / "full").string(), slb.string()});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("map00001.png"), std::string::npos) << full.err;
    EXPECT_TRUE(fs::is_symlink(out / "full" / "map00001.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(ExporterBadInput, FolderOfFiveThousandFiles) {
    TempDir in, out;
    GoodLevel(in / "level");
    for (int i = 0; i < 5000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "map%05d.slb", i);
        test::WriteBytes(in / name, {static_cast<std::uint8_t>(i)}); // no .own: each one fails
    }
    Result list = Export({"--list", in.Path().string()});
    EXPECT_FALSE(list.crashed);
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 5001);
    EXPECT_NE(list.out.find("level.slb\t85 x 85\t"), std::string::npos);
    Result all = Export({"-q", "-f", "bmp", "-o", out.Path().string(), in.Path().string()});
    EXPECT_EQ(all.status, 1);
    EXPECT_TRUE(fs::exists(out / "level.bmp"));
    EXPECT_EQ(std::count(all.err.begin(), all.err.end(), '\n'), 5000);
    ExpectOnlyWholePictures(out.Path());
}

// A pack built to hurt: every hostile level ends with a warning or an error naming its file,
// no run hangs or crashes, and every sound level of the same run is written.
TEST(ExporterBadInput, HostilePack) {
    TempDir root;
    const fs::path pack = root / "pack";
    fs::create_directories(pack);
    auto base = [&](int n) { return pack / ("map0000" + std::to_string(n)); };
    auto file = [&](int n, const char* ext) { return base(n).string() + ext; };
    for (int n = 1; n <= 6; ++n)
        GoodLevel(base(n));
    std::string deep = "[common]\nThingsCount = 1\n";
    for (int i = 0; i < 31000; ++i)
        deep += i ? ".a" : "a";
    test::WriteText(file(2, ".tngfx"), deep + " = 1\n");
    std::string doors = "[common]\nThingsCount = 20000\n";
    for (int i = 0; i < 20000; ++i)
        doors +=
            "[thing" + std::to_string(i) +
            "]\nThingType = \"Door\"\nSubtype = 1\nSubtileX = [4, 0]\nSubtileY = [4, 0]\nDoorLocked = 1\n";
    test::WriteText(file(3, ".tngfx"), doors);
    fs::resize_file(file(4, ".slb"), std::uintmax_t{1} << 30); // sparse
    test::WriteText(root / "secret.csv", "5, SECRET_TEXT\n");  // read as a .lif, a name
    fs::create_symlink("../secret.csv", file(5, ".lif"));
    test::WriteBytes(file(6, ".own"), {});

    Result info = Export({"--info", "--", pack.string()});
    EXPECT_FALSE(info.crashed);
    EXPECT_EQ(info.status, 1) << info.err; // the name behind the link cannot be read
    EXPECT_NE(info.err.find(file(5, ".lif") + "\" is a link to a file outside its folder"), std::string::npos)
        << info.err;
    EXPECT_EQ((info.out + info.err).find("SECRET_TEXT"), std::string::npos);
    const QStringList lines = QString::fromStdString(info.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << info.out;
    auto warnings = [&](int n) {
        const QJsonObject o = QJsonDocument::fromJson(lines[n - 1].toUtf8()).object();
        return QJsonDocument(o["warnings"].toArray()).toJson().toStdString();
    };
    EXPECT_EQ(warnings(1), "[\n]\n");
    EXPECT_NE(warnings(2).find("map00002.tngfx: not read: line 3 has a key of more than 16 dotted parts"),
              std::string::npos)
        << warnings(2);
    EXPECT_NE(warnings(3).find("map00003.tngfx: more than 12286 things"), std::string::npos) << warnings(3);
    EXPECT_NE(warnings(4).find(file(4, ".slb") + ": larger than the 57800 bytes"), std::string::npos)
        << warnings(4);
    EXPECT_NE(warnings(6).find(file(6, ".own") + ": 0 bytes, short of the 65536"), std::string::npos)
        << warnings(6);
    // Asked to, the exporter follows the link as it used to; --strict fails the warned levels.
    Result followed = Export({"--info", "--follow-links", "--", pack.string()});
    EXPECT_EQ(followed.status, 0) << followed.err;
    EXPECT_NE(followed.out.find("\"name\":\"SECRET_TEXT\""), std::string::npos) << followed.out;
    EXPECT_EQ(Export({"--info", "--follow-links", "--strict", "--", pack.string()}).status, 1);

    // Pictures, with a picture name that is a pipe: refused at once, the others written.
    TempDir out;
    ASSERT_EQ(::mkfifo((out / "map00001.png").c_str(), 0600), 0);
    Result pictures = Export({"-q", "--things", "-o", out.Path().string(), pack.string()});
    EXPECT_FALSE(pictures.crashed);
    EXPECT_EQ(pictures.status, 1);
    EXPECT_NE(pictures.err.find((out / "map00001.png").string() + "\": it is a link, a pipe or a device"),
              std::string::npos)
        << pictures.err;
    for (int n = 2; n <= 6; ++n) {
        EXPECT_FALSE(Picture(out / ("map0000" + std::to_string(n) + ".png")).isNull()) << n;
        if (n == 5) continue; // its trouble is its name, not asked for here
        EXPECT_NE(pictures.err.find(file(n, ".slb") + ": warning: "), std::string::npos) << n << pictures.err;
    }

    // The gallery: a page with every level, the outside file's text nowhere in it.
    TempDir site;
    Result gallery = Export({"-q", "--gallery", site.Path().string(), pack.string()});
    EXPECT_FALSE(gallery.crashed);
    const std::vector<std::uint8_t> page = test::ReadBytes(site / "index.html");
    ASSERT_FALSE(page.empty()) << gallery.err;
    EXPECT_EQ(std::string(page.begin(), page.end()).find("SECRET_TEXT"), std::string::npos);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(fs::exists(site / "maps" / "1" / ("map0000" + std::to_string(n) + ".png"))) << n;
}

// Names and paths that would steer a terminal or are no UTF-8, and a folder without levels.
TEST(ExporterBadInput, NamesAndPathsAreSafeToPrint) {
    TempDir root;
    const fs::path odd = root / "new\nline\x1b[2J";
    fs::create_directories(odd);
    test::LevelSpec named = GoodLayout();
    named.LofExtra = "NAME_TEXT = red\x1b[31m\x07 name\n";
    test::WriteLevel(odd / "map00001", named);
    Result list = Export({"--list", odd.string()});
    EXPECT_EQ(list.status, 0) << list.err;
    const std::string shown = (root / "new\\nline\\x1b[2J").string();
    EXPECT_EQ(list.out, shown + "/map00001.slb\t85 x 85\tred\\x1b[31m\\x07 name\n");
    // Messages on stderr too: a level of that folder without its .own.
    test::WriteBytes(odd / "map00002.slb", {1});
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--list"},
                                                 {"--info"},
                                                 {"-q", "-o", (root / "pictures").string()},
                                                 {"-q", "--gallery", (root / "site").string()}}) {
        std::vector<std::string> run = args;
        run.push_back(odd.string());
        Result r = Export(run);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find(shown + "/map00002.slb: "), std::string::npos) << args[0] << r.err;
        EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << args[0] << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args[0] << r.err;
    }

    // A level file whose name is no UTF-8 (a folder given as UTF-8 finds it).
    const fs::path plain = root / "plain";
    fs::create_directories(plain);
    const fs::path bad = GoodLevel(plain / "bad\xff");
    Result info = Export({"--info", plain.string()});
    EXPECT_EQ(info.status, 0) << info.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object();
    EXPECT_EQ(QByteArray::fromBase64(o["path_bytes"].toString().toLatin1()).toStdString(), bad.string());
    Result good = Export({"--info", odd.string()});
    EXPECT_FALSE(
        QJsonDocument::fromJson(QByteArray::fromStdString(good.out)).object().contains("path_bytes"));

    TempDir empty;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-q", "-o", (root / "o").string()},
                                                 {"--list"},
                                                 {"--info"},
                                                 {"-q", "--gallery", (root / "g").string()}}) {
        std::vector<std::string> run = args;
        run.push_back(empty.Path().string());
        Result r = Export(run);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("no level files in " + empty.Path().string()), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace gg

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
