/*
 * Finds the doors of a .tngfx text in one pass over its lines. The pass gathers raw values per
 * thing index as views into the text, so the text must outlive it. Only afterwards is the count
 * applied and each value judged, because [common] may stand after the things it limits. The doors
 * returned hold numbers and flags, not views.
 */
#include "tngfx.h"

#include "text_util.h"

#include <limits>
#include <map>

namespace gg {

std::optional<std::uint16_t> ParseSubtile(std::string_view value) {
    std::string text(value);
    // "[4, 7]" becomes "4, 7" and gives 4; without brackets, "4" gives 4 too.
    if (auto open = text.find('['); open != std::string::npos) text.erase(open, 1);
    if (auto close = text.find(']'); close != std::string::npos) text.erase(close, 1);
    auto first = SplitAll(text, ',').front();
    auto number = ParseWholeNumber(first);
    if (!number || *number < 0 || *number > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(*number);
}

namespace {

// "thing" + canonical decimal index (as the index would be printed), any letter case.
std::optional<std::int64_t> ThingSectionIndex(std::string_view name) {
    // Six characters ensure at least one digit after "thing", so digits.front() below has
    // something to read.
    if (name.size() < 6 || !EqualsNoCase(name.substr(0, 5), "thing")) return std::nullopt;
    std::string_view digits = name.substr(5);
    // "thing0" passes but "thing01" does not, so it can't be merged into the section of "thing1".
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return ParseWholeNumber(digits);
}

// ThingsCount: a whole number, 1 when it is none. A number too large for any type still counts
// every section present, and a too small one none.
std::int64_t ThingsCount(std::string_view value) {
    if (auto n = ParseInt32(value)) return *n;
    // What ParseInt32 refused is either no number or one out of its range: "99999999999" takes all
    // sections, "-99999999999" none, and "abc" or a lone "+" counts as 1.
    std::string_view digits = TrimBlanks(value);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return 1;
    return negative ? 0 : std::numeric_limits<std::int64_t>::max();
}

} // namespace

std::vector<TngFxDoor> ParseTngFxDoors(std::string_view text) {
    // One pass without building a whole INI document: this runs on every drawing of a map.
    // Sections of the same name read as one and the first occurrence of a key wins, as in
    // IniDocument.
    struct Section {
        std::optional<std::string_view> type, x, y, locked;
    };
    // Ordered by index, whatever the order in the text; the loop over the doors relies on this to
    // stop at the count.
    std::map<std::int64_t, Section> things;
    std::optional<std::string_view> countValue;
    Section* current = nullptr;
    bool inCommon = false;

    // A byte order mark left in place would hide a section header on the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::string_view raw : SplitLines(text)) {
        std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            std::string_view name = TrimBlanks(line.substr(1, line.size() - 2));
            inCommon = EqualsNoCase(name, "common");
            auto index = ThingSectionIndex(name);
            // Any other section clears `current`, so its keys don't fall to the thing before it.
            current = index ? &things[*index] : nullptr;
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = TrimBlanks(line.substr(0, eq));
        std::string_view value = TrimBlanks(line.substr(eq + 1));
        if (inCommon) {
            if (!countValue && EqualsNoCase(key, "ThingsCount")) countValue = value;
            continue;
        }
        if (!current) continue;
        auto take = [&](std::optional<std::string_view>& slot) {
            if (!slot) slot = value;
        };
        if (EqualsNoCase(key, "ThingType"))
            take(current->type);
        else if (EqualsNoCase(key, "SubtileX"))
            take(current->x);
        else if (EqualsNoCase(key, "SubtileY"))
            take(current->y);
        else if (EqualsNoCase(key, "DoorLocked"))
            take(current->locked);
    }

    std::int64_t count = countValue ? ThingsCount(*countValue) : 1;
    std::vector<TngFxDoor> doors;
    for (const auto& [index, section] : things) {
        // With a count of 2 and sections 0, 1 and 5, only 0 and 1 are read; a negative count stops
        // at once.
        if (index >= count) break;
        if (section.type.value_or("") != "\"Door\"") continue;
        // A missing coordinate counts as 0, while one that is present but unreadable drops the
        // door.
        auto x = ParseSubtile(section.x.value_or("[0, 0]"));
        auto y = ParseSubtile(section.y.value_or("[0, 0]"));
        if (!x || !y) continue;
        std::string_view locked = section.locked.value_or("");
        doors.push_back({*x, *y, !locked.empty() && locked.front() == '1'});
    }
    return doors;
}

// Only FileError becomes an empty list; other exceptions reach the caller.
std::vector<TngFxDoor> ReadTngFxDoors(const fs::path& file) {
    try {
        return ParseTngFxDoors(ReadWholeText(file));
    } catch (const FileError&) {
        return {};
    }
}

} // namespace gg
