// The level script reader on any bytes: every finding has a known kind and a line of the text,
// every arrival a line of the text, and the names from configuration files take any bytes too.
#include "level_script.h"
#include "fuzz_input.h"

#include <algorithm>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    if (size < 2) return 0;
    // Two bytes describe the map, so the fuzzer can vary it independently of the script text.
    const std::uint8_t knobs = data[0], points = data[1];
    auto pieces = fuzz::Pieces(data + 2, size - 2, 3);
    const std::string& text = pieces[0];

    ScriptNames names;
    names.ReadTerrainCfg(pieces[1]);
    names.ReadMagicCfg(pieces[2]);
    ScriptMap map;
    map.Known = knobs & 1;
    // The low four bits of points count the action points and the high four the hero gates, both
    // numbered from 1: 0x23 gives points 1 to 3 and gates 1 and 2.
    for (int n = 1; n <= points % 16; ++n)
        map.ActionPoints.push_back(n);
    for (int n = 1; n <= points / 16; ++n)
        map.HeroGates.push_back(n);
    // Hearts come from bits 1 to 7 of knobs, and p = 7 wraps round to share bit 1 with p = 0. With
    // knobs = 5 the map is known and only p = 1 has a heart.
    for (std::size_t p = 0; p < 8; ++p)
        map.Hearts[p] = (knobs >> (p % 7 + 1)) & 1;

    const ScriptResult r = ReadScript(text, map, names, knobs & 2);
    // A new kind of finding in the reader must be added here too, or the first script that
    // produces it traps.
    static const std::set<std::string> kinds{"unknown-command",      "too-few-arguments",
                                             "too-many-arguments",   "bad-syntax",
                                             "trailing-text",        "unknown-name",
                                             "missing-action-point", "missing-hero-gate",
                                             "bad-location",         "keeper-without-heart",
                                             "undefined-party",      "party-too-big",
                                             "unexpected-endif",     "missing-endif",
                                             "rejected-if",          "win-outside-block",
                                             "lose-outside-block",   "no-win-game",
                                             "cr-line-ends",         "reusable-cancelled",
                                             "version-late",         "bad-number"};
    // Counts the piece after the last line break as a line, so empty text has one line and "a\n"
    // has two.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    int last = 0;
    for (const ScriptFinding& f : r.Findings) {
        if (!kinds.count(f.Kind) || f.Message.empty()) __builtin_trap();
        // Findings must come in line order; several on the same line are allowed. Arrivals below
        // need only a line within the text.
        if (f.Line < 1 || f.Line > lines || f.Line < last) __builtin_trap();
        last = f.Line;
    }
    for (const ScriptArrival& a : r.Facts.Arrivals)
        if (a.Line < 1 || a.Line > lines) __builtin_trap();
    for (const ScriptParty& p : r.Facts.Parties)
        if (p.Members.size() > 30) __builtin_trap();
    // Without a known map the reader cannot tell what is missing from it, so findings that depend
    // on the map's contents must not appear.
    if (!map.Known)
        for (const ScriptFinding& f : r.Findings)
            if (f.Kind == "missing-action-point" || f.Kind == "missing-hero-gate" ||
                f.Kind == "keeper-without-heart")
                __builtin_trap();
    (void)r.Facts.Heroes();
    return 0;
}
