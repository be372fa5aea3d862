#include "file_intake.h"

#include <fstream>
#include <system_error>

namespace gg::web {

std::optional<fs::path> SafeRelativeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt; // C:foo and C:\foo
    fs::path result;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") result /= std::string(part);
        start = end + 1;
    }
    if (result.empty()) return std::nullopt;
    return result;
}

FileIntake::FileIntake(fs::path root) : root_(std::move(root)) {
    Clear();
}

void FileIntake::Clear() {
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_, ec);
    files_ = 0;
    bytes_ = 0;
}

std::string FileIntake::Add(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::string shown(name.substr(0, 200));
    const std::optional<fs::path> relative = SafeRelativeName(name);
    if (!relative) return "\"" + shown + "\": refused, the name leads out of the folder";
    if (files_ >= MaxFolderFiles) return "\"" + shown + "\": refused, too many files";
    if (!Fits(size)) return "\"" + shown + "\": refused, more than 512 MiB of files";
    const fs::path file = root_ / *relative;
    std::error_code ec;
    // A name that is a folder in one entry and a file in another keeps the first.
    fs::create_directories(file.parent_path(), ec);
    if (ec || fs::is_directory(file, ec)) return "\"" + shown + "\": refused, a folder has that name";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return "\"" + shown + "\": could not be kept";
    ++files_;
    bytes_ += size;
    return {};
}

} // namespace gg::web
