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

// What the formats can use: the slabs and owners of the largest map, every record a count can
// name. Nothing past these is read.
constexpr std::size_t MaxSlbBytes = 2u * MaxMapSize * MaxMapSize;
constexpr std::size_t MaxOwnBytes = (3u * MaxMapSize + 1u) * (3u * MaxMapSize + 1u);
constexpr std::size_t MaxTngBytes = 2u + 21u * 65535u;
constexpr std::size_t MaxAptBytes = 4u + 8u * 255u;

// A file of records read up to `cap`; a longer file is said, `what` telling what the cap holds.
Bytes ReadCapped(const fs::path& file, std::size_t cap, const char* what,
                 std::vector<std::string>& warnings) {
    bool more = false;
    Bytes data = ReadFileUpTo(file, cap, &more);
    if (more)
        warnings.push_back(file.string() + ": larger than the " + std::to_string(cap) + " bytes " + what +
                           ": only those read");
    return data;
}

constexpr const char* LargestMap = "of the largest map";
constexpr const char* LargestCount = "that the largest count names";

void WarnIfShort(const fs::path& file, std::size_t size, std::size_t needed, const LevelSize& map,
                 std::vector<std::string>& warnings) {
    if (size >= needed) return;
    warnings.push_back(file.string() + ": " + std::to_string(size) + " bytes, short of the " +
                       std::to_string(needed) + " a " + std::to_string(map.Width) + " x " +
                       std::to_string(map.Height) + " map needs: the rest reads as 0");
}

// A text companion file, at most MaxReadBytes of it cut at its last whole line, or a warning.
std::string ReadTextOrWarn(const fs::path& file, std::vector<std::string>& warnings, bool& ok) {
    ok = false;
    try {
        bool more = false;
        Bytes bytes = ReadFileUpTo(file, MaxReadBytes, &more);
        if (IsRNC(bytes)) {
            warnings.push_back(file.string() + ": compressed; not read");
            return {};
        }
        if (more) {
            bytes.erase(std::find(bytes.rbegin(), bytes.rend(), '\n').base(), bytes.end());
            warnings.push_back(file.string() + ": larger than " + std::to_string(MaxReadBytes >> 20) +
                               " MiB: only the whole lines of its first " +
                               std::to_string(MaxReadBytes >> 20) + " MiB read");
        }
        ok = true;
        return std::string(bytes.begin(), bytes.end());
    } catch (const FileError& e) {
        warnings.emplace_back(e.what());
        return {};
    }
}

// Things and action points that no slab of the map holds are drawn nowhere: said once per file.
void WarnOutside(const LevelData& level, std::vector<std::string>& warnings, const fs::path& thingFile,
                 const fs::path& pointFile) {
    const std::string map = std::to_string(level.MapWidth) + " x " + std::to_string(level.MapHeight) + " map";
    const auto things = std::count_if(level.Things.begin(), level.Things.end(), [&](const Thing& t) {
        return !t.OnMap(level.MapWidth, level.MapHeight);
    });
    if (things > 0)
        warnings.push_back(thingFile.string() + ": " + std::to_string(things) +
                           (things == 1 ? " thing lies" : " things lie") + " outside the " + map);
    const auto points =
        std::count_if(level.ActionPoints.begin(), level.ActionPoints.end(), [&](const ActionPoint& p) {
            return p.SubtileX < 0 || p.SubtileY < 0 || p.SubtileX >= 3 * level.MapWidth ||
                   p.SubtileY >= 3 * level.MapHeight;
        });
    if (points > 0)
        warnings.push_back(pointFile.string() + ": " + std::to_string(points) +
                           (points == 1 ? " action point lies" : " action points lie") + " outside the " +
                           map);
}

// The KeeperFX files win over the classic ones, as for the door colours.
void ReadThingsAndActionPoints(const fs::path& slbFile, LevelData& out, const FolderIndex* index,
                               const ThingNames& names, const fs::path& tngFile) {
    bool ok = false;
    if (out.HasTngFx) {
        std::string text = ReadTextOrWarn(out.TngFxFileName, out.Warnings, ok);
        if (ok)
            out.Things = ThingsFromTngFx(text, names, out.TngFxFileName.filename().string(), out.Warnings);
    }
    fs::path pointFile;
    if (fs::path aptFx = FindFile(WithExtension(slbFile, ".aptfx"), index); !aptFx.empty()) {
        pointFile = aptFx;
        std::string text = ReadTextOrWarn(aptFx, out.Warnings, ok);
        if (ok) out.ActionPoints = ActionPointsFromAptFx(text, aptFx.filename().string(), out.Warnings);
    } else if (fs::path apt = FindFile(WithExtension(slbFile, ".apt"), index); !apt.empty()) {
        pointFile = apt;
        try {
            Bytes bytes = ReadCapped(apt, MaxAptBytes, LargestCount, out.Warnings);
            if (IsRNC(bytes))
                out.Warnings.push_back(apt.string() + ": compressed; not read");
            else
                out.ActionPoints = ActionPointsFromApt(bytes);
        } catch (const FileError& e) {
            out.Warnings.emplace_back(e.what());
        }
    }
    WarnOutside(out, out.Warnings, out.HasTngFx ? out.TngFxFileName : tngFile, pointFile);
}

// The thing files of a level: the .tng records for the door colours (unless a .tngfx rules), and
// with `names` its things and action points. False when the .tng is compressed.
bool ReadThingFiles(const fs::path& slbFile, LevelData& out, const FolderIndex* index,
                    const ThingNames* names) {
    fs::path tngFx = FindFile(WithExtension(slbFile, ".tngfx"), index);
    out.HasTngFx = !tngFx.empty();
    out.TngFxFileName = tngFx;
    out.ThingList.clear();
    out.Things.clear();
    out.ActionPoints.clear();
    // The .tngfx is the level's thing source; a .tng beside it is not used, so not read.
    fs::path tng;
    if (!out.HasTngFx) {
        tng = FindFile(WithExtension(slbFile, ".tng"), index);
        if (!tng.empty()) {
            Bytes things = ReadCapped(tng, MaxTngBytes, LargestCount, out.Warnings);
            if (IsRNC(things)) return false;
            out.ThingList = LoadThings(things);
            if (names) out.Things = ThingsFromTng(things, *names);
        }
    }
    if (names) ReadThingsAndActionPoints(slbFile, out, index, *names, tng);
    return true;
}

} // namespace

ReadOutcome ReadLevel(const fs::path& slbFile, LevelData& out, const FolderIndex* index,
                      const ThingNames* names) {
    out.Warnings.clear();
    Bytes slb = ReadCapped(slbFile, MaxSlbBytes, LargestMap, out.Warnings);
    if (IsRNC(slb)) return ReadOutcome::Compressed;

    fs::path ownFile = CompanionFile(slbFile, ".own", index);
    // One that is there but no plain file (a pipe, a link out) is refused by the read, in its words.
    std::error_code ec;
    if (!IsRegularFile(ownFile) && !fs::exists(fs::symlink_status(ownFile, ec)))
        throw FileError(ownFile, "Missing owner file \"" + ownFile.string() + "\"");
    Bytes own = ReadCapped(ownFile, MaxOwnBytes, LargestMap, out.Warnings);
    if (IsRNC(own)) return ReadOutcome::Compressed;

    LevelSize size = GetLevelSize(slbFile, index);
    out.MapWidth = size.Width;
    out.MapHeight = size.Height;
    LoadSlb(slb, out.SlabMap, size.Width, size.Height);
    LoadOwn(own, out.OwnerMap, size.Width, size.Height);
    WarnIfShort(slbFile, slb.size(), 2u * size.Width * size.Height, size, out.Warnings);
    WarnIfShort(ownFile, own.size(), (3u * size.Width + 1u) * (3u * size.Height + 1u), size, out.Warnings);

    return ReadThingFiles(slbFile, out, index, names) ? ReadOutcome::Read : ReadOutcome::Compressed;
}

bool ReadLevelThings(const fs::path& slbFile, LevelData& out, const ThingNames& names,
                     const FolderIndex* index) {
    out.Warnings.clear();
    return ReadThingFiles(slbFile, out, index, &names);
}

} // namespace gg
