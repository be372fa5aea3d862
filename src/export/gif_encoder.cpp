// GIF89a through giflib, which takes a frame row by row, so scaled frames are never held whole.
#include "encoders.h"

#include <algorithm>
#include <gif_lib.h>
#include <stdexcept>
#include <string>

namespace gg {

// Rows are compared whole first, and only a differing row is scanned from both ends for its outer
// changed pixels. The box starts inverted at {width, height, 0, 0}, so the first differing row
// sets all four sides. If row 3 differs at x 4 and 7 and row 5 at x 2, the result is X0 2, Y0 3,
// X1 8, Y1 6.
ChangedArea FindChangedArea(const std::uint8_t* before, const std::uint8_t* after, std::size_t stride,
                            int width, int height, std::size_t pixelBytes) {
    ChangedArea area{width, height, 0, 0};
    const std::size_t line = static_cast<std::size_t>(width) * pixelBytes;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = before + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* b = after + static_cast<std::size_t>(y) * stride;
        // Besides saving time, this skip keeps the two scans below inside the row: they have no
        // bounds test and stop only because some pixel differs.
        if (std::equal(a, a + line, b)) continue;
        auto same = [&](int x) {
            const std::size_t at = static_cast<std::size_t>(x) * pixelBytes;
            return std::equal(a + at, a + at + pixelBytes, b + at);
        };
        int x = 0;
        while (same(x))
            ++x;
        int last = width - 1;
        while (same(last))
            --last;
        area.X0 = std::min(area.X0, x);
        area.X1 = std::max(area.X1, last + 1);
        area.Y0 = std::min(area.Y0, y);
        // Rows are visited top to bottom, so the latest differing row is the lowest one and needs
        // no max.
        area.Y1 = y + 1;
    }
    // With no differing row the box is still inverted; callers get all zeros instead of those
    // start values.
    if (area.Empty()) return {};
    return area;
}

// Stride equals width because indices are one byte each and rows have no padding. Equal indices
// mean equal colours only when both pictures were indexed with the same ColourIndex.
ChangedArea FindChangedArea(const IndexedPicture& before, const IndexedPicture& after) {
    return FindChangedArea(before.Row(0), after.Row(0), static_cast<std::size_t>(after.Width), after.Width,
                           after.Height, 1);
}

void CheckFrames(std::span<const Surface> frames, int scale, long long maxSide, const char* format,
                 const char* limitNote) {
    using namespace std::string_literals;
    if (frames.empty() || frames.front().Width() <= 0 || frames.front().Height() <= 0)
        throw std::runtime_error("cannot encode an empty "s + format);
    const int width = frames.front().Width(), height = frames.front().Height();
    // Widened before multiplying, so a large scale cannot overflow int and slip under the limit.
    // EncodeGif relies on this when it later computes the scaled size in int.
    if (static_cast<long long>(width) * scale > maxSide || static_cast<long long>(height) * scale > maxSide)
        throw std::runtime_error("picture too large for a "s + format + limitNote);
    for (const Surface& frame : frames)
        if (frame.Width() != width || frame.Height() != height)
            throw std::runtime_error(format + " frames differ in size"s);
}

namespace {

// giflib's write callback: UserData is the output vector given to EGifOpen. Returning the full
// length reports success, as giflib takes a different count for a failed write.
int AppendOutput(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Turns a giflib status into an exception; `what` names the step. It reads the error from the open
// handle, so the open and close calls, which have none to read, report through their own error
// variable.
void Check(int result, GifFileType* gif, const char* what) {
    if (result != GIF_OK)
        throw std::runtime_error(std::string("cannot encode the GIF (") + what +
                                 "): " + GifErrorString(gif->Error));
}

// Rounds up to a power of two, at least 2, as GIF colour tables require: 1 colour gives 2, 5 give
// 8, 256 stay 256.
int TableSize(std::size_t colours) {
    int size = 2;
    while (static_cast<std::size_t>(size) < colours)
        size *= 2;
    return size;
}

struct ColourMap {
    ColorMapObject* map;
    ~ColourMap() { GifFreeMapObject(map); }
};

// Palette entries keep their positions, so pixel indices stay valid; the padding up to the table
// size is black and no pixel refers to it. GifMakeMapObject refuses counts that are not a power of
// two, hence TableSize.
ColourMap MakeColourMap(const std::vector<Rgb>& palette) {
    std::vector<GifColorType> colours(static_cast<std::size_t>(TableSize(palette.size())),
                                      GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].R, palette[i].G, palette[i].B};
    ColourMap map{GifMakeMapObject(static_cast<int>(colours.size()), colours.data())};
    if (!map.map) throw std::runtime_error("cannot make a GIF colour table");
    return map;
}

// A graphic control block applies to the image that follows it, so this goes before each
// EGifPutImageDesc. Leaving the old frame in place (DISPOSE_DO_NOT) is what lets transparent
// pixels of a later, smaller frame show the earlier picture.
void PutControl(GifFileType* gif, int transparent) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), gif, "frame control");
}

// Each row of `count` indices at `row(y)` scaled and written `scale` times.
template <typename RowOf>
void PutRows(GifFileType* gif, int count, int rows, int scale, EncoderBuffers& buffers, RowOf row) {
    buffers.ScaledRow.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(scale));
    for (int y = 0; y < rows; ++y) {
        // `row` is called once per source row, in order, and its result is expanded into ScaledRow
        // before the next call. A callback may therefore reuse one buffer, as long as that buffer
        // is not ScaledRow.
        RepeatPixels(row(y), count, 1, scale, buffers.ScaledRow.data());
        for (int i = 0; i < scale; ++i)
            Check(EGifPutLine(gif, buffers.ScaledRow.data(), count * scale), gif, "pixels");
    }
}

// Frame colours past 256: 3-3-2 bits per channel.
void IndexFixed(const Surface& frame, IndexedPicture& out) {
    out.Width = frame.Width();
    out.Height = frame.Height();
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height));
    const std::uint8_t* p = frame.Data();
    for (std::uint8_t& index : out.Pixels) {
        // Red takes bits 7-5, green 4-2, blue 1-0. The colour (200, 100, 50) gives 192 | 12 | 0 =
        // 204, which FixedPalette shows as (218, 109, 0).
        index = static_cast<std::uint8_t>((p[0] & 0xE0) | ((p[1] & 0xE0) >> 3) | (p[2] >> 6));
        p += 3;
    }
}

// The inverse of IndexFixed's packing; the two bit layouts must change together. Each field is
// stretched over 0-255, so full fields still give pure white.
const std::vector<Rgb>& FixedPalette() {
    static const std::vector<Rgb> palette = [] {
        std::vector<Rgb> p(256);
        for (int i = 0; i < 256; ++i)
            p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7),
                                              static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                                              static_cast<std::uint8_t>((i & 3) * 255 / 3)};
        return p;
    }();
    return palette;
}

} // namespace

void EncodeGif(std::span<const Surface> frames, int scale, EncoderBuffers& buffers,
               std::vector<std::uint8_t>& out) {
    scale = std::max(scale, 1);
    CheckFrames(frames, scale, 65535, "GIF");
    const int width = frames.front().Width(), height = frames.front().Height();

    // One palette for all frames, with a spare entry for transparency when there is more than one.
    const bool animated = frames.size() > 1;
    buffers.Colours.Clear();
    buffers.Frames.resize(frames.size());
    bool shared = true;
    // The limit is 255 for an animation, so the transparent entry still fits in a byte index. The
    // loop stops at the first frame that does not fit, and the indexed frames are then abandoned
    // for the per-frame path.
    for (std::size_t i = 0; i < frames.size() && shared; ++i)
        shared = IndexPicture(frames[i], buffers.Colours, animated ? 255 : 256, buffers.Frames[i]);

    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendOutput, &error);
    if (!gif) throw std::runtime_error(std::string("cannot start a GIF: ") + GifErrorString(error));
    // Closes the handle when any later step throws; the normal end disarms it first.
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            if (gif) EGifCloseFile(gif, nullptr);
        }
    } closer{gif};

    // Must come before EGifPutScreenDesc, which writes the version header. The looping and control
    // extensions belong to GIF89a.
    EGifSetGifVersion(gif, true);
    const int fullWidth = width * scale, fullHeight = height * scale;
    if (shared) {
        std::vector<Rgb> palette = buffers.Colours.Palette();
        // Added to a copy, so buffers.Colours still counts only real colours and its size is the
        // index of this entry. With 5 colours the transparent index is 5 and the table is padded
        // to 8.
        if (animated) palette.push_back({0, 0, 0});
        ColourMap map = MakeColourMap(palette);
        Check(EGifPutScreenDesc(gif, fullWidth, fullHeight, 8, 0, map.map), gif, "screen");
    } else {
        Check(EGifPutScreenDesc(gif, fullWidth, fullHeight, 8, 0, nullptr), gif, "screen");
    }

    // NETSCAPE2.0 looping extension, repeat count 0: loop forever.
    static const GifByteType appName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block id 1, then the repeat count as two bytes, low byte first.
    static const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop");
    Check(EGifPutExtensionBlock(gif, sizeof appName, appName), gif, "loop");
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif, "loop");
    Check(EGifPutExtensionTrailer(gif), gif, "loop");

    if (shared) {
        const int transparent = static_cast<int>(buffers.Colours.Palette().size());
        PutControl(gif, NO_TRANSPARENT_COLOR);
        Check(EGifPutImageDesc(gif, 0, 0, fullWidth, fullHeight, false, nullptr), gif, "frame");
        const IndexedPicture& first = buffers.Frames[0];
        PutRows(gif, width, height, scale, buffers, [&](int y) { return first.Row(y); });
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const IndexedPicture& before = buffers.Frames[i - 1];
            const IndexedPicture& after = buffers.Frames[i];
            // Comparing with the previous frame is enough: no frame is disposed, so what is on
            // screen at this point is exactly that frame.
            ChangedArea area = FindChangedArea(before, after);
            if (area.Empty()) area = {0, 0, 1, 1}; // a frame needs a pixel: a transparent one
            const int w = area.X1 - area.X0;
            buffers.Row.resize(static_cast<std::size_t>(w));
            PutControl(gif, transparent);
            Check(EGifPutImageDesc(gif, area.X0 * scale, area.Y0 * scale, w * scale,
                                   (area.Y1 - area.Y0) * scale, false, nullptr),
                  gif, "frame");
            PutRows(gif, w, area.Y1 - area.Y0, scale, buffers, [&](int y) {
                // Both rows are read at the area's offset, while Row and `x` count from the area's
                // left edge. Unchanged pixels inside the rectangle become transparent, which gives
                // longer runs to compress.
                const std::uint8_t* a = before.Row(area.Y0 + y) + area.X0;
                const std::uint8_t* b = after.Row(area.Y0 + y) + area.X0;
                for (int x = 0; x < w; ++x)
                    buffers.Row[static_cast<std::size_t>(x)] =
                        a[x] == b[x] ? static_cast<std::uint8_t>(transparent) : b[x];
                return buffers.Row.data();
            });
        }
    } else {
        // Too many colours for one table: every frame whole with its own.
        IndexedPicture& indexed = buffers.Frames[0];
        for (const Surface& frame : frames) {
            buffers.Colours.Clear();
            // The full 256 colours are allowed here, since these frames are drawn whole and need
            // no transparent entry. Frames[0] is reused for each frame because no earlier frame is
            // compared.
            const bool exact = IndexPicture(frame, buffers.Colours, 256, indexed);
            // A failed IndexPicture leaves the pixels partly filled; IndexFixed rewrites all of
            // them.
            if (!exact) IndexFixed(frame, indexed);
            ColourMap map = MakeColourMap(exact ? buffers.Colours.Palette() : FixedPalette());
            PutControl(gif, NO_TRANSPARENT_COLOR);
            Check(EGifPutImageDesc(gif, 0, 0, fullWidth, fullHeight, false, map.map), gif, "frame");
            PutRows(gif, width, height, scale, buffers, [&](int y) { return indexed.Row(y); });
        }
    }
    // Disarmed before closing, or a failed close would throw and the handle would be closed twice.
    // The close also writes the GIF trailer, so its result matters.
    closer.gif = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw std::runtime_error(std::string("cannot finish the GIF: ") + GifErrorString(error));
}

} // namespace gg
