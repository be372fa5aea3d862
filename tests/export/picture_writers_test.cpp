#include "fixtures.h"
#include "picture_writers.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <csignal>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace gg {
namespace {

using test::TempDir;

// A decoded GIF: frames as surfaces plus the facts a viewer relies on.
struct DecodedGif {
    std::vector<Surface> frames;
    bool loopsForever = false;
    bool allLocalTables = true;
    bool allDelaysZero = true;
    std::string version;
};

DecodedGif DecodeGif(const fs::path& file) {
    DecodedGif out;
    auto bytes = test::ReadBytes(file);
    out.version.assign(bytes.begin(), bytes.begin() + std::min<std::size_t>(6, bytes.size()));
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    EXPECT_NE(gif, nullptr);
    if (!gif) return out;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* map = image.ImageDesc.ColorMap;
        if (!map) {
            out.allLocalTables = false;
            map = gif->SColorMap;
        }
        GraphicsControlBlock gcb{};
        if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK && gcb.DelayTime != 0) out.allDelaysZero = false;
        Surface frame(image.ImageDesc.Width, image.ImageDesc.Height);
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                const GifColorType& c = map->Colors[image.RasterBits[y * frame.Width() + x]];
                frame.SetPixel(x, y, {c.Red, c.Green, c.Blue});
            }
        out.frames.push_back(std::move(frame));
    }
    // The looping block comes before the first image, so giflib files it with that image.
    auto findLoop = [&](const ExtensionBlock* blocks, int count) {
        for (int i = 0; i + 1 < count; ++i) {
            const ExtensionBlock& b = blocks[i];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0") {
                const ExtensionBlock& sub = blocks[i + 1];
                out.loopsForever =
                    sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
            }
        }
    };
    findLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    if (gif->ImageCount > 0)
        findLoop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
    DGifCloseFile(gif, &error);
    return out;
}

Surface ReadStill(const fs::path& file) {
    QImage image(QString::fromStdString(file.string()));
    EXPECT_FALSE(image.isNull()) << file;
    return FromQImage(image);
}

// A level with neutral rooms, a red room, doors and earth, written to `dir`.
fs::path NeutralLevel(const TempDir& dir, const char* name, int width = 100, int height = 60) {
    test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    layout.Kind = [](int x, int y) -> std::uint8_t {
        if (x == 3 && y == 3) return 18; // neutral library
        if (x == 5 && y == 5) return 16; // red treasure room
        if (x == 6 && y == 5) return 42; // red door, locked by a thing
        if (x == 7 && y == 5) return 42; // red door, no thing
        return y % 7 == 0 ? 1 : 2;
    };
    layout.Owner = [](int x, int y) -> std::uint8_t { return (x >= 5 && y == 5) ? 0 : 5; };
    layout.Things = {test::DoorThing(19, 16, true)};
    return test::WriteLevel(dir / name, layout);
}

TEST(FormatTable, ExactExtensionsOnly) {
    EXPECT_EQ(FormatForExtension(".bmp"), PictureFormat::Bmp);
    EXPECT_EQ(FormatForExtension(".png"), PictureFormat::Png);
    for (const char* jpg : {".jpg", ".jpeg", ".jpe", ".jfif"})
        EXPECT_EQ(FormatForExtension(jpg), PictureFormat::Jpg);
    EXPECT_EQ(FormatForExtension(".gif"), PictureFormat::Gif);
    for (const char* none : {".PNG", "", ".tif", "png"})
        EXPECT_FALSE(FormatForExtension(none)) << none;
}

TEST(StillPictures, BmpAndPngArePixelExactJpegIsClose) {
    TempDir dir;
    Surface s(7, 5, {36, 24, 0});
    s.SetPixel(6, 4, {255, 255, 255});
    s.SetPixel(0, 0, {0, 0, 1});
    for (auto format : {PictureFormat::Bmp, PictureFormat::Png}) {
        fs::path file = dir / (std::string("p") + DefaultExtension(format));
        WriteStill(file, s, format);
        EXPECT_EQ(ReadStill(file), s);
    }
    Surface flat(48, 48, {156, 48, 0});
    WriteStill(dir / "p.jpg", flat, PictureFormat::Jpg);
    QImageReader reader(QString::fromStdString((dir / "p.jpg").string()));
    EXPECT_EQ(reader.format(), "jpeg");
    Rgb c = ReadStill(dir / "p.jpg").Pixel(20, 20);
    EXPECT_NEAR(c.R, 156, 2);
    EXPECT_NEAR(c.G, 48, 2);
    // Quality 100 keeps far more than the encoder's default quality.
    auto q100 = EncodeStill(Surface(64, 64, {200, 10, 90}), PictureFormat::Jpg).size();
    QByteArray q75;
    {
        QBuffer buffer(&q75);
        buffer.open(QIODevice::WriteOnly);
        ToQImage(Surface(64, 64, {200, 10, 90})).save(&buffer, "JPG", 75);
    }
    EXPECT_GT(q100, q75.size());
}

TEST(Gif, LoopsForeverWithLocalTablesAndNoDelay) {
    TempDir dir;
    Surface a(9, 6, {1, 2, 3}), b(9, 6, {4, 5, 6});
    b.SetPixel(8, 5, {7, 8, 9});
    WriteGif(dir / "x.gif", {a, b});
    DecodedGif gif = DecodeGif(dir / "x.gif");
    EXPECT_EQ(gif.version, "GIF89a");
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0], a);
    EXPECT_EQ(gif.frames[1], b);
    EXPECT_TRUE(gif.loopsForever);
    EXPECT_TRUE(gif.allLocalTables);
    EXPECT_TRUE(gif.allDelaysZero);

    WriteGif(dir / "one.gif", {a});
    EXPECT_TRUE(DecodeGif(dir / "one.gif").loopsForever);

    // More than 256 colours still gives a valid picture.
    Surface many(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            many.SetPixel(x, y, {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6), 77});
    WriteGif(dir / "many.gif", {many});
    EXPECT_EQ(DecodeGif(dir / "many.gif").frames.size(), 1u);
}

TEST(SaveLevel, GifAnimatesVisibleNeutralRoomsInPhaseOrder) {
    TempDir dir;
    fs::path slb = NeutralLevel(dir, "map00001");
    ASSERT_EQ(SaveLevel(slb, dir / "a.gif", {PictureFormat::Gif, AllPlayers, 1}), SaveLevelResult::Written);
    DecodedGif gif = DecodeGif(dir / "a.gif");
    ASSERT_EQ(gif.frames.size(), 4u);
    const Rgb phases[] = {{156, 48, 0}, {160, 136, 180}, {56, 112, 12}, {228, 212, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gif.frames[static_cast<std::size_t>(k)].Pixel(10, 10), phases[k]);
        EXPECT_EQ(gif.frames[static_cast<std::size_t>(k)].Pixel(15, 15), (Rgb{156, 48, 0}));
    }
    EXPECT_EQ(gif.frames[0].Width(), 300);
    EXPECT_EQ(gif.frames[0].Height(), 180);
    EXPECT_EQ(gif.frames[0].Pixel(19, 16), LockedDoorColour);
    EXPECT_EQ(gif.frames[0].Pixel(22, 16), UnlockedDoorColour);

    // Red's filter hides the neutral library: one frame.
    SaveLevel(slb, dir / "red.gif", {PictureFormat::Gif, 0, 1});
    DecodedGif red = DecodeGif(dir / "red.gif");
    ASSERT_EQ(red.frames.size(), 1u);
    EXPECT_EQ(red.frames[0].Pixel(10, 10), HiddenColour);
}

TEST(SaveLevel, StillsShowNeutralRoomsWhiteAndScale) {
    TempDir dir;
    fs::path slb = NeutralLevel(dir, "map00002", 85, 85);
    SaveLevel(slb, dir / "b.png", {PictureFormat::Png, AllPlayers, 1});
    Surface png = ReadStill(dir / "b.png");
    EXPECT_EQ(png.Width(), 255);
    EXPECT_EQ(png.Pixel(10, 10), WhiteColour);
    EXPECT_EQ(png.Pixel(254, 251), (Rgb{36, 24, 0})); // slab (84, 83): earth

    SaveLevel(slb, dir / "b2.bmp", {PictureFormat::Bmp, AllPlayers, 2});
    Surface big = ReadStill(dir / "b2.bmp");
    EXPECT_EQ(big.Width(), 510);
    EXPECT_EQ(big, png.Scaled(2));
}

// Files this process writes may grow to `bytes` only; writing past that fails (also for root).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(SaveLevel, CompressedWritesNothingAndErrorsNameTheFile) {
    TempDir dir;
    fs::path slb = NeutralLevel(dir, "map00003");
    test::WriteBytes(dir / "map00003.own", {'R', 'N', 'C', 0});
    EXPECT_EQ(SaveLevel(slb, dir / "c.png", {}), SaveLevelResult::Compressed);
    EXPECT_FALSE(fs::exists(dir / "c.png"));

    fs::remove(dir / "map00003.own");
    try {
        SaveLevel(slb, dir / "c.png", {});
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("map00003.own"), std::string::npos);
    }

    // A picture that cannot be written names the picture and leaves nothing behind.
    fs::path good = NeutralLevel(dir, "map00004");
    fs::path target = dir / "missing-folder" / "d.png";
    try {
        SaveLevel(good, target, {});
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos);
    }
    // A write that fails part way leaves the existing picture whole and nothing else behind.
    const std::vector<std::uint8_t> older = {'o', 'l', 'd', 'e', 'r'};
    test::WriteBytes(dir / "old.png", older);
    {
        FileSizeLimit limit(64);
        EXPECT_THROW(SaveLevel(good, dir / "old.png", {}), FileError);
    }
    EXPECT_EQ(test::ReadBytes(dir / "old.png"), older);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    // A device is written in place: /dev/full refuses every byte.
    if (fs::exists("/dev/full")) {
        EXPECT_THROW(SaveLevel(good, "/dev/full", {}), FileError);
    }
}

TEST(SaveLevel, TngFxDoorsAreReadFromTheFileAtDrawingTime) {
    TempDir dir;
    test::LevelSpec layout;
    layout.Width = 10;
    layout.Height = 10;
    layout.Kind = [](int x, int y) -> std::uint8_t { return (x == 2 && y == 2) ? 48 : 2; };
    layout.Owner = [](int, int) -> std::uint8_t { return 1; };
    layout.Things = {test::DoorThing(7, 7, false)};
    layout.TngFx = "[common]\nThingsCount=1\n[thing0]\nThingType=\"Door\"\nSubtileX=[6, 0]\nSubtileY=[8, "
                   "0]\nDoorLocked=1\n";
    fs::path slb = test::WriteLevel(dir / "fx", layout);
    SaveLevel(slb, dir / "fx.png", {});
    EXPECT_EQ(ReadStill(dir / "fx.png").Pixel(7, 7), LockedDoorColour);
    // No .tng at all is fine.
    fs::remove(dir / "fx.tng");
    EXPECT_EQ(SaveLevel(slb, dir / "fx.png", {}), SaveLevelResult::Written);
}

} // namespace
} // namespace gg

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
