#include "things.h"

#include "text_util.h"

#include <algorithm>
#include <map>
#include <toml++/toml.h>

namespace gg {

namespace {

// The game's limits of the items it creates from one file.
constexpr std::size_t MaxTngThings = 12286;
constexpr std::size_t MaxActionPoints = 255;

std::optional<std::int64_t> Integer(const toml::node* node) {
    if (!node) return std::nullopt;
    if (const auto* i = node->as_integer()) return i->get();
    return std::nullopt;
}

// A [subtile, fraction] coordinate: its subtile, or 0 (as the game reads it) when the value is
// not such an array or either element is missing, not a whole number, or -1.
std::int64_t Subtile(const toml::node* node) {
    const toml::array* a = node ? node->as_array() : nullptr;
    if (!a || a->size() < 2) return 0;
    auto subtile = Integer(a->get(0)), fraction = Integer(a->get(1));
    if (!subtile || !fraction || *subtile == -1 || *fraction == -1) return 0;
    return *subtile;
}

std::string_view LineOf(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
    std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The door state by today's door rule, which reads the value as written on its "key = value" line.
bool DoorLockedFromSource(std::string_view text, const toml::node& value) {
    std::string_view line = LineOf(text, static_cast<std::size_t>(value.source().begin.line));
    if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
        if (EqualsNoCase(TrimBlanks(line.substr(0, eq)), "DoorLocked"))
            return DoorLockedText(TrimBlanks(line.substr(eq + 1)));
    }
    // Not on a line of its own (an inline table): the number as it would be written.
    auto n = Integer(&value);
    return n && DoorLockedText(std::to_string(*n));
}

Thing ThingFromTable(const toml::table& t, std::string_view text, const ThingNames& names) {
    Thing thing;
    if (const toml::node* type = t.get("ThingType")) {
        if (const auto* s = type->as_string())
            thing.Class = ThingClassFromName(s->get());
        else if (auto n = Integer(type); n && *n >= 0 && *n <= 13)
            thing.Class = static_cast<int>(*n);
    }
    if (const toml::node* id = t.get("SubtypeStringID")) {
        // A name overrides the number; one that names nothing leaves the model unknown.
        if (const auto* s = id->as_string(); s && thing.Class)
            if (auto model = names.FindModel(*thing.Class, s->get())) thing.Model = *model;
    } else {
        thing.Model = Integer(t.get("Subtype"));
    }
    thing.Owner = Integer(t.get("Ownership"));
    thing.SubtileX = Subtile(t.get("SubtileX"));
    thing.SubtileY = Subtile(t.get("SubtileY"));

    if (thing.IsClass(thing_class::Object) && thing.Model) {
        const int model = static_cast<int>(std::clamp<std::int64_t>(*thing.Model, -1, ThingNames::MaxModels));
        if (names.IsHeroGate(model)) {
            thing.HeroGate = true;
            thing.Gate = Integer(t.get("HerogateNumber"));
        }
        if (names.IsCustomBox(model)) thing.Box = Integer(t.get("CustomBox")).value_or(0);
    } else if (thing.IsClass(thing_class::Creature)) {
        auto level = Integer(t.get("CreatureLevel")).value_or(-1);
        thing.Level = level >= 1 && level <= 10 ? static_cast<int>(level) : 1;
    } else if (thing.IsClass(thing_class::Door)) {
        if (const toml::node* locked = t.get("DoorLocked"))
            thing.Locked = DoorLockedFromSource(text, *locked);
    }
    return thing;
}

// "thing12" -> 12 for the canonical decimal spelling the game asks for.
std::optional<std::int64_t> ItemIndex(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 18 || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    std::int64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The item tables of a parsed .tngfx / .aptfx in the game's order, or nothing with a warning.
std::vector<const toml::table*> ItemTables(const toml::table& doc, std::string_view arrayKey,
                                           std::string_view countKey, std::string_view fileName,
                                           std::vector<std::string>& warnings) {
    std::vector<const toml::table*> items;
    const toml::table* common = doc.get_as<toml::table>("common");
    if (!common) {
        warnings.push_back(std::string(fileName) +
                           ": no [common] table; the game takes nothing from this file");
        return items;
    }
    if (const toml::array* array = doc.get_as<toml::array>(arrayKey); array && array->is_array_of_tables()) {
        for (const toml::node& item : *array)
            items.push_back(item.as_table());
        return items;
    }
    auto count = Integer(common->get(countKey));
    if (!count || *count < 0) {
        warnings.push_back(std::string(fileName) + ": no whole-number " + std::string(countKey) +
                           " in [common] and no [[" + std::string(arrayKey) +
                           "]] tables; the game takes nothing from this file");
        return items;
    }
    std::map<std::int64_t, const toml::table*> byIndex;
    for (const auto& [key, node] : doc) {
        auto index = ItemIndex(key.str(), arrayKey);
        if (index && *index < *count && node.is_table()) byIndex.emplace(*index, node.as_table());
    }
    for (const auto& entry : byIndex)
        items.push_back(entry.second);
    return items;
}

std::optional<toml::table> ParseToml(std::string_view text, std::string_view fileName,
                                     std::vector<std::string>& warnings) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& e) {
        warnings.push_back(std::string(fileName) + ": not readable as TOML (line " +
                           std::to_string(e.source().begin.line) + ": " + std::string(e.description()) + ")");
    } catch (const std::exception& e) {
        warnings.push_back(std::string(fileName) + ": not readable as TOML (" + e.what() + ")");
    }
    return std::nullopt;
}

std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

} // namespace

bool DoorLockedText(std::string_view value) {
    return !value.empty() && value.front() == '1';
}

std::vector<Thing> ThingsFromTng(std::span<const std::uint8_t> data, const ThingNames& names) {
    std::vector<Thing> things;
    if (data.size() < 2) return things;
    std::size_t count = U16(data, 0);
    count = std::min({count, (data.size() - 2) / 21, MaxTngThings});
    things.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto r = data.subspan(2 + 21 * i, 21);
        Thing thing;
        thing.SubtileX = r[1];
        thing.SubtileY = r[3];
        thing.Class = r[6];
        thing.Model = r[7];
        thing.Owner = r[8];
        const std::uint8_t param = r[14];
        switch (r[6]) {
        case thing_class::Object:
            if (names.IsHeroGate(r[7])) {
                thing.HeroGate = true;
                thing.Gate = param;
            }
            if (names.IsCustomBox(r[7])) thing.Box = param;
            break;
        case thing_class::Creature:
            thing.Level = std::min<int>(param, 9) + 1;
            break;
        case thing_class::Door:
            thing.Locked = param != 0;
            break;
        default:
            break;
        }
        things.push_back(thing);
    }
    return things;
}

std::vector<Thing> ThingsFromTngFx(std::string_view text, const ThingNames& names, std::string_view fileName,
                                   std::vector<std::string>& warnings) {
    std::vector<Thing> things;
    auto doc = ParseToml(text, fileName, warnings);
    if (!doc) return things;
    for (const toml::table* t : ItemTables(*doc, "thing", "ThingsCount", fileName, warnings))
        things.push_back(ThingFromTable(*t, text, names));
    return things;
}

std::vector<ActionPoint> ActionPointsFromApt(std::span<const std::uint8_t> data) {
    std::vector<ActionPoint> points;
    if (data.size() < 4) return points;
    const auto raw =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(data[0]) | (std::uint32_t{data[1]} << 8) |
                                  (std::uint32_t{data[2]} << 16) | (std::uint32_t{data[3]} << 24));
    if (raw <= 0) return points;
    std::size_t count = std::min({static_cast<std::size_t>(raw), (data.size() - 4) / 8, MaxActionPoints});
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + 8 * i;
        points.push_back({U16(data, at + 6), U16(data, at) >> 8, U16(data, at + 2) >> 8});
    }
    return points;
}

std::vector<ActionPoint> ActionPointsFromAptFx(std::string_view text, std::string_view fileName,
                                               std::vector<std::string>& warnings) {
    std::vector<ActionPoint> points;
    auto doc = ParseToml(text, fileName, warnings);
    if (!doc) return points;
    for (const toml::table* t : ItemTables(*doc, "actionpoint", "ActionPointsCount", fileName, warnings)) {
        auto number = Integer(t->get("PointNumber"));
        if (!number || *number < 0) continue;
        points.push_back({*number, Subtile(t->get("SubtileX")), Subtile(t->get("SubtileY"))});
    }
    return points;
}

} // namespace gg
