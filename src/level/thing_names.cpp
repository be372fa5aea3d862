/*
 * Builds lookup tables from model number to name for four thing classes and lets cfg text
 * overwrite them. Data flows in one direction: the built-in tables fill one shared ThingNames,
 * ReadThingNames copies it, and each found file is parsed over the copy in list order, so the last
 * file to set a value wins. The Find functions only decide which files exist and in what order;
 * reading happens later. ThingNamesCache joins the two halves and uses the resulting file list as
 * its key, so levels with the same files share one result.
 */
#include "thing_names.h"

#include "cfg_lines.h"
#include "text_util.h"

#include <array>
#include <utility>

namespace gg {

namespace {

using G = ObjectGenre;

// A literal type with a plain pointer for the name, so the table can be constexpr;
// ThingNamesBuilder copies the rows into ObjectModel, which owns its string.
struct BuiltInObject {
    const char* name;
    ObjectGenre genre;
};

// The standard objects 0..184.
constexpr BuiltInObject StandardObjects[] = {
    {"NULL", G::Decoration},
    {"BARREL", G::Decoration},
    {"TORCH", G::Furniture},
    {"GOLD_CHEST", G::Valuable},
    {"TEMPLE_STATUE", G::Furniture},
    {"SOUL_CONTAINER", G::Furniture},
    {"GOLD", G::Valuable},
    {"TORCHUN", G::Furniture},
    {"STATUEWO", G::Decoration},
    {"CHICKEN_GRW", G::Furniture},
    {"CHICKEN_MAT", G::Food},
    {"SPELLBOOK_HOE", G::SpellBook},
    {"SPELLBOOK_IMP", G::SpellBook},
    {"SPELLBOOK_OBEY", G::SpellBook},
    {"SPELLBOOK_SLAP", G::SpellBook},
    {"SPELLBOOK_SOE", G::SpellBook},
    {"SPELLBOOK_CTA", G::SpellBook},
    {"SPELLBOOK_CAVI", G::SpellBook},
    {"SPELLBOOK_HEAL", G::SpellBook},
    {"SPELLBOOK_HLDAUD", G::SpellBook},
    {"SPELLBOOK_LIGHTN", G::SpellBook},
    {"SPELLBOOK_SPDC", G::SpellBook},
    {"SPELLBOOK_PROT", G::SpellBook},
    {"SPELLBOOK_CONCL", G::SpellBook},
    {"CTA_ENSIGN", G::Power},
    {"ROOM_FLAG", G::Decoration},
    {"ANVIL", G::Furniture},
    {"PRISON_BAR", G::Furniture},
    {"CANDLESTCK", G::Furniture},
    {"GRAVE_STONE", G::Furniture},
    {"STATUE_HORNY", G::Furniture},
    {"TRAINING_POST", G::Furniture},
    {"TORTURE_SPIKE", G::Furniture},
    {"TEMPLE_SPANGLE", G::Furniture},
    {"POTION_PURPLE", G::Decoration},
    {"POTION_BLUE", G::Decoration},
    {"POTION_GREEN", G::Decoration},
    {"POWER_HAND", G::Power},
    {"POWER_HAND_GRAB", G::Power},
    {"POWER_HAND_WHIP", G::Power},
    {"CHICKEN_STB", G::Furniture},
    {"CHICKEN_WOB", G::Furniture},
    {"CHICKEN_CRK", G::Furniture},
    {"GOLDL", G::Valuable},
    {"SPINNING_KEY", G::Furniture},
    {"SPELLBOOK_DISEASE", G::SpellBook},
    {"SPELLBOOK_CHKN", G::SpellBook},
    {"SPELLBOOK_DWAL", G::SpellBook},
    {"SPELLBOOK_TBMB", G::SpellBook},
    {"HERO_GATE", G::HeroGate},
    {"SPINNING_KEY2", G::Effect},
    {"ARMOUR", G::Effect},
    {"GOLD_HOARD_1", G::TreasureHoard},
    {"GOLD_HOARD_2", G::TreasureHoard},
    {"GOLD_HOARD_3", G::TreasureHoard},
    {"GOLD_HOARD_4", G::TreasureHoard},
    {"GOLD_HOARD_5", G::TreasureHoard},
    {"LAIR_WIZRD", G::LairTotem},
    {"LAIR_BARBR", G::LairTotem},
    {"LAIR_ARCHR", G::LairTotem},
    {"LAIR_MONK", G::LairTotem},
    {"LAIR_DWRFA", G::LairTotem},
    {"LAIR_KNGHT", G::LairTotem},
    {"LAIR_AVATR", G::LairTotem},
    {"LAIR_TUNLR", G::LairTotem},
    {"LAIR_WITCH", G::LairTotem},
    {"LAIR_GIANT", G::LairTotem},
    {"LAIR_FAIRY", G::LairTotem},
    {"LAIR_THIEF", G::LairTotem},
    {"LAIR_SAMUR", G::LairTotem},
    {"LAIR_HORNY", G::LairTotem},
    {"LAIR_SKELT", G::LairTotem},
    {"LAIR_GOBLN", G::LairTotem},
    {"LAIR_DRAGN", G::LairTotem},
    {"LAIR_DEMSP", G::LairTotem},
    {"LAIR_FLY", G::LairTotem},
    {"LAIR_DKMIS", G::LairTotem},
    {"LAIR_SORCR", G::LairTotem},
    {"LAIR_BILDM", G::LairTotem},
    {"LAIR_IMP", G::LairTotem},
    {"LAIR_BUG", G::LairTotem},
    {"LAIR_VAMP", G::LairTotem},
    {"LAIR_SPIDR", G::LairTotem},
    {"LAIR_HLHND", G::LairTotem},
    {"LAIR_GHOST", G::LairTotem},
    {"LAIR_TENTC", G::LairTotem},
    {"SPECBOX_REVMAP", G::SpecialBox},
    {"SPECBOX_RESURCT", G::SpecialBox},
    {"SPECBOX_TRANSFR", G::SpecialBox},
    {"SPECBOX_STEALHR", G::SpecialBox},
    {"SPECBOX_MULTPLY", G::SpecialBox},
    {"SPECBOX_INCLEV", G::SpecialBox},
    {"SPECBOX_MKSAFE", G::SpecialBox},
    {"SPECBOX_HIDNWRL", G::SpecialBox},
    {"WRKBOX_BOULDER", G::WorkshopBox},
    {"WRKBOX_ALARM", G::WorkshopBox},
    {"WRKBOX_POISONG", G::WorkshopBox},
    {"WRKBOX_LIGHTNG", G::WorkshopBox},
    {"WRKBOX_WRDOFPW", G::WorkshopBox},
    {"WRKBOX_LAVA", G::WorkshopBox},
    {"WRKBOX_DEMOLTN", G::WorkshopBox},
    {"WRKBOX_DUMMY3", G::WorkshopBox},
    {"WRKBOX_DUMMY4", G::WorkshopBox},
    {"WRKBOX_DUMMY5", G::WorkshopBox},
    {"WRKBOX_DUMMY6", G::WorkshopBox},
    {"WRKBOX_DUMMY7", G::WorkshopBox},
    {"WRKBOX_WOOD", G::WorkshopBox},
    {"WRKBOX_BRACE", G::WorkshopBox},
    {"WRKBOX_STEEL", G::WorkshopBox},
    {"WRKBOX_MAGIC", G::WorkshopBox},
    {"WRKBOX_ITEM", G::WorkshopBox},
    {"HEARTFLAME_RED", G::Furniture},
    {"DISEASE", G::Effect},
    {"SCAVENGE_EYE", G::Furniture},
    {"WORKSHOP_MACHINE", G::Furniture},
    {"GUARDFLAG_RED", G::Furniture},
    {"GUARDFLAG_BLUE", G::Furniture},
    {"GUARDFLAG_GREEN", G::Furniture},
    {"GUARDFLAG_YELLOW", G::Furniture},
    {"FLAG_POST", G::Furniture},
    {"HEARTFLAME_BLUE", G::Furniture},
    {"HEARTFLAME_GREEN", G::Furniture},
    {"HEARTFLAME_YELLOW", G::Furniture},
    {"POWER_SIGHT", G::Power},
    {"POWER_LIGHTNG", G::Power},
    {"TORTURER", G::Furniture},
    {"LAIR_ORC", G::LairTotem},
    {"POWER_HAND_GOLD", G::Power},
    {"SPINNCOIN", G::Effect},
    {"STATUE2", G::Decoration},
    {"STATUE3", G::Decoration},
    {"STATUE4", G::Decoration},
    {"STATUE5", G::Decoration},
    {"SPECBOX_CUSTOM", G::SpecialBox},
    {"SPELLBOOK_ARMG", G::SpellBook},
    {"SPELLBOOK_POSS", G::SpellBook},
    {"GOLD_BAG", G::Valuable},
    {"FERN", G::Decoration},
    {"FERN_BROWN", G::Decoration},
    {"FERN_SMALL", G::Decoration},
    {"FERN_SMALL_BROWN", G::Decoration},
    {"MUSHROOM_YELLOW", G::Decoration},
    {"MUSHROOM_GREEN", G::Decoration},
    {"MUSHROOM_RED", G::Decoration},
    {"LAIR_TMAGE", G::LairTotem},
    {"LAIR_DRUID", G::LairTotem},
    {"LILYPAD", G::Decoration},
    {"CATTAILS", G::Decoration},
    {"BANNER", G::Decoration},
    {"LANTERN_PST", G::Decoration},
    {"POTION_RED", G::Decoration},
    {"POTION_BROWN", G::Decoration},
    {"POTION_WHITE", G::Decoration},
    {"POTION_YELLOW", G::Decoration},
    {"ROCK_PILLAR", G::Decoration},
    {"ROCK", G::Decoration},
    {"LAVA_PILLAR", G::Decoration},
    {"LAVA_ROCK", G::Decoration},
    {"ICE_PILLAR", G::Decoration},
    {"ICE_ROCK", G::Decoration},
    {"WRKBOX_SECRET", G::WorkshopBox},
    {"GUARDFLAG_WHITE", G::Furniture},
    {"HEARTFLAME_WHITE", G::Furniture},
    {"SPELLBOOK_RBND", G::SpellBook},
    {"GUARDFLAG_PURPLE", G::Furniture},
    {"HEARTFLAME_PURPLE", G::Furniture},
    {"GUARDFLAG_BLACK", G::Furniture},
    {"HEARTFLAME_BLACK", G::Furniture},
    {"GUARDFLAG_ORANGE", G::Furniture},
    {"HEARTFLAME_ORANGE", G::Furniture},
    {"SPECBOX_HEALALL", G::SpecialBox},
    {"SPECBOX_GETGOLD", G::SpecialBox},
    {"SPECBOX_MKANGRY", G::SpecialBox},
    {"SPECBOX_MKUNSAFE", G::SpecialBox},
    {"SPELLBOOK_FRZ", G::SpellBook},
    {"SPELLBOOK_SLOW", G::SpellBook},
    {"SPELLBOOK_FLGT", G::SpellBook},
    {"SPELLBOOK_VSN", G::SpellBook},
    {"WRKBOX_MIDAS", G::WorkshopBox},
    {"SPELLBOOK_TUNLR", G::SpellBook},
    {"LAIR_BIRD", G::LairTotem},
    {"LAIR_MAIDEN", G::LairTotem},
    {"LAIR_SPIDERLING", G::LairTotem},
    {"WRKBOX_BALLISTA", G::WorkshopBox},
    {"WRKBOX_SENTRY", G::WorkshopBox},
};
// A row's position is its model number, so inserting or dropping a row in the middle would
// renumber everything after it. This check catches a changed count, but not two rows swapped.
static_assert(std::size(StandardObjects) == 185);
// Index into StandardObjects, where row 5 is SOUL_CONTAINER. The table has no heart column, so the
// builder sets the flag on this one row.
constexpr int HeartModel = 5;
// Special boxes with an effect of their own; every other special box takes its kind from the thing.
constexpr std::array FixedBoxes = {86, 87, 88, 89, 90, 91, 92, 93, 170, 171, 172, 173};

// Position is the model number here too. The empty first entry keeps WIZARD at 1 and makes
// ModelName give an empty name for model 0.
constexpr const char* StandardCreatures[] = {
    "",
    "WIZARD",
    "BARBARIAN",
    "ARCHER",
    "MONK",
    "DWARFA",
    "KNIGHT",
    "AVATAR",
    "TUNNELLER",
    "WITCH",
    "GIANT",
    "FAIRY",
    "THIEF",
    "SAMURAI",
    "HORNY",
    "SKELETON",
    "TROLL",
    "DRAGON",
    "DEMONSPAWN",
    "FLY",
    "DARK_MISTRESS",
    "SORCEROR",
    "BILE_DEMON",
    "IMP",
    "BUG",
    "VAMPIRE",
    "SPIDER",
    "HELL_HOUND",
    "GHOST",
    "TENTACLE",
    "ORC",
    "FLOATING_SPIRIT",
    "TIME_MAGE",
    "DRUID",
    "BIRD",
    "MAIDEN",
    "SPIDERLING",
};
// Unlike the creatures, entry 0 has a real text, so looking up "NOTRAP" finds model 0 rather than
// nothing. The same holds for "NODOOR" below.
constexpr const char* StandardTraps[] = {"NOTRAP",        "BOULDER", "ALARM", "POISON_GAS", "LIGHTNING",
                                         "WORD_OF_POWER", "LAVA",    "TNT",   "SENTRY",     "BALLISTA"};
constexpr const char* StandardDoors[] = {"NODOOR", "WOOD", "BRACED", "STEEL", "MAGIC", "SECRET", "MIDAS"};

// Numbers are written out because they have gaps: 10 and 11 are absent. Some classes here, such as
// Shot, have no model list, so a class found by name can still have no model names.
constexpr std::pair<const char*, int> ClassNames[] = {
    {"Object", 1},    {"Shot", 2}, {"EffectElem", 3}, {"DeadCreature", 4}, {"Creature", 5}, {"Effect", 6},
    {"EffectGen", 7}, {"Trap", 8}, {"Door", 9},       {"AmbientSnd", 12},  {"CaveIn", 13},
};

// "object12" with prefix "object" -> 12, within the game's model limit.
std::optional<int> BlockIndex(std::string_view block, std::string_view prefix) {
    // A block that is just the prefix, with no digits, is refused as well. The prefix must match
    // in exact letter case, unlike the keys and names compared elsewhere here.
    if (block.size() <= prefix.size() || block.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = block.substr(prefix.size());
    // Four digits hold n to 9999 at most, so the int below can't overflow whatever the file
    // contains. Leading zeros are accepted within that length: "object0012" gives 12.
    if (digits.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Slot grows a list to whatever index it is given, so this bound also limits how much memory a
    // block number in a file can claim. 1999 is the highest index that passes.
    if (n >= ThingNames::MaxModels) return std::nullopt;
    return n;
}

// An unknown word gives nullopt, which is different from the word NONE: the caller keeps the old
// genre for the first and sets ObjectGenre::None for the second.
std::optional<ObjectGenre> GenreFromName(std::string_view word) {
    static constexpr std::pair<const char*, ObjectGenre> genres[] = {
        {"NONE", G::None},
        {"DECORATION", G::Decoration},
        {"FURNITURE", G::Furniture},
        {"VALUABLE", G::Valuable},
        {"SPELLBOOK", G::SpellBook},
        {"SPECIALBOX", G::SpecialBox},
        {"WORKSHOPBOX", G::WorkshopBox},
        {"TREASURE_HOARD", G::TreasureHoard},
        {"FOOD", G::Food},
        {"POWER", G::Power},
        {"LAIR_TOTEM", G::LairTotem},
        {"EFFECT", G::Effect},
        {"HEROGATE", G::HeroGate},
    };
    for (const auto& [name, genre] : genres)
        if (EqualsNoCase(word, name)) return genre;
    return std::nullopt;
}

// Gives the element at index, growing the list when needed. With 185 objects, index 200 resizes to
// 201 and leaves 185 to 199 with empty names, which Object() treats as absent. The index must not
// be negative, and the reference is good only until the list next grows, so callers assign through
// it at once.
template <typename T> T& Slot(std::vector<T>& list, int index) {
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    return list[static_cast<std::size_t>(index)];
}

// Picks one of the caller's own vectors, so the pointer lives as long as they do. Objects give
// null here because their list has another element type; ModelName and FindModel handle that class
// before calling.
const std::vector<std::string>* ListOf(int thingClass, const std::vector<std::string>& creatures,
                                       const std::vector<std::string>& traps,
                                       const std::vector<std::string>& doors) {
    switch (thingClass) {
    case thing_class::Creature:
        return &creatures;
    case thing_class::Trap:
        return &traps;
    case thing_class::Door:
        return &doors;
    default:
        return nullptr;
    }
}

} // namespace

// ThingNames names this struct as a friend, which is what lets it fill the private lists.
struct ThingNamesBuilder {
    static ThingNames Make() {
        ThingNames names;
        for (const BuiltInObject& o : StandardObjects)
            names.objects_.push_back({o.name, o.genre, false});
        // Must come after the loop, since the element doesn't exist before it.
        names.objects_[HeartModel].Heart = true;
        for (const char* c : StandardCreatures)
            names.creatures_.emplace_back(c);
        for (const char* t : StandardTraps)
            names.traps_.emplace_back(t);
        for (const char* d : StandardDoors)
            names.doors_.emplace_back(d);
        return names;
    }
};

// Compares exactly, so "creature" finds nothing although "Creature" gives 5.
std::optional<int> ThingClassFromName(std::string_view name) {
    for (const auto& [text, number] : ClassNames)
        if (name == text) return number;
    return std::nullopt;
}

// Built on the first call; the language makes the initialisation of a local static thread-safe.
// The result is const and shared, so ReadThingNames copies it before applying overrides.
const ThingNames& ThingNames::BuiltIn() {
    static const ThingNames names = ThingNamesBuilder::Make();
    return names;
}

std::string_view ThingNames::ModelName(int thingClass, int model) const {
    if (model < 0) return {};
    if (thingClass == thing_class::Object) {
        const ObjectModel* o = Object(model);
        return o ? std::string_view(o->Name) : std::string_view();
    }
    const auto* list = ListOf(thingClass, creatures_, traps_, doors_);
    if (!list || static_cast<std::size_t>(model) >= list->size()) return {};
    return (*list)[static_cast<std::size_t>(model)];
}

// Scans from model 0 upwards, so when two models carry the same name the lowest number is
// returned. Only current names count: once a file renames a model, its old name no longer finds
// it.
std::optional<int> ThingNames::FindModel(int thingClass, std::string_view name) const {
    // Gaps left by Slot and creature 0 have empty names; without this test an empty search text
    // would match one of them.
    if (name.empty()) return std::nullopt;
    if (thingClass == thing_class::Object) {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (EqualsNoCase(objects_[i].Name, name)) return static_cast<int>(i);
        return std::nullopt;
    }
    const auto* list = ListOf(thingClass, creatures_, traps_, doors_);
    if (!list) return std::nullopt;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (EqualsNoCase((*list)[i], name)) return static_cast<int>(i);
    return std::nullopt;
}

// The IsHeart, IsHeroGate and IsSpecialBox tests go through here, so they are false for a number
// out of range and for a slot without a name. A block that sets only Genre on a new number
// therefore has no effect until a Name is given too. The pointer is into objects_ and may dangle
// once that list grows.
const ObjectModel* ThingNames::Object(int model) const {
    if (model < 0 || static_cast<std::size_t>(model) >= objects_.size()) return nullptr;
    const ObjectModel& o = objects_[static_cast<std::size_t>(model)];
    return o.Name.empty() ? nullptr : &o;
}

bool ThingNames::IsHeart(int model) const {
    const ObjectModel* o = Object(model);
    return o && o->Heart;
}
bool ThingNames::IsHeroGate(int model) const {
    const ObjectModel* o = Object(model);
    return o && o->Genre == G::HeroGate;
}
bool ThingNames::IsSpecialBox(int model) const {
    const ObjectModel* o = Object(model);
    return o && o->Genre == G::SpecialBox;
}
// Both tests matter. Model 133, SPECBOX_CUSTOM, is a special box outside the fixed list, so the
// answer is true; 86 is in the list, so it is false. A fixed number that a file moves to another
// genre already fails the first test, and a new object given the SPECIALBOX genre counts as
// custom.
bool ThingNames::IsCustomBox(int model) const {
    if (!IsSpecialBox(model)) return false;
    for (int fixed : FixedBoxes)
        if (model == fixed) return false;
    return true;
}

// Each key is applied by itself as it is met, so a block may set any subset of the three, and a
// repeated key overwrites the earlier one. Only the first word of Name and Genre is used.
void ThingNames::ReadObjectsCfg(std::string_view text) {
    cfg::ForEachCfgKey(text, [&](std::string_view block, std::string_view key, std::string_view value) {
        auto index = BlockIndex(block, "object");
        if (!index) return;
        auto words = cfg::Words(value);
        if (EqualsNoCase(key, "Name")) {
            // An empty value is ignored, so a file can rename a model but can't remove it by
            // blanking its name.
            if (!words.empty()) Slot(objects_, *index).Name = std::string(words.front());
        } else if (EqualsNoCase(key, "Genre")) {
            if (!words.empty())
                if (auto genre = GenreFromName(words.front())) Slot(objects_, *index).Genre = *genre;
        } else if (EqualsNoCase(key, "Properties")) {
            // The flag is replaced, not added to: a Properties line without HEART, even an empty
            // one, clears a heart set earlier. Without a Properties line the flag stays as it was.
            bool heart = false;
            for (auto w : words)
                heart = heart || EqualsNoCase(w, "HEART");
            Slot(objects_, *index).Heart = heart;
        }
    });
}

// Replaces the whole list instead of merging it, because a creature's number is only its place in
// the line. A shorter list thus drops the creatures beyond its end, and a Creatures key with no
// words leaves just model 0.
void ThingNames::ReadCreatureCfg(std::string_view text) {
    cfg::ForEachCfgKey(text, [&](std::string_view block, std::string_view key, std::string_view value) {
        if (block != "common" || !EqualsNoCase(key, "Creatures")) return;
        // Holds the place of model 0, so the first word becomes model 1.
        std::vector<std::string> list{""};
        for (auto w : cfg::Words(value)) {
            // The size includes the empty entry, so at most 127 names are taken, as models 1 to
            // 127; further words are dropped without a warning.
            if (list.size() >= 128) break; // the game's limit of creature models
            list.emplace_back(w);
        }
        creatures_ = std::move(list);
    });
}

// One file serves two lists, and the block's prefix decides which: [trap3] writes traps_[3],
// [door3] writes doors_[3]. A Name key in any other block is ignored.
void ThingNames::ReadTrapDoorCfg(std::string_view text) {
    cfg::ForEachCfgKey(text, [&](std::string_view block, std::string_view key, std::string_view value) {
        if (!EqualsNoCase(key, "Name")) return;
        auto words = cfg::Words(value);
        if (words.empty()) return;
        if (auto trap = BlockIndex(block, "trap"))
            Slot(traps_, *trap) = std::string(words.front());
        else if (auto door = BlockIndex(block, "door"))
            Slot(doors_, *door) = std::string(words.front());
    });
}

namespace {

// Appends whichever of the three files are found, so the order of calls to this function is the
// order of overriding. The prefix is put directly before the file name and must bring its own dot:
// "map00001." gives "map00001.objects.cfg".
void AddFiles(ThingNamesSource& source, const fs::path& folder, const std::string& prefix,
              const FolderIndex* index) {
    using K = ThingNamesSource::Kind;
    constexpr std::pair<const char*, K> files[] = {
        {"objects.cfg", K::Objects}, {"creature.cfg", K::Creatures}, {"trapdoor.cfg", K::TrapDoor}};
    for (const auto& [name, kind] : files) {
        fs::path found = FindFile(folder / (prefix + name), index);
        if (!found.empty()) source.Files.emplace_back(found, kind);
    }
}

// A bare file name has an empty parent path; "." stands in for it so that later joins and lookups
// have a real folder.
fs::path FolderOf(const fs::path& slbFile) {
    return slbFile.has_parent_path() ? slbFile.parent_path() : fs::path(".");
}

} // namespace

// Lists the game's files first and the pack's after them, so the pack overrides the game. Each
// early return still hands back the game files collected so far.
ThingNamesSource FindSharedThingNameFiles(const fs::path& gameDir, const fs::path& levelFolder) {
    ThingNamesSource source;
    const fs::path game = gameDir.empty() ? fs::path(".") : gameDir;
    AddFiles(source, game / "fxdata", "", nullptr);

    // The campaign or pack of the level folder: "<folder>.cfg" beside the folder.
    fs::path normal = levelFolder.lexically_normal();
    // A trailing separator leaves the path without a file name: "levels/pack/" is cut to
    // "levels/pack", so the file looked for is "levels/pack.cfg".
    if (!normal.has_filename()) normal = normal.parent_path();
    // A root, "." or ".." gives no folder name to build the pack's file name from, so only the
    // game files apply.
    if (!normal.has_filename() || normal.filename() == "." || normal.filename() == "..") return source;
    fs::path pack = FindFile(normal.parent_path() / (normal.filename().string() + ".cfg"));
    if (pack.empty()) return source;
    std::string location;
    try {
        std::string text = ReadWholeText(pack);
        cfg::ForEachCfgKey(text, [&](std::string_view block, std::string_view key, std::string_view value) {
            // The first non-empty location wins here, the reverse of the name keys, where the last
            // one does.
            if (location.empty() && block == "common" && EqualsNoCase(key, "CONFIGS_LOCATION")) {
                auto words = cfg::Words(value);
                if (!words.empty()) location = std::string(words.front());
            }
        });
    } catch (const FileError&) {
        return source; // an unreadable pack file is reported with the level's name
    }
    if (location.empty()) return source;
    // Joining with an empty part adds a separator at the end of the game folder, so the location
    // can be appended as plain text.
    fs::path configs = FindPath((game / "").string() + location);
    if (!configs.empty()) AddFiles(source, configs, "", nullptr);
    return source;
}

// Call this after the shared files are in the source; the level's files override them only because
// they stand later in the list.
void AddLevelThingNameFiles(ThingNamesSource& source, const fs::path& slbFile, const FolderIndex* index) {
    // "mapNNNNN.objects.cfg" beside "mapNNNNN.slb".
    std::string stem = slbFile.filename().string();
    // Cuts at the last dot only, so "map00001.slb" gives "map00001"; a name without a dot is kept
    // whole, since substr accepts npos as its length.
    stem = stem.substr(0, stem.rfind('.'));
    // A name such as ".slb" leaves an empty stem, which would otherwise search for ".objects.cfg".
    if (!stem.empty()) AddFiles(source, FolderOf(slbFile), stem + ".", index);
}

ThingNamesSource FindThingNameFiles(const fs::path& gameDir, const fs::path& slbFile) {
    ThingNamesSource source = FindSharedThingNameFiles(gameDir, FolderOf(slbFile));
    AddLevelThingNameFiles(source, slbFile);
    return source;
}

// Works in three steps: get or find the folder's shared list under the lock, add the level's files
// without it, then get or read the names under the lock again. Entries are never erased and are
// held by pointer, so the returned reference stays valid for the life of the cache. Files changed
// on disk after the first reading are not picked up.
const ThingNamesCache::Entry& ThingNamesCache::For(const fs::path& slbFile, const FolderIndex* index) {
    const fs::path folder = FolderOf(slbFile);
    ThingNamesSource source;
    {
        std::lock_guard lock(mutex_);
        auto it = shared_.find(folder);
        if (it == shared_.end())
            it = shared_.emplace(folder, FindSharedThingNameFiles(gameDir_, folder)).first;
        // Copied, because the level's files are added to it next and the stored list must stay the
        // same for other levels of the folder. The scope ends here to release the mutex, which is
        // not recursive and is locked again below.
        source = it->second;
    }
    AddLevelThingNameFiles(source, slbFile, index);
    // Held while the files are read as well, so a second thread asking for the same set waits and
    // then finds the finished entry instead of reading it again.
    std::lock_guard lock(mutex_);
    // The key is the full list of paths and kinds. Two levels of a folder without files of their
    // own have equal lists and share one entry; a level with its own objects.cfg gets a separate
    // one.
    auto& entry = entries_[source];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->Names = ReadThingNames(source, entry->Warnings);
    }
    return *entry;
}

// Starts from a copy of the built-in names, so an empty source still gives the standard models.
// Warnings are appended, so what the caller already has in the vector is kept.
ThingNames ReadThingNames(const ThingNamesSource& source, std::vector<std::string>& warnings) {
    ThingNames names = ThingNames::BuiltIn();
    for (const auto& [file, kind] : source.Files) {
        std::string text;
        try {
            text = ReadWholeText(file);
        } catch (const FileError& e) {
            warnings.emplace_back(e.what());
            // Only this file is passed over: values from the files before it stand, and the ones
            // after it still apply.
            continue;
        }
        switch (kind) {
        case ThingNamesSource::Kind::Objects:
            names.ReadObjectsCfg(text);
            break;
        case ThingNamesSource::Kind::Creatures:
            names.ReadCreatureCfg(text);
            break;
        case ThingNamesSource::Kind::TrapDoor:
            names.ReadTrapDoorCfg(text);
            break;
        }
    }
    return names;
}

} // namespace gg
