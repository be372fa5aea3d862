// A whole level folder from fuzzed files: the level picture and every name lookup.
#include "fuzz_input.h"
#include "level_names.h"
#include "picture_writers.h"

#include <QGuiApplication>
#include <cstdlib>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The folder is made once per process and reused for each input. The process id in its name keeps
// fuzzers running side by side out of each other's files, and /dev/shm, where it exists, avoids
// disk writes.
const fs::path& Root() {
    static const fs::path root = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("gloomglass-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir / "pack");
        fs::create_directories(dir / "DATA");
        fs::create_directories(dir / "fxdata");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Root(), ec);
        });
        return dir;
    }();
    return root;
}

// The old file goes first even when none is to be written; otherwise a file from the previous
// input would still be there and the result would depend on the order of inputs.
void Put(const fs::path& file, const std::string& content, bool present) {
    std::error_code ec;
    fs::remove(file, ec);
    if (!present) return;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        // Has to be set before the application is constructed, since Qt picks its platform plugin
        // there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size < 2) return 0;
    // Each bit of the first byte decides whether one optional file exists: 5 gives the .own and
    // the .tng only. The .slb is always written.
    const std::uint8_t present = data[0], language = static_cast<std::uint8_t>(data[1] % 18);
    auto p = fuzz::Pieces(data + 2, size - 2, 9);
    const fs::path& root = Root();
    const fs::path pack = root / "pack";
    Put(pack / "map00001.slb", p[0], true);
    Put(pack / "map00001.own", p[1], present & 1);
    Put(pack / "map00001.lof", p[2], present & 2);
    Put(pack / "map00001.tng", p[3], present & 4);
    Put(pack / "map00001.tngfx", p[4], present & 8);
    Put(pack / "map00001.lif", p[5], present & 16);
    Put(pack / "levels.lif", p[6], present & 32);
    Put(root / "pack.cfg", p[7], present & 64);
    Put(root / "DATA" / "TEXT.DAT", p[8], present & 128);
    // Shares both its bytes and its presence bit with TEXT.DAT, so the two text files appear
    // together or not at all.
    Put(root / "fxdata" / "gtext_eng.dat", p[8], present & 128);

    try {
        // The second option runs from -1 to 5 and comes from the same byte as the language: 20
        // gives language 2 and option 5.
        SaveLevel(pack / "map00001.slb", root / "out.gif", {PictureFormat::Gif, data[1] % 7 - 1, 1});
    } catch (const FileError&) {
    }
    // These calls stand outside any try block, so a FileError from them ends the run as a crash,
    // while SaveLevel and GetPackName may throw one.
    LevelNameFill fill(pack, root, language);
    (void)fill.Name("map00001.slb");
    (void)fill.Name("MAP00001.SLB");
    (void)fill.PackName();
    (void)GetLevelName(pack / "map00001.slb", root, language);
    try {
        (void)GetPackName(pack, root, language);
    } catch (const FileError&) {
    }
    return 0;
}
