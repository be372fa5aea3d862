/*
 * Creates temporary folders and writes the byte files that make up a level. WriteLevel turns a
 * LevelSpec into files sharing one base path, calling the spec's Kind and Owner functions for each
 * position and leaving the disk work to WriteBytes and WriteText. TempDir owns its folder from
 * constructor to destructor, so files put there last no longer than the object.
 */
#include "fixtures.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace gg::test {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("gloomglass-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory gives false both for a name already taken and for an error, so an
        // existing folder is not adopted; another random name is tried instead.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overloads keep this destructor from throwing. Rights are added to a folder
    // before the iterator steps on into it.
    std::error_code ec;
    // Tests may take permissions away; give them back so everything can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteText(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path WriteLevel(const fs::path& base, const LevelSpec& layout) {
    const int w = layout.Width, h = layout.Height;
    // Two bytes per slab, of which the first holds the kind and the second stays 0. At width 85,
    // slab (3, 1) starts at byte (85 + 3) * 2 = 176.
    std::vector<std::uint8_t> slb(static_cast<std::size_t>(w * h * 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            slb[static_cast<std::size_t>((y * w + x) * 2)] = layout.Kind(x, y);
    // Owners are stored per subtile, three to a slab plus one closing row and column: 85 slabs
    // give 256.
    const int ow = 3 * w + 1, oh = 3 * h + 1;
    std::vector<std::uint8_t> own(static_cast<std::size_t>(ow * oh));
    for (int sy = 0; sy < oh; ++sy)
        for (int sx = 0; sx < ow; ++sx) {
            // The closing subtile belongs to the last slab: 255 / 3 is 85, which is cut to 84.
            int x = std::min(sx / 3, w - 1), y = std::min(sy / 3, h - 1);
            own[static_cast<std::size_t>(sy * ow + sx)] = layout.Owner(x, y);
        }
    fs::path slbFile = base;
    slbFile += ".slb";
    WriteBytes(slbFile, slb);
    WriteBytes(fs::path(base.string() + ".own"), own);
    if (layout.WriteTng) {
        // The file opens with the number of things, low byte first: 300 things give 2C 01. Two
        // bytes hold at most 65535.
        std::vector<std::uint8_t> tng{static_cast<std::uint8_t>(layout.Things.size() & 0xFF),
                                      static_cast<std::uint8_t>(layout.Things.size() >> 8)};
        for (const TThing& t : layout.Things)
            tng.insert(tng.end(), t.Bytes.begin(), t.Bytes.end());
        WriteBytes(fs::path(base.string() + ".tng"), tng);
    }
    if (layout.WriteLof && (w != DefaultMapSize || h != DefaultMapSize || !layout.LofExtra.empty()))
        WriteText(fs::path(base.string() + ".lof"),
                  "MAPSIZE = " + std::to_string(w) + " " + std::to_string(h) + "\n" + layout.LofExtra);
    if (!layout.TngFx.empty()) WriteText(fs::path(base.string() + ".tngfx"), layout.TngFx);
    return slbFile;
}

TThing DoorThing(int subtileX, int subtileY, bool locked) {
    TThing t;
    t.Bytes[1] = static_cast<std::uint8_t>(subtileX);
    t.Bytes[3] = static_cast<std::uint8_t>(subtileY);
    t.Bytes[6] = TThing::DoorClass;
    t.Bytes[7] = 1; // a wooden door
    t.Bytes[14] = locked ? 1 : 0;
    return t;
}

} // namespace gg::test
