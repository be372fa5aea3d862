/*
 * Reads a GIF with giflib and replays its frames on one canvas, storing a copy of the canvas after
 * each frame. On the way it clears the flags in DecodedGif that a frame contradicts, then looks
 * for the looping extension. If the file does not open or read fully, `read` stays false and no
 * frames are added.
 */
#include "gif_decoding.h"

#include "fixtures.h"

#include <algorithm>
#include <gif_lib.h>

namespace gg::test {

DecodedGif DecodeGif(const fs::path& file) {
    DecodedGif out;
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    // Taken from the raw bytes before giflib opens the file, so it is filled for unreadable GIFs
    // too; a file under 6 bytes gives what it has.
    out.version.assign(bytes.begin(), bytes.begin() + std::min<std::size_t>(6, bytes.size()));
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) return out;
    out.read = DGifSlurp(gif) == GIF_OK;
    Surface canvas(gif->SWidth, gif->SHeight);
    for (int i = 0; out.read && i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap;
        if (map) out.globalTableOnly = false;
        if (!map) map = gif->SColorMap;
        // A frame without a control block keeps these values: no delay, no disposal and a
        // transparent index that matches no pixel.
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK && gcb.DelayTime != 0) out.allDelaysZero = false;
        if (gcb.DisposalMode == DISPOSE_BACKGROUND || gcb.DisposalMode == DISPOSE_PREVIOUS)
            out.framesKept = false;
        if (i > 0 && d.Width == gif->SWidth && d.Height == gif->SHeight) out.laterFramesPartial = false;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == gcb.TransparentColor) continue;
                const GifColorType& c = map->Colors[index];
                canvas.SetPixel(d.Left + x, d.Top + y, {c.Red, c.Green, c.Blue});
            }
        out.frames.push_back(canvas);
    }
    // The looping block comes before the first image, so giflib files it with that image.
    auto findLoop = [&](const ExtensionBlock* blocks, int count) {
        // The application name and its data are neighbouring blocks, so the search stops one short
        // of the end. Data 1, 0, 0 is a loop count of zero, which means endless.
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
    if (out.read) {
        findLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        if (gif->ImageCount > 0)
            findLoop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
    }
    DGifCloseFile(gif, &error);
    return out;
}

} // namespace gg::test
