/*
 * Holds the fixed vocabulary of level scripts for both script versions and answers questions about
 * single words. The commands are written as compact strings, which Build expands into Command
 * records the first time FindCommand is called, adding the roles and the kind that are matched by
 * name. The other functions test one word against a constant list or hand out the built-in names
 * of rooms, powers and slabs. Most tests compare exactly, so a word has to be upper-cased before
 * it gets here. Nothing here changes after it is built.
 */
#include "script_tables.h"

#include "text_util.h"

#include <unordered_map>

namespace gg::script {

namespace {

// A command as the game's tables give it: an upper-case letter per required argument, lower
// case for optional ones, "*" after a letter for its extended form, "+" to repeat the last type
// up to the slot limit.
struct CommandSpec {
    const char* Name;
    // For example "PNNNNb*" means five required arguments (a P and four N) and an optional sixth
    // of type B in its extended form.
    const char* Args;
};

// The table for scripts that ask for the extended command set. Args must agree with the order in
// which a script writes its arguments, because slots are found by position. A name with an entry
// in CommandRoles needs its role letters in the same order.
constexpr CommandSpec VersionOneCommands[] = {
    {"CREATE_PARTY", "A"},
    {"ADD_TO_PARTY", "ACNNAN"},
    {"DELETE_FROM_PARTY", "ACN"},
    {"ADD_PARTY_TO_LEVEL", "PAAN"},
    {"ADD_CREATURE_TO_LEVEL", "PCANNNa"},
    {"ADD_OBJECT_TO_LEVEL", "AANpa"},
    {"IF", "PAOAa"},
    {"IF_ACTION_POINT", "NP"},
    {"ENDIF", ""},
    {"SET_GENERATE_SPEED", "Np"},
    {"REM", ""},
    {"START_MONEY", "PN"},
    {"ROOM_AVAILABLE", "PRNN"},
    {"CREATURE_AVAILABLE", "PCNN"},
    {"MAGIC_AVAILABLE", "PANN"},
    {"TRAP_AVAILABLE", "PANN"},
    {"RESEARCH", "PAAN"},
    {"RESEARCH_ORDER", "PAAN"},
    {"COMPUTER_PLAYER", "PA"},
    {"SET_TIMER", "PA"},
    {"ADD_TUNNELLER_TO_LEVEL", "PAANNN"},
    {"WIN_GAME", ""},
    {"LOSE_GAME", ""},
    {"SET_FLAG", "PAN"},
    {"MAX_CREATURES", "PN"},
    {"NEXT_COMMAND_REUSABLE", ""},
    {"DOOR_AVAILABLE", "PANN"},
    {"DISPLAY_OBJECTIVE", "Al"},
    {"DISPLAY_OBJECTIVE_WITH_POS", "ANN"},
    {"DISPLAY_INFORMATION", "Al"},
    {"DISPLAY_INFORMATION_WITH_POS", "ANN"},
    {"DISPLAY_PLAYER_OBJECTIVE", "APl"},
    {"DISPLAY_PLAYER_OBJECTIVE_WITH_POS", "APNN"},
    {"DISPLAY_PLAYER_INFORMATION", "APl"},
    {"DISPLAY_PLAYER_INFORMATION_WITH_POS", "APNN"},
    {"QUICK_OBJECTIVE", "NAl"},
    {"QUICK_OBJECTIVE_WITH_POS", "NANN"},
    {"QUICK_INFORMATION", "NAl"},
    {"QUICK_INFORMATION_WITH_POS", "NANN"},
    {"QUICK_PLAYER_OBJECTIVE", "NPAl"},
    {"QUICK_PLAYER_OBJECTIVE_WITH_POS", "NPANN"},
    {"QUICK_PLAYER_INFORMATION", "NPAl"},
    {"QUICK_PLAYER_INFORMATION_WITH_POS", "NPANN"},
    {"DISPLAY_MESSAGE", "AA"},
    {"QUICK_MESSAGE", "NAA"},
    {"CLEAR_MESSAGE", "n"},
    {"HEART_LOST_OBJECTIVE", "Nl"},
    {"HEART_LOST_QUICK_OBJECTIVE", "NAl"},
    {"ADD_TUNNELLER_PARTY_TO_LEVEL", "PAAANNN"},
    {"ADD_CREATURE_TO_POOL", "CN"},
    {"RESET_ACTION_POINT", "Na"},
    {"SET_CREATURE_MAX_LEVEL", "PC*N"},
    {"SET_MUSIC", "A"},
    {"TUTORIAL_FLASH_BUTTON", "AN"},
    {"SET_CREATURE_STRENGTH", "CN"},
    {"SET_CREATURE_HEALTH", "CN"},
    {"SET_CREATURE_ARMOUR", "CN"},
    {"SET_CREATURE_FEAR_WOUNDED", "CN"},
    {"SET_CREATURE_FEAR_STRONGER", "CN"},
    {"SET_CREATURE_FEARSOME_FACTOR", "CN"},
    {"SET_CREATURE_PROPERTY", "CAB"},
    {"IF_AVAILABLE", "PAOAa"},
    {"IF_CONTROLS", "PAOAa"},
    {"SET_COMPUTER_GLOBALS", "PNNNNNNn"},
    {"SET_COMPUTER_CHECKS", "PANNNNN"},
    {"SET_COMPUTER_EVENT", "PANNNNN"},
    {"SET_COMPUTER_PROCESS", "PANNNNN"},
    {"ALLY_PLAYERS", "PPN"},
    {"DEAD_CREATURES_RETURN_TO_POOL", "B"},
    {"BONUS_LEVEL_TIME", "Nb"},
    {"SWAP_CREATURE", "CC"},
    {"PRINT", "A"},
    {"MESSAGE", "A"},
    {"PLAY_MESSAGE", "PAA"},
    {"ADD_GOLD_TO_PLAYER", "PN"},
    {"SET_CREATURE_TENDENCIES", "PAB"},
    {"REVEAL_MAP_RECT", "PNNNN"},
    {"CONCEAL_MAP_RECT", "PNNNNb*"},
    {"REVEAL_MAP_LOCATION", "PLN"},
    {"TAG_MAP_RECT", "PNNnn"},
    {"UNTAG_MAP_RECT", "PNNnn"},
    {"LEVEL_VERSION", "N"},
    {"KILL_CREATURE", "PC*AN"},
    {"COMPUTER_DIG_TO_LOCATION", "PLL"},
    {"USE_POWER_ON_CREATURE", "PC*APANA"},
    {"USE_POWER_ON_PLAYERS_CREATURES", "PC*PANB*"},
    {"USE_POWER_AT_POS", "PNNANA"},
    {"USE_POWER_AT_LOCATION", "PLANA"},
    {"USE_POWER", "PAA"},
    {"USE_SPECIAL_INCREASE_LEVEL", "PN"},
    {"USE_SPECIAL_MULTIPLY_CREATURES", "PN"},
    {"MAKE_SAFE", "P"},
    {"USE_SPECIAL_MAKE_SAFE", "P"},
    {"LOCATE_HIDDEN_WORLD", ""},
    {"USE_SPECIAL_LOCATE_HIDDEN_WORLD", ""},
    {"USE_SPECIAL_TRANSFER_CREATURE", "P"},
    {"TRANSFER_CREATURE", "PC*An"},
    {"CHANGE_CREATURES_ANNOYANCE", "PC*AN"},
    {"ADD_TO_FLAG", "PAN"},
    {"SET_CAMPAIGN_FLAG", "PAN"},
    {"ADD_TO_CAMPAIGN_FLAG", "PAN"},
    {"EXPORT_VARIABLE", "PAA"},
    {"RUN_AFTER_VICTORY", "B"},
    {"SET_NEXT_LEVEL", "N"},
    {"SHOW_BONUS_LEVEL", "N"},
    {"HIDE_BONUS_LEVEL", "N"},
    {"LEVEL_UP_CREATURE", "PC*AN"},
    {"LEVEL_UP_PLAYERS_CREATURES", "PC*n"},
    {"CHANGE_CREATURE_OWNER", "PC*AP"},
    {"SET_GAME_RULE", "AAa"},
    {"SET_ROOM_CONFIGURATION", "AAAan"},
    {"SET_TRAP_CONFIGURATION", "AAAnnn"},
    {"SET_DOOR_CONFIGURATION", "AAAn"},
    {"SET_OBJECT_CONFIGURATION", "AAAnnn"},
    {"SET_CREATURE_CONFIGURATION", "CAAaaaaa"},
    {"SET_SACRIFICE_RECIPE", "AAA+"},
    {"REMOVE_SACRIFICE_RECIPE", "A+"},
    {"SET_BOX_TOOLTIP", "NA"},
    {"SET_BOX_TOOLTIP_ID", "NA"},
    {"CHANGE_SLAB_OWNER", "NNPa"},
    {"CHANGE_SLAB_TYPE", "NNSa"},
    {"CREATE_EFFECTS_LINE", "LLNNNA"},
    {"IF_SLAB_OWNER", "NNP"},
    {"IF_SLAB_TYPE", "NNS"},
    {"USE_SPELL_ON_CREATURE", "PC*AAn"},
    {"USE_SPELL_ON_PLAYERS_CREATURES", "PC*An"},
    {"SET_HEART_HEALTH", "PN"},
    {"ADD_HEART_HEALTH", "PNb"},
    {"CREATURE_ENTRANCE_LEVEL", "PN"},
    {"RANDOMISE_FLAG", "PAn"},
    {"RANDOMIZE_FLAG", "PAn"},
    {"COMPUTE_FLAG", "PAAPAb"},
    {"DISPLAY_TIMER", "PAb"},
    {"ADD_TO_TIMER", "PAN"},
    {"ADD_BONUS_TIME", "N"},
    {"DISPLAY_VARIABLE", "PAnn"},
    {"DISPLAY_COUNTDOWN", "PANb"},
    {"HIDE_TIMER", ""},
    {"HIDE_VARIABLE", ""},
    {"CREATE_EFFECT", "AAn"},
    {"CREATE_EFFECT_AT_POS", "ANNn"},
    {"SET_DOOR", "ANN"},
    {"PLACE_DOOR", "PANNb*b*"},
    {"PLACE_TRAP", "PANNb*"},
    {"ZOOM_TO_LOCATION", "PL"},
    {"SET_CREATURE_INSTANCE", "CNAN"},
    {"SET_HAND_RULE", "PC*Aaaa"},
    {"MOVE_CREATURE", "PC*ANLa"},
    {"COUNT_CREATURES_AT_ACTION_POINT", "NPC*PA"},
    {"IF_ALLIED", "PPON"},
    {"SET_TEXTURE", "PA"},
    {"HIDE_HERO_GATE", "NB"},
    {"NEW_TRAP_TYPE", "A"},
    {"NEW_OBJECT_TYPE", "A"},
    {"NEW_ROOM_TYPE", "A"},
    {"NEW_CREATURE_TYPE", "A"},
    {"COPY_CREATURE_TYPE", "CA"},
    {"SET_HAND_GRAPHIC", "PA"},
    {"ADD_EFFECT_GENERATOR_TO_LEVEL", "AAN"},
    {"SET_EFFECT_GENERATOR_CONFIGURATION", "AAAnn"},
    {"SET_POWER_CONFIGURATION", "AAAa"},
    {"SET_PLAYER_COLOR", "PA"},
    {"SET_PLAYER_COLOUR", "PA"},
    {"MAKE_UNSAFE", "P"},
    {"SET_INCREASE_ON_EXPERIENCE", "AN"},
    {"SET_PLAYER_MODIFIER", "PAN"},
    {"ADD_TO_PLAYER_MODIFIER", "PAN"},
    {"CHANGE_SLAB_TEXTURE", "NNAa"},
    {"ADD_OBJECT_TO_LEVEL_AT_POS", "ANNNpa"},
    {"LOCK_POSSESSION", "PB*"},
    {"SET_DIGGER", "PC"},
    {"RUN_LUA_CODE", "A"},
};

// The table for the other version. The same name may take other arguments here: SET_COMPUTER_EVENT
// has four instead of seven, and the second argument of DISPLAY_OBJECTIVE is required instead of
// optional. SET_CREATURE_FEAR exists in this table alone. A change to a command that both versions
// share has to be made in both tables.
constexpr CommandSpec VersionZeroCommands[] = {
    {"CREATE_PARTY", "A"},
    {"ADD_TO_PARTY", "ACNNAN"},
    {"ADD_PARTY_TO_LEVEL", "PAAN"},
    {"ADD_CREATURE_TO_LEVEL", "PCANNN"},
    {"IF", "PAOAa"},
    {"IF_ACTION_POINT", "NP"},
    {"ENDIF", ""},
    {"SET_GENERATE_SPEED", "N"},
    {"REM", ""},
    {"START_MONEY", "PN"},
    {"ROOM_AVAILABLE", "PRNN"},
    {"CREATURE_AVAILABLE", "PCNN"},
    {"MAGIC_AVAILABLE", "PANN"},
    {"TRAP_AVAILABLE", "PANN"},
    {"RESEARCH", "PAAN"},
    {"COMPUTER_PLAYER", "PN"},
    {"SET_TIMER", "PA"},
    {"ADD_TUNNELLER_TO_LEVEL", "PAANNN"},
    {"WIN_GAME", ""},
    {"LOSE_GAME", ""},
    {"SET_FLAG", "PAN"},
    {"MAX_CREATURES", "PN"},
    {"NEXT_COMMAND_REUSABLE", ""},
    {"DOOR_AVAILABLE", "PANN"},
    {"DISPLAY_OBJECTIVE", "AA"},
    {"DISPLAY_OBJECTIVE_WITH_POS", "ANN"},
    {"DISPLAY_INFORMATION", "A"},
    {"DISPLAY_INFORMATION_WITH_POS", "ANN"},
    {"ADD_TUNNELLER_PARTY_TO_LEVEL", "PAAANNN"},
    {"ADD_CREATURE_TO_POOL", "CN"},
    {"RESET_ACTION_POINT", "N"},
    {"SET_CREATURE_MAX_LEVEL", "PC*N"},
    {"SET_MUSIC", "N"},
    {"TUTORIAL_FLASH_BUTTON", "NN"},
    {"SET_CREATURE_STRENGTH", "CN"},
    {"SET_CREATURE_HEALTH", "CN"},
    {"SET_CREATURE_ARMOUR", "CN"},
    {"SET_CREATURE_FEAR", "CN"},
    {"IF_AVAILABLE", "PAOAa"},
    {"SET_COMPUTER_GLOBALS", "PNNNNNN"},
    {"SET_COMPUTER_CHECKS", "PANNNNN"},
    {"SET_COMPUTER_EVENT", "PANN"},
    {"SET_COMPUTER_PROCESS", "PANNNNN"},
    {"ALLY_PLAYERS", "PP"},
    {"DEAD_CREATURES_RETURN_TO_POOL", "N"},
    {"BONUS_LEVEL_TIME", "N"},
    {"QUICK_OBJECTIVE", "NAA"},
    {"QUICK_INFORMATION", "NA"},
    {"SWAP_CREATURE", "CC"},
    {"PRINT", "A"},
    {"MESSAGE", "A"},
    {"LEVEL_VERSION", "N"},
};

// Checks beyond the argument types, one letter per slot: p a keeper that spawns (not ALL_PLAYERS),
// k a keeper that must have a heart, y a party, l a location, L a location whose failure the game
// ignores, a an action point number, g a hero gate number, w a power, t a trap, d a door, j an
// object, o a party objective, h a tunneller heading, r a research kind with its name after it,
// m a computer model, s a spawn kind, x selection criteria, v an IF variable, V an IF_AVAILABLE
// name, K an IF_CONTROLS name, c a creature; "." nothing more.
constexpr std::pair<const char*, const char*> CommandRoles[] = {
    {"ADD_TO_PARTY", "y...o."},
    {"DELETE_FROM_PARTY", "y.."},
    {"ADD_PARTY_TO_LEVEL", "pyl."},
    {"ADD_CREATURE_TO_LEVEL", "p.l...s"},
    {"ADD_TUNNELLER_TO_LEVEL", "plh..."},
    {"ADD_TUNNELLER_PARTY_TO_LEVEL", "pylh..."},
    {"ADD_OBJECT_TO_LEVEL", "jl..."},
    {"ADD_EFFECT_GENERATOR_TO_LEVEL", ".l."},
    {"IF", ".v..."},
    {"IF_AVAILABLE", ".V..."},
    {"IF_CONTROLS", ".K..."},
    {"IF_ACTION_POINT", "a."},
    {"RESET_ACTION_POINT", "a."},
    {"HIDE_HERO_GATE", "g."},
    {"MAGIC_AVAILABLE", ".w.."},
    {"TRAP_AVAILABLE", ".t.."},
    {"DOOR_AVAILABLE", ".d.."},
    {"RESEARCH", ".r.."},
    {"RESEARCH_ORDER", ".r.."},
    {"COMPUTER_PLAYER", "km"},
    {"ALLY_PLAYERS", "kk."},
    {"DISPLAY_OBJECTIVE", ".l"},
    {"DISPLAY_INFORMATION", ".l"},
    {"DISPLAY_PLAYER_OBJECTIVE", "..l"},
    {"DISPLAY_PLAYER_INFORMATION", "..l"},
    {"QUICK_OBJECTIVE", "..l"},
    {"QUICK_INFORMATION", "..l"},
    {"QUICK_PLAYER_OBJECTIVE", "...l"},
    {"QUICK_PLAYER_INFORMATION", "...l"},
    {"HEART_LOST_OBJECTIVE", ".L"},
    {"HEART_LOST_QUICK_OBJECTIVE", "..L"},
    {"CREATE_EFFECT", ".l."},
    {"USE_POWER_AT_LOCATION", "..w.."},
    {"USE_POWER", ".w."},
    {"MOVE_CREATURE", "..x..."},
    {"KILL_CREATURE", "..x."},
    {"LEVEL_UP_CREATURE", "..x."},
    {"TRANSFER_CREATURE", "..x."},
    {"CHANGE_CREATURE_OWNER", "..x."},
    {"CHANGE_CREATURES_ANNOYANCE", "..x."},
    {"USE_POWER_ON_CREATURE", "..x...."},
    {"USE_SPELL_ON_CREATURE", "..x.."},
    {"SET_DIGGER", ".c"},
};

// Sorts a command into the group that decides how it is handled. Exact names are tried first and
// prefixes after them, so a listed name cannot be caught by a prefix rule. What fits neither is
// Other.
Id KindOf(std::string_view name) {
    // The two HEART_LOST commands must stand here, because they begin with neither QUICK_ nor
    // DISPLAY_ and the rule below would miss them.
    static constexpr std::pair<std::string_view, Id> kinds[] = {
        {"LEVEL_VERSION", Id::LevelVersion},
        {"COPY_CREATURE_TYPE", Id::Preload},
        {"IF", Id::If},
        {"IF_ACTION_POINT", Id::IfActionPoint},
        {"IF_AVAILABLE", Id::IfOther},
        {"IF_CONTROLS", Id::IfOther},
        {"IF_ALLIED", Id::IfOther},
        {"IF_SLAB_OWNER", Id::IfOther},
        {"IF_SLAB_TYPE", Id::IfOther},
        {"ENDIF", Id::EndIf},
        {"NEXT_COMMAND_REUSABLE", Id::Reusable},
        {"CREATE_PARTY", Id::CreateParty},
        {"ADD_TO_PARTY", Id::AddToParty},
        {"ADD_PARTY_TO_LEVEL", Id::AddPartyToLevel},
        {"ADD_CREATURE_TO_LEVEL", Id::AddCreatureToLevel},
        {"ADD_TUNNELLER_TO_LEVEL", Id::AddTunnellerToLevel},
        {"ADD_TUNNELLER_PARTY_TO_LEVEL", Id::AddTunnellerPartyToLevel},
        {"START_MONEY", Id::StartMoney},
        {"WIN_GAME", Id::WinGame},
        {"LOSE_GAME", Id::LoseGame},
        {"HEART_LOST_OBJECTIVE", Id::Objective},
        {"HEART_LOST_QUICK_OBJECTIVE", Id::Objective},
        {"MAX_CREATURES", Id::MaxCreatures},
        {"COMPUTER_PLAYER", Id::ComputerPlayer},
        {"ADD_CREATURE_TO_POOL", Id::AddCreatureToPool},
        {"CREATURE_AVAILABLE", Id::CreatureAvailable},
        {"ROOM_AVAILABLE", Id::RoomAvailable},
        {"MAGIC_AVAILABLE", Id::MagicAvailable},
        {"TRAP_AVAILABLE", Id::TrapAvailable},
        {"DOOR_AVAILABLE", Id::DoorAvailable},
    };
    for (const auto& [n, id] : kinds)
        if (name == n) return id;
    // Covers commands such as NEW_TRAP_TYPE, which join COPY_CREATURE_TYPE in the preload group.
    // `substr` cuts at the end of a shorter name, so "REM" is compared whole and does not throw.
    if (name.substr(0, 4) == "NEW_") return Id::Preload;
    // Objectives and information, not messages, timers or variables.
    if ((name.substr(0, 6) == "QUICK_" || name.substr(0, 8) == "DISPLAY_") &&
        name.find("MESSAGE") == std::string_view::npos && name.find("TIMER") == std::string_view::npos &&
        name.find("VARIABLE") == std::string_view::npos && name.find("COUNTDOWN") == std::string_view::npos)
        return Id::Objective;
    // Reached by plain commands such as SET_FLAG, and by those the words above shut out:
    // QUICK_MESSAGE and DISPLAY_TIMER have a fitting prefix but end up here.
    return Id::Other;
}

// Expands the compact argument strings into slots, one Command per table row and in the table's
// order. "PC*AN" becomes four slots P, C, A and N with the second marked Extended, and both
// Required and Max are 4.
std::vector<Command> Build(const CommandSpec* specs, std::size_t count) {
    std::vector<Command> commands;
    for (std::size_t i = 0; i < count; ++i) {
        Command c;
        c.Name = specs[i].Name;
        std::string_view args = specs[i].Args;
        int n = 0;
        bool optionalSeen = false;
        // `k` walks the characters and `n` counts the slots filled so far; they drift apart at "*"
        // and "+", which are not slots themselves.
        for (std::size_t k = 0; k < args.size() && n <= MaxArgs; ++k) {
            char ch = args[k];
            if (ch == '*') {
                // The star belongs to the letter before it, which is slot n - 1. A star at the
                // start of the string has no slot to mark and is passed over.
                if (n > 0) c.Slots[static_cast<std::size_t>(n - 1)].Extended = true;
                continue;
            }
            if (ch == '+') {
                // Copies the last slot into every slot left, so the repeats keep its type and its
                // Extended mark but become optional. "A+" thus has Required 1 and Max equal to
                // MaxArgs. With no letter before it, "+" does nothing.
                while (n > 0 && n < MaxArgs) {
                    c.Slots[static_cast<std::size_t>(n)] = c.Slots[static_cast<std::size_t>(n - 1)];
                    c.Slots[static_cast<std::size_t>(n)].Optional = true;
                    ++n;
                }
                continue;
            }
            // Tested after "*" and "+", so a star behind the very last slot still takes effect;
            // only a further letter ends the loop, before it could write past the array.
            if (n == MaxArgs) break;
            ArgSlot& slot = c.Slots[static_cast<std::size_t>(n++)];
            // Upper and lower case name the same type: "l" and "L" both give type L, and the case
            // tells whether the argument may be left out.
            slot.Optional = ch >= 'a' && ch <= 'z';
            slot.Type = slot.Optional ? static_cast<char>(ch - 'a' + 'A') : ch;
            optionalSeen = optionalSeen || slot.Optional;
            // Required stops growing at the first optional letter. "AANpa" gives Required 3 and
            // Max 5. As arguments are matched by position, an upper-case letter behind a
            // lower-case one would not be counted, so required letters must come first.
            if (!optionalSeen) c.Required = n;
        }
        // Counts the optional slots too, including those that "+" filled in.
        c.Max = n;
        // Roles go by name and serve both versions, so a role string can be longer than the
        // argument list: DISPLAY_INFORMATION has the roles ".l" but a single argument in version
        // zero. Letters beyond Max have no slot there. A command without an entry keeps the
        // default Roles.
        for (const auto& [name, roles] : CommandRoles)
            if (c.Name == name) c.Roles = roles;
        // Set from the name alone, so a command has the same kind in both versions.
        c.Kind = KindOf(c.Name);
        commands.push_back(c);
    }
    return commands;
}

// An exact comparison with each word of a fixed list; the array's length is deduced from the
// argument. The lists are short enough for a plain walk.
template <std::size_t N> bool InList(const std::string_view (&list)[N], std::string_view word) {
    for (std::string_view w : list)
        if (word == w) return true;
    return false;
}

} // namespace

// Looks a command up in the table of the wanted version and gives null for an unknown name. The
// name must match in case. The pointer refers to static data and stays valid for the rest of the
// program, so callers may keep it. The first call builds both versions; C++ lets one thread do so
// while others wait.
const Command* FindCommand(std::string_view name, bool extended) {
    using Table = std::unordered_map<std::string_view, const Command*>;
    // The vectors must come before the indexes, which are made from them, and must not change
    // afterwards, as the indexes point at their elements.
    static const std::vector<Command> one = Build(VersionOneCommands, std::size(VersionOneCommands));
    static const std::vector<Command> zero = Build(VersionZeroCommands, std::size(VersionZeroCommands));
    // Takes the vector by reference on purpose: with a copy, the stored pointers would dangle as
    // soon as the lambda returned.
    static const auto index = [](const std::vector<Command>& commands) {
        Table table;
        // `emplace` keeps the entry already there, so of two rows with one name the first would be
        // found.
        for (const Command& c : commands)
            table.emplace(c.Name, &c);
        return table;
    };
    static const Table oneIndex = index(one), zeroIndex = index(zero);
    const Table& table = extended ? oneIndex : zeroIndex;
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

namespace {
// The position is the owner number, which does not follow the digit in the word: PLAYER_GOOD is 4
// and PLAYER_NEUTRAL 5, so PLAYER4 is 6, PLAYER5 is 7 and PLAYER6 is 8. ALL_PLAYERS is 9, one past
// the nine real owners, so a result must be tested for it before it indexes a per-owner array such
// as ScriptMap::Hearts.
constexpr std::string_view PlayerWords[] = {"PLAYER0",        "PLAYER1", "PLAYER2", "PLAYER3", "PLAYER_GOOD",
                                            "PLAYER_NEUTRAL", "PLAYER4", "PLAYER5", "PLAYER6", "ALL_PLAYERS"};
// In the same owner order as the player words, so WHITE is 4 and PURPLE is 6. There is no colour
// for ALL_PLAYERS.
constexpr std::string_view ColourWords[] = {"RED",     "BLUE",   "GREEN", "YELLOW", "WHITE",
                                            "NEUTRAL", "PURPLE", "BLACK", "ORANGE"};
} // namespace

// Gives the owner number for a player word, 0 to 9, or nothing for an unknown word. Colour names
// count only if `colours` is set: "PURPLE" is 6 with it and unknown without it. A plain number
// such as "0" is not accepted.
std::optional<int> PlayerFromWord(std::string_view word, bool colours) {
    // Words come upper-cased; the exact test finds them without folding.
    for (int i = 0; i < static_cast<int>(std::size(PlayerWords)); ++i)
        if (word == PlayerWords[i]) return i;
    // Second try for words that were not upper-cased: "player4" is missed above and gives 6 here.
    for (int i = 0; i < static_cast<int>(std::size(PlayerWords)); ++i)
        if (EqualsNoCase(word, PlayerWords[i])) return i;
    if (colours)
        for (int i = 0; i < static_cast<int>(std::size(ColourWords)); ++i)
            if (EqualsNoCase(word, ColourWords[i])) return i;
    return std::nullopt;
}

// The way back from PlayerFromWord: 6 gives "PLAYER4" and 9 gives "ALL_PLAYERS". A number outside
// the list gives an empty view, so the caller must be ready for an empty name. The view points at
// static text and does not expire.
std::string_view PlayerWord(int owner) {
    if (owner < 0 || owner >= static_cast<int>(std::size(PlayerWords))) return {};
    return PlayerWords[owner];
}

// A single "=" is not a comparison, and neither is an operator with a space inside; the operator
// must arrive already cut out of the line.
bool IsComparison(std::string_view op) {
    return op == "==" || op == "!=" || op == "<" || op == ">" || op == "<=" || op == ">=";
}

// Tells whether the word is a boolean at all, not which of the two it is. Case is ignored here, so
// "yes" passes, while a number other than 0 and 1, such as "2", does not.
bool IsBooleanWord(std::string_view word) {
    static constexpr std::string_view words[] = {"0", "OFF", "NO",  "FALSE", "DISABLE", "DISABLED",
                                                 "1", "ON",  "YES", "TRUE",  "ENABLE",  "ENABLED"};
    for (std::string_view w : words)
        if (EqualsNoCase(word, w)) return true;
    return false;
}

// Whether the word is one of the built-in variables of the given version. Names that depend on the
// script or the configuration, such as creatures, are not covered, so false does not yet mean that
// the word is wrong. The comparison is exact and needs upper case.
bool IsFixedVariable(std::string_view word, bool extended) {
    // Bits, one per version, so that Both is Zero | One and a single test serves every row.
    enum Versions { Zero = 1, One = 2, Both = 3 };
    static constexpr std::pair<std::string_view, int> variables[] = {
        {"MONEY", Both},
        {"GAME_TURN", Both},
        {"TOTAL_IMPS", Zero},
        {"TOTAL_CREATURES", Both},
        {"TOTAL_RESEARCH", Both},
        {"TOTAL_DOORS", Both},
        {"TOTAL_AREA", Both},
        {"TOTAL_CREATURES_LEFT", Both},
        {"CREATURES_ANNOYED", Both},
        {"BATTLES_LOST", Both},
        {"BATTLES_WON", Both},
        {"ROOMS_DESTROYED", Both},
        {"SPELLS_STOLEN", Both},
        {"TIMES_BROKEN_INTO", Both},
        {"GOLD_POTS_STOLEN", Both},
        {"DUNGEON_DESTROYED", Both},
        {"TOTAL_GOLD_MINED", Both},
        {"DOORS_DESTROYED", Both},
        {"CREATURES_SCAVENGED_LOST", Both},
        {"CREATURES_SCAVENGED_GAINED", Both},
        {"ALL_DUNGEONS_DESTROYED", Both},
        {"TOTAL_DIGGERS", One},
        {"TOTAL_TRAPS", One},
        {"HEART_HEALTH", One},
        {"GHOSTS_RAISED", One},
        {"SKELETONS_RAISED", One},
        {"VAMPIRES_RAISED", One},
        {"CREATURES_CONVERTED", One},
        {"EVIL_CREATURES_CONVERTED", One},
        {"GOOD_CREATURES_CONVERTED", One},
        {"TIMES_ANNOYED_CREATURE", One},
        {"TIMES_TORTURED_CREATURE", One},
        {"TOTAL_DOORS_MANUFACTURED", One},
        {"TOTAL_TRAPS_MANUFACTURED", One},
        {"TOTAL_MANUFACTURED", One},
        {"TOTAL_TRAPS_USED", One},
        {"TOTAL_DOORS_USED", One},
        {"KEEPERS_DESTROYED", One},
        {"CREATURES_SACRIFICED", One},
        {"CREATURES_FROM_SACRIFICE", One},
        {"TIMES_LEVELUP_CREATURE", One},
        {"TOTAL_SALARY", One},
        {"CURRENT_SALARY", One},
        {"GOOD_CREATURES", One},
        {"EVIL_CREATURES", One},
        {"TRAPS_SOLD", One},
        {"DOORS_SOLD", One},
        {"MANUFACTURED_SOLD", One},
        {"MANUFACTURE_GOLD", One},
        {"TOTAL_SCORE", One},
        {"BONUS_TIME", One},
        {"CREATURES_TRANSFERRED", One},
        {"ACTIVE_BATTLES", One},
        {"VIEW_TYPE", One},
        {"TOTAL_SLAPS", One},
        {"SCORE", One},
        {"PLAYER_SCORE", One},
        {"MANAGE_SCORE", One},
        {"CONTROLLED_THING", One},
    };
    // TOTAL_IMPS has 1, so with `extended` the test is 1 & 2 = 0 and the name is refused; MONEY
    // has 3 and passes for either version. The first match decides, so a second row for a name
    // would have no effect: a variable that joins the other version needs its mask changed to
    // Both.
    for (const auto& [name, versions] : variables)
        if (word == name) return (versions & (extended ? One : Zero)) != 0;
    return false;
}

// The objectives that a party member may be given, as the "o" role asks for. Upper case is needed.
bool IsObjectiveWord(std::string_view word) {
    static constexpr std::string_view words[] = {
        "STEAL_GOLD",          "STEAL_SPELLS", "ATTACK_ENEMIES", "ATTACK_DUNGEON_HEART",
        "SNIPE_DUNGEON_HEART", "ATTACK_ROOMS", "SABOTAGE_ROOMS", "DEFEND_PARTY",
        "DEFEND_LOCATION",     "DEFEND_HEART", "DEFEND_ROOMS"};
    return InList(words, word);
}

// Accepts the numbers 0 to 4 as text beside the words. The comparison is by text, so "01" is
// refused although it has the same value as "1".
bool IsSpawnWord(std::string_view word) {
    static constexpr std::string_view words[] = {"NONE", "0", "DEFAULT", "1",          "JUMP", "2",
                                                 "FALL", "3", "INIT",    "INITIALIZE", "4"};
    return InList(words, word);
}

// Two spellings of the last word are listed, and both pass. The word alone is tested; a number
// that goes with it, as for ACTION_POINT, is not looked at here.
bool IsHeadingWord(std::string_view word) {
    static constexpr std::string_view words[] = {"ACTION_POINT", "DUNGEON", "DUNGEON_HEART",
                                                 "APPROPRIATE_DUNGEON", "APPROPIATE_DUNGEON"};
    return InList(words, word);
}

// The whole word must match, so "CTA" passes and "CTA[PLAYER1]" does not; the part in brackets has
// to be cut off before the call.
bool IsEventWord(std::string_view word) {
    static constexpr std::string_view words[] = {"LAST_EVENT", "COMBAT", "LAST_DEATH_EVENT",
                                                 "LAST_TRAP_EVENT", "CTA"};
    return InList(words, word);
}

// The position is the room's number, as in ScriptNames::Rooms: NULL is 0, ENTRANCE is 1 and
// GUARD_POST is 16. A name put in or taken out in the middle would shift the number of all that
// follow. The list is built on the first call and the same reference is given each time.
const std::vector<std::string>& DefaultRooms() {
    static const std::vector<std::string> rooms{
        "NULL",     "ENTRANCE",      "TREASURE", "RESEARCH",  "PRISON",    "TORTURE",
        "TRAINING", "DUNGEON_HEART", "WORKSHOP", "SCAVENGER", "TEMPLE",    "GRAVEYARD",
        "BARRACKS", "GARDEN",        "LAIR",     "BRIDGE",    "GUARD_POST"};
    return rooms;
}

// Indexed by power number in the same way, from NOPOWER as 0 to POWER_PICKUP_OBJECT as 29. New
// names belong at the end.
const std::vector<std::string>& DefaultPowers() {
    static const std::vector<std::string> powers{"NOPOWER",
                                                 "POWER_HAND",
                                                 "POWER_IMP",
                                                 "POWER_OBEY",
                                                 "POWER_SLAP",
                                                 "POWER_SIGHT",
                                                 "POWER_CALL_TO_ARMS",
                                                 "POWER_CAVE_IN",
                                                 "POWER_HEAL_CREATURE",
                                                 "POWER_HOLD_AUDIENCE",
                                                 "POWER_LIGHTNING",
                                                 "POWER_SPEED",
                                                 "POWER_PROTECT",
                                                 "POWER_CONCEAL",
                                                 "POWER_DISEASE",
                                                 "POWER_CHICKEN",
                                                 "POWER_DESTROY_WALLS",
                                                 "POWER_TIME_BOMB",
                                                 "POWER_POSSESS",
                                                 "POWER_ARMAGEDDON",
                                                 "POWER_PICKUP_CREATURE",
                                                 "POWER_PICKUP_GOLD",
                                                 "POWER_PICKUP_FOOD",
                                                 "POWER_REBOUND",
                                                 "POWER_FREEZE",
                                                 "POWER_SLOW",
                                                 "POWER_FLIGHT",
                                                 "POWER_VISION",
                                                 "POWER_TUNNELLER",
                                                 "POWER_PICKUP_OBJECT"};
    return powers;
}

// Indexed by slab number, from HARD as 0 to DENSE_GOLD as 60. SLAB50 keeps place 50 filled;
// without it BRIDGE_FRAME would drop from 51 to 50, and each slab after it would be one too low as
// well.
const std::vector<std::string>& DefaultSlabs() {
    static const std::vector<std::string> slabs{
        "HARD",          "GOLD",           "DIRT",          "TORCH_DIRT",    "DRAPE_WALL",
        "TORCH_WALL",    "TWINS_WALL",     "WOMAN_WALL",    "PAIR_WALL",     "DAMAGED_WALL",
        "PATH",          "PRETTY_PATH",    "LAVA",          "WATER",         "ENTRANCE_ZONE",
        "ENTRANCE_WALL", "TREASURY_AREA",  "TREASURY_WALL", "BOOK_SHELVES",  "LIBRARY_WALL",
        "PRISON_AREA",   "PRISON_WALL",    "TORTURE_AREA",  "TORTURE_WALL",  "TRAINING_AREA",
        "TRAINING_WALL", "HEART_PEDESTAL", "HEART_WALL",    "WORKSHOP_AREA", "WORKSHOP_WALL",
        "SCAVENGE_AREA", "SCAVENGER_WALL", "TEMPLE_POOL",   "TEMPLE_WALL",   "GRAVE_AREA",
        "GRAVE_WALL",    "HATCHERY",       "HATCHERY_WALL", "LAIR_AREA",     "LAIR_WALL",
        "BARRACK_AREA",  "BARRACK_WALL",   "DOOR_WOODEN",   "DOOR_WOODEN2",  "DOOR_BRACE",
        "DOOR_BRACE2",   "DOOR_STEEL",     "DOOR_STEEL2",   "DOOR_MAGIC",    "DOOR_MAGIC2",
        "SLAB50",        "BRIDGE_FRAME",   "GEMS",          "GUARD_AREA",    "PURPLE_PATH",
        "DOOR_SECRET",   "DOOR_SECRET2",   "HARD_FLOOR",    "DOOR_MIDAS",    "DOOR_MIDAS2",
        "DENSE_GOLD"};
    return slabs;
}

} // namespace gg::script
