// The yardstick of GIF size and time, for bench/run.d/export: the GIF writer as it was before
// changed-area frames. Every frame is written whole with a colour table of its own, its colours
// indexed through a hash map. For each level of FOLDER it reads, paints, makes the flash frames
// and writes OUTPUT/NAME.gif; it prints "flashing NAME.slb" for each level that animates.
//   full-frame-gif FOLDER OUTPUT
#include "files.h"
#include "level_files.h"
#include "painter.h"

#include <cstdio>
#include <gif_lib.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace gg;

struct IndexedFrame {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
};

// Numbers the colours in the order they first appear, so that pixels and palette agree, and throws
// when a frame has more than 256.
IndexedFrame Index(const Surface& frame) {
    IndexedFrame out;
    const std::size_t count =
        static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.Height());
    out.pixels.resize(count);
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    const std::uint8_t* p = frame.Data();
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        const std::uint32_t key = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        // The size is taken before the insertion, so a new colour gets the next free index, the
        // place where push_back puts it. The mask would wrap the 257th to 0, but the check below
        // throws before that index is used.
        auto [it, added] = indexOf.try_emplace(key, static_cast<std::uint8_t>(indexOf.size() & 0xFF));
        if (added) {
            if (indexOf.size() > 256) throw std::runtime_error("more than 256 colours");
            out.palette.push_back({p[0], p[1], p[2]});
        }
        out.pixels[i] = it->second;
    }
    // A GIF colour table holds a power of two of entries, at least 2, and GifMakeMapObject refuses
    // other counts. 37 colours are padded with black to 64; no pixel refers to the padding.
    std::size_t size = 2;
    while (size < out.palette.size())
        size *= 2;
    out.palette.resize(size, GifColorType{0, 0, 0});
    return out;
}

// Called by giflib with each piece of output; UserData is the vector given to EGifOpen. It must
// return the full length, as giflib takes anything else for a failed write.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void Check(int result) {
    if (result != GIF_OK) throw std::runtime_error("giflib failed");
}

// Needs at least one frame, and all frames of the same size, since the first one's width and
// height serve for every image.
std::vector<std::uint8_t> EncodeWhole(const std::vector<Surface>& frames) {
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    if (!gif) throw std::runtime_error("giflib failed");
    const int width = frames.front().Width(), height = frames.front().Height();
    // Extension blocks belong to GIF89a. The version goes out with the screen descriptor, so it
    // has to be set before that call.
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr));
    static const GifByteType appName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block number 1 followed by a repeat count of 0 in two bytes, which means loop forever.
    static const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif, sizeof appName, appName));
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop));
    Check(EGifPutExtensionTrailer(gif));
    for (const Surface& frame : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        // A graphics control block applies to the image that follows it, so it is written anew
        // ahead of each frame.
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension));
        IndexedFrame indexed = Index(frame);
        ColorMapObject* map =
            GifMakeMapObject(static_cast<int>(indexed.palette.size()), indexed.palette.data());
        // The descriptor keeps its own copy of the colour map, so ours can be freed at once. The
        // result is checked only after that, or a failure would throw past the free and leak the
        // map.
        const int result = EGifPutImageDesc(gif, 0, 0, width, height, false, map);
        GifFreeMapObject(map);
        Check(result);
        for (int y = 0; y < height; ++y)
            Check(EGifPutLine(gif, indexed.pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width));
    }
    // Closing writes the GIF's end marker into bytes, so the vector is complete only after this
    // call.
    Check(EGifCloseFile(gif, &error));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: full-frame-gif FOLDER OUTPUT\n");
        return 2;
    }
    try {
        const fs::path folder = argv[1], output = argv[2];
        fs::create_directories(output);
        const FolderIndex index(folder);
        for (const std::string& name : ListFilesWithExtension(folder, ".slb")) {
            LevelData level;
            if (ReadLevel(folder / name, level, &index) == ReadOutcome::Compressed) continue;
            const LevelView view = ViewOf(level);
            Surface picture(3 * level.MapWidth, 3 * level.MapHeight);
            LoadColours(picture, view,
                        DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList),
                        AllPlayers);
            std::vector<Surface> frames;
            Surface frame = picture;
            // Each phase is painted over the frame of the phase before, up to four of them. When
            // UpdateColours returns false for phase 0 there are no frames, and the still picture
            // becomes the only one.
            for (int phase = 0; phase < 4 && UpdateColours(frame, view, phase, AllPlayers); ++phase)
                frames.push_back(frame);
            if (frames.empty()) frames.push_back(picture);
            const std::vector<std::uint8_t> bytes = EncodeWhole(frames);
            WriteFileAtomically(output / WithExtension(fs::path(name), ".gif"), bytes.data(), bytes.size());
            // A single frame does not count as animated, so such a level is written but not
            // printed.
            if (frames.size() > 1) std::printf("flashing %s\n", name.c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "full-frame-gif: %s\n", e.what());
        return 1;
    }
}
