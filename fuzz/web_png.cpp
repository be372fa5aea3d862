// The web page's PNG writer on any picture: libspng decodes what it writes to the picture's
// pixels, each a scale x scale block.
#include "png_writer.h"

#include <memory>
#include <spng.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    if (size < 4) return 0;
    const int width = 1 + data[0] % 64, height = 1 + data[1] % 64, scale = 1 + data[2] % 4;
    // Few colours (a palette) or many (RGB), taken from the rest of the input.
    const int colours = data[3] % 2 ? 1 + data[3] % 16 : 1000;
    const std::uint8_t* rest = data + 4;
    const std::size_t left = size - 4;
    Surface picture(width, height);
    for (int i = 0; i < width * height; ++i) {
        const auto at = static_cast<std::size_t>(i) * 3;
        auto byte = [&](std::size_t k) { return left ? rest[(at + k) % left] : std::uint8_t{0}; };
        const int n = (byte(0) | byte(1) << 8 | byte(2) << 16) % colours;
        picture.SetPixel(i % width, i / width,
                         Rgb{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), byte(2)});
    }
    const std::vector<std::uint8_t> png = web::EncodePng(picture, scale);
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    Surface decoded(width * scale, height * scale);
    const std::size_t bytes =
        static_cast<std::size_t>(decoded.BytesPerLine()) * static_cast<std::size_t>(decoded.Height());
    if (spng_decode_image(ctx.get(), decoded.Data(), bytes, SPNG_FMT_RGB8, 0) != 0) __builtin_trap();
    if (!(decoded == picture.Scaled(scale))) __builtin_trap();
    return 0;
}
