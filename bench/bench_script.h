/*
 * Builds the text of a level script as one string, appending commands while n counts the lines
 * written so far and decides where each section stops. A fixed header comes first, then
 * availability and pool commands up to a fifth of the wanted length, then hero parties, and last a
 * win condition. The seed shifts only the pool counts and the choice of party members, so equal
 * arguments give equal text.
 */
#pragma once
// A level script of real size and shape for the benchmarks: what each keeper has, hero parties,
// and blocks that bring them in, with comments and REM lines as authors write them.
#include <string>

namespace gg::bench {

// The seed must not be negative: it goes into the remainder that picks from the creatures array.
inline std::string BenchScript(int seed, int lines = 500) {
    static constexpr const char* creatures[] = {"KNIGHT",    "ARCHER", "MONK", "WIZARD",
                                                "BARBARIAN", "DWARFA", "THIEF"};
    static constexpr const char* rooms[] = {"TREASURE", "LAIR", "GARDEN", "TRAINING", "RESEARCH", "WORKSHOP"};
    std::string s = "LEVEL_VERSION(1)\nREM a level made for measuring\nSTART_MONEY(PLAYER0, 5000)\n"
                    "MAX_CREATURES(PLAYER0, 30)\nCOMPUTER_PLAYER(PLAYER1, 0)\nSET_GENERATE_SPEED(500)\n";
    int n = 6;
    for (int i = 0; n < lines / 5; ++i, n += 4) {
        s += "ROOM_AVAILABLE(PLAYER0, " + std::string(rooms[i % 6]) + ", 1, " + std::to_string(i % 2) + ")\n";
        s += "CREATURE_AVAILABLE(PLAYER0, " + std::string(i % 2 ? "TROLL" : "BILE_DEMON") + ", 1, 0)\n";
        s += "MAGIC_AVAILABLE(ALL_PLAYERS, POWER_IMP, 1, 1)\n";
        s += "ADD_CREATURE_TO_POOL(FLY, " + std::to_string(i + seed % 7) + ")\n";
    }
    int party = 0;
    // A pass adds 16 lines: 2 to open the party, 8 members and 6 for the IF block. For 500 lines n
    // comes in at 102, 25 parties take it to 502, and the win condition makes 505, so the length
    // is approximate.
    while (n < lines - 12) {
        const std::string name = "PARTY_" + std::to_string(party);
        s += "\nCREATE_PARTY(" + name + ")\n";
        n += 2;
        for (int m = 0; m < 8; ++m, ++n)
            s += "    ADD_TO_PARTY(" + name + ", " + creatures[(m + party + seed) % 7] + ", " +
                 std::to_string(1 + m % 10) + ", " + std::to_string(100 * m) + ", ATTACK_ENEMIES, 0)\n";
        s += "IF(PLAYER0, GAME_TURN >= " + std::to_string(2000 * (party + 1)) +
             ")\n"
             "    NEXT_COMMAND_REUSABLE\n"
             "    ADD_PARTY_TO_LEVEL(PLAYER_GOOD, " +
             name +
             ", PLAYER0, 1) REM at the keeper's heart\n"
             "    QUICK_INFORMATION(" +
             std::to_string(party % 50) +
             ", \"Heroes are coming!\", ALL_PLAYERS)\n"
             "ENDIF\n"
             "/* the next wave */\n";
        n += 6;
        ++party;
    }
    s += "IF(PLAYER0, ALL_DUNGEONS_DESTROYED == 1)\n    WIN_GAME\nENDIF\n";
    return s;
}

} // namespace gg::bench
