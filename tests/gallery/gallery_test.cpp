/*
 * Checks the gallery writer from its text escaping up to whole galleries made from small levels in
 * temporary folders. The first test calls the page functions directly with hand-made entries. The
 * later ones go through WriteGallery, then read the page back as text and the image files as
 * QImage, and compare both with the per-level results. Those results follow the order of the input
 * with repeats dropped, which is why the tests pick them by index. Link following is a switch
 * shared by the whole process, so the test that turns it on turns it off again before checking
 * anything.
 */
#include "fixtures.h"
#include "gallery.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <gtest/gtest.h>

namespace gg {
namespace {

using test::TempDir;

// Fills the whole map with one slab kind and returns the path of the .slb, which callers may
// overwrite to spoil the level. Text in lof is added to the level's .lof, for example a NAME_TEXT
// line that gives it a title.
fs::path Level(const fs::path& base, int w, int h, std::uint8_t kind = 2, const std::string& lof = {}) {
    test::LevelSpec layout;
    layout.Width = w;
    layout.Height = h;
    layout.Kind = [kind](int, int) { return kind; };
    layout.LofExtra = lof;
    return test::WriteLevel(base, layout);
}

// Copies byte for byte through iterators, so zero bytes and bytes that are not UTF-8 reach the
// comparisons unchanged.
std::string ReadText(const fs::path& file) {
    auto bytes = test::ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

// A file that is absent or cannot be decoded gives a null image of size 0 x 0, so the size checks
// fail on it without a separate test for existence.
QImage Picture(const fs::path& file) {
    return QImage(QString::fromStdString(file.string()));
}

TEST(GalleryPage, EscapesTextAndUrls) {
    EXPECT_EQ(HtmlEscape("<a href=\"x\">Tom & Jerry's</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    // UTF-8 is kept; other bytes and control characters become U+FFFD, so the page stays valid.
    const std::string bad = "\xEF\xBF\xBD";
    // Pairs of input and wanted output. Each bad byte is replaced on its own: the two bytes of a
    // cut character give two U+FFFD, the overlong pair and the three surrogate bytes give five.
    // The last input needs its explicit length of 8, since the zero byte would otherwise end the
    // string after "a".
    const std::pair<std::string, std::string> cases[] = {
        {"\xE5\x90\x8D plain \xF0\x9F\x99\x82", "\xE5\x90\x8D plain \xF0\x9F\x99\x82"},
        {"caf\xE9", "caf" + bad},                              // Latin-1
        {"\xE5\x90", bad + bad},                               // cut short
        {"\xC0\xAF\xED\xA0\x80", bad + bad + bad + bad + bad}, // overlong, surrogate
        {std::string("a\0b\x01\x7F\tc\n", 8), "a" + bad + "b" + bad + bad + "\tc\n"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(HtmlEscape(in), want) << in;
    // The parts are escaped one by one and then joined with slashes. Unlike in HtmlEscape, the
    // lone byte E9 is kept, as %E9, because a link has to name the file's exact bytes.
    EXPECT_EQ(RelativeUrl({"maps", "1", "a b#?%\xC3\xA9\xE9.png"}), "maps/1/a%20b%23%3F%25%C3%A9%E9.png");

    GalleryPack pack{"P&Q", "in/<dir>", {}};
    GalleryEntry drawn;
    drawn.Name = "</h3><script>x()</script>";
    drawn.File = "a\"b.slb";
    drawn.Width = 10;
    drawn.Height = 20;
    drawn.Drawn = true;
    // Picture and Thumbnail hold URLs that are already percent-encoded. The page must copy %22 as
    // it is; encoding it again would give %2522 and a dead link.
    drawn.Picture = "maps/1/a%22b.png";
    drawn.Thumbnail = "thumbs/1/a%22b.png";
    drawn.Facts = {{"author", "Author", "Me & <you>"}};
    // An entry with no Name and no picture: its heading falls back to the file name, and the
    // Reason is shown escaped.
    GalleryEntry failed;
    failed.File = "c.slb";
    failed.Reason = "Cannot be read: <c.own>";
    pack.Entries = {drawn, failed};
    const std::string html = GalleryPageHtml({pack}, {QStringLiteral("fr"), 128});
    // Every piece of level text appears here in its escaped form, in attributes as well as in
    // element text. The thumbnail size 128 must arrive both in the width attribute and in the
    // style variable.
    for (const char* want :
         {"<html lang=\"fr\">", "<h2>P&amp;Q</h2>", "in/&lt;dir&gt;",
          "data-name=\"&lt;/h3&gt;&lt;script&gt;x()&lt;/script&gt;\"",
          "<h3>&lt;/h3&gt;&lt;script&gt;x()&lt;/script&gt;</h3>", "data-file=\"a&quot;b.slb\"",
          "href=\"maps/1/a%22b.png\"", "width=\"128\"", "10 x 20", "Me &amp; &lt;you&gt;", "<h3>c.slb</h3>",
          "Cannot be read: &lt;c.own&gt;", "--thumb: 128px"})
        EXPECT_NE(html.find(want), std::string::npos) << want;
    EXPECT_EQ(html.find("<script>x()"), std::string::npos);
    // Double braces left in the page would mean that a placeholder of the template was not filled
    // in.
    EXPECT_EQ(html.find("{{"), std::string::npos);
    EXPECT_EQ(html.find("BEGIN:"), std::string::npos); // the fragments stay out of the page
}

TEST(Gallery, PicturesNeverCollideAndUnreadableLevelsGetAReason) {
    TempDir in, out;
    fs::create_directories(in / "one");
    fs::create_directories(in / "two");
    const fs::path a = Level(in / "one" / "map00001", 10, 10, 2, "NAME_TEXT = First\n");
    // Same file name as a but in another folder, so it goes into a second pack, and its different
    // size makes a mixed-up picture visible.
    const fs::path b = Level(in / "two" / "map00001", 20, 10, 12);
    const fs::path c = Level(in / "one" / "MAP00001", 30, 30); // differs from a only in case
    const fs::path packed = Level(in / "one" / "map00002", 10, 10);
    // Replaces the .slb just written with one that starts with the RNC mark, so the level counts
    // as compressed while its other files stay in place.
    test::WriteBytes(packed, {'R', 'N', 'C', 1});
    const fs::path broken = Level(in / "one" / "map00003", 10, 10);
    fs::remove(in / "one" / "map00003.own");

    GalleryOptions options;
    options.Folder = out / "gallery";
    options.ThumbnailSize = 64;
    options.Jobs = 2;
    // Six paths but five levels, since a is listed twice. The order matters below: after the
    // repeat is dropped, packed is index 2, broken is 3 and b is 4.
    const std::vector<fs::path> levels{a, c, packed, broken, b, a};
    std::vector<std::size_t> progress;
    GalleryResult result = WriteGallery(levels, options, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 5u);
        progress.push_back(done);
        return true;
    });
    ASSERT_EQ(result.Page, options.Folder / "index.html");
    ASSERT_EQ(result.Levels.size(), 5u); // a once
    EXPECT_EQ(progress.back(), 5u);
    EXPECT_EQ(result.Levels[2].Outcome, GalleryLevelOutcome::Compressed);
    EXPECT_EQ(result.Levels[3].Outcome, GalleryLevelOutcome::Failed);
    EXPECT_NE(result.Levels[3].Message.find("map00003.own"), std::string::npos);
    // Only the level without its .own counts as failed; the compressed one has an outcome of its
    // own and is left out of the count.
    EXPECT_EQ(result.Failed(), 1);

    // Three pictures of three sizes under three names; thumbnails all 64 x 64.
    const std::string html = ReadText(result.Page);
    std::vector<QSize> sizes;
    // MAP00001 comes after map00001 in the same pack and gets "~2", as the two names would be one
    // file where case is ignored. The second pack has its own numbered folder, so its map00001
    // needs no suffix.
    for (const char* name : {"maps/1/map00001.png", "maps/1/MAP00001~2.png", "maps/2/map00001.png"}) {
        EXPECT_NE(html.find(std::string("href=\"") + name + "\""), std::string::npos) << name;
        sizes.push_back(Picture(options.Folder / name).size());
        QString thumb = QString::fromLatin1(name).replace(QLatin1String("maps/"), QLatin1String("thumbs/"));
        // The thumbnail has the same path as the picture under another top folder. It is square
        // even for the 60 x 30 picture, so the map is fitted into the square and not stretched to
        // set its size.
        EXPECT_EQ(Picture(options.Folder / thumb.toStdString()).size(), QSize(64, 64)) << name;
    }
    // A slab is 3 pixels wide and high: 10 x 10 slabs give 30 x 30, 30 x 30 give 90 x 90, and 20 x
    // 10 give 60 x 30.
    EXPECT_EQ(sizes, (std::vector<QSize>{{30, 30}, {90, 90}, {60, 30}}));
    EXPECT_FALSE(fs::exists(options.Folder / "maps/1/map00002.png"));
    EXPECT_FALSE(fs::exists(options.Folder / "maps/1/map00003.png"));
    EXPECT_NE(html.find("<h3>First</h3>"), std::string::npos);
    EXPECT_NE(html.find("Compressed: no picture"), std::string::npos);
    EXPECT_NE(html.find("Cannot be read: "), std::string::npos);
    // Each pack is named by its folder's own name; where the folders lie on this disk stays out.
    EXPECT_NE(html.find("<p class=\"folder\">one</p>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"folder\">two</p>"), std::string::npos);
    EXPECT_EQ(html.find(in.Path().string()), std::string::npos);
    EXPECT_NE(html.find("Missing owner file &quot;one/map00003.own&quot;"), std::string::npos);
}

// Builds a thing record by writing its raw bytes: subtile position in bytes 1 and 3, class in 6,
// model in 7, owner in 8 and a parameter in 14. Each value is cut to one byte, so positions above
// 255 would wrap. For hero gates the parameter is the gate's number.
TThing Object(int model, int owner, int subtileX, int subtileY, int param1 = 0) {
    TThing t;
    t.Bytes[1] = static_cast<std::uint8_t>(subtileX);
    t.Bytes[3] = static_cast<std::uint8_t>(subtileY);
    t.Bytes[6] = 1; // object
    t.Bytes[7] = static_cast<std::uint8_t>(model);
    t.Bytes[8] = static_cast<std::uint8_t>(owner);
    t.Bytes[14] = static_cast<std::uint8_t>(param1);
    return t;
}

// A thumbnail that cannot be written (a full disk): the level's entry says writing failed and
// why, and no full picture is left without its thumbnail. Accented names that differ only in case
// or composition, and names of the longest a file may have, get pictures of their own.
TEST(Gallery, WriteFailuresAreSaidAndLeaveNoOrphans) {
    TempDir in, out;
    const fs::path level = Level(in / "map00001", 10, 10);
    // The accented name in composed form with a capital; the next level has the same letters in
    // lower case, written with combining accents. They differ as bytes but must be treated as a
    // clash.
    const fs::path upper = Level(in / "\u00c9t\u00e9", 10, 10);
    const fs::path decomposed = Level(in / "e\u0301te\u0301", 10, 10);
    // Names of the longest a file may have (255 bytes with ".png"), told apart in case only.
    const fs::path longest = Level(in / std::string(251, 'a'), 10, 10);
    const fs::path longestUpper = Level(in / std::string(251, 'A'), 10, 10);
    GalleryOptions options;
    options.Folder = out / "gallery";
    options.ThumbnailSize = 16;
    // The thumbnail folder is made beforehand so that a link can wait at the exact path where the
    // first level's thumbnail will be written.
    fs::create_directories(options.Folder / "thumbs" / "1");
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Writes to /dev/full fail with "No space left on device", which gives a full disk without
    // filling one.
    fs::create_symlink("/dev/full", options.Folder / "thumbs" / "1" / "map00001.png");
    // Two ways to fail at the same path. With links not followed, the writer refuses the link
    // itself; with links followed, it opens the device and the write fails. The second round also
    // writes into a folder that holds the first round's pictures, and must choose the same names.
    for (bool follow : {false, true}) {
        SetFollowLinks(follow);
        GalleryResult result = WriteGallery({level, upper, decomposed, longest, longestUpper}, options);
        // Switched back before the first ASSERT, which would leave the test early and let the
        // setting leak into later tests.
        SetFollowLinks(false);
        ASSERT_EQ(result.Levels.size(), 5u);
        EXPECT_EQ(result.Failed(), 1) << result.Levels[4].Message;
        EXPECT_EQ(result.Levels[0].Outcome, GalleryLevelOutcome::Failed);
        EXPECT_TRUE(result.Levels[0].WriteFailed);
        EXPECT_NE(
            result.Levels[0].Message.find(follow ? "No space left on device" : "a link, a pipe or a device"),
            std::string::npos)
            << result.Levels[0].Message;
        EXPECT_FALSE(fs::exists(options.Folder / "maps" / "1" / "map00001.png"));
        const std::string html = ReadText(result.Page);
        EXPECT_NE(html.find("Could not write the picture: "), std::string::npos);
        EXPECT_EQ(html.find("Cannot be read"), std::string::npos);
        EXPECT_EQ(result.Levels[1].Outcome, GalleryLevelOutcome::Written);
        EXPECT_EQ(result.Levels[2].Outcome, GalleryLevelOutcome::Written);
        std::vector<std::string> pictures;
        for (const auto& entry : fs::directory_iterator(options.Folder / "maps" / "1"))
            pictures.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted by byte: "A", "a", "e", then the
        // accented capital, whose UTF-8 starts with C3. The long capital name loses two letters to
        // make room for "~2": 249 + 2 + 4 is again 255 bytes.
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(pictures,
                  (std::vector<std::string>{std::string(249, 'A') + "~2.png", std::string(251, 'a') + ".png",
                                            "e\u0301te\u0301~2.png", "\u00c9t\u00e9.png"}));
    }
    // Neither round may delete the link or put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(options.Folder / "thumbs" / "1" / "map00001.png"));
}

TEST(Gallery, EntriesShowTheLevelsFacts) {
    TempDir in, out;
    test::LevelSpec layout;
    layout.Width = 20;
    // 20 slabs of 3 subtiles make 60 subtiles each way, so the gate at (50, 50) is on the map and
    // the one at (200, 10) is not.
    layout.Height = 20;
    // Hearts of Blue, Red and White (White is no keeper), two hero gates, one beyond the map.
    layout.Things = {Object(5, 1, 10, 10),     Object(5, 0, 40, 40),     Object(5, 4, 20, 20),
                     Object(49, 5, 30, 30, 1), Object(49, 5, 50, 50, 2), Object(49, 5, 200, 10, 3)};
    layout.LofExtra = "AUTHOR = Ann & <Bob>\nDESCRIPTION = Caf\xE9 night\n"; // the game's encoding
    const fs::path level = test::WriteLevel(in / "map00001", layout);
    // Only the .slb is overwritten, so this level is compressed but keeps a readable .lof with the
    // same author.
    test::WriteBytes(test::WriteLevel(in / "map00002", layout), {'R', 'N', 'C'});
    // A script: one party of two arriving twice at gate 2, and gate 7 that the map lacks.
    test::WriteText(in / "map00001.txt",
                    "CREATE_PARTY(P)\nADD_TO_PARTY(P, KNIGHT, 1, 0, ATTACK_ENEMIES, 0)\n"
                    "ADD_TO_PARTY(P, MONK, 1, 0, ATTACK_ENEMIES, 0)\n"
                    "IF(PLAYER0, GAME_TURN > 10)\n  ADD_PARTY_TO_LEVEL(PLAYER_GOOD, P, -2, 2)\n"
                    "  ADD_PARTY_TO_LEVEL(PLAYER_GOOD, P, -7, 1)\n  WIN_GAME\nENDIF\n");

    GalleryOptions options;
    options.Folder = out.Path();
    options.NameLanguage = 1; // French: Latin-1 (code page 850 in the game's text)
    const GalleryResult result = WriteGallery({level, in / "map00002.slb"}, options);
    ASSERT_FALSE(result.Page.empty());
    const std::string html = ReadText(result.Page);
    // Wanted counts: the party's two members arriving twice make 4 heroes. The line for gate 7
    // adds no heroes and is the one script error. Blue is placed first among the things, yet Red
    // is listed first, so keepers come in owner order.
    for (const char* want : {"<dt>Keepers</dt><dd class=\"keepers\">Red, Blue</dd>",
                             "<dt>Hero gates</dt><dd class=\"gates\">2</dd>",
                             "<dt>Parties</dt><dd class=\"parties\">1 (heroes: 4)</dd>",
                             "<dt>Script</dt><dd class=\"script\">errors: 1, warnings: 0</dd>",
                             "<dt>Author</dt><dd class=\"author\">Ann &amp; &lt;Bob&gt;</dd>"})
        EXPECT_NE(html.find(want), std::string::npos) << want;
    EXPECT_EQ(html.find("Caf\xE9"), std::string::npos); // decoded, not copied
    // The compressed level still shows its .lof details, but no facts from its files.
    const std::size_t compressed = html.find("data-file=\"map00002.slb\"");
    ASSERT_NE(compressed, std::string::npos);
    // Searching from the second entry's file name on skips the first level, which has the same
    // author and does list keepers.
    EXPECT_NE(html.find("Ann &amp; &lt;Bob&gt;", compressed), std::string::npos);
    EXPECT_EQ(html.find("Keepers", compressed), std::string::npos);

    // With things drawn, the hearts show on both pictures.
    GalleryOptions things = options;
    things.Folder = out / "things";
    things.Things = true;
    ASSERT_FALSE(WriteGallery({level}, things).Page.empty());
    // Both galleries draw the same level with the same options apart from the folder and Things,
    // so a difference in the images comes from the things.
    for (const char* picture : {"maps/1/map00001.png", "thumbs/1/map00001.png"})
        EXPECT_NE(Picture(things.Folder / picture), Picture(options.Folder / picture)) << picture;
}

TEST(Gallery, GifThumbnailsFlashAndCancellingWritesNoPage) {
    TempDir in, out;
    test::LevelSpec layout;
    layout.Width = 4;
    layout.Height = 4;
    layout.Kind = [](int, int) -> std::uint8_t { return 18; }; // a neutral library
    const fs::path level = test::WriteLevel(in / "map00001", layout);

    GalleryOptions options;
    options.Folder = out / "g";
    options.Format = PictureFormat::Gif;
    options.ThumbnailSize = 16;
    // An unusual colour, so that the margin around the map can be told from the map's own pixels.
    options.Background = {1, 2, 3};
    GalleryResult result = WriteGallery({level}, options);
    ASSERT_FALSE(result.Page.empty());
    QImageReader reader(QString::fromStdString((options.Folder / "thumbs/1/map00001.gif").string()));
    // The animation has four frames, and read() below takes the first. The map is 4 x 3 = 12
    // pixels wide, which leaves (16 - 12) / 2 = 2 pixels of margin on each side.
    EXPECT_EQ(reader.imageCount(), 4);
    QImage frame = reader.read().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(frame.size(), QSize(16, 16));
    EXPECT_EQ(frame.pixelColor(0, 0), QColor(1, 2, 3));    // 12 x 12 map at (2, 2)
    EXPECT_EQ(frame.pixelColor(2, 2), QColor(156, 48, 0)); // phase 0: red's room colour

    GalleryOptions cancelled = options;
    cancelled.Folder = out / "cancelled";
    // A progress callback that returns false asks WriteGallery to stop. The result then says
    // Cancelled and has an empty Page, and no index.html is left that would list half a gallery.
    result = WriteGallery({level, level.parent_path() / "missing.slb"}, cancelled,
                          [](std::size_t, std::size_t) { return false; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(result.Page.empty());
    EXPECT_FALSE(fs::exists(cancelled.Folder / "index.html"));

    // A gallery folder that cannot be made.
    test::WriteText(out / "file", "x");
    GalleryOptions blocked = options;
    // A regular file already has this name, so no folder can be made there. The trouble belongs to
    // no single level and is reported in Errors, with the path.
    blocked.Folder = out / "file";
    result = WriteGallery({level}, blocked);
    EXPECT_TRUE(result.Page.empty());
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_NE(result.Errors[0].find((out / "file").string()), std::string::npos);
}

} // namespace
} // namespace gg

int main(int argc, char** argv) {
    // Has to come before the QGuiApplication, which picks its platform plugin while it is
    // constructed; offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
