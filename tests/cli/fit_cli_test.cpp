// gloomglass-export --fit and --background.
#include "export_options.h"
#include "export_process.h"
#include "fixtures.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace gg {
namespace {

using test::Export;
using test::ExportRun;
using test::TempDir;

// Varied slabs, with a neutral library in the top left so that a GIF flashes.
fs::path VariedLevel(const fs::path& dir, const std::string& name, int w, int h) {
    test::LevelSpec layout;
    layout.Width = w;
    layout.Height = h;
    // Outside the corner the kinds run from 0 to 13, so 18 occurs nowhere else: slab (3, 1) has 9
    // + 5 = 14 and gets kind 0.
    layout.Kind = [](int x, int y) -> std::uint8_t {
        if (x < 2 && y < 2) return 18;
        return static_cast<std::uint8_t>((x * 3 + y * 5) % 14);
    };
    // Owner 5 is kept for the corner; the remainder gives the other slabs owners 0 to 4, so slabs
    // side by side differ.
    layout.Owner = [](int x, int y) -> std::uint8_t { return (x < 2 && y < 2) ? 5 : (x + y) % 5; };
    return test::WriteLevel(dir / name, layout);
}

// One common pixel format lets a paletted GIF frame be compared with a PNG or BMP by colour.
QImage Load(const fs::path& file) {
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB888);
}

// The standard picture at `scale` with its top left at (left, top), background around it.
void ExpectPlaced(const QImage& fitted, const QImage& standard, int scale, int left, int top,
                  QColor background) {
    // Whole-number division maps each block of scale x scale pixels to one standard pixel: at
    // scale 2 and left 8, x = 11 gives sx = 3 and so column 1.
    for (int y = 0; y < fitted.height(); ++y)
        for (int x = 0; x < fitted.width(); ++x) {
            const int sx = x - left, sy = y - top;
            // The signs are tested before dividing because -1 / 2 is 0 in C++, and a margin pixel
            // would pass for column 0.
            const bool inside =
                sx >= 0 && sy >= 0 && sx < standard.width() * scale && sy < standard.height() * scale;
            const QColor want = inside ? standard.pixelColor(sx / scale, sy / scale) : background;
            // Stops at the first wrong pixel instead of printing thousands, but leaves only this
            // function; the calling test goes on.
            ASSERT_EQ(fitted.pixelColor(x, y), want) << x << ", " << y;
        }
}

TEST(CliFit, SquarePicturesInEveryFormat) {
    // The unfitted picture gets a folder of its own because the fitted one has the same file name
    // and would replace it.
    TempDir in, plain, out;
    VariedLevel(in.Path(), "map00001", 40, 20);
    ASSERT_EQ(Export({"-q", "-o", plain.Path().string(), in.Path().string()}).status, 0);
    const QImage standard = Load(plain / "map00001.png"); // 120 x 60

    // 256: scale 2 (240 x 120) at (8, 68); 512: scale 4 (480 x 240) at (16, 136).
    struct Case {
        // The scale is the largest whole factor at which 120 x 60 fits the square, and the margins
        // halve what is left: for 256, (256 - 240) / 2 = 8 and (256 - 120) / 2 = 68.
        int n, scale, left, top;
    };
    for (Case c : {Case{256, 2, 8, 68}, Case{512, 4, 16, 136}}) {
        // The colour mixes upper and lower case digits on purpose; both must be read.
        ExportRun r = Export({"-q", "--fit", std::to_string(c.n), "--background", "20a0Ff", "-o",
                              out.Path().string(), in.Path().string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const QImage fitted = Load(out / "map00001.png");
        ASSERT_EQ(fitted.size(), QSize(c.n, c.n));
        ExpectPlaced(fitted, standard, c.scale, c.left, c.top, QColor(0x20, 0xa0, 0xff));
    }

    // Lossless formats give the same pixels; every GIF frame is fitted; JPEG has the size.
    ASSERT_EQ(
        Export({"-q", "--fit", "256", "-f", "bmp", "-o", out.Path().string(), in.Path().string()}).status, 0);
    const QImage bmp = Load(out / "map00001.bmp");
    ExpectPlaced(bmp, standard, 2, 8, 68, QColor(0, 0, 1)); // default background: rock
    ASSERT_EQ(
        Export({"-q", "--fit", "256", "-f", "jpg", "-o", out.Path().string(), in.Path().string()}).status, 0);
    EXPECT_EQ(Load(out / "map00001.jpg").size(), QSize(256, 256));

    ASSERT_EQ(
        Export({"-q", "--fit", "256", "-f", "gif", "-o", out.Path().string(), in.Path().string()}).status, 0);
    QImageReader gif(QString::fromStdString((out / "map00001.gif").string()));
    int frames = 0;
    // After the last frame read() gives a null image, which ends the loop.
    for (QImage frame = gif.read(); !frame.isNull(); frame = gif.read(), ++frames) {
        frame = frame.convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(frame.size(), QSize(256, 256));
        // At scale 2 the library's 2 x 2 slabs cover x 8 to 19 and y 68 to 79, so this point lies
        // outside it and must look the same in each frame as in the BMP.
        EXPECT_EQ(frame.pixelColor(20, 100), bmp.pixelColor(20, 100)); // away from the library
        EXPECT_EQ(frame.pixelColor(3, 3), QColor(0, 0, 1));
        // Pixel (9, 69) comes from standard pixel (0, 0), the library's first.
        EXPECT_NE(frame.pixelColor(9, 69), QColor(255, 255, 255)); // the library flashes
    }
    // Without this count a file that yields no frame would pass, since the checks in the loop
    // would not run.
    EXPECT_EQ(frames, 4);
}

TEST(CliFit, ReducesMapsTooLargeForScaleOne) {
    TempDir in, plain, out;
    // At 3 pixels a slab, 170 slabs are wider than 256 even at scale 1, so whole-number enlarging
    // cannot serve and the picture must shrink.
    VariedLevel(in.Path(), "map00002", 170, 100); // 510 x 300
    ASSERT_EQ(Export({"-q", "-o", plain.Path().string(), in.Path().string()}).status, 0);
    const QImage standard = Load(plain / "map00002.png");
    ExportRun r = Export({"-q", "--fit", "256", "-o", out.Path().string(), in.Path().string()});
    EXPECT_EQ(r.status, 0);
    // The note appears in spite of -q and does not change the exit status.
    EXPECT_EQ(r.err, (in / "map00002.slb").string() + ": reduced to fit 256\n");
    const QImage fitted = Load(out / "map00002.png");
    ASSERT_EQ(fitted.size(), QSize(256, 256));
    // Map area 256 x 150 at (0, 53); pixel (x, y) from ((x + 0.5) * 510 / 256, (y + 0.5) * 300 / 150).
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool inside = y >= 53 && y < 203;
            // Each pixel takes the one source pixel under its centre, with no blending: x = 1
            // gives 1.5 * 510 / 256 = 2.99 and so column 2, and y = 53 gives 0.5 * 2 = 1, row 1.
            const QColor want = inside
                                    ? standard.pixelColor(int((x + 0.5) * 510 / 256), int((y - 53 + 0.5) * 2))
                                    : QColor(0, 0, 1);
            ASSERT_EQ(fitted.pixelColor(x, y), want) << x << ", " << y;
        }
    // 512 holds 510 at scale 1: nothing to say.
    EXPECT_EQ(Export({"-q", "--fit", "512", "-o", out.Path().string(), in.Path().string()}).err, "");
}

TEST(CliFit, Usage) {
    auto parsed = cli::ParseOptions({"--fit", "16", "--background", "FFFFFF", "a.slb"});
    // Must stop here on failure, because the next lines look inside the result.
    ASSERT_TRUE(parsed.Parsed) << parsed.Error;
    EXPECT_EQ(parsed.Parsed->Fit, 16);
    EXPECT_EQ(parsed.Parsed->Background, WhiteColour);
    // 16 and 4096 are the ends of the accepted range; 15 and 4097 below fall just outside it. The
    // form with an equals sign is accepted too.
    EXPECT_EQ(cli::ParseOptions({"--fit=4096", "a.slb"}).Parsed->Fit, 4096);
    // Besides the range, this refuses --fit together with --scale, a colour with a leading #,
    // --background without --fit, and an option that lacks its value. The first element names its
    // type because the compiler cannot deduce the list from bare braces.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--fit", "15", "a"},
                                                {"--fit", "4097", "a"},
                                                {"--fit", "256", "--scale", "2", "a"},
                                                {"--fit", "256", "--background", "#ffffff", "a"},
                                                {"--background", "ffffff", "a"},
                                                {"a", "--fit"}})
        EXPECT_FALSE(cli::ParseOptions(bad).Parsed) << bad[0] << " " << bad[1];
    EXPECT_NE(Export({"--help"}).out.find("--fit N"), std::string::npos);
}

} // namespace
} // namespace gg
