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

// The lines of a text, found once so that each door's line is a lookup, not a scan.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) : text_(text) {}
    // Line `line` (1-based) without its end; empty past the last line.
    std::string_view Line(std::size_t line) {
        if (starts_.empty()) {
            starts_.push_back(0);
            for (std::size_t at = text_.find('\n'); at != std::string_view::npos;
                 at = text_.find('\n', at + 1))
                starts_.push_back(at + 1);
        }
        if (line < 1 || line > starts_.size()) return {};
        const std::size_t start = starts_[line - 1];
        const std::size_t end = line < starts_.size() ? starts_[line] - 1 : text_.size();
        return text_.substr(start, end - start);
    }

private:
    std::string_view text_;
    std::vector<std::size_t> starts_; // made when the first door asks
};

// The door state by today's door rule, which reads the value as written on its "key = value" line.
bool DoorLockedFromSource(LineIndex& lines, const toml::node& value) {
    std::string_view line = lines.Line(static_cast<std::size_t>(value.source().begin.line));
    if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
        if (EqualsNoCase(TrimBlanks(line.substr(0, eq)), "DoorLocked"))
            return DoorLockedText(TrimBlanks(line.substr(eq + 1)));
    }
    // Not on a line of its own (an inline table): the number as it would be written.
    auto n = Integer(&value);
    return n && DoorLockedText(std::to_string(*n));
}

Thing ThingFromTable(const toml::table& t, LineIndex& lines, const ThingNames& names) {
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
            thing.Locked = DoorLockedFromSource(lines, *locked);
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

// The parser nests a table per part of a dotted key and per bracket, and it both builds and frees
// them recursively: a key of thousands of parts overflows the stack. The game's files use a few
// parts and one or two brackets, so text beyond these limits is refused before it is parsed.
constexpr int MaxKeyParts = 16;
constexpr int MaxNesting = 16;

// The 1-based line of the first key or header with more than MaxKeyParts parts, or of the first
// bracket nested deeper than MaxNesting; nullopt when there is none. Dots are counted in each run of
// key text (bare letters, blanks and quoted strings) outside strings and comments, whether the run
// stands as a key or as a value, so that no misreading of the layout can let a long key through.
std::optional<std::size_t> TooDeepLine(std::string_view text) {
    std::size_t line = 1;
    int dots = 0, depth = 0;
    const std::size_t n = text.size();
    auto startsWith = [&](std::size_t at, std::string_view s) { return text.substr(at, s.size()) == s; };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            dots = 0;
        } else if (c == '#') {
            while (i + 1 < n && text[i + 1] != '\n')
                ++i;
        } else if (c == '"' || c == '\'') {
            const bool basic = c == '"';
            const bool multi = startsWith(i, basic ? "\"\"\"" : "\'\'\'");
            const std::string_view close = multi ? (basic ? "\"\"\"" : "\'\'\'") : text.substr(i, 1);
            i += multi ? 3 : 1;
            // A string ends at its closing quotes, or a one-line string at the line's end.
            for (; i < n; ++i) {
                if (basic && text[i] == '\\') {
                    if (i + 1 < n && text[i + 1] == '\n') ++line;
                    ++i;
                    continue;
                }
                if (text[i] == '\n') {
                    if (!multi) break;
                    ++line;
                } else if (startsWith(i, close)) {
                    i += close.size() - 1;
                    break;
                }
            }
            if (i < n && text[i] == '\n') --i; // seen again by the loop, for the line count
        } else if (c == '.') {
            if (++dots >= MaxKeyParts) return line;
        } else if (c == '[' || c == '{') {
            dots = 0;
            if (++depth > MaxNesting) return line;
        } else if (c == ']' || c == '}') {
            dots = 0;
            depth = std::max(depth - 1, 0);
        } else if (c == '=' || c == ',') {
            dots = 0;
        }
    }
    return std::nullopt;
}

bool IsItemHeader(std::string_view name, std::string_view arrayKey, bool array) {
    return array ? name == arrayKey : ItemIndex(name, arrayKey).has_value();
}

// The text up to the header of its item `cap` + 1 (in file order), with the [common] table kept
// when it comes later: the parser then never holds more items than the game makes. `cut` tells
// whether items were left out.
std::string_view ItemsUpTo(std::string_view text, std::string_view arrayKey, std::size_t cap,
                           std::string& kept, bool& cut) {
    cut = false;
    std::size_t items = 0, cutAt = std::string_view::npos;
    std::size_t commonFrom = std::string_view::npos, commonTo = std::string_view::npos;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimBlanks(text.substr(start, end - start));
        if (!line.empty() && line.front() == '[') {
            const bool array = line.substr(0, 2) == "[[";
            std::string_view name = line.substr(array ? 2 : 1);
            name = TrimBlanks(name.substr(0, name.find(']')));
            if (cutAt != std::string_view::npos && commonFrom != std::string_view::npos &&
                commonTo == std::string_view::npos)
                commonTo = start;
            if (IsItemHeader(name, arrayKey, array) && ++items == cap + 1) cutAt = start;
            if (!array && name == "common" && cutAt != std::string_view::npos &&
                commonFrom == std::string_view::npos)
                commonFrom = start;
        }
        start = end + 1;
    }
    if (cutAt == std::string_view::npos) return text;
    cut = true;
    kept.assign(text.substr(0, cutAt));
    if (commonFrom != std::string_view::npos) {
        if (!kept.empty() && kept.back() != '\n') kept += '\n';
        kept.append(text.substr(commonFrom, commonTo == std::string_view::npos ? std::string_view::npos
                                                                               : commonTo - commonFrom));
    }
    return kept;
}

std::optional<toml::table> ParseToml(std::string_view text, std::string_view fileName,
                                     std::vector<std::string>& warnings) {
    if (auto line = TooDeepLine(text)) {
        warnings.push_back(std::string(fileName) + ": not read: line " + std::to_string(*line) +
                           " has a key of more than " + std::to_string(MaxKeyParts) +
                           " dotted parts or brackets nested more than " + std::to_string(MaxNesting) +
                           " deep");
        return std::nullopt;
    }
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

// A parsed file of items: what the parser read, and the lines of the text it read.
struct ItemFile {
    std::string Kept; // the text read, when items were cut
    std::string_view Text;
    std::optional<toml::table> Doc;
    std::vector<const toml::table*> Items;
};

// Parses at most `cap` items of a .tngfx / .aptfx (the most the game makes); more give a warning.
void ReadItemFile(ItemFile& file, std::string_view text, std::string_view arrayKey, std::string_view countKey,
                  std::size_t cap, std::string_view what, std::string_view fileName,
                  std::vector<std::string>& warnings) {
    bool cut = false;
    file.Text = ItemsUpTo(text, arrayKey, cap, file.Kept, cut);
    file.Doc = ParseToml(file.Text, fileName, warnings);
    if (!file.Doc) return;
    file.Items = ItemTables(*file.Doc, arrayKey, countKey, fileName, warnings);
    if (file.Items.size() > cap) {
        file.Items.resize(cap);
        cut = true;
    }
    if (cut)
        warnings.push_back(std::string(fileName) + ": more than " + std::to_string(cap) + " " +
                           std::string(what) + ", the most the game makes: only the first " +
                           std::to_string(cap) + " read");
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
    ItemFile file;
    ReadItemFile(file, text, "thing", "ThingsCount", MaxTngThings, "things", fileName, warnings);
    LineIndex lines(file.Text);
    things.reserve(file.Items.size());
    for (const toml::table* t : file.Items)
        things.push_back(ThingFromTable(*t, lines, names));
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
    ItemFile file;
    ReadItemFile(file, text, "actionpoint", "ActionPointsCount", MaxActionPoints, "action points", fileName,
                 warnings);
    for (const toml::table* t : file.Items) {
        auto number = Integer(t->get("PointNumber"));
        if (!number || *number < 0) continue;
        points.push_back({*number, Subtile(t->get("SubtileX")), Subtile(t->get("SubtileY"))});
    }
    return points;
}

} // namespace gg
