/*
 * Tests the picture writers by decoding what they wrote with independent readers and comparing
 * pixels. Small levels are built in a temporary folder, saved through SaveLevel or a
 * PictureWriter, and read back through Qt, giflib or libwebp. The expected pixels come from plain
 * helpers here or straight from the painter, so a mistake in an encoder cannot hide in its own
 * decoder. Later tests cover failing writes, doors and things, and main sets up Qt before any of
 * them run.
 */
#include "encoders.h"
#include "fixtures.h"
#include "gif_decoding.h"
#include "picture_writers.h"

#include "thing_boxes.h"
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <csignal>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <webp/demux.h>

namespace gg {
namespace {

using test::TempDir;

// A GIF as giflib reads it back; every GIF written is whole and keeps each frame shown.
test::DecodedGif DecodeGif(const fs::path& file) {
    test::DecodedGif gif = test::DecodeGif(file);
    // EXPECT rather than ASSERT, because googletest's ASSERT macros can only return from void
    // functions. A failed read is reported and the caller still gets the result, so callers check
    // the frame count before indexing.
    EXPECT_TRUE(gif.read) << file;
    EXPECT_TRUE(gif.framesKept) << file;
    return gif;
}

// Every frame of a picture through Qt's readers, which compose GIF and WebP frames themselves.
std::vector<Surface> ReadFramesWithQt(const fs::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    std::vector<Surface> frames;
    // At least one read is tried even when the reader reports no count. An unreadable file then
    // fails the null check below instead of passing as an empty list.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        QImage frame = reader.read();
        EXPECT_FALSE(frame.isNull()) << file << ": " << reader.errorString().toStdString();
        frames.push_back(FromQImage(frame));
    }
    return frames;
}

// A WebP through libwebp's own animation decoder: composed frames, each pixel opaque.
struct DecodedWebp {
    std::vector<Surface> frames;
    bool animated = false;
    // Starts at -1 because 0 is a real value in WebP: it means loop forever. A file that could not
    // be decoded thus never looks like an endless animation.
    int loopCount = -1;
    bool opaque = true;
};

DecodedWebp DecodeWebp(const fs::path& file) {
    DecodedWebp out;
    auto bytes = test::ReadBytes(file);
    // WebPData only points into `bytes`, and the decoder and the demuxer read from it, so the
    // vector has to outlive both.
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    EXPECT_NE(decoder, nullptr) << file;
    if (!decoder) return out;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    out.loopCount = static_cast<int>(info.loop_count);
    // The animation decoder also accepts a still and gives it back as one frame. Only the flags in
    // the container tell a still from an animation of one frame, hence the separate demuxer.
    WebPDemuxer* demux = WebPDemux(&data);
    out.animated = (WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS) & ANIMATION_FLAG) != 0;
    WebPDemuxDelete(demux);
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* rgba = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) break;
        Surface frame(static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height));
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                // Four bytes a pixel, rows without padding. The buffer belongs to the decoder and
                // is overwritten by the next frame, so the pixels are copied into a Surface before
                // the loop goes on.
                const std::uint8_t* p = rgba + 4 * (static_cast<std::size_t>(y) * info.canvas_width + x);
                if (p[3] != 255) out.opaque = false;
                frame.SetPixel(x, y, {p[0], p[1], p[2]});
            }
        out.frames.push_back(std::move(frame));
    }
    WebPAnimDecoderDelete(decoder);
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
    // Row 5 from column 5 rightwards belongs to player 0, everything else to 5. That covers the
    // treasure room at (5, 5) and both doors, and leaves the library at (3, 3) neutral.
    layout.Owner = [](int x, int y) -> std::uint8_t { return (x >= 5 && y == 5) ? 0 : 5; };
    // Things are placed in subtiles, three to a slab: 19 / 3 = 6 and 16 / 3 = 5, the first door.
    // The door on slab (7, 5) gets no thing, so a test can compare the two.
    layout.Things = {test::DoorThing(19, 16, true)};
    return test::WriteLevel(dir / name, layout);
}

TEST(BlockPool, ReusesBlocksAndKeepsContentsWhenGrowing) {
    BlockPool pool;
    auto* first = static_cast<std::uint8_t*>(pool.Allocate(100));
    for (int i = 0; i < 100; ++i)
        first[i] = static_cast<std::uint8_t>(i);
    std::vector<void*> others;
    for (int i = 0; i < 20; ++i) // enough blocks for the pool's own list to move
        others.push_back(pool.Allocate(64));
    // Growing from 100 to 5000 may move the block, so `first` must not be used afterwards. The
    // loop below checks that its 100 bytes came along.
    auto* grown = static_cast<std::uint8_t*>(pool.Reallocate(first, 5000));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(grown[i], i);
    EXPECT_EQ(pool.Reallocate(grown, 4000), grown); // big enough already
    // The block now holds at least 5000 bytes. Asking for 4096 after the release has to return
    // this same address, which shows that a released block is found by capacity and not by the
    // exact size once asked for.
    pool.Release(grown);
    EXPECT_EQ(pool.Allocate(4096), grown); // kept for the next encoding
    for (void* block : others)
        pool.Release(block);
}

TEST(FormatTable, ExactExtensionsOnly) {
    EXPECT_EQ(FormatForExtension(".bmp"), PictureFormat::Bmp);
    EXPECT_EQ(FormatForExtension(".png"), PictureFormat::Png);
    for (const char* jpg : {".jpg", ".jpeg", ".jpe", ".jfif"})
        EXPECT_EQ(FormatForExtension(jpg), PictureFormat::Jpg);
    EXPECT_EQ(FormatForExtension(".gif"), PictureFormat::Gif);
    EXPECT_EQ(FormatForExtension(".webp"), PictureFormat::Webp);
    // The lookup neither folds letter case nor adds a missing dot, so the caller has to pass the
    // extension in the exact form of the table.
    for (const char* none : {".PNG", "", ".tif", "png", ".WEBP"})
        EXPECT_FALSE(FormatForExtension(none)) << none;
}

TEST(StillPictures, BmpAndPngArePixelExactJpegIsClose) {
    TempDir dir;
    // A width of 7 makes 21 bytes a row, which BMP pads to 24, so a wrong row length would show.
    // Different colours in opposite corners reveal flipped rows, and the unequal channels reveal
    // swapped red and blue.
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
    // JPEG is lossy even at quality 100, so a flat picture is used and each checked channel may be
    // off by 2.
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

// Each pixel as a factor x factor block, the plain way.
Surface NaiveScaled(const Surface& s, int factor) {
    Surface out(s.Width() * factor, s.Height() * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.SetPixel(x, y, s.Pixel(x / factor, y / factor));
    return out;
}

// A picture of `colours` colours (at most 256 * 256), `width` wide.
Surface ManyColours(int colours, int width, int height) {
    Surface s(width, height);
    for (int i = 0; i < width * height; ++i) {
        const int c = i % colours;
        s.SetPixel(i % width, i / width,
                   {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8), 77});
    }
    return s;
}

TEST(Png, IndexedAtTheSmallestDepthRgbPastAPalette) {
    TempDir dir;
    struct Case {
        int colours;
        int depth;      // of the file's header
        int colourType; // 3: palette, 2: RGB
    };
    // The counts sit on both sides of each limit: 2 colours fit 1 bit, 4 fit 2 bits, 16 fit 4 bits
    // and 256 fit 8 bits. With 257 no palette is possible and the file turns to RGB.
    const Case cases[] = {{1, 1, 3},  {2, 1, 3},  {3, 2, 3},   {5, 4, 3},
                          {16, 4, 3}, {17, 8, 3}, {256, 8, 3}, {257, 8, 2}};
    PictureWriter writer;
    for (const Case& c : cases)
        for (int width : {1, 7, 30})
            for (int scale : {1, 3}) {
                SCOPED_TRACE(testing::Message()
                             << c.colours << " colours, width " << width << ", scale " << scale);
                // The height is rounded up so that every colour appears: 257 colours at width 30
                // give 286 / 30 = 9 rows, which is 270 pixels.
                const Surface picture =
                    ManyColours(c.colours, width, std::max(1, (c.colours + width - 1) / width));
                const fs::path file = dir / "p.png";
                writer.Write(file, picture, PictureFormat::Png, scale);
                auto bytes = test::ReadBytes(file);
                ASSERT_GT(bytes.size(), 26u);
                // A PNG starts with 8 signature bytes, then the header chunk's length and type at
                // 4 bytes each, then width and height at 4 each. That puts the bit depth at byte
                // 24 and the colour type at byte 25.
                EXPECT_EQ(bytes[24], c.depth);
                EXPECT_EQ(bytes[25], c.colourType);
                EXPECT_EQ(ReadStill(file), NaiveScaled(picture, scale));
            }
}

TEST(Gif, OnePaletteChangedAreasTransparencyAndLoop) {
    TempDir dir;
    Surface a(9, 6, {1, 2, 3}), b = a, c = a;
    b.SetPixel(8, 5, {7, 8, 9});
    c.SetPixel(2, 1, {7, 8, 9});
    // This pixel already has that colour, so c differs from a only at (2, 1). Going from b to c
    // changes both (2, 1) and (8, 5), since b's mark has to be undone; one rectangle over both
    // starts at (2, 1) and reaches the far corner.
    c.SetPixel(3, 4, {1, 2, 3});
    // Frames as a viewer composes them; a frame that changes nothing is still a frame.
    for (const std::vector<Surface>& frames :
         {std::vector<Surface>{a, b, c, c}, std::vector<Surface>{a}, std::vector<Surface>{b, a}}) {
        for (int scale : {1, 2}) {
            PictureWriter().WriteFrames(dir / "x.gif", frames, PictureFormat::Gif, scale);
            test::DecodedGif gif = DecodeGif(dir / "x.gif");
            EXPECT_EQ(gif.version, "GIF89a");
            // ASSERT, since the loop below indexes gif.frames by the number of input frames. The
            // list a, b, c, c must give four frames although the last changes nothing.
            ASSERT_EQ(gif.frames.size(), frames.size());
            for (std::size_t i = 0; i < frames.size(); ++i)
                EXPECT_EQ(gif.frames[i], NaiveScaled(frames[i], scale)) << i;
            EXPECT_EQ(ReadFramesWithQt(dir / "x.gif").size(), frames.size());
            EXPECT_TRUE(gif.loopsForever);
            EXPECT_TRUE(gif.globalTableOnly);
            EXPECT_TRUE(gif.laterFramesPartial);
            EXPECT_TRUE(gif.allDelaysZero);
        }
    }
}

TEST(Gif, TooManyColoursForOnePaletteKeepsEveryFrameWhole) {
    TempDir dir;
    // 200 colours each, 400 together: every frame whole and exact with its own table.
    Surface a = ManyColours(200, 20, 10), b = a;
    // Blue is 200 here and 77 in a, so the two frames share no colour. Each fits a table of 256,
    // but their 400 together do not fit one global table.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            b.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200});
    WriteGif(dir / "x.gif", {a, b});
    test::DecodedGif gif = DecodeGif(dir / "x.gif");
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0], a);
    EXPECT_EQ(gif.frames[1], b);
    EXPECT_FALSE(gif.globalTableOnly);
    EXPECT_FALSE(gif.laterFramesPartial);

    // Past 256 in one frame: 3-3-2 bits per channel.
    Surface many = ManyColours(1600, 40, 40);
    WriteGif(dir / "many.gif", {many});
    test::DecodedGif reduced = DecodeGif(dir / "many.gif");
    ASSERT_EQ(reduced.frames.size(), 1u);
    // Pixel (37, 29) is number 29 * 40 + 37 = 1197, which is {173, 4, 77}. Three bits of red give
    // 173 >> 5 = 5 and 5 * 255 / 7 = 182, green falls to 0, and two bits of blue give 77 >> 6 = 1
    // and 85. The expected colour is {182, 0, 85}.
    const Rgb in = many.Pixel(37, 29), out = reduced.frames[0].Pixel(37, 29);
    EXPECT_EQ(out.R, (in.R >> 5) * 255 / 7);
    EXPECT_EQ(out.G, (in.G >> 5) * 255 / 7);
    EXPECT_EQ(out.B, (in.B >> 6) * 255 / 3);
}

TEST(Webp, LosslessStillAndAnimationThatLoops) {
    TempDir dir;
    Surface a = ManyColours(300, 21, 13), b = a;
    b.SetPixel(3, 5, {255, 0, 0}); // an odd column and row: offsets are even
    // The changed block starts at (3, 5) at scale 1 and at (9, 15) at scale 3, odd both times. The
    // encoder must therefore begin its area further left and up without disturbing the pixels it
    // takes in.
    for (int scale : {1, 3}) {
        PictureWriter().WriteFrames(dir / "x.webp", std::vector<Surface>{a}, PictureFormat::Webp, scale);
        DecodedWebp still = DecodeWebp(dir / "x.webp");
        EXPECT_FALSE(still.animated);
        ASSERT_EQ(still.frames.size(), 1u);
        EXPECT_EQ(still.frames[0], NaiveScaled(a, scale));

        // The repeated b has to stay a frame of its own, and the last frame has to bring back a's
        // pixel, so neither may be dropped or merged.
        PictureWriter().WriteFrames(dir / "y.webp", std::vector<Surface>{a, b, b, a}, PictureFormat::Webp,
                                    scale);
        DecodedWebp anim = DecodeWebp(dir / "y.webp");
        EXPECT_TRUE(anim.animated);
        EXPECT_EQ(anim.loopCount, 0);
        EXPECT_TRUE(anim.opaque);
        ASSERT_EQ(anim.frames.size(), 4u);
        EXPECT_EQ(anim.frames[0], NaiveScaled(a, scale));
        EXPECT_EQ(anim.frames[1], NaiveScaled(b, scale));
        EXPECT_EQ(anim.frames[2], NaiveScaled(b, scale));
        EXPECT_EQ(anim.frames[3], NaiveScaled(a, scale));
    }
    // Past the format's 16383 pixels a side: an error naming the file, and no file.
    EXPECT_THROW(WriteStill(dir / "wide.webp", Surface(16384, 1), PictureFormat::Webp), FileError);
    EXPECT_FALSE(fs::exists(dir / "wide.webp"));
}

// A small level whose neutral rooms sit on odd slabs, with rooms of another player and doors.
fs::path OddLevel(const TempDir& dir) {
    // Rooms on odd slabs start at odd pixels: slab (3, 1) begins at pixel (9, 3), slab (7, 5) at
    // (21, 15). Areas that flash then do not line up with WebP's even offsets.
    test::LevelSpec layout;
    layout.Width = 11;
    layout.Height = 7;
    layout.Kind = [](int x, int y) -> std::uint8_t {
        if ((x == 3 && y == 1) || (x == 7 && y == 5) || (x == 8 && y == 5)) return 18; // libraries
        if (x == 5 && y == 3) return 16;                                               // treasure room
        if (x == 6 && y == 3) return 42;                                               // door
        return (x + y) % 3 == 0 ? 1 : 2;
    };
    layout.Owner = [](int x, int y) -> std::uint8_t {
        // Tested first, so columns 5 and 6 stay with player 1 even in row 5. The neutral libraries
        // at (3, 1), (7, 5) and (8, 5) fall through to the next line and get owner 5.
        if (x == 5 || x == 6) return 1;
        return (x == 3 || y == 5) ? 5 : static_cast<std::uint8_t>(x % 4);
    };
    layout.Things = {test::DoorThing(19, 10, true)};
    return test::WriteLevel(dir / "odd", layout);
}

// Both animation encoders refuse the same bad frame lists, each naming its format.
TEST(AnimationEncoders, RefuseNoFramesEmptyOnesMixedSizesAndOversizedOnes) {
    struct Case {
        std::vector<Surface> Frames;
        int Scale;
        const char* GifMessage;
        const char* WebpMessage;
    };
    // The limits apply to the scaled size. 3000 * 22 = 66000 is past GIF's 65535 and WebP's 16383,
    // while 3000 * 6 = 18000 is too much for WebP only. A null message marks the format that would
    // accept the size, and the loop skips it.
    const Case cases[] = {
        {{}, 1, "cannot encode an empty GIF", "cannot encode an empty WebP"},
        {{Surface(0, 4)}, 1, "cannot encode an empty GIF", "cannot encode an empty WebP"},
        {{Surface(4, 4), Surface(4, 5)}, 1, "GIF frames differ in size", "WebP frames differ in size"},
        {{Surface(3000, 2)},
         22,
         "picture too large for a GIF",
         "picture too large for a WebP (at most 16383 pixels a side)"},
        {{Surface(2, 3000)}, 6, nullptr, "picture too large for a WebP (at most 16383 pixels a side)"},
    };
    for (const Case& c : cases) {
        for (const bool gif : {true, false}) {
            const char* expected = gif ? c.GifMessage : c.WebpMessage;
            if (!expected) continue;
            EncoderBuffers buffers;
            std::vector<std::uint8_t> out;
            try {
                if (gif)
                    EncodeGif(c.Frames, c.Scale, buffers, out);
                else
                    EncodeWebp(c.Frames, c.Scale, buffers, out);
                ADD_FAILURE() << "encoded: " << expected;
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), expected);
            }
            // A refusal has to come before the first byte is appended, so a caller never holds
            // part of a picture.
            EXPECT_TRUE(out.empty()) << expected;
        }
    }
}

TEST(SaveLevel, EveryFormatFilterAndScaleDecodesToThePaintedPixels) {
    TempDir dir;
    const fs::path slb = OddLevel(dir);
    LevelData level;
    ReadLevel(slb, level);
    const LevelView view = ViewOf(level);
    PictureWriter shared; // reused from case to case, as a worker does
    for (int filter : {AllPlayers, 1, NeutralPlayer}) {
        // Today's pixels: the painter's picture and the flashing on top of it.
        Surface painted(3 * level.MapWidth, 3 * level.MapHeight);
        // The expected pixels come straight from the painter, without any writer, so the
        // comparison below covers scaling, palettes and frame differences together.
        LoadColours(painted, view, DoorLookup::ForLevel(false, {}, level.ThingList), filter);
        std::vector<Surface> phases;
        // The number of phases stored so far is also the phase to paint next. UpdateColours
        // returns false when nothing flashes under this filter, which ends the loop at once. Each
        // phase is painted over the one before, and the size check stops the list at four.
        for (Surface frame = painted;
             UpdateColours(frame, view, static_cast<int>(phases.size()), filter) && phases.size() < 4;)
            phases.push_back(frame);
        // With nothing flashing, an animated format still gets one frame, the plain painted
        // picture. Under filter 1 the neutral rooms are hidden, so that is the case expected
        // there.
        if (phases.empty()) phases.push_back(painted);
        EXPECT_EQ(phases.size(), filter == 1 ? 1u : 4u);
        for (int scale : {1, 2, 3, 16})
            for (PictureFormat format :
                 {PictureFormat::Png, PictureFormat::Bmp, PictureFormat::Gif, PictureFormat::Webp}) {
                SCOPED_TRACE(testing::Message() << "filter " << filter << ", scale " << scale << ", "
                                                << DefaultExtension(format));
                const fs::path file = dir / (std::string("out") + DefaultExtension(format));
                const fs::path fresh = dir / (std::string("fresh") + DefaultExtension(format));
                ASSERT_EQ(shared.SaveLevel(slb, file, {format, filter, scale}), SaveLevelResult::Written);
                // The free function serves as the reference for the shared writer. Equal bytes
                // show that nothing from an earlier format, filter or scale is carried over in the
                // reused writer, even where the pixels would still match.
                SaveLevel(slb, fresh, {format, filter, scale});
                EXPECT_EQ(test::ReadBytes(file), test::ReadBytes(fresh));
                std::vector<Surface> expected;
                // Animated formats are compared with the flashing phases, stills with the painted
                // picture before any flashing is laid over it.
                if (IsAnimatedFormat(format))
                    for (const Surface& phase : phases)
                        expected.push_back(NaiveScaled(phase, scale));
                else
                    expected.push_back(NaiveScaled(painted, scale));
                EXPECT_EQ(ReadFramesWithQt(file), expected);
                if (format == PictureFormat::Gif) {
                    EXPECT_EQ(DecodeGif(file).frames, expected);
                } else if (format == PictureFormat::Webp) {
                    EXPECT_EQ(DecodeWebp(file).frames, expected);
                }
            }
    }
}

TEST(SaveLevel, GifAnimatesVisibleNeutralRoomsInPhaseOrder) {
    TempDir dir;
    fs::path slb = NeutralLevel(dir, "map00001");
    ASSERT_EQ(SaveLevel(slb, dir / "a.gif", {PictureFormat::Gif, AllPlayers, 1}), SaveLevelResult::Written);
    test::DecodedGif gif = DecodeGif(dir / "a.gif");
    ASSERT_EQ(gif.frames.size(), 4u);
    const Rgb phases[] = {{156, 48, 0}, {160, 136, 180}, {56, 112, 12}, {228, 212, 0}};
    for (int k = 0; k < 4; ++k) {
        // Pixel (10, 10) lies on slab (3, 3), the neutral library, and walks through the phases in
        // order. Pixel (15, 15) lies on slab (5, 5), the red treasure room, and must keep its
        // colour, which happens to equal the first phase.
        EXPECT_EQ(gif.frames[static_cast<std::size_t>(k)].Pixel(10, 10), phases[k]);
        EXPECT_EQ(gif.frames[static_cast<std::size_t>(k)].Pixel(15, 15), (Rgb{156, 48, 0}));
    }
    EXPECT_EQ(gif.frames[0].Width(), 300);
    EXPECT_EQ(gif.frames[0].Height(), 180);
    // Both doors are read at the middle of their slab: (19, 16) is slab (6, 5) with the locked
    // door thing, (22, 16) is slab (7, 5), where no thing says locked and the door is drawn as
    // unlocked.
    EXPECT_EQ(gif.frames[0].Pixel(19, 16), LockedDoorColour);
    EXPECT_EQ(gif.frames[0].Pixel(22, 16), UnlockedDoorColour);

    // Red's filter hides the neutral library: one frame.
    SaveLevel(slb, dir / "red.gif", {PictureFormat::Gif, 0, 1});
    test::DecodedGif red = DecodeGif(dir / "red.gif");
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
    // Row 251 is used instead of the last one because slab row 84 divides by 7 and so is not
    // earth, while 83 % 7 = 6 is.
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
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored first, the write call fails with an error instead, which is what the writer has
        // to cope with.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the signal stays ignored until the old limit is back.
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
    // Replaces one of the level's files with a bare RNC header. The save has to report Compressed
    // as a result, not as an exception, and must not have created the picture by then.
    test::WriteBytes(dir / "map00003.own", {'R', 'N', 'C', 0});
    EXPECT_EQ(SaveLevel(slb, dir / "c.png", {}), SaveLevelResult::Compressed);
    EXPECT_FALSE(fs::exists(dir / "c.png"));

    // The same file missing altogether is an error, and the message has to name that file, not the
    // picture that was asked for.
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
        // 64 bytes are too few for this picture, so the write breaks off after it has begun. The
        // inner block lifts the limit again before the checks and the later saves.
        FileSizeLimit limit(64);
        EXPECT_THROW(SaveLevel(good, dir / "old.png", {}), FileError);
    }
    EXPECT_EQ(test::ReadBytes(dir / "old.png"), older);
    // A leftover temporary file is recognised by a leading dot in its name. If the writer names
    // its temporary files differently, this check has to follow.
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
    // Same slab as the door thing above but another subtile: 6 / 3 = 2 and 8 / 3 = 2, as with 7
    // and 7. The two files disagree about the lock, and the locked colour expected at pixel (7, 7)
    // shows that this text wins.
    layout.TngFx = "[common]\nThingsCount=1\n[thing0]\nThingType=\"Door\"\nSubtileX=[6, 0]\nSubtileY=[8, "
                   "0]\nDoorLocked=1\n";
    fs::path slb = test::WriteLevel(dir / "fx", layout);
    SaveLevel(slb, dir / "fx.png", {});
    EXPECT_EQ(ReadStill(dir / "fx.png").Pixel(7, 7), LockedDoorColour);
    // No .tng at all is fine.
    fs::remove(dir / "fx.tng");
    EXPECT_EQ(SaveLevel(slb, dir / "fx.png", {}), SaveLevelResult::Written);
}

TEST(SaveLevel, ThingsChangeOnlyTheirBoxesInEveryFormatFrameScaleAndFilter) {
    TempDir dir;
    test::LevelSpec layout;
    layout.Width = 30;
    layout.Height = 20;
    layout.Kind = [](int x, int y) -> std::uint8_t { return y == 0 ? 1 : x < 10 ? 16 : x < 20 ? 18 : 2; };
    // Here the neutral room borders red's ground, unlike the lone library of NeutralLevel, and the
    // picture is expected to flash under red's filter too.
    layout.Owner = [](int x, int) -> std::uint8_t { return x < 10 ? 0 : 5; };
    layout.WriteTng = false;
    // A red imp and heart on red ground, two neutral imps on a flashing neutral room, a box, a gate
    // and a torch (not drawn), one imp beyond the map.
    const struct {
        const char* type;
        int model, owner, x, y;
    } things[] = {{"Creature", 23, 0, 4, 4},   {"Object", 5, 0, 7, 7},    {"Creature", 23, 5, 40, 10},
                  {"Creature", 23, 5, 40, 10}, {"Object", 86, 5, 16, 16}, {"Object", 49, 4, 50, 50},
                  {"Object", 2, 0, 20, 20},    {"Creature", 23, 0, 95, 5}};
    layout.TngFx = "[common]\nThingsCount = 8\n";
    // The position in the array numbers the sections, so they run from thing0 to thing7 and must
    // agree with ThingsCount above.
    for (const auto& t : things)
        layout.TngFx += "[thing" + std::to_string(&t - things) + "]\nThingType = \"" + t.type +
                        "\"\nSubtype = " + std::to_string(t.model) +
                        "\nOwnership = " + std::to_string(t.owner) + "\nSubtileX = [" + std::to_string(t.x) +
                        ", 0]\nSubtileY = [" + std::to_string(t.y) + ", 0]\n";
    fs::path slb = test::WriteLevel(dir / "map00001", layout);
    test::WriteText(dir / "map00001.aptfx",
                    "[common]\nActionPointsCount = 1\n[actionpoint0]\nPointNumber = 1\n"
                    "SubtileX = [80, 0]\nSubtileY = [3, 0]\n");
    // The torch at (20, 20) has no entry because it is not drawn, nor has the imp at x = 95, as a
    // map of 30 slabs ends at subtile 89. The two imps on (40, 10) are listed twice, as in the
    // level.
    const std::vector<test::ThingBox> boxes = {{4, 4, 1},   {7, 7, 3},   {40, 10, 1},
                                               {40, 10, 1}, {16, 16, 1}, {50, 50, 3}};
    const test::ThingBox actionPoint{80, 3, 3};
    const ThingNames& names = ThingNames::BuiltIn();
    LevelData level;
    ReadLevel(slb, level);

    for (int filter : {AllPlayers, 0, 5}) {
        // The action point stands on slab (26, 1), owned by 5, and is still expected under red's
        // filter. The things below are kept only if the slab under them is visible, for example
        // subtile (40, 10) on slab (13, 3).
        std::vector<test::ThingBox> seen{actionPoint}; // under every filter
        for (const auto& b : boxes)
            if (SlabIsVisible(filter, b.SubtileX / 3, b.SubtileY / 3, level.SlabMap, level.OwnerMap, 30, 20))
                seen.push_back(b);
        EXPECT_GT(seen.size(), 2u);
        for (int scale : {1, 2}) {
            for (PictureFormat format : {PictureFormat::Png, PictureFormat::Bmp, PictureFormat::Gif}) {
                const std::string ext = DefaultExtension(format);
                const std::string tag = std::to_string(filter) + " x" + std::to_string(scale) + ext;
                // The two saves differ only in the Things pointer, so any difference between the
                // pictures comes from drawing things. BoxRuleViolation compares them and returns
                // an empty string when the rule holds.
                SaveLevel(slb, dir / ("off" + ext),
                          {.Format = format, .PlayerFilter = filter, .Scale = scale});
                SaveLevel(slb, dir / ("on" + ext),
                          {.Format = format, .PlayerFilter = filter, .Scale = scale, .Things = &names});
                if (format == PictureFormat::Gif) {
                    auto off = DecodeGif(dir / ("off" + ext)).frames,
                         on = DecodeGif(dir / ("on" + ext)).frames;
                    // ASSERT, because the loop below reads both lists with one index.
                    ASSERT_EQ(off.size(), on.size()) << tag;
                    EXPECT_EQ(on.size(), 4u) << tag; // neutral rooms flash under each of these filters
                    for (std::size_t k = 0; k < on.size(); ++k)
                        EXPECT_EQ(test::BoxRuleViolation(off[k], on[k], seen, scale), "")
                            << tag << " frame " << k;
                } else {
                    EXPECT_EQ(test::BoxRuleViolation(ReadStill(dir / ("off" + ext)),
                                                     ReadStill(dir / ("on" + ext)), seen, scale),
                              "")
                        << tag;
                }
            }
        }
    }
}

} // namespace
} // namespace gg

int main(int argc, char** argv) {
    // Set before the application object exists, because Qt chooses its platform plugin in that
    // constructor. The offscreen plugin lets the tests run on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
