// Lossless WebP through libwebp. An animation is put together frame by frame with the muxer:
// the first frame whole, later frames only the changed rectangle with unchanged pixels
// transparent and blended over the frame before, the same frames a GIF has.
#include "encoders.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <webp/encode.h>
#include <webp/mux.h>

namespace gg {

namespace {

// Effort 0 to 9 of the lossless encoder. Measured on map pictures: 6 is 7 % smaller than 5 for a
// quarter more time; past it the files shrink by 1 % while the time grows manyfold.
constexpr int LosslessLevel = 6;
// The flashing of the window: one phase every 50 ms.
constexpr int FrameMilliseconds = 50;
constexpr int MaxWebpSide = 16383;

int AppendOutput(const std::uint8_t* data, std::size_t size, const WebPPicture* picture) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(picture->custom_ptr);
    out->insert(out->end(), data, data + size);
    return 1;
}

std::uint32_t Argb(Rgb c) {
    return 0xFF000000u | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
}

// Encodes `width` x `height` ARGB pixels from `buffers.Argb` (one row per line) into `out`.
void EncodeArgb(int width, int height, EncoderBuffers& buffers, std::vector<std::uint8_t>& out) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, LosslessLevel))
        throw std::runtime_error("cannot set up the WebP encoder");
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw std::runtime_error("cannot set up the WebP encoder");
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    // The encoder reads our buffer; it allocates nothing for the picture itself.
    picture.argb = buffers.Argb.data();
    picture.argb_stride = width;
    picture.writer = AppendOutput;
    picture.custom_ptr = &out;
    const bool ok = WebPEncode(&config, &picture) != 0;
    const WebPEncodingError error = picture.error_code;
    WebPPictureFree(&picture);
    if (!ok) throw std::runtime_error("cannot encode the WebP (error " + std::to_string(error) + ")");
}

// The scaled rows of `rows` rows of `count` colours, from row(y) and colour(x, pointer).
template <typename Fill> void FillScaled(int count, int rows, int scale, EncoderBuffers& buffers, Fill fill) {
    const std::size_t line = static_cast<std::size_t>(count) * static_cast<std::size_t>(scale);
    buffers.Argb.resize(line * static_cast<std::size_t>(rows) * static_cast<std::size_t>(scale));
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* first =
            buffers.Argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(scale) * line;
        std::uint32_t* p = first;
        for (int x = 0; x < count; ++x) {
            const std::uint32_t pixel = fill(x, y);
            for (int i = 0; i < scale; ++i)
                *p++ = pixel;
        }
        for (int i = 1; i < scale; ++i)
            std::copy(first, first + line, first + static_cast<std::size_t>(i) * line);
    }
}

std::uint32_t PixelAt(const Surface& s, int x, int y) {
    const std::uint8_t* p = s.Data() + static_cast<std::ptrdiff_t>(y) * s.BytesPerLine() + 3 * x;
    return Argb({p[0], p[1], p[2]});
}

struct Mux {
    WebPMux* mux;
    ~Mux() { WebPMuxDelete(mux); }
};

void CheckMux(WebPMuxError error, const char* what) {
    if (error != WEBP_MUX_OK)
        throw std::runtime_error(std::string("cannot put the WebP animation together (") + what + ")");
}

} // namespace

void EncodeWebp(std::span<const Surface> frames, int scale, EncoderBuffers& buffers,
                std::vector<std::uint8_t>& out) {
    scale = std::max(scale, 1);
    CheckFrames(frames, scale, MaxWebpSide, "WebP", " (at most 16383 pixels a side)");
    const Surface& first = frames.front();
    const int width = first.Width(), height = first.Height();

    FillScaled(width, height, scale, buffers, [&](int x, int y) { return PixelAt(first, x, y); });
    if (frames.size() == 1) {
        EncodeArgb(width * scale, height * scale, buffers, out);
        return;
    }

    Mux mux{WebPMuxNew()};
    if (!mux.mux) throw std::runtime_error("cannot start a WebP animation");
    CheckMux(WebPMuxSetCanvasSize(mux.mux, width * scale, height * scale), "canvas");
    WebPMuxAnimParams params{0xFFFFFFFFu, 0}; // loop forever
    CheckMux(WebPMuxSetAnimationParams(mux.mux, &params), "loop");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ChangedArea area{0, 0, width, height};
        if (i > 0) {
            const Surface& before = frames[i - 1];
            const Surface& after = frames[i];
            area =
                FindChangedArea(before.Data(), after.Data(), static_cast<std::size_t>(after.BytesPerLine()),
                                after.Width(), after.Height(), 3);
            if (area.Empty()) area = {0, 0, 1, 1};
            // Frame offsets are stored halved: start the rectangle on an even scaled pixel. The
            // column or row taken in front is compared like the rest.
            if (area.X0 * scale % 2 != 0) --area.X0;
            if (area.Y0 * scale % 2 != 0) --area.Y0;
            FillScaled(area.X1 - area.X0, area.Y1 - area.Y0, scale, buffers, [&](int x, int y) {
                const int sx = area.X0 + x, sy = area.Y0 + y;
                const std::uint32_t pixel = PixelAt(after, sx, sy);
                return PixelAt(before, sx, sy) == pixel ? 0u : pixel;
            });
        }
        buffers.FrameBytes.clear();
        EncodeArgb((area.X1 - area.X0) * scale, (area.Y1 - area.Y0) * scale, buffers, buffers.FrameBytes);
        WebPMuxFrameInfo info{};
        info.bitstream = {buffers.FrameBytes.data(), buffers.FrameBytes.size()};
        info.x_offset = area.X0 * scale;
        info.y_offset = area.Y0 * scale;
        info.duration = FrameMilliseconds;
        info.id = WEBP_CHUNK_ANMF;
        info.dispose_method = WEBP_MUX_DISPOSE_NONE;
        // Later frames lay their opaque pixels over the frame before; transparent ones keep it.
        info.blend_method = i == 0 ? WEBP_MUX_NO_BLEND : WEBP_MUX_BLEND;
        CheckMux(WebPMuxPushFrame(mux.mux, &info, 1), "frame");
    }
    WebPData assembled{nullptr, 0};
    CheckMux(WebPMuxAssemble(mux.mux, &assembled), "file");
    out.insert(out.end(), assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
}

} // namespace gg
