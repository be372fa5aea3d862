// gloomglass-export --things --glyphs: pictures of scale 3 and up show the window's glyphs.
#include "export_process.h"
#include "fixtures.h"
#include "level_picture.h"
#include "picture_writers.h"
#include "thing_names.h"

#include <QImageReader>
#include <gtest/gtest.h>

namespace gg {
namespace {

using test::Export;
using test::ExportRun;
using test::TempDir;

// 24 x 14 slabs: red land, a neutral library that flashes, blue land. Red sees the library's first
// column only. Glyphs of every reach, at the map's corners (clipped), crowded, and on slabs red
// does not see; the action point too, which every filter shows.
fs::path GlyphLevel(const fs::path& dir) {
    test::LevelSpec layout;
    layout.Width = 24;
    layout.Height = 14;
    layout.Kind = [](int x, int) -> std::uint8_t { return x >= 8 && x < 14 ? 18 : 11; };
    layout.Owner = [](int x, int) -> std::uint8_t { return x < 8 ? 0 : x < 14 ? 5 : 1; };
    layout.WriteTng = false;
    const struct {
        const char* type;
        int model, owner, x, y, level;
    } things[] = {{"Object", 5, 0, 1, 1, 0},      {"Object", 49, 4, 70, 40, 0},
                  {"Creature", 23, 1, 50, 20, 3}, {"Creature", 23, 1, 51, 20, 4},
                  {"Creature", 23, 0, 10, 10, 7}, {"Trap", 1, 0, 20, 5, 0},
                  {"Object", 86, 5, 30, 30, 0}};
    layout.TngFx = "[common]\nThingsCount = 7\n";
    for (const auto& t : things)
        layout.TngFx += "[thing" + std::to_string(&t - things) + "]\nThingType = \"" + t.type +
                        "\"\nSubtype = " + std::to_string(t.model) +
                        "\nOwnership = " + std::to_string(t.owner) +
                        "\nCreatureLevel = " + std::to_string(t.level) + "\nSubtileX = [" +
                        std::to_string(t.x) + ", 0]\nSubtileY = [" + std::to_string(t.y) + ", 0]\n";
    const fs::path slb = test::WriteLevel(dir / "map00001", layout);
    test::WriteText(dir / "map00001.aptfx",
                    "[common]\nActionPointsCount = 1\n[actionpoint0]\nPointNumber = 1\n"
                    "SubtileX = [60, 0]\nSubtileY = [6, 0]\n");
    return slb;
}

// What the window shows at `zoom`: each frame of the map without things under `filter` (the
// still one, or the flashing ones) enlarged, the glyphs under `glyphFilter` drawn over it.
std::vector<Surface> WindowLook(const fs::path& slb, const fs::path& gameDir, int filter, int glyphFilter,
                                int zoom, bool animated) {
    ThingNamesCache cache(gameDir);
    const ThingNames& names = cache.For(slb).Names;
    LevelData level;
    Surface base;
    DrawLevelPicture(slb, filter, level, base, nullptr, &names, &gameDir);
    std::vector<Surface> frames = animated ? FlashFrames(base, ViewOf(level), filter) : std::vector{base};
    const auto marks =
        MakeZoomedMarks(level.Things, level.ActionPoints, names, level.MapWidth, level.MapHeight);
    for (Surface& frame : frames) {
        frame = frame.Scaled(zoom);
        DrawZoomedMarks(frame, ViewOf(level), marks, glyphFilter, zoom);
    }
    return frames;
}

std::vector<Surface> ReadFrames(const fs::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    std::vector<Surface> frames;
    for (int i = 0; i < std::max(reader.imageCount(), 1); ++i)
        frames.push_back(FromQImage(reader.read()));
    return frames;
}

// Empty when the pictures are the same, else where they first differ.
std::string Difference(const Surface& got, const Surface& want) {
    if (got.Width() != want.Width() || got.Height() != want.Height())
        return std::to_string(got.Width()) + " x " + std::to_string(got.Height()) + " instead of " +
               std::to_string(want.Width()) + " x " + std::to_string(want.Height());
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            if (!(got.Pixel(x, y) == want.Pixel(x, y)))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y);
    return {};
}

// `picture` centred on an n x n canvas of `background`.
Surface Centred(const Surface& picture, int n, Rgb background) {
    Surface canvas(n, n, background);
    const int left = (n - picture.Width()) / 2, top = (n - picture.Height()) / 2;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            canvas.SetPixel(left + x, top + y, picture.Pixel(x, y));
    return canvas;
}

TEST(CliGlyphs, PicturesOfScaleThreeAndUpShowTheWindowsGlyphsInEveryFrame) {
    TempDir in, game, out;
    const fs::path slb = GlyphLevel(in.Path());
    const std::vector<std::string> common = {"-q", "--things",         "--game-dir", game.Path().string(),
                                             "-o", out.Path().string()};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), common.begin(), common.end());
        args.push_back(slb.string());
        ExportRun r = Export(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    };

    // The filter leaves the blue creatures, the gate and the box out, never the action point.
    ASSERT_NE(Difference(WindowLook(slb, game.Path(), 0, 0, 4, false).front(),
                         WindowLook(slb, game.Path(), 0, AllPlayers, 4, false).front()),
              "");

    for (const char* format : {"png", "gif", "webp"}) {
        const bool animated = std::string(format) != "png";
        for (const auto& [player, filter] : {std::pair{"all", AllPlayers}, std::pair{"red", 0}}) {
            const std::string tag = std::string(format) + " " + player;
            run({"--glyphs", "--scale", "4", "-p", player, "-f", format});
            const std::vector<Surface> want = WindowLook(slb, game.Path(), filter, filter, 4, animated);
            const std::vector<Surface> got = ReadFrames(out / ("map00001." + std::string(format)));
            ASSERT_EQ(got.size(), animated ? 4u : 1u) << tag;
            ASSERT_EQ(got.size(), want.size()) << tag;
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_EQ(Difference(got[i], want[i]), "") << tag << " frame " << i;
        }
    }
    // The box rule gives another picture at the same scale.
    run({"--scale", "4", "-p", "red"});
    EXPECT_NE(Difference(ReadFrames(out / "map00001.png").front(),
                         WindowLook(slb, game.Path(), 0, 0, 4, false).front()),
              "");

    // Fitted: 300 takes scale 4 (288 x 168); the glyphs stay on the map, clipped at its edges.
    run({"--glyphs", "--fit", "300", "--background", "102030"});
    const Surface fitted =
        Centred(WindowLook(slb, game.Path(), AllPlayers, AllPlayers, 4, false).front(), 300, {16, 32, 48});
    EXPECT_EQ(Difference(ReadFrames(out / "map00001.png").front(), fitted), "");
    // The still picture drawn in memory, as the pack overview asks for it, is the same.
    ThingNamesCache cache(game.Path());
    LevelData level;
    Surface still;
    DrawStillPicture(slb,
                     SaveLevelOptions{.Fit = 300,
                                      .Background = {16, 32, 48},
                                      .Things = &cache.For(slb).Names,
                                      .GameDir = game.Path(),
                                      .Glyphs = true},
                     level, still);
    EXPECT_EQ(Difference(still, fitted), "");

    // The gallery: full pictures at their scale, thumbnails at the scale they are fitted to.
    const fs::path web = out / "web";
    ExportRun g =
        Export({"-q", "--things", "--glyphs", "--game-dir", game.Path().string(), "--gallery", web.string(),
                "--scale", "5", "--fit", "300", "--background", "102030", in.Path().string()});
    ASSERT_EQ(g.status, 0) << g.err;
    EXPECT_EQ(Difference(ReadFrames(web / "maps/1/map00001.png").front(),
                         WindowLook(slb, game.Path(), AllPlayers, AllPlayers, 5, false).front()),
              "");
    EXPECT_EQ(Difference(ReadFrames(web / "thumbs/1/map00001.png").front(), fitted), "");
}

TEST(CliGlyphs, BelowScaleThreeAndWithoutThingsTheOptionChangesNothingOrIsRefused) {
    TempDir in, out;
    const fs::path slb = GlyphLevel(in.Path());
    for (const char* format : {"png", "gif"}) {
        const std::string file = std::string("map00001.") + format;
        ASSERT_EQ(Export({"-q", "--things", "--scale", "2", "-f", format, "-o", (out / "box").string(),
                          slb.string()})
                      .status,
                  0);
        ASSERT_EQ(Export({"-q", "--things", "--glyphs", "--scale", "2", "-f", format, "-o",
                          (out / "glyphs").string(), slb.string()})
                      .status,
                  0);
        EXPECT_EQ(test::ReadBytes(out / "glyphs" / file), test::ReadBytes(out / "box" / file)) << format;
    }

    for (const std::vector<std::string>& args : {std::vector<std::string>{"--glyphs", slb.string()},
                                                 {"--glyphs", "--gallery", "web", slb.string()}}) {
        ExportRun r = Export(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_EQ(r.err.rfind("gloomglass-export: --glyphs needs --things\n", 0), 0u) << r.err;
    }
    EXPECT_NE(Export({"--help"}).out.find("--glyphs"), std::string::npos);
}

} // namespace
} // namespace gg
