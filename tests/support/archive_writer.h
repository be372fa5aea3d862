#pragma once
// Archives written by the tests' own code with libarchive's writer: from folders of fixture
// levels, and with the hostile entries an archive from a stranger may hold.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gg::test {

namespace fs = std::filesystem;

enum class ArchiveKind { Zip, SevenZip, TarGz };
const char* ArchiveExtension(ArchiveKind kind); // ".zip", ".7z", ".tar.gz"

struct ArchiveItem {
    enum class Type { File, Folder, Symlink, Hardlink, Device };
    ArchiveItem(std::string name, std::string data = {}) : Name(std::move(name)), Data(std::move(data)) {}
    std::string Name; // stored as given: bytes, climbing names and all
    std::string Data;
    Type Kind = Type::File;
    std::string Target;      // of a link
    std::uint64_t Zeros = 0; // instead of Data: this many zero bytes, streamed
    bool Encrypted = false;  // zip only: traditional encryption, passphrase "secret"
    bool Utf8Name = true;    // zip: false stores the name's bytes without the UTF-8 flag
};

// Writes the items in order; `store` leaves a zip's entries uncompressed (quick to write many).
// Throws std::runtime_error when libarchive refuses.
void WriteArchive(const fs::path& file, ArchiveKind kind, const std::vector<ArchiveItem>& items,
                  bool store = false);

// Every file and folder under `folder`, named "<prefix>/<path inside>" ("" for no prefix), in
// byte order of their paths.
std::vector<ArchiveItem> FolderItems(const fs::path& folder, const std::string& prefix);

} // namespace gg::test
