// The floor of PNG export, for bench/run.d/export: what writing a folder's map pictures costs at
// the least. For each level it reads with our reader, paints with our painter, deflates the
// indexed picture with libdeflate at level 6 into a minimal PNG and writes it, all buffers reused.
//   export-floor FOLDER OUTPUT           writes FOLDER's levels as OUTPUT/NAME.png
//   export-floor --scaled N LEVEL.slb    prints the CPU seconds (median of five) that deflating
//                                        the level's picture scaled N times takes from memory
#include "files.h"
#include "level_files.h"
#include "painter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <libdeflate.h>
#include <string>
#include <vector>

namespace {

using namespace gg;

// One byte of pixels per pixel, row by row without padding, each an index into a palette of at
// most 256 colours.
struct Indexed {
    int width = 0, height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels;
};

// Palette indices with a cache of the last colour; map pictures have a few dozen colours.
bool Index(const Surface& s, Indexed& out) {
    out.width = s.Width();
    out.height = s.Height();
    out.palette.clear();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const std::uint8_t* p = s.Data();
    Rgb last{};
    std::uint8_t lastIndex = 0;
    // Tells whether last holds a real colour yet. Without it a picture that begins with black
    // would match the zeroed last and use index 0 before any colour had been added to the palette.
    bool any = false;
    for (std::uint8_t& index : out.pixels) {
        const Rgb c{p[0], p[1], p[2]};
        p += 3;
        if (!any || !(c == last)) {
            auto it = std::find(out.palette.begin(), out.palette.end(), c);
            if (it == out.palette.end()) {
                // An index is one byte, so a 257th colour cannot be expressed. The false goes out
                // through Paint, and main then writes no picture for that level.
                if (out.palette.size() == 256) return false;
                out.palette.push_back(c);
                it = out.palette.end() - 1;
            }
            last = c;
            lastIndex = static_cast<std::uint8_t>(it - out.palette.begin());
            any = true;
        }
        index = lastIndex;
    }
    return true;
}

// The filtered image data of a scaled indexed picture: filter byte 0, then the row.
void Filtered(const Indexed& picture, int scale, std::vector<std::uint8_t>& raw) {
    const std::size_t width = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(scale);
    // Each scaled row takes one byte more than its width, for the filter. A picture of 255 x 255
    // at scale 2 needs (510 + 1) * 510 = 260610 bytes.
    raw.resize((width + 1) * static_cast<std::size_t>(picture.height) * static_cast<std::size_t>(scale));
    std::uint8_t* out = raw.data();
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        std::uint8_t* first = out;
        *out++ = 0;
        for (int x = 0; x < picture.width; ++x, out += scale)
            std::memset(out, row[x], static_cast<std::size_t>(scale));
        // The row just built, filter byte included, is copied scale - 1 times. Afterwards out
        // stands at the start of the next source row; at scale 1 the loop does nothing.
        for (int i = 1; i < scale; ++i, out += width + 1)
            std::memcpy(out, first, width + 1);
    }
}

// Highest byte first, the order PNG uses for its numbers: 765 becomes 0, 0, 2, 253.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    // Taken after the length is written, because PNG's checksum covers the type and the data but
    // not the length. It is an offset and not a pointer, since the inserts may move the buffer.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    Put32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

// Holds the compressor and the buffers that pass from level to level. The order is Paint, which
// fills indexed, then Filtered into raw, then Deflate; each step overwrites what the level before
// left.
struct Floor {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    LevelData level;
    Surface picture;
    Indexed indexed;
    std::vector<std::uint8_t> raw, deflated, png, chunk;
    ~Floor() { libdeflate_free_compressor(compressor); }

    // Returns false when the level is Compressed or has too many colours, and indexed must not be
    // used then. The index may be null, as it is for a single level.
    bool Paint(const fs::path& slb, const FolderIndex* index) {
        if (ReadLevel(slb, level, index) == ReadOutcome::Compressed) return false;
        if (picture.Width() != 3 * level.MapWidth || picture.Height() != 3 * level.MapHeight)
            picture.Resize(3 * level.MapWidth, 3 * level.MapHeight);
        LoadColours(picture, ViewOf(level),
                    DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList), AllPlayers);
        return Index(picture, indexed);
    }

    // Makes the zlib stream that PNG expects in IDAT. The buffer is sized to the worst case so the
    // result always fits; its size is therefore not the length of the data, which is the value
    // returned.
    std::size_t Deflate() {
        deflated.resize(libdeflate_zlib_compress_bound(compressor, raw.size()));
        return libdeflate_zlib_compress(compressor, raw.data(), raw.size(), deflated.data(), deflated.size());
    }

    void Write(const fs::path& file) {
        Filtered(indexed, 1, raw);
        const std::size_t size = Deflate();
        png.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
        chunk.clear();
        Put32(chunk, static_cast<std::uint32_t>(indexed.width));
        Put32(chunk, static_cast<std::uint32_t>(indexed.height));
        // Eight bits per pixel, colour type 3 for a palette, then the standard compression and
        // filter methods and no interlacing.
        chunk.insert(chunk.end(), {8, 3, 0, 0, 0});
        Chunk(png, "IHDR", chunk.data(), chunk.size());
        chunk.clear();
        for (Rgb c : indexed.palette)
            chunk.insert(chunk.end(), {c.R, c.G, c.B});
        // PNG requires the palette before the image data, so this chunk must stay ahead of IDAT.
        Chunk(png, "PLTE", chunk.data(), chunk.size());
        Chunk(png, "IDAT", deflated.data(), size);
        Chunk(png, "IEND", nullptr, 0);
        WriteFileAtomically(file, png.data(), png.size());
    }
};

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--scaled") {
            Floor floor;
            if (!floor.Paint(argv[3], nullptr)) return 1;
            // Done once before the clock starts, so the five runs time deflating alone. A scale of
            // zero, or one that is not a number, counts as 1.
            Filtered(floor.indexed, std::max(1, std::atoi(argv[2])), floor.raw);
            std::vector<double> seconds;
            auto cpu = [] {
                timespec t{};
                // CPU time of the process, so waiting while other programs run does not count.
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
                return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
            };
            for (int i = 0; i < 5; ++i) {
                const double start = cpu();
                floor.Deflate();
                seconds.push_back(cpu() - start);
            }
            std::sort(seconds.begin(), seconds.end());
            // Of five sorted times the third is the median, which one slow first run, the one that
            // grows the output buffer, does not disturb.
            std::printf("%.4f\n", seconds[2]);
            return 0;
        }
        if (argc != 3) {
            std::fprintf(stderr, "usage: export-floor FOLDER OUTPUT | export-floor --scaled N LEVEL.slb\n");
            return 2;
        }
        const fs::path folder = argv[1], output = argv[2];
        fs::create_directories(output);
        const FolderIndex index(folder);
        Floor floor;
        for (const std::string& name : ListFilesWithExtension(folder, ".slb"))
            if (floor.Paint(folder / name, &index))
                floor.Write(output / WithExtension(fs::path(name), ".png"));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "export-floor: %s\n", e.what());
        return 1;
    }
}
