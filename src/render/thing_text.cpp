/*
 * Turns things and action points into the lines of a read-out. ThingsOnSlabText picks what stands
 * on one slab and hands it to ThingText or ActionPointText; ThingText takes the name from
 * ThingName and sets it in a pattern with the owner or the facts of its class. Patterns go through
 * the caller's translation first and get their arguments afterwards, so the translation sees "%1,
 * level %2 (%3)" and not a finished line. ThingTexts draws on the same constants and tables. No
 * state is kept between calls.
 */
#include "thing_text.h"

#include "slab_kinds.h"
#include "text_util.h"

#include <span>
#include <utility>

namespace gg {

namespace {

using Pair = std::pair<const char*, const char*>;

// Model code name on the left, English word on the right. The left side has to keep the spelling
// of the model names, odd as it may be (SORCEROR gives "Warlock"), or ThingName falls back to
// showing the code. The right side is also what the translation receives, so rewording it changes
// the text that needs translating.
constexpr Pair CreatureWords[] = {
    {"WIZARD", "Wizard"},
    {"BARBARIAN", "Barbarian"},
    {"ARCHER", "Archer"},
    {"MONK", "Monk"},
    {"DWARFA", "Dwarf"},
    {"KNIGHT", "Knight"},
    {"AVATAR", "Avatar"},
    {"TUNNELLER", "Tunneller"},
    {"WITCH", "Witch"},
    {"GIANT", "Giant"},
    {"FAIRY", "Fairy"},
    {"THIEF", "Thief"},
    {"SAMURAI", "Samurai"},
    {"HORNY", "Horned Reaper"},
    {"SKELETON", "Skeleton"},
    {"TROLL", "Troll"},
    {"DRAGON", "Dragon"},
    {"DEMONSPAWN", "Demon Spawn"},
    {"FLY", "Fly"},
    {"DARK_MISTRESS", "Dark Mistress"},
    {"SORCEROR", "Warlock"},
    {"BILE_DEMON", "Bile Demon"},
    {"IMP", "Imp"},
    {"BUG", "Beetle"},
    {"VAMPIRE", "Vampire"},
    {"SPIDER", "Spider"},
    {"HELL_HOUND", "Hell Hound"},
    {"GHOST", "Ghost"},
    {"TENTACLE", "Tentacle"},
    {"ORC", "Orc"},
    {"FLOATING_SPIRIT", "Floating Spirit"},
    {"TIME_MAGE", "Time Mage"},
    {"DRUID", "Druid"},
    {"BIRD", "Bird"},
    {"MAIDEN", "Maiden"},
    {"SPIDERLING", "Spiderling"},
};
constexpr Pair TrapWords[] = {
    {"BOULDER", "Boulder Trap"},
    {"ALARM", "Alarm Trap"},
    {"POISON_GAS", "Poison Gas Trap"},
    {"LIGHTNING", "Lightning Trap"},
    {"WORD_OF_POWER", "Word of Power Trap"},
    {"LAVA", "Lava Trap"},
    {"TNT", "Demolition Trap"},
    {"SENTRY", "Sentry Trap"},
    {"BALLISTA", "Ballista Trap"},
};
constexpr Pair DoorWords[] = {
    {"WOOD", "Wooden Door"}, {"BRACED", "Braced Door"}, {"STEEL", "Iron Door"},
    {"MAGIC", "Magic Door"}, {"SECRET", "Secret Door"}, {"MIDAS", "Midas Door"},
};

// The special boxes with an effect of their own, by code name.
constexpr Pair BoxWords[] = {
    {"SPECBOX_REVMAP", "Reveal Map"},          {"SPECBOX_RESURCT", "Resurrect Creature"},
    {"SPECBOX_TRANSFR", "Transfer Creature"},  {"SPECBOX_STEALHR", "Steal Hero"},
    {"SPECBOX_MULTPLY", "Multiply Creatures"}, {"SPECBOX_INCLEV", "Increase Level"},
    {"SPECBOX_MKSAFE", "Make Safe"},           {"SPECBOX_HIDNWRL", "Hidden World"},
    {"SPECBOX_HEALALL", "Heal All"},           {"SPECBOX_GETGOLD", "Get Gold"},
    {"SPECBOX_MKANGRY", "Make Angry"},         {"SPECBOX_MKUNSAFE", "Make Unsafe"},
};

// Named constants because each is used twice, where a text is built and in ThingTexts, and the two
// must agree to the letter.
constexpr const char* HeartWord = "Dungeon Heart";
constexpr const char* GateWord = "Hero Gate";
constexpr const char* GateNumberFormat = "Hero Gate %1";
constexpr const char* SpecialBoxWord = "Special Box";
constexpr const char* SpecialBoxKindFormat = "Special Box: %1";
constexpr const char* SpellBookWord = "Spell Book";
constexpr const char* WorkshopBoxWord = "Workshop Box";
constexpr const char* OwnerFormat = "%1 (%2)";
constexpr const char* CreatureFormat = "%1, level %2 (%3)";
constexpr const char* LockedFormat = "%1, locked (%2)";
constexpr const char* BoxKindFormat = "%1, kind %2 (%3)";
constexpr const char* ActionPointFormat = "Action Point %1";
constexpr const char* ObjectFormat = "Object %1";
constexpr const char* CreatureModelFormat = "Creature %1";
constexpr const char* TrapFormat = "Trap %1";
constexpr const char* DoorFormat = "Door %1";
constexpr const char* ClassFormat = "Thing of class %1";
constexpr const char* UnknownThing = "Unknown thing";

// A linear search where the first match wins; nullptr tells the caller to use its own fallback.
// The array is taken by reference so that its length is deduced and follows the table.
template <std::size_t N> const char* WordFor(const Pair (&table)[N], std::string_view code) {
    for (const auto& [c, word] : table)
        if (EqualsNoCase(code, c)) return word;
    return nullptr;
}

// "%1", "%2", ... replaced in one pass, so that an argument holding "%2" stays as it is.
std::string Fill(const std::string& format, std::initializer_list<std::string> args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A placeholder is '%' and one digit from 1 up to the number of arguments. With two
        // arguments "%3" is copied as it stands, and so is a '%' at the end of the format.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' &&
            format[i + 1] < '1' + static_cast<int>(args.size())) {
            out += *(args.begin() + (format[i + 1] - '1'));
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string OwnerName(const Thing& thing, const Translate& tr) {
    // The range is checked before the cast to eight bits: an owner of 256 would otherwise wrap to
    // 0 and be named as that player. A missing or out-of-range owner goes in as 255.
    const bool known = thing.Owner && *thing.Owner >= 0 && *thing.Owner <= 8;
    return tr(PlayerName(known ? static_cast<std::uint8_t>(*thing.Owner) : 255));
}

} // namespace

// The word comes back in English; ThingName translates it before putting it in its pattern.
const char* SpecialBoxEffect(std::string_view code) {
    return WordFor(BoxWords, code);
}

std::string ThingName(const Thing& thing, const ThingNames& names, const Translate& tr) {
    if (!thing.Class) return tr(UnknownThing);
    const int cls = *thing.Class;
    // Checked on the full value before narrowing to int, so that a huge or negative model number
    // cannot turn into a valid one. Such models are looked up as -1.
    const bool named = thing.Model && *thing.Model >= 0 && *thing.Model < ThingNames::MaxModels;
    const int model = named ? static_cast<int>(*thing.Model) : -1;
    // Taken from the raw value, not from the checked one, so a creature model out of range that
    // has no code name still shows the number it holds. "?" stands for a missing model.
    const std::string number = thing.Model ? std::to_string(*thing.Model) : std::string("?");
    const std::string code(names.ModelName(cls, model));
    switch (cls) {
    case thing_class::Object: {
        const ObjectModel* object = names.Object(model);
        if (!object) return Fill(tr(ObjectFormat), {number});
        // Tested before the genre, so a heart gets its own word whatever its genre.
        if (object->Heart) return tr(HeartWord);
        if (object->Genre == ObjectGenre::SpecialBox) {
            // Two translations, the effect's word and the pattern around it; a box whose code is
            // not in the table is just a "Special Box".
            if (const char* word = SpecialBoxEffect(code)) return Fill(tr(SpecialBoxKindFormat), {tr(word)});
            return tr(SpecialBoxWord);
        }
        if (object->Genre == ObjectGenre::SpellBook) return tr(SpellBookWord);
        if (object->Genre == ObjectGenre::WorkshopBox) return tr(WorkshopBoxWord);
        if (object->Genre == ObjectGenre::HeroGate) return tr(GateWord);
        return code;
    }
    case thing_class::Creature:
        // No code name leaves only the number to show. A code name without a word in the table is
        // shown untranslated. Traps and doors below follow the same two steps.
        if (code.empty()) return Fill(tr(CreatureModelFormat), {number});
        if (const char* word = WordFor(CreatureWords, code)) return tr(word);
        return code;
    case thing_class::Trap:
        if (code.empty()) return Fill(tr(TrapFormat), {number});
        if (const char* word = WordFor(TrapWords, code)) return tr(word);
        return code;
    case thing_class::Door:
        if (code.empty()) return Fill(tr(DoorFormat), {number});
        if (const char* word = WordFor(DoorWords, code)) return tr(word);
        return code;
    default:
        return Fill(tr(ClassFormat), {std::to_string(cls)});
    }
}

std::string ThingText(const Thing& thing, const ThingNames& names, const Translate& tr) {
    const std::string name = ThingName(thing, names, tr);
    const std::string owner = OwnerName(thing, tr);
    // Comes before the class tests and leaves out name and owner: gate 2 reads "Hero Gate 2", and
    // a gate without a number just "Hero Gate".
    if (thing.HeroGate)
        return thing.Gate ? Fill(tr(GateNumberFormat), {std::to_string(*thing.Gate)}) : tr(GateWord);
    if (thing.IsClass(thing_class::Creature))
        return Fill(tr(CreatureFormat), {name, std::to_string(thing.Level), owner});
    // Only a locked door stops here; an unlocked one goes on to the lines below and normally ends
    // as name and owner.
    if (thing.IsClass(thing_class::Door) && thing.Locked) return Fill(tr(LockedFormat), {name, owner});
    if (thing.Box) return Fill(tr(BoxKindFormat), {name, std::to_string(*thing.Box), owner});
    return Fill(tr(OwnerFormat), {name, owner});
}

std::string ActionPointText(const ActionPoint& point, const Translate& tr) {
    return Fill(tr(ActionPointFormat), {std::to_string(point.Number)});
}

std::vector<std::string> ThingsOnSlabText(const std::vector<Thing>& things,
                                          const std::vector<ActionPoint>& points, const ThingNames& names,
                                          int sx, int sy, const Translate& tr) {
    std::vector<std::string> lines;
    // Three subtiles make a slab side, so slab (2, 1) holds x 6 to 8 and y 3 to 5. The sign tests
    // are needed because division rounds toward zero: -1 / 3 is 0, which would put a thing off the
    // map on slab 0.
    auto on = [&](std::int64_t x, std::int64_t y) { return x >= 0 && y >= 0 && x / 3 == sx && y / 3 == sy; };
    for (const Thing& t : things)
        if (on(t.SubtileX, t.SubtileY)) lines.push_back(ThingText(t, names, tr));
    for (const ActionPoint& p : points)
        if (on(p.SubtileX, p.SubtileY)) lines.push_back(ActionPointText(p, tr));
    return lines;
}

// A new constant has to be added here by hand, while a new row in one of the tables is picked up
// by the loop. The pointers lead to string literals and stay valid for the whole run.
std::vector<const char*> ThingTexts() {
    std::vector<const char*> texts = {HeartWord,
                                      GateWord,
                                      GateNumberFormat,
                                      SpecialBoxWord,
                                      SpecialBoxKindFormat,
                                      SpellBookWord,
                                      WorkshopBoxWord,
                                      OwnerFormat,
                                      CreatureFormat,
                                      LockedFormat,
                                      BoxKindFormat,
                                      ActionPointFormat,
                                      ObjectFormat,
                                      CreatureModelFormat,
                                      TrapFormat,
                                      DoorFormat,
                                      ClassFormat,
                                      UnknownThing,
                                      "Unknown"};
    // The tables differ in length and so in type; spans give them one type that a single list can
    // hold.
    for (const auto& table : {std::span<const Pair>(CreatureWords), std::span<const Pair>(TrapWords),
                              std::span<const Pair>(DoorWords), std::span<const Pair>(BoxWords)})
        for (const auto& [code, word] : table)
            texts.push_back(word);
    return texts;
}

} // namespace gg
