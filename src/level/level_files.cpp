#include "level_files.h"

#include "pack_file.h"
#include "text_util.h"

#include <algorithm>
#include <limits>

namespace gg {

bool IsRNC(std::span<const std::uint8_t> data) {
    return data.size() >= 3 && data[0] == 0x52 && data[1] == 0x4E && data[2] == 0x43;
}

namespace {

// A whole number as written: an optional sign and digits. Too many digits for 64 bits is still
// a number, just too large for any map.
std::optional<std::int64_t> MapSizeNumber(std::string_view word) {
    if (auto n = ParseWholeNumber(word)) return n;
    std::string_view digits = word.substr(!word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return word[0] == '-' ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
}

} // namespace

std::optional<LevelSize> MapSizeFromConfig(const GameConfig& config, std::string_view block,
                                           const fs::path& file) {
    auto values = config.Values(block, "MAPSIZE");
    // The last line with two whole numbers counts; a line without them is no MAPSIZE line.
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        auto words = ConfigWords(*value);
        if (words.size() < 2) continue;
        auto width = MapSizeNumber(words[0]);
        auto height = MapSizeNumber(words[1]);
        if (!width || !height) continue;
        if (*width < 1 || *width > MaxMapSize || *height < 1 || *height > MaxMapSize)
            throw FileError(file, "Invalid map size " + std::string(words[0]) + " x " +
                                      std::string(words[1]) + " in \"" + file.string() +
                                      "\": width and height must be 1 to " + std::to_string(MaxMapSize));
        return LevelSize{static_cast<std::uint8_t>(*width), static_cast<std::uint8_t>(*height)};
    }
    return std::nullopt;
}

LevelSize LevelSizeFromLof(std::string_view text, const fs::path& lofFile) {
    GameConfig lof{std::string(text)};
    return MapSizeFromConfig(lof, "", lofFile).value_or(LevelSize{});
}

LevelSize GetLevelSize(const fs::path& slbFile, const FolderIndex* index) {
    // Levels/ packs are not looked at: only a campaign's file gives map sizes.
    if (LevelFolderIsInCampaign(slbFile.parent_path())) {
        if (auto pack = ReadPackFile(slbFile.parent_path()); pack && pack->Campaign)
            if (auto size = MapSizeFromConfig(*pack->Config, LevelBlockName(slbFile), pack->File))
                return *size;
    }
    fs::path lof = FindFile(WithExtension(slbFile, ".lof"), index);
    if (lof.empty()) return {};
    return LevelSizeFromLof(ReadWholeText(lof), lof);
}

void LoadSlb(std::span<const std::uint8_t> data, Grid& grid, std::uint8_t width, std::uint8_t height) {
    std::size_t offset = 0;
    for (int y = 0; y < height && y < MaxMapSize; ++y) {
        for (int x = 0; x < width && x < MaxMapSize; ++x) {
            Cell(grid, x, y) = offset < data.size() ? data[offset] : 0;
            offset += 2;
        }
    }
}

void LoadOwn(std::span<const std::uint8_t> data, Grid& grid, std::uint8_t width, std::uint8_t height) {
    const std::size_t stride = 3u * width + 1u;
    for (int y = 0; y < height && y < MaxMapSize; ++y) {
        const std::size_t row = (3u * static_cast<std::size_t>(y) + 1u) * stride;
        for (int x = 0; x < width && x < MaxMapSize; ++x) {
            std::size_t offset = row + 3u * static_cast<std::size_t>(x) + 1u;
            Cell(grid, x, y) = offset < data.size() ? data[offset] : 0;
        }
    }
}

std::vector<TThing> LoadThings(std::span<const std::uint8_t> data) {
    std::vector<TThing> things;
    if (data.size() < 2) return things;
    std::size_t count = static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8);
    std::size_t whole = (data.size() - 2) / sizeof(TThing);
    if (count > whole) count = whole;
    things.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(2 + 21 * i), 21, things[i].Bytes.begin());
    return things;
}

fs::path CompanionFile(const fs::path& slbFile, std::string_view ext, const FolderIndex* index) {
    fs::path exact = WithExtension(slbFile, ext);
    fs::path found = FindFile(exact, index);
    return found.empty() ? exact : found;
}

namespace {

std::string ReadTextOrWarn(const fs::path& file, std::vector<std::string>& warnings, bool& ok) {
    ok = false;
    try {
        Bytes bytes = ReadWholeFile(file);
        if (IsRNC(bytes)) {
            warnings.push_back(file.string() + ": compressed; not read");
            return {};
        }
        ok = true;
        return std::string(bytes.begin(), bytes.end());
    } catch (const FileError& e) {
        warnings.emplace_back(e.what());
        return {};
    }
}

// The KeeperFX files win over the classic ones, as for the door colours.
void ReadThingsAndActionPoints(const fs::path& slbFile, LevelData& out, const FolderIndex* index,
                               const ThingNames& names) {
    bool ok = false;
    if (out.HasTngFx) {
        std::string text = ReadTextOrWarn(out.TngFxFileName, out.Warnings, ok);
        if (ok)
            out.Things = ThingsFromTngFx(text, names, out.TngFxFileName.filename().string(), out.Warnings);
    }
    if (fs::path aptFx = FindFile(WithExtension(slbFile, ".aptfx"), index); !aptFx.empty()) {
        std::string text = ReadTextOrWarn(aptFx, out.Warnings, ok);
        if (ok) out.ActionPoints = ActionPointsFromAptFx(text, aptFx.filename().string(), out.Warnings);
    } else if (fs::path apt = FindFile(WithExtension(slbFile, ".apt"), index); !apt.empty()) {
        std::string text = ReadTextOrWarn(apt, out.Warnings, ok);
        if (ok)
            out.ActionPoints = ActionPointsFromApt(
                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
}

} // namespace

ReadOutcome ReadLevel(const fs::path& slbFile, LevelData& out, const FolderIndex* index,
                      const ThingNames* names) {
    Bytes slb = ReadWholeFile(slbFile);
    if (IsRNC(slb)) return ReadOutcome::Compressed;

    fs::path ownFile = CompanionFile(slbFile, ".own", index);
    if (!IsRegularFile(ownFile)) throw FileError(ownFile, "Missing owner file \"" + ownFile.string() + "\"");
    Bytes own = ReadWholeFile(ownFile);
    if (IsRNC(own)) return ReadOutcome::Compressed;

    LevelSize size = GetLevelSize(slbFile, index);
    out.MapWidth = size.Width;
    out.MapHeight = size.Height;
    LoadSlb(slb, out.SlabMap, size.Width, size.Height);
    LoadOwn(own, out.OwnerMap, size.Width, size.Height);

    fs::path tngFx = FindFile(WithExtension(slbFile, ".tngfx"), index);
    out.HasTngFx = !tngFx.empty();
    out.TngFxFileName = tngFx;
    out.ThingList.clear();
    out.Things.clear();
    out.ActionPoints.clear();
    out.Warnings.clear();
    // The .tngfx is the level's thing source; a .tng beside it is not used, so not read.
    if (!out.HasTngFx) {
        fs::path tng = FindFile(WithExtension(slbFile, ".tng"), index);
        if (!tng.empty()) {
            Bytes things = ReadWholeFile(tng);
            if (IsRNC(things)) return ReadOutcome::Compressed;
            out.ThingList = LoadThings(things);
            if (names) out.Things = ThingsFromTng(things, *names);
        }
    }
    if (names) ReadThingsAndActionPoints(slbFile, out, index, *names);
    return ReadOutcome::Read;
}

bool ReadLevelThings(const fs::path& slbFile, LevelData& out, const ThingNames& names,
                     const FolderIndex* index) {
    fs::path tngFx = FindFile(WithExtension(slbFile, ".tngfx"), index);
    out.HasTngFx = !tngFx.empty();
    out.TngFxFileName = tngFx;
    out.ThingList.clear();
    out.Things.clear();
    out.ActionPoints.clear();
    out.Warnings.clear();
    if (!out.HasTngFx) {
        if (fs::path tng = FindFile(WithExtension(slbFile, ".tng"), index); !tng.empty()) {
            bool ok = false;
            std::string text = ReadTextOrWarn(tng, out.Warnings, ok);
            if (!ok) return false;
            out.Things = ThingsFromTng(
                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), names);
        }
    }
    ReadThingsAndActionPoints(slbFile, out, index, names);
    return true;
}

} // namespace gg
