#pragma once
// The facts of a level in words and numbers: size, keepers, hero gates, creatures per owner,
// special boxes, gold and gem slabs, the .lof details, and its things and action points. The
// window's facts panel, `gloomglass-export --info` and the gallery page all take them from here.
#include "level_files.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

// AUTHOR, DESCRIPTION, DATE and KIND of a .lof, as written (undecoded bytes): the whole value,
// blanks at both ends trimmed; empty when the key is absent. Lines are read as the game reads
// them: key in any letter case, then blanks and "=" in any number; a "[" line ends the file.
struct LofDetails {
    std::string Author, Description, Date, Kind;
};
LofDetails ReadLofDetails(std::string_view text);

// Turns the game's bytes into UTF-8 (the name language's decoding); identity when empty.
using TextDecoder = std::function<std::string(std::string_view)>;

struct LevelFacts {
    fs::path Path;
    int Width = DefaultMapSize;
    int Height = DefaultMapSize;
    bool Compressed = false;
    LofDetails Lof;                        // decoded
    std::vector<int> Keepers;              // owners of hearts on the map but White and Neutral, ascending
    int HeroGates = 0;                     // on the map
    std::map<std::int64_t, int> Creatures; // per owner, on the map
    int SpecialBoxes = 0;                  // on the map
    std::map<std::string, int> SpecialBoxKinds; // the same, per model code name ("SPECBOX_REVMAP")
    int GoldSlabs = 0;                          // gold and dense gold seams
    int GemSlabs = 0;
    std::vector<Thing> Things; // every thing in file order, on the map or not
    std::vector<ActionPoint> ActionPoints;
    std::vector<std::string> Warnings;
};

// The facts of a level read into `level` (things read with `names`).
LevelFacts MakeLevelFacts(const LevelData& level, const ThingNames& names);

// Reads a level and its .lof and gives its facts. A compressed level gives its size and .lof
// details only, with Compressed set. Throws FileError as ReadLevel does.
LevelFacts ReadLevelFacts(const fs::path& slbFile, const ThingNames& names, const TextDecoder& decode = {},
                          const FolderIndex* index = nullptr);

} // namespace gg
