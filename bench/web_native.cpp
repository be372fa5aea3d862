// The native side of the web page's benchmark (bench/run.d/web): draws every level of a folder
// on one thread, writing no files, and prints the best of three runs in seconds:
//   page-code  the page's calls compiled natively (the still picture, the page's PNG writer)
//   exporter   the exporter's (the still picture, its PNG encoder)
#include "file_intake.h"
#include "picture_writers.h"
#include "png_writer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace gg;
    if (argc != 2) {
        std::fprintf(stderr, "usage: web-native FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const std::vector<std::string> names = ListFilesWithExtension(folder, ".slb");
    auto best = [&](auto draw) {
        double seconds = 1e9;
        std::size_t bytes = 0;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            bytes = 0;
            for (const std::string& name : names)
                bytes += draw(folder / name);
            seconds = std::min(
                seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return std::make_pair(seconds, bytes);
    };
    // A batch's levels look up their files in the folder's index, as the exporter's and the page's do.
    const FolderIndex index(folder);
    LevelPictureOptions options;
    options.Index = &index;
    LevelData level;
    Surface picture;
    const auto page = best([&](const fs::path& file) {
        DrawStillPicture(file, options, level, picture);
        return web::EncodePng(picture).size();
    });
    PictureWriter writer;
    const auto exporter = best([&](const fs::path& file) {
        DrawStillPicture(file, options, level, picture);
        return writer.Encode(picture, PictureFormat::Png).size();
    });
    std::printf("levels %zu\npage-code %.4f %zu\nexporter %.4f %zu\n", names.size(), page.first, page.second,
                exporter.first, exporter.second);
    return 0;
}
