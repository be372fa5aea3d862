// Writes an archive of a folder for the archive benchmarks: its files under the folder's own
// name, as zip, 7z or tar.gz, with --filler MIB of incompressible music after them (files the
// reader passes over, as a pack's sounds and movies).
#include "archive_writer.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

int main(int argc, char** argv) {
    int filler = 0;
    if (argc > 2 && std::string(argv[1]) == "--filler") {
        filler = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc != 4) {
        std::cerr << "usage: make-bench-archive [--filler MIB] zip|7z|tar.gz FOLDER ARCHIVE\n";
        return 2;
    }
    using gg::test::ArchiveKind;
    const std::string kind = argv[1];
    const ArchiveKind archiveKind = kind == "7z"       ? ArchiveKind::SevenZip
                                    : kind == "tar.gz" ? ArchiveKind::TarGz
                                                       : ArchiveKind::Zip;
    const std::filesystem::path folder = argv[2];
    auto items = gg::test::FolderItems(folder, folder.filename().string());
    std::mt19937_64 random(1);
    for (int i = 0; i < filler; i += 16) {
        gg::test::ArchiveItem track("music/track" + std::to_string(i / 16) + ".ogg");
        track.Data.resize(16 << 20);
        for (std::size_t at = 0; at + 8 <= track.Data.size(); at += 8) {
            const std::uint64_t r = random();
            std::memcpy(track.Data.data() + at, &r, 8);
        }
        items.push_back(std::move(track));
    }
    // Noise does not compress: stored, the filler is written at the disk's speed.
    gg::test::WriteArchive(argv[3], archiveKind, items, filler > 0);
    return 0;
}
