/*
 * Finds the .cfg that belongs to a level folder and reads from it what the levels need: whether it
 * is a campaign's, and the order of its levels. The path functions first bring the folder into one
 * absolute form, so that relative paths and trailing separators give the same answer.
 */
#include "pack_file.h"

#include "text_util.h"

#include <unordered_set>

namespace gg {

namespace {

// An absolute folder path without a trailing separator; empty for a root.
fs::path NamedFolder(const fs::path& levelFolder) {
    std::error_code ec;
    fs::path folder = fs::absolute(levelFolder.empty() ? fs::path(".") : levelFolder, ec);
    if (ec) return {};
    folder = folder.lexically_normal();
    // "campgns/abc/" has an empty last part after normalising; its parent is "campgns/abc", whose
    // name PackFileOf needs.
    if (!folder.has_filename()) folder = folder.parent_path();
    if (!folder.has_filename() || folder == folder.root_path()) return {};
    return folder;
}

} // namespace

fs::path PackFileOf(const fs::path& levelFolder) {
    fs::path folder = NamedFolder(levelFolder);
    if (folder.empty()) return {};
    return FindFile(folder.parent_path() / (folder.filename().string() + ".cfg"));
}

bool IsCampaignFile(const fs::path& packFile) {
    return EqualsNoCase(packFile.parent_path().filename().string(), "campgns");
}

bool LevelFolderIsInCampaign(const fs::path& levelFolder) {
    fs::path folder = NamedFolder(levelFolder);
    return !folder.empty() && EqualsNoCase(folder.parent_path().filename().string(), "campgns");
}

std::optional<PackFile> ReadPackFile(const fs::path& levelFolder) {
    fs::path file = PackFileOf(levelFolder);
    if (file.empty()) return std::nullopt;
    PackFile pack;
    // A failed read throws from here, before a half-filled pack could be returned.
    pack.Config = std::make_unique<GameConfig>(ReadWholeText(file));
    pack.Campaign = IsCampaignFile(file);
    // Moved last, since IsCampaignFile above still reads the path.
    pack.File = std::move(file);
    return pack;
}

std::string LevelBlockName(const fs::path& levelFile) {
    std::string name = levelFile.filename().string();
    return name.substr(0, name.find('.'));
}

std::vector<std::int64_t> PackLevelOrder(const GameConfig& pack) {
    std::vector<std::int64_t> order;
    std::unordered_set<std::int64_t> seen;
    for (const char* list : {"SINGLE_LEVELS", "BONUS_LEVELS", "EXTRA_LEVELS"}) {
        auto value = pack.Value("common", list);
        if (!value) continue;
        for (std::string_view word : ConfigWords(*value)) {
            auto n = ParseWholeNumber(word);
            // `insert` reports whether the number is new, so a level named in two lists keeps its
            // first place.
            if (n && *n > 0 && seen.insert(*n).second) order.push_back(*n);
        }
    }
    return order;
}

} // namespace gg
