#pragma once
// The fixed words of level scripts: the two command tables (original and extended, chosen by
// LEVEL_VERSION) with their argument types, player words, condition variables, party objectives,
// and the default names of rooms, powers and slabs that configuration files may change.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg::script {

// One argument slot of a command. Types: P player, C creature, R room, S slab, N number,
// B boolean word, O comparison operator, L location, A anything (the command checks it).
struct ArgSlot {
    char Type = 'A';
    bool Optional = false;
    bool Extended = false; // C: also ANY_CREATURE; B: any word
};

constexpr int MaxArgs = 8;

// The commands whose effects a reader of scripts follows; every other one is Other.
enum class Id : std::uint8_t {
    Other,
    LevelVersion,
    Preload, // NEW_*_TYPE, COPY_CREATURE_TYPE
    If,
    IfActionPoint,
    IfOther, // IF_AVAILABLE, IF_CONTROLS, IF_ALLIED, IF_SLAB_OWNER, IF_SLAB_TYPE
    EndIf,
    Reusable,
    CreateParty,
    AddToParty,
    AddPartyToLevel,
    AddCreatureToLevel,
    AddTunnellerToLevel,
    AddTunnellerPartyToLevel,
    StartMoney,
    WinGame,
    LoseGame,
    Objective, // DISPLAY_*/QUICK_* objectives and information, HEART_LOST_*
    MaxCreatures,
    ComputerPlayer,
    AddCreatureToPool,
    CreatureAvailable,
    RoomAvailable,
    MagicAvailable,
    TrapAvailable,
    DoorAvailable,
};
inline bool IsIf(Id id) {
    return id == Id::If || id == Id::IfActionPoint || id == Id::IfOther;
}

// What a command checks beyond the types, per slot (see script_tables.cpp).
struct Command {
    std::string_view Name;
    std::array<ArgSlot, MaxArgs> Slots{};
    int Required = 0;
    int Max = 0;
    std::string_view Roles;
    Id Kind = Id::Other;
};

// The command of an upper-case name in the table of the version (0: original, else extended).
const Command* FindCommand(std::string_view name, bool extended);

// Player words: PLAYER0..PLAYER6, PLAYER_GOOD, PLAYER_NEUTRAL, ALL_PLAYERS and, with
// `colours`, RED..ORANGE, without regard to case. The owner number (ALL_PLAYERS is 9).
std::optional<int> PlayerFromWord(std::string_view word, bool colours = true);
constexpr int AllPlayers = 9;
// The script word of an owner number ("PLAYER0", "PLAYER_GOOD", ...).
std::string_view PlayerWord(int owner);

bool IsComparison(std::string_view op);
bool IsBooleanWord(std::string_view word);
// A fixed condition variable of IF (not a name-based one).
bool IsFixedVariable(std::string_view word, bool extended);
// A party objective word, without its optional [player].
bool IsObjectiveWord(std::string_view word);
bool IsSpawnWord(std::string_view word);
bool IsHeadingWord(std::string_view word);
bool IsEventWord(std::string_view word);

// Built-in names, index = number (0 is the placeholder where the game has one).
const std::vector<std::string>& DefaultRooms();
const std::vector<std::string>& DefaultPowers();
const std::vector<std::string>& DefaultSlabs();

} // namespace gg::script
