// The web page's binding layer without a browser: the PNG writer against libspng's decoder, and
// the intake of outside files into the page's folders.
#include "file_intake.h"
#include "png_writer.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace gg::web {
namespace {

// Decodes a PNG to RGB rows with libspng; an empty surface when it cannot.
Surface DecodeWithSpng(const std::vector<std::uint8_t>& png) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    std::size_t size = 0;
    if (spng_get_ihdr(ctx.get(), &ihdr) || spng_decoded_image_size(ctx.get(), SPNG_FMT_RGB8, &size))
        return {};
    Surface out(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
    if (size != static_cast<std::size_t>(out.BytesPerLine()) * ihdr.height) return {};
    if (spng_decode_image(ctx.get(), out.Data(), size, SPNG_FMT_RGB8, 0)) return {};
    return out;
}

Surface Pattern(int width, int height, int colours) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs, repeats at many distances and, past 256 colours, no palette.
            const int n = ((x / 3) * 7 + (y / 2) * 13 + (x * y) % 5) % colours;
            s.SetPixel(x, y,
                       Rgb{static_cast<std::uint8_t>(n * 37), static_cast<std::uint8_t>(n / 7),
                           static_cast<std::uint8_t>(255 - n)});
        }
    return s;
}

TEST(PngWriter, DecodesToThePicturesPixelsAtEveryScale) {
    struct Case {
        int width, height, colours, scale;
    };
    const Case cases[] = {{1, 1, 1, 1},     {255, 255, 12, 1}, {255, 255, 12, 3}, {40, 30, 2, 8},
                          {300, 7, 600, 1}, {64, 64, 300, 4},  {1, 300, 3, 2},    {510, 90, 256, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                     std::to_string(c.colours) + " colours, scale " + std::to_string(c.scale));
        const Surface picture = Pattern(c.width, c.height, c.colours);
        const std::vector<std::uint8_t> png = EncodePng(picture, c.scale);
        const Surface decoded = DecodeWithSpng(png);
        ASSERT_EQ(decoded.Width(), c.width * c.scale);
        ASSERT_EQ(decoded.Height(), c.height * c.scale);
        EXPECT_TRUE(decoded == picture.Scaled(c.scale));
        // Palette when it fits: the file says which.
        EXPECT_EQ(png[25], c.colours <= 256 ? 3 : 2);
    }
}

TEST(PngWriter, MapRowsCompressWell) {
    // A 255 x 255 map at scale 8 is 12 MB of pixels; its repeated rows must not cost that.
    const std::vector<std::uint8_t> png = EncodePng(Pattern(255, 255, 12), 8);
    EXPECT_LT(png.size(), 400'000u);
    EXPECT_THROW(EncodePng(Surface()), std::runtime_error);
}

class FileIntakeTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gg-intake-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = fs::path(pattern) / "levels";
    }
    void TearDown() override { fs::remove_all(root_.parent_path()); }
    fs::path root_;
};

TEST_F(FileIntakeTest, MountsPlainNamesAndCountsTheirBytes) {
    FileIntake intake(root_);
    const std::uint8_t bytes[] = {1, 2, 3};
    EXPECT_EQ(intake.Add("pack/map00001.slb", bytes, 3), "");
    // Nothing is seen until the folder is finished.
    EXPECT_FALSE(IsRegularFile(root_ / "pack" / "map00001.slb"));
    for (const char* name : {"../outside.slb", "/etc/passwd", "C:\\x.slb", "pack\\x.slb", ""})
        EXPECT_NE(intake.Add(name, bytes, 3).find("not a plain name"), std::string::npos) << name;
    std::string deep;
    for (std::size_t i = 0; i < MemoryFolder::MaxDepth; ++i)
        deep += "d/";
    EXPECT_NE(intake.Add(deep + "map.slb", bytes, 3).find("too many folders"), std::string::npos);
    // A name used as a folder cannot also be a file.
    EXPECT_NE(intake.Add("pack", bytes, 3), "");
    EXPECT_EQ(intake.Files(), 1u);
    EXPECT_EQ(intake.Bytes(), 3u);
    intake.Finish();
    EXPECT_EQ(ReadWholeFile(root_ / "pack" / "map00001.slb"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ListFilesWithExtension(root_ / "pack", ".slb"), std::vector<std::string>{"map00001.slb"});
    // Nothing was written to the disk; a finished folder takes no more files.
    EXPECT_FALSE(fs::exists(root_));
    EXPECT_NE(intake.Add("late.slb", bytes, 3), "");

    EXPECT_TRUE(intake.Fits(MaxFolderBytes - 3));
    EXPECT_FALSE(intake.Fits(MaxFolderBytes - 2));

    intake.Clear();
    EXPECT_NE(intake.Add("big.slb", nullptr, MaxFolderBytes + 1).find("512 MiB"), std::string::npos);
    EXPECT_EQ(intake.Files(), 0u);
    EXPECT_TRUE(IsDirectory(root_));
    EXPECT_FALSE(IsRegularFile(root_ / "pack" / "map00001.slb"));
    EXPECT_TRUE(intake.Fits(MaxFolderBytes));
    UnmountFolder(root_);
}

} // namespace
} // namespace gg::web
