/*
 * Feeds small level scripts, held as string literals, to the script reader and checks what comes
 * back: the findings, each a line number with a kind, and the facts, such as money, parties,
 * arrivals and ways to win. Text goes through ReadScript with a map and a set of names; Kinds cuts
 * the result down to line and kind, and Show turns that into one string to compare. The later
 * tests swap one input at a time: the script version, names from configuration text, a map that is
 * not known, a map built from things, and files on disk beside a level. Expected values name
 * script lines by number, so adding a line to a script shifts the numbers after it.
 */
#include "fixtures.h"
#include "level_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gg {
namespace {

// A map with action points 1..3, hero gates 1 and 2, and hearts of PLAYER0 and PLAYER1.
ScriptMap TestMap() {
    ScriptMap map;
    // Turns on the checks against the map. A default ScriptMap, as used in
    // WithoutAMapNothingIsCheckedAgainstIt, gives no findings for the same sort of script lines.
    map.Known = true;
    map.ActionPoints = {1, 2, 3};
    map.HeroGates = {1, 2};
    // The index is the player number. PLAYER2 and PLAYER3 have no heart here, and the
    // keeper-without-heart cases depend on that.
    map.Hearts[0] = map.Hearts[1] = true;
    return map;
}

using Found = std::vector<std::pair<int, std::string>>;

// Drops all but line and kind, and keeps the order in which the reader reported them, so order is
// part of what the tests compare.
Found Kinds(const ScriptResult& r) {
    Found found;
    for (const ScriptFinding& f : r.Findings)
        found.emplace_back(f.Line, f.Kind);
    return found;
}

// Two findings come out as "2:unknown-command 3:unknown-command ", which makes a failed comparison
// readable. An empty list gives "", so comparing with "" means that no findings are expected.
std::string Show(const Found& found) {
    std::ostringstream s;
    for (const auto& [line, kind] : found)
        s << line << ":" << kind << " ";
    return s.str();
}

// Cases end with a block that wins, so that only the case's own faults are found.
constexpr const char* Win = "IF(PLAYER0, GAME_TURN >= 1)\n    WIN_GAME\nENDIF\n";

// One script with the findings it must give, in order. The list has to be complete, since an extra
// finding fails the case just as a missing one does.
struct Case {
    const char* name;
    std::string text;
    Found expected;
    // Passed to ReadScript as its last argument, to say that a Lua file goes with the script. It
    // also keeps Win from being appended to the text.
    bool lua = false;
};

TEST(LevelScript, EachFaultGivesExactlyItsFinding) {
    const std::string v1 = "LEVEL_VERSION(1)\n"; // line 1
    std::string bigParty = v1 + "CREATE_PARTY(HORDE)\n";
    for (int i = 0; i < 31; ++i)
        bigParty += "ADD_TO_PARTY(HORDE, KNIGHT, 1, 0, ATTACK_ENEMIES, 0)\n"; // lines 3..33
    const std::vector<Case> cases = {
        {"unknown command",
         v1 + "START_MONY(PLAYER0, 100)\nREMARK(1)\n",
         {{2, "unknown-command"}, {3, "unknown-command"}}},
        {"version 0 lacks extended commands", "ADD_GOLD_TO_PLAYER(PLAYER0, 100)\n", {{1, "unknown-command"}}},
        {"too few",
         v1 + "START_MONEY(PLAYER0)\nSET_COMPUTER_CHECKS(PLAYER3,\"COMPUTER CHECK HATES\",200)\n",
         {{2, "too-few-arguments"}, {3, "too-few-arguments"}}},
        {"too many", "DISPLAY_INFORMATION(132,PLAYER0)\n", {{1, "too-many-arguments"}}},
        {"bad syntax",
         v1 + "START_MONEY(PLAYER0,,100)\nSTART_MONEY(PLAYER0 100)\nSTART_MONEY(PLAYER0, 100\n"
              "QUICK_OBJECTIVE(1, \"open)\n// START_MONEY(PLAYER0, 1)\nWIN_GAME now\nSTART_MONEY(PLAYER0, "
              "1.5)\n"
              "ADD_TO_PARTY(KNIGHTS,KNIGHT),10,0,ATTACK_ENEMIES,0)\nIF(PLAYER0,MONEY,>=,1000)\n"
              "SET_FLAG(PLAYER0, FLAG0, -0x10)\n",
         {{2, "bad-syntax"},
          {3, "bad-syntax"},
          {4, "bad-syntax"},
          {5, "bad-syntax"},
          {6, "bad-syntax"},
          {7, "bad-syntax"},
          {8, "bad-syntax"},
          {9, "trailing-text"},
          {9, "too-few-arguments"},
          {10, "bad-syntax"},
          {10, "rejected-if"},
          {11, "bad-syntax"}}},
        {"text after the command",
         "SET_FLAG(PLAYER0,FLAG0,0) START_MONEY(PLAYER0,1)\n",
         {{1, "trailing-text"}}},
        {"unknown names",
         v1 + "START_MONEY(PLAYER7, 100)\nADD_CREATURE_TO_POOL(DRAGONN, 1)\nROOM_AVAILABLE(PLAYER0, KITCHEN, "
              "1, 1)\n"
              "MAGIC_AVAILABLE(PLAYER0, POWER_FOO, 1, 1)\nTRAP_AVAILABLE(PLAYER0, SPIKES, 1, 0)\n"
              "DOOR_AVAILABLE(PLAYER0, GLASS, 1, 0)\nCREATE_PARTY(P)\nADD_TO_PARTY(P, KNIGHT, 1, 0, NAP, 0)\n"
              "CHANGE_SLAB_TYPE(1, 1, CHEESE)\nADD_CREATURE_TO_LEVEL(ALL_PLAYERS, IMP, 1, 1, 1, 0)\n"
              "START_MONEY(12, 100)\n",
         {{2, "unknown-name"},
          {3, "unknown-name"},
          {4, "unknown-name"},
          {5, "unknown-name"},
          {6, "unknown-name"},
          {7, "unknown-name"},
          {9, "unknown-name"},
          {10, "unknown-name"},
          {11, "unknown-name"},
          {12, "unknown-name"}}},
        {"version 0 has no computer heroes", "COMPUTER_PLAYER(PLAYER_GOOD, 0)\n", {{1, "unknown-name"}}},
        {"missing action point",
         v1 + "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, 9, 1, 1, 0)\nRESET_ACTION_POINT(4)\n"
              "KILL_CREATURE(PLAYER0, IMP, AT_ACTION_POINT[7], 1)\n",
         {{2, "missing-action-point"}, {3, "missing-action-point"}, {4, "missing-action-point"}}},
        {"missing hero gate",
         v1 + "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, -7, 1, 1, 0)\n"
              "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, DRAWFROM(-1,-2,-5), 1, 1, 0)\nHIDE_HERO_GATE(3, "
              "1)\n",
         {{2, "missing-hero-gate"}, {3, "missing-hero-gate"}, {4, "missing-hero-gate"}}},
        {"bad location",
         v1 + "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, 0, 1, 1, 0)\n"
              "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, RED, 1, 1, 0)\n"
              "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, \"combat\", 1, 1, 0)\n"
              "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, IMP, 1, 1, 0)\n",
         {{2, "bad-location"}, {3, "bad-location"}, {4, "bad-location"}, {5, "bad-location"}}},
        {"keeper without heart",
         v1 + "ADD_CREATURE_TO_LEVEL(PLAYER2, IMP, 1, 1, 1, 0)\nCOMPUTER_PLAYER(PLAYER3, 0)\n"
              "ALLY_PLAYERS(PLAYER0, PLAYER4, 1)\nADD_CREATURE_TO_LEVEL(PLAYER_GOOD, KNIGHT, PLAYER5, 1, 1, "
              "0)\n"
              "COMPUTER_PLAYER(PLAYER1, 0)\nADD_CREATURE_TO_LEVEL(PLAYER_NEUTRAL, IMP, 1, 1, 1, 0)\n",
         {{2, "keeper-without-heart"},
          {3, "keeper-without-heart"},
          {4, "keeper-without-heart"},
          {5, "keeper-without-heart"}}},
        {"undefined party",
         v1 + "ADD_PARTY_TO_LEVEL(PLAYER_GOOD, LATER, 1, 1)\nCREATE_PARTY(LATER)\nADD_TO_PARTY(NOPE, KNIGHT, "
              "1, 0, "
              "ATTACK_ENEMIES, 0)\nADD_PARTY_TO_LEVEL(PLAYER_GOOD, later, 1, 1)\n",
         {{2, "undefined-party"}, {4, "undefined-party"}}},
        {"party too big", bigParty, {{33, "party-too-big"}}},
        {"unexpected endif", "ENDIF\n", {{1, "unexpected-endif"}}},
        {"missing endif", "IF(PLAYER0, MONEY > 1)\n    START_MONEY(PLAYER0, 1)\n", {{1, "missing-endif"}}},
        {"rejected if",
         v1 + "IF(PLAYER0, TOTAL_IMPS > 1)\n    ADD_GOLD_TO_PLAYER(PLAYER0, 1000)\n",
         {{2, "rejected-if"}}},
        {"rejected if closes the outer block",
         "IF(PLAYER0, MONEY > 1)\n IF_ACTION_POINT(8, PLAYER0)\n  START_MONEY(PLAYER0, 1)\n ENDIF\nENDIF\n",
         {{2, "missing-action-point"}, {2, "rejected-if"}, {5, "unexpected-endif"}}},
        {"win outside a block", "WIN_GAME\n", {{1, "win-outside-block"}}},
        {"lose outside a block", "LOSE_GAME\n", {{1, "lose-outside-block"}}},
        {"bare CR line ends",
         "REM made on an old machine\rSTART_MONEY(PLAYER0, 2)\r",
         {{1, "cr-line-ends"}},
         true},
        {"a CR before the line end is a blank", "START_MONEY(PLAYER0, 2)\r\r\n\r", {}, true},
        {"blank line cancels the repeat",
         "IF(PLAYER0, MONEY > 1)\nNEXT_COMMAND_REUSABLE\n\nSET_FLAG(PLAYER0, FLAG0, 1)\nENDIF\n"
         "IF(PLAYER0, MONEY > 2)\nNEXT_COMMAND_REUSABLE\nREM why\nSET_FLAG(PLAYER0, FLAG0, 1)\nENDIF\n",
         {{2, "reusable-cancelled"}, {7, "reusable-cancelled"}}},
        {"version too late", "NEW_CREATURE_TYPE(GOBLIN)\nLEVEL_VERSION(1)\n", {{1, "version-late"}}},
        {"not a number",
         "START_MONEY(PLAYER0, 10k)\nSET_GENERATE_SPEED(09)\n",
         {{1, "bad-number"}, {2, "bad-number"}}},
    };
    for (const Case& c : cases) {
        // The cases share one EXPECT_EQ, so without the name in the trace a failure would not tell
        // which case it came from.
        SCOPED_TRACE(c.name);
        // Win goes after the case's text, so the line numbers of the case stay as written; the
        // text must end with a line end, or its last command would run into the IF. Win closes its
        // own IF, so a block left open by the case is still reported at its own line. A Lua case
        // goes in unchanged, which leaves its CR line ends alone, and needs no WIN_GAME.
        const std::string text = c.text + (c.lua ? "" : Win);
        EXPECT_EQ(Show(Kinds(ReadScript(text, TestMap(), ScriptNames(), c.lua))), Show(c.expected));
    }
    // No WIN_GAME, and no Lua file to win the level instead.
    EXPECT_EQ(Show(Kinds(ReadScript("START_MONEY(PLAYER0, 1)\n", TestMap(), ScriptNames()))),
              Show({{1, "no-win-game"}}));
    // With a Lua file even an empty script is in order, since the level can be won from there.
    EXPECT_TRUE(ReadScript("", TestMap(), ScriptNames(), true).Findings.empty());
}

TEST(LevelScript, CleanScriptsGiveNoFindings) {
    // Gathers forms that are unusual but valid: a byte order mark, CRLF and LF in one text, a
    // comment over several lines with a command after it, lower-case commands and names, hex and
    // octal numbers, a rem after a command, tabs, a nested IF and a last line without a line end.
    // GOBLIN may go into the pool because NEW_CREATURE_TYPE named it first, and "Raiders" is found
    // again as raiders and RAIDERS.
    const std::string extended =
        "\xEF\xBB\xBFLEVEL_VERSION(1)\r\n"
        "/* a comment\r\n   over lines */ START_MONEY(PLAYER0, 0x10)\r\n"
        "NEW_CREATURE_TYPE(GOBLIN)\n"
        "start_money(player0, 010) rem octal\n"
        "MAX_CREATURES(PLAYER0,25)\n"
        "ADD_CREATURE_TO_POOL(GOBLIN, 3)\n"
        "COMPUTER_PLAYER(PLAYER1, DRAWFROM(0, 1))\n"
        "ALLY_PLAYERS(PLAYER0, PLAYER1, 1)\n"
        "ROOM_AVAILABLE(ALL_PLAYERS, TREASURE, 1, 1)\n"
        "CREATE_PARTY(\"Raiders\")\n"
        "ADD_TO_PARTY(raiders, KNIGHT, 5, 300, ATTACK_DUNGEON_HEART[PLAYER1], 0)\n"
        "ADD_TO_PARTY(RAIDERS, ARCHER, 3, 100, DEFEND_PARTY, 0)\n"
        "IF_ACTION_POINT(1, PLAYER0)\n"
        "\tNEXT_COMMAND_REUSABLE\n"
        "\tADD_PARTY_TO_LEVEL(PLAYER_GOOD, RAIDERS, -1, 2)\n"
        "\tIF(PLAYER0,MONEY>=DRAWFROM(2~5))\n"
        "\t\tADD_TUNNELLER_PARTY_TO_LEVEL(PLAYER_GOOD, RAIDERS, 2, DUNGEON, 0, 5, 1000)\n"
        "\tENDIF\n"
        "ENDIF\n"
        "IF(PLAYER0, SACRIFICED[IMP] > 0)\n"
        "    QUICK_OBJECTIVE(1, \"Hold out, keeper!\", PLAYER0)\n"
        "ENDIF\n"
        "IF(PLAYER0, ALL_DUNGEONS_DESTROYED == 1)\n"
        "    WIN_GAME\n"
        "ENDIF\n"
        "IF(PLAYER0, MONEY < PLAYER1, MONEY)\n"
        "    LOSE_GAME\n"
        "ENDIF";
    ScriptResult r = ReadScript(extended, TestMap(), ScriptNames());
    EXPECT_EQ(Show(Kinds(r)), "");
    // LEVEL_VERSION stands right behind the byte order mark, so this fails if the mark is taken as
    // part of the command.
    EXPECT_EQ(r.Facts.Version, 1);
    // 0x10 is 16 and 010 is octal, so 8; the two START_MONEY lines for PLAYER0 add up to 24.
    EXPECT_EQ(r.Facts.StartMoney.at(0), 16 + 8);

    // Without LEVEL_VERSION this is read as version 0. DISPLAY_OBJECTIVE may have a second
    // argument here, while the same argument on DISPLAY_INFORMATION is one too many in the table
    // above.
    const std::string original = "CREATURE_AVAILABLE(PLAYER0,BILE_DEMON,1,0)\n"
                                 "IF(PLAYER0,TOTAL_IMPS>=1)\n  DISPLAY_OBJECTIVE(5, PLAYER0)\n"
                                 "  ADD_CREATURE_TO_LEVEL(PLAYER_GOOD,ARCHER,PLAYER0,1,1,0)\nENDIF\n"
                                 "IF(PLAYER0,DUNGEON_DESTROYED==1)\n  WIN_GAME\nENDIF\n";
    EXPECT_EQ(Show(Kinds(ReadScript(original, TestMap(), ScriptNames()))), "");
}

TEST(LevelScript, PartiesArrivalsAndWhatEachKeeperHas) {
    const std::string text = "LEVEL_VERSION(1)\n"
                             "START_MONEY(PLAYER0, 1000)\n"
                             "START_MONEY(PLAYER0, 500)\n"
                             "START_MONEY(PLAYER1, 200000000)\n"
                             "ADD_CREATURE_TO_POOL(TROLL, 4)\n"
                             "ADD_CREATURE_TO_POOL(TROLL, 2)\n"
                             "CREATURE_AVAILABLE(PLAYER0, BILE_DEMON, 1, 0)\n"
                             "CREATURE_AVAILABLE(PLAYER0, TROLL, 0, 0)\n"
                             "ROOM_AVAILABLE(PLAYER0, TREASURE, 1, 1)\n"
                             "ROOM_AVAILABLE(PLAYER0, PRISON, 0, 0)\n"
                             "MAGIC_AVAILABLE(PLAYER0, POWER_IMP, 1, 1)\n"
                             "DOOR_AVAILABLE(PLAYER0, WOOD, 1, 0)\n"
                             "TRAP_AVAILABLE(PLAYER0, BOULDER, 0, 2)\n"
                             "CREATE_PARTY(scouts)\n"
                             "ADD_TO_PARTY(SCOUTS, ARCHER, 2, 50, attack_enemies, 0)\n"
                             "ADD_TO_PARTY(SCOUTS, THIEF, 1, 0, STEAL_GOLD, 0)\n"
                             "IF_ACTION_POINT(3, PLAYER0)\n"
                             "  ADD_PARTY_TO_LEVEL(PLAYER_GOOD, SCOUTS, 3, 2)\n" // 18
                             "  ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, WIZARD, -2, 4, 3, 0)\n"
                             "ENDIF\n"
                             "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, MONK, PLAYER1, 1, 1, 0)\n"
                             "ADD_TUNNELLER_TO_LEVEL(PLAYER_GOOD, COMBAT[PLAYER1], DUNGEON, 1, 3, 0)\n"
                             "ADD_CREATURE_TO_LEVEL(PLAYER_GOOD, MONK, PLAYER_NEUTRAL, 1, 1, 0)\n"
                             "ADD_PARTY_TO_LEVEL(PLAYER_GOOD, SCOUTS, DRAWFROM(1, -1), 1)\n"
                             "IF(PLAYER0, GAME_TURN >= 100)\n  WIN_GAME\nENDIF\n";
    ScriptResult r = ReadScript(text, TestMap(), ScriptNames());
    EXPECT_EQ(Show(Kinds(r)), "");
    const ScriptFacts& f = r.Facts;
    // Lines for the same player add up: 1000 + 500.
    EXPECT_EQ(f.StartMoney.at(0), 1500);
    EXPECT_EQ(f.StartMoney.at(1), 99'999'999); // capped per line
    ASSERT_EQ(f.Pool.size(), 1u);
    // Two lines for one creature become one entry with the sum, 4 + 2.
    EXPECT_EQ(f.Pool[0], (std::pair<std::string, std::int64_t>("TROLL", 6)));
    // Index 0 is PLAYER0. TROLL and PRISON have 0 for both values and are left out, while
    // BILE_DEMON with 1, 0 and BOULDER with 0, 2 are in: under version 1 one value above 0 is
    // enough.
    const ScriptAvailable& red = f.Available.at(0);
    EXPECT_EQ(red.Creatures, std::vector<std::string>{"BILE_DEMON"});
    EXPECT_EQ(red.Rooms, std::vector<std::string>{"TREASURE"});
    EXPECT_EQ(red.Powers, std::vector<std::string>{"POWER_IMP"});
    EXPECT_EQ(red.Doors, std::vector<std::string>{"WOOD"});
    EXPECT_EQ(red.Traps, std::vector<std::string>{"BOULDER"});

    ASSERT_EQ(f.Parties.size(), 1u);
    // The script creates the party as scouts; the facts hold the name in upper case, and so they
    // do for the objective attack_enemies below.
    EXPECT_EQ(f.Parties[0].Name, "SCOUTS");
    // Members keep the order of their ADD_TO_PARTY lines, ARCHER before THIEF. The ASSERT ends the
    // test before an index could go past the end.
    ASSERT_EQ(f.Parties[0].Members.size(), 2u);
    EXPECT_EQ(f.Parties[0].Members[0].Creature, "ARCHER");
    EXPECT_EQ(f.Parties[0].Members[0].Level, 2);
    EXPECT_EQ(f.Parties[0].Members[0].Gold, 50);
    EXPECT_EQ(f.Parties[0].Members[0].Objective, "ATTACK_ENEMIES");

    using K = ScriptLocation::Kind;
    // Arrivals are in script order: party, WIZARD, MONK, tunneller, MONK, party. The indexes below
    // rely on that.
    ASSERT_EQ(f.Arrivals.size(), 6u);
    EXPECT_EQ(f.Arrivals[0].Line, 18);
    EXPECT_EQ(f.Arrivals[0].Party, "SCOUTS");
    // Counts how many times the party comes, not its members.
    EXPECT_EQ(f.Arrivals[0].Count, 2);
    EXPECT_EQ(f.Arrivals[0].Location.Type, K::ActionPoint);
    EXPECT_EQ(f.Arrivals[0].Location.Number, 3);
    // IF_ACTION_POINT(3, PLAYER0) is turned into a sentence for display, with the number of the
    // action point kept beside it.
    const ScriptCondition reached{"when PLAYER0 reaches action point 3", 0, std::int64_t{3}};
    // An arrival carries the conditions of the block around it, here just the one.
    EXPECT_EQ(f.Arrivals[0].When, std::vector<ScriptCondition>{reached});
    EXPECT_EQ(f.Arrivals[1].Creature, "WIZARD");
    EXPECT_EQ(f.Arrivals[1].Count, 4); // count comes before the level
    EXPECT_EQ(f.Arrivals[1].Location.Type, K::HeroGate);
    // A negative location means a hero gate, and the number is stored without its sign: -2 becomes
    // gate 2.
    EXPECT_EQ(f.Arrivals[1].Location.Number, 2);
    EXPECT_EQ(f.Arrivals[2].Location.Type, K::Player);
    EXPECT_EQ(f.Arrivals[2].Location.Number, 1);
    // This line stands after the ENDIF, so no condition may be left over from the block above.
    EXPECT_TRUE(f.Arrivals[2].When.empty());
    // ADD_TUNNELLER_TO_LEVEL names no creature; the reader fills in TUNNELLER.
    EXPECT_EQ(f.Arrivals[3].Creature, "TUNNELLER");
    EXPECT_EQ(f.Arrivals[3].Location.Type, K::Event);
    // The place of a fight has no number in the script, so the word is kept as it was written.
    EXPECT_EQ(f.Arrivals[3].Location.Word, "COMBAT[PLAYER1]");
    // PLAYER_NEUTRAL as a location gives no place at all, yet it is no fault either, as the empty
    // findings above show.
    EXPECT_EQ(f.Arrivals[4].Location.Type, K::None);
    EXPECT_EQ(f.Arrivals[5].Location.Type, K::Drawn);
    // DRAWFROM(1, -1) keeps both choices in order, action point 1 and then hero gate 1, instead of
    // settling on one.
    ASSERT_EQ(f.Arrivals[5].Location.Candidates.size(), 2u);
    EXPECT_EQ(f.Arrivals[5].Location.Candidates[1].Type, K::HeroGate);
    // In script order: 2 members in 2 parties, 4 wizards, a monk, a tunneller, a monk, and 2
    // members in 1 party, 13 in all. Each location counts, even the one that gives no place.
    EXPECT_EQ(f.Heroes(), 2 * 2 + 4 + 1 + 1 + 1 + 2);
    ASSERT_EQ(f.Win.size(), 1u);
    // The one WIN_GAME gives one entry, which lists the conditions of its block as text.
    EXPECT_EQ(f.Win[0], std::vector<std::string>{"when PLAYER0 GAME_TURN >= 100"});
}

TEST(LevelScript, VersionDecidesTheRulesOfCreatureAvailable) {
    // The original rules read only the last value.
    const std::string line =
        "CREATURE_AVAILABLE(PLAYER0, BILE_DEMON, 1, 0)\nCREATURE_AVAILABLE(PLAYER0, TROLL, 0, 1)\n";
    // BILE_DEMON ends in 0 and drops out, TROLL ends in 1 and stays.
    ScriptResult original = ReadScript(line, TestMap(), ScriptNames(), true);
    EXPECT_EQ(original.Facts.Available.at(0).Creatures, std::vector<std::string>{"TROLL"});
    // The same two lines under version 1: either value is enough, so both creatures are in.
    ScriptResult extended = ReadScript("LEVEL_VERSION(1)\n" + line, TestMap(), ScriptNames(), true);
    EXPECT_EQ(extended.Facts.Available.at(0).Creatures, (std::vector<std::string>{"BILE_DEMON", "TROLL"}));
    // Only "0" or more matters, wherever the line stands.
    ScriptResult late = ReadScript(line + "LEVEL_VERSION(2)\n", TestMap(), ScriptNames(), true);
    // The version comes after the lines it applies to, so which creatures are available cannot be
    // settled when their line is first met.
    EXPECT_EQ(late.Facts.Available.at(0).Creatures.size(), 2u);
}

TEST(LevelScript, NamesComeFromTheConfigurationFiles) {
    ScriptNames names;
    // A block in the configuration replaces the name at its number. TREASURE is no longer known
    // once room 2 is called VAULT, nor POWER_IMP once power 2 is POWER_WORKER.
    names.ReadTerrainCfg("[room2]\nName = VAULT\n[slab1]\nName = NUGGETS\n");
    names.ReadMagicCfg("[power2]\nName = POWER_WORKER\n");
    const std::string text =
        "LEVEL_VERSION(1)\nROOM_AVAILABLE(PLAYER0, VAULT, 1, 1)\n"
        "ROOM_AVAILABLE(PLAYER0, TREASURE, 1, 1)\nMAGIC_AVAILABLE(PLAYER0, POWER_WORKER, 1, 1)\n"
        "MAGIC_AVAILABLE(PLAYER0, POWER_IMP, 1, 1)\nCHANGE_SLAB_TYPE(1, 1, NUGGETS)\n";
    EXPECT_EQ(Show(Kinds(ReadScript(text, TestMap(), names, true))),
              Show({{3, "unknown-name"}, {5, "unknown-name"}}));

    ThingNames things = ThingNames::BuiltIn();
    things.ReadCreatureCfg("[common]\nCreatures = WIZARD GOBLIN\n");
    // Only the address is stored, so things must live until the last ReadScript that uses names.
    // The creature list now holds just WIZARD and GOBLIN: GOBLIN needs no NEW_CREATURE_TYPE and
    // TROLL is unknown.
    names.Things = &things;
    EXPECT_EQ(Show(Kinds(ReadScript("ADD_CREATURE_TO_POOL(GOBLIN, 1)\nADD_CREATURE_TO_POOL(TROLL, 1)\n",
                                    TestMap(), names, true))),
              Show({{2, "unknown-name"}}));
}

TEST(LevelScript, WithoutAMapNothingIsCheckedAgainstIt) {
    // PLAYER2's heart, action point 9 and hero gate 9 are all absent from TestMap and would be
    // reported there.
    const std::string text =
        "ADD_CREATURE_TO_LEVEL(PLAYER2, IMP, 9, 1, 1, 0)\nADD_CREATURE_TO_LEVEL(PLAYER_GOOD, "
        "IMP, -9, 1, 1, 0)\n";
    EXPECT_TRUE(ReadScript(text, ScriptMap(), ScriptNames(), true).Findings.empty());
}

TEST(LevelScript, HeroGatesAndHeartsFromTheThings) {
    std::vector<Thing> things(4);
    for (Thing& t : things) {
        t.Class = thing_class::Object;
        t.Model = 49; // hero gate
        t.HeroGate = true;
    }
    // Gate 2 is taken by number, so the two gates without one get the numbers still free, 1 and
    // then 3.
    things[0].Gate = 2;
    things[1].Gate = 0;     // numbered by the game: 1
    things[2].Gate.reset(); // 3
    things[3].Model = 5;    // a heart
    things[3].HeroGate = false;
    things[3].Owner = 2;
    ScriptMap map = ScriptMap::FromLevel(things, {{7, 0, 0}}, ThingNames::BuiltIn());
    // Sorted by number, not in the order of the things, which would be 2, 1, 3.
    EXPECT_EQ(map.HeroGates, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(map.ActionPoints, std::vector<std::int64_t>{7});
    // The owner of the heart is the index, so PLAYER2 has one and PLAYER0 has not.
    EXPECT_TRUE(map.Hearts[2]);
    EXPECT_FALSE(map.Hearts[0]);
}

TEST(LevelScript, TheLevelsFilesAreFoundBesideIt) {
    test::TempDir dir;
    const fs::path slb = test::WriteLevel(dir / "map00007", {});
    // The script's name is in upper case and the level's in lower case; it must be found all the
    // same, also where file names are case-sensitive.
    test::WriteText(dir / "MAP00007.TXT", "WIN_GAME\n");
    test::WriteText(dir / "map00007.lua", "-- more");
    LevelScript s = ReadLevelScript(slb, TestMap(), ScriptNames());
    EXPECT_EQ(s.File.filename(), "MAP00007.TXT");
    EXPECT_EQ(s.LuaFile.filename(), "map00007.lua");
    EXPECT_EQ(Show(Kinds(s.Result)), Show({{1, "win-outside-block"}}));

    // Numbered messages take their text from the level's strings; quick ones keep their own.
    test::WriteText(dir / "MAP00007.TXT",
                    "DISPLAY_OBJECTIVE(1, ALL_PLAYERS)\nQUICK_INFORMATION(0, \"Mind the gap\")\n");
    // The length is given because the text holds zero bytes, and a string made from the bare
    // literal would end after "zero". Each entry ends with a zero byte and counting starts at 0,
    // so message 1 is "Find the exit".
    test::WriteText(dir / "map00007.eng.dat", std::string("zero\0Find the exit\0", 19));
    const auto objectives = ReadLevelScript(slb, TestMap(), ScriptNames()).Result.Facts.Objectives;
    ASSERT_EQ(objectives.size(), 2u);
    EXPECT_EQ(objectives[0].Text, "Find the exit");
    // Its number is 0, and string 0 exists as "zero", but the text in the command wins.
    EXPECT_EQ(objectives[1].Text, "Mind the gap");

    // An empty script is none.
    test::WriteText(dir / "MAP00007.TXT", "");
    EXPECT_TRUE(ReadLevelScript(slb, TestMap(), ScriptNames()).File.empty());

    test::WriteText(dir / "map00007.magic.cfg", "[power2]\nName = POWER_WORKER\n");
    std::vector<std::string> warnings;
    ScriptNames names = LoadScriptNames(dir.Path(), slb, ThingNames::BuiltIn(), warnings);
    // The level's own file, named after the level, sets the entry with the number of its block.
    // That the folder has been given no other configuration files is no cause for a warning.
    EXPECT_EQ(names.Powers[2], "POWER_WORKER");
    EXPECT_TRUE(warnings.empty());
}

} // namespace
} // namespace gg
