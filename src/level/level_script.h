#pragma once
// A level's script (mapNNNNN.txt) read as the game reads it: the preload pass for LEVEL_VERSION
// and the new kinds, then every line against the command table of that version, the level's map
// (action points, hero gates, hearts) and the names of its configuration files. Gives what the
// script sets up (parties, arrivals, money, what each keeper may use) and every fault that makes
// the game drop a line or do something else than it says. Total: any bytes give a result, in
// time linear in their size.
#include "thing_names.h"
#include "things.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

enum class ScriptSeverity { Warning, Error };

struct ScriptFinding {
    int Line = 1; // 1-based, lines cut at LF as the game cuts them
    ScriptSeverity Severity = ScriptSeverity::Error;
    std::string Kind; // stable, e.g. "unknown-command"
    std::string Message;
};

// What the checks need of the map. Without a map (Known false) nothing is checked against it.
struct ScriptMap {
    bool Known = false;
    std::vector<std::int64_t> ActionPoints; // numbers, sorted
    std::vector<std::int64_t> HeroGates;    // gate numbers, sorted
    std::array<bool, 9> Hearts{};           // per owner: a dungeon heart stands on the map

    // Hero gates without a number of their own get the lowest free one from 1 up, in file order.
    static ScriptMap FromLevel(const std::vector<Thing>& things, const std::vector<ActionPoint>& points,
                               const ThingNames& names);
    bool HasActionPoint(std::int64_t n) const;
    bool HasHeroGate(std::int64_t n) const;
};

// The names a script may use: creatures, traps, doors and objects from the thing names; rooms
// and slabs from terrain.cfg, powers from magic.cfg (built in, then the chain of files).
struct ScriptNames {
    ScriptNames();
    const ThingNames* Things;
    std::vector<std::string> Rooms, Powers, Slabs; // index = number

    // [roomN] Name and [slabN] Name of a terrain.cfg; [powerN] Name of a magic.cfg. Total.
    void ReadTerrainCfg(std::string_view text);
    void ReadMagicCfg(std::string_view text);
};

struct ScriptLocation {
    enum class Kind { None, ActionPoint, HeroGate, Player, Event, Drawn };
    Kind Type = Kind::None;
    std::int64_t Number = 0;                // action point, gate or owner number
    std::string Word;                       // the event word (COMBAT, CTA[PLAYER1], ...)
    std::vector<ScriptLocation> Candidates; // Drawn: one of these, chosen at load
};

struct ScriptMember {
    std::string Creature;
    std::optional<std::int64_t> Level, Gold;
    std::string Objective;
};

struct ScriptParty {
    std::string Name; // upper-case
    int Line = 0;
    std::vector<ScriptMember> Members;
};

// The condition of an IF block, in the script's words ("when PLAYER0 reaches action point 3");
// for IF_ACTION_POINT also the player and the point, for other words.
struct ScriptCondition {
    std::string Text;
    std::optional<int> Player;
    std::optional<std::int64_t> ActionPoint;
    friend bool operator==(const ScriptCondition&, const ScriptCondition&) = default;
};

// A party, creature or tunneller that comes onto the map.
struct ScriptArrival {
    int Line = 0;
    std::optional<int> Player;
    std::string Party;    // set for parties
    std::string Creature; // set for single creatures and tunnellers
    std::optional<std::int64_t> Count;
    ScriptLocation Location;
    std::vector<ScriptCondition> When; // the conditions of the blocks around it, outermost first
    bool Repeats = false;              // NEXT_COMMAND_REUSABLE above it
};

struct ScriptAvailable {
    std::vector<std::string> Creatures, Rooms, Powers, Traps, Doors;
};

struct ScriptObjective {
    int Line = 0;
    std::string Command;                // QUICK_OBJECTIVE, DISPLAY_INFORMATION, ...
    std::optional<std::int64_t> Number; // message number or quick slot
    std::string Text;                   // the quoted text of QUICK_* (bytes as written)
};

struct ScriptFacts {
    int Version = 0;
    std::map<int, std::string> ComputerPlayers; // owner -> model as written
    std::map<int, std::int64_t> StartMoney;     // owner -> gold added at load
    std::map<int, std::int64_t> MaxCreatures;
    std::vector<std::pair<std::string, std::int64_t>> Pool; // creature -> count, in first-use order
    std::map<int, ScriptAvailable> Available;               // at level start, per owner
    std::vector<ScriptParty> Parties;
    std::vector<ScriptArrival> Arrivals;
    // Each WIN_GAME / LOSE_GAME: the conditions that must all hold (none: at once).
    std::vector<std::vector<std::string>> Win, Lose;
    std::vector<ScriptObjective> Objectives;
    int Heroes() const; // members of parties that arrive, once per copy
};

struct ScriptResult {
    ScriptFacts Facts;
    std::vector<ScriptFinding> Findings; // by line
    int Errors() const;
    int Warnings() const;
};

// Reads a script's text. `hasLua`: the level has a mapNNNNN.lua (then no WIN_GAME is fine).
ScriptResult ReadScript(std::string_view text, const ScriptMap& map, const ScriptNames& names,
                        bool hasLua = false);

// The script of a level: mapNNNNN.txt and mapNNNNN.lua beside its .slb.
struct LevelScript {
    fs::path File;     // the .txt; empty when there is none (or it is empty, as the game takes it)
    fs::path LuaFile;  // empty when there is none
    std::string Error; // the .txt exists but could not be read (too large, unreadable, compressed)
    ScriptResult Result;
};

constexpr std::uintmax_t MaxScriptSize = 16u << 20;

// Finds and reads the level's script. Never throws: a file that cannot be read sets Error.
LevelScript ReadLevelScript(const fs::path& slbFile, const ScriptMap& map, const ScriptNames& names,
                            const FolderIndex* index = nullptr);

// The names for a level: `things`, then terrain.cfg and magic.cfg of the game folder's fxdata,
// the pack's CONFIGS_LOCATION and the level's own mapNNNNN.*.cfg. Files that cannot be read are
// skipped with a line in `warnings`.
ScriptNames LoadScriptNames(const fs::path& gameDir, const fs::path& slbFile, const ThingNames& things,
                            std::vector<std::string>& warnings, const FolderIndex* index = nullptr);

// Script names for many levels, each set of files read once. Safe to share between threads.
class ScriptNamesCache {
public:
    explicit ScriptNamesCache(fs::path gameDir) : gameDir_(std::move(gameDir)) {}
    struct Entry {
        ScriptNames Names;
        std::vector<std::string> Warnings;
    };
    // `things` must outlive the cache.
    const Entry& For(const fs::path& slbFile, const ThingNames& things, const FolderIndex* index = nullptr);

private:
    fs::path gameDir_;
    std::mutex mutex_;
    // Per level folder: the game's and the pack's terrain.cfg and magic.cfg.
    std::map<fs::path, std::pair<std::vector<fs::path>, std::vector<fs::path>>> shared_;
    std::map<std::pair<const ThingNames*, std::vector<fs::path>>, std::unique_ptr<Entry>> entries_;
};

} // namespace gg
