// Writes the archive fuzz target's seeds into the folder given: a small pack of two levels
// with a pack file, names and things, as zip, 7z and tar.gz, and zips with the hostile entries
// the reader must refuse (a climbing name, a link, an encrypted level, a code page 437 name).
#include "archive_writer.h"
#include "fixtures.h"

#include <iostream>

namespace fs = std::filesystem;
using namespace gg::test;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_archive_seeds FOLDER\n";
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    TempDir temp;
    const fs::path pack = temp / "pack";
    fs::create_directories(pack);
    LevelSpec small;
    small.Width = small.Height = 6;
    small.Kind = [](int x, int y) { return static_cast<std::uint8_t>((x + y) % 12); };
    small.Things = {DoorThing(4, 4, true)};
    WriteLevel(pack / "map00001", small);
    small.TngFx = "[common]\nThingsCount = 1\n[thing0]\nObjectClass = Door\nSubtile = [4, 4]\n";
    WriteLevel(pack / "map00002", small);
    WriteText(pack / "levels.lif", "1, First\n2, Second\n");
    WriteText(temp / "pack.cfg", "[common]\nNAME = Seed pack\nSINGLE_LEVELS = 2 1\n");

    std::vector<ArchiveItem> items = FolderItems(temp.Path(), "");
    for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::SevenZip, ArchiveKind::TarGz})
        WriteArchive(out / (std::string("pack") + ArchiveExtension(kind)), kind, items);

    std::vector<ArchiveItem> hostile = items;
    hostile.push_back({"../climbs.slb", "x"});
    ArchiveItem link{"pack/link.slb"};
    link.Kind = ArchiveItem::Type::Symlink;
    link.Target = "/etc/passwd";
    hostile.push_back(link);
    ArchiveItem cp437{"pack/caf\x82.lif", "1, Old\n"};
    cp437.Utf8Name = false;
    hostile.push_back(cp437);
    ArchiveItem secret{"pack/map00003.slb", std::string(72, '\1')};
    secret.Encrypted = true;
    hostile.push_back(secret);
    WriteArchive(out / "hostile.zip", ArchiveKind::Zip, hostile);
    return 0;
}
