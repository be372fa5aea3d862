/*
 * Works out a level's slab kinds by laying up to three configuration files over each other.
 * ConfigChainFiles lists the files from most general to most specific, ReadTerrainFile parses each
 * through a process-wide cache, and Apply copies what a file sets into the TerrainKinds result.
 * The order of the list is the precedence, so a reordering changes which value wins.
 */
#include "terrain.h"

#include "file_cache.h"
#include "game_config.h"
#include "ini.h"
#include "pack_file.h"
#include "text_util.h"

#include <map>
#include <memory>

namespace gg {

namespace {

// "slabN" with N a number 0..255.
std::optional<std::size_t> SlabBlockNumber(std::string_view block) {
    // At least five characters means at least one digit after "slab"; the digit check below also
    // turns away signs and spaces.
    if (block.size() < 5 || !EqualsNoCase(block.substr(0, 4), "slab")) return std::nullopt;
    std::string_view digits = block.substr(4);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    auto n = ParseWholeNumber(digits);
    if (!n || *n > 255) return std::nullopt;
    return static_cast<std::size_t>(*n);
}

// The game's numbers: leading digits after an optional sign; none reads as 0.
std::int64_t LeadingNumber(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::int64_t n = 0;
    // Growth stops once n reaches 1,000,000,000, which rules out overflow: "12345678901" gives
    // 1234567890, its last digit being skipped.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if (n < 1'000'000'000) n = n * 10 + (s[i] - '0');
    return negative ? -n : n;
}

} // namespace

namespace {

// What one file says: the kinds it has blocks for, and the keys it sets in them.
struct FileSlab {
    // An unset optional means the file does not mention the key, so Apply keeps the earlier value;
    // this differs from an empty name or category 0.
    std::optional<std::string> Name;
    std::optional<std::int64_t> Category;
};
using FileSlabs = std::array<std::optional<FileSlab>, 256>;

FileSlabs ParseTerrainCfg(std::string_view text) {
    FileSlabs slabs;
    GameConfig config{std::string(text)};
    // Creating the entries first lets a block without keys still define its kind, and the
    // dereference in the line loop below relies on it.
    for (std::string_view block : config.Blocks())
        if (auto kind = SlabBlockNumber(block)) slabs[*kind].emplace();
    for (const GameConfig::Line& line : config.Lines()) {
        if (!line.Block) continue;
        auto kind = SlabBlockNumber(*line.Block);
        if (!kind) continue;
        FileSlab& slab = *slabs[*kind];
        std::string value = StripQuotes(TrimControl(line.Value));
        if (EqualsNoCase(line.Key, "Name"))
            slab.Name = value;
        else if (EqualsNoCase(line.Key, "Category"))
            slab.Category = LeadingNumber(value);
    }
    return slabs;
}

void Apply(TerrainKinds& kinds, const FileSlabs& file) {
    // Set even when the file has no slab blocks, since Known tells only that a file was applied.
    kinds.Known = true;
    for (std::size_t kind = 0; kind < file.size(); ++kind) {
        if (!file[kind]) continue;
        // An existing slab is changed in place: if it has category 3 and a name, a file setting
        // only Category = 4 leaves the name.
        TerrainSlab& slab = kinds.Slabs[kind] ? *kinds.Slabs[kind] : kinds.Slabs[kind].emplace();
        if (file[kind]->Name) slab.Name = *file[kind]->Name;
        if (file[kind]->Category) slab.Category = *file[kind]->Category;
    }
}

// A batch draws many levels with the same game files: each is parsed once while it is unchanged.
std::shared_ptr<const FileSlabs> ReadTerrainFile(const fs::path& file) {
    static FileCache<FileSlabs> cache(32);
    return cache.Get(file, [](const std::string& text) { return ParseTerrainCfg(text); });
}

} // namespace

void ApplyTerrainCfg(TerrainKinds& kinds, std::string_view text) {
    Apply(kinds, ParseTerrainCfg(text));
}

std::vector<fs::path> SharedConfigFiles(const fs::path& gameDir, const fs::path& levelFolder,
                                        std::string_view name) {
    // With an empty gameDir the paths would start with "/" and point at the root, so the current
    // folder stands in.
    const std::string game = gameDir.empty() ? std::string(".") : gameDir.string();
    std::vector<fs::path> files;
    auto add = [&](const fs::path& file) {
        if (!file.empty()) files.push_back(file);
    };
    add(FindFile(game + "/fxdata/" + std::string(name)));
    // On a FileError the fxdata entry added above stays in the list.
    try {
        if (auto pack = ReadPackFile(levelFolder)) {
            auto location = pack->Config->Value("common", "CONFIGS_LOCATION");
            std::string folder(location ? TrimControl(*location) : std::string_view());
            if (!folder.empty()) add(FindFile(game + "/" + folder + "/" + std::string(name)));
        }
    } catch (const FileError&) {
        // A pack file that cannot be read names no folder; the level's names report it.
    }
    return files;
}

std::vector<fs::path> ConfigChainFiles(const fs::path& gameDir, const fs::path& slbFile,
                                       std::string_view name, const FolderIndex* index) {
    std::vector<fs::path> files = SharedConfigFiles(gameDir, slbFile.parent_path(), name);
    // Added last so that the level's own file overrides the shared ones.
    if (fs::path own = FindFile(WithExtension(slbFile, "." + std::string(name)), index); !own.empty())
        files.push_back(own);
    return files;
}

std::vector<fs::path> TerrainFiles(const fs::path& gameDir, const fs::path& slbFile,
                                   const FolderIndex* index) {
    return ConfigChainFiles(gameDir, slbFile, "terrain.cfg", index);
}

TerrainKinds LoadTerrainKinds(const fs::path& gameDir, const fs::path& slbFile, const FolderIndex* index) {
    TerrainKinds kinds;
    for (const fs::path& file : TerrainFiles(gameDir, slbFile, index))
        Apply(kinds, *ReadTerrainFile(file));
    return kinds;
}

} // namespace gg
