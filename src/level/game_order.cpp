/*
 * Sorts level file names by their place in the folder's pack file, and hands them back unchanged
 * when there is no pack file or it lists no level.
 */
#include "game_order.h"

#include "pack_file.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace gg {

std::vector<std::string> InGameOrder(const fs::path& folder, std::vector<std::string> names) {
    auto pack = ReadPackFile(folder);
    if (!pack) return names;
    // A number listed twice keeps its first place, without a gap: 5, 2, 5, 9 give the places 0, 1
    // and 2.
    std::unordered_map<std::int64_t, std::size_t> position;
    for (std::int64_t number : PackLevelOrder(*pack->Config))
        position.try_emplace(number, position.size());
    if (position.empty()) return names;
    constexpr std::size_t Unlisted = std::numeric_limits<std::size_t>::max();
    auto rank = [&](const std::string& name) {
        auto number = GetLevelNumber(name);
        if (!number) return Unlisted;
        auto it = position.find(*number);
        return it == position.end() ? Unlisted : it->second;
    };
    std::vector<std::pair<std::size_t, std::string>> ranked;
    ranked.reserve(names.size());
    for (std::string& name : names)
        ranked.emplace_back(rank(name), std::move(name));
    // Must be stable: unlisted names all share one rank and keep their given order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    names.clear();
    for (auto& entry : ranked)
        names.push_back(std::move(entry.second));
    return names;
}

} // namespace gg
