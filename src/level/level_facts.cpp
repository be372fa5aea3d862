/*
 * Gathers the facts of a level from its map, its things and its .lof text. ReadLevelFacts reads
 * the level and lets MakeLevelFacts count what is in it; for a compressed level it asks for the
 * size alone. The path and the .lof details are added last, in both cases.
 */
#include "level_facts.h"

#include "cfg_lines.h"

#include <algorithm>
#include <memory>
#include <set>

namespace gg {

LofDetails ReadLofDetails(std::string_view text) {
    LofDetails details;
    // The game overwrites a key with each line that sets it, so the last line wins.
    cfg::ForEachCfgKey(
        text,
        [&](std::string_view, std::string_view key, std::string_view value) {
            // Keys other than these four are ignored. "AUTHOR = Ann" followed by "author Bob"
            // leaves "Bob".
            std::string* slot = EqualsNoCase(key, "AUTHOR")        ? &details.Author
                                : EqualsNoCase(key, "DESCRIPTION") ? &details.Description
                                : EqualsNoCase(key, "DATE")        ? &details.Date
                                : EqualsNoCase(key, "KIND")        ? &details.Kind
                                                                   : nullptr;
            if (slot) *slot = std::string(TrimControl(value));
        },
        true);
    return details;
}

LevelFacts MakeLevelFacts(const LevelData& level, const ThingNames& names) {
    LevelFacts facts;
    facts.Width = level.MapWidth;
    facts.Height = level.MapHeight;
    facts.Things = level.Things;
    facts.ActionPoints = level.ActionPoints;
    facts.Warnings = level.Warnings;
    std::set<int> keepers;
    for (const Thing& t : level.Things) {
        // Things off the map stay in facts.Things but are left out of the counts below.
        if (!t.OnMap(level.MapWidth, level.MapHeight)) continue;
        if (t.IsClass(thing_class::Creature)) {
            // A creature without an owner is not counted.
            if (t.Owner) ++facts.Creatures[*t.Owner];
            continue;
        }
        if (!t.IsClass(thing_class::Object) || !t.Model || *t.Model > ThingNames::MaxModels) continue;
        const int model = static_cast<int>(*t.Model);
        if (names.IsHeart(model) && t.Owner && *t.Owner != 4 && *t.Owner != 5 && *t.Owner >= 0 &&
            *t.Owner < 256)
            keepers.insert(static_cast<int>(*t.Owner));
        if (t.HeroGate) ++facts.HeroGates;
        if (names.IsSpecialBox(model)) {
            ++facts.SpecialBoxes;
            ++facts.SpecialBoxKinds[std::string(names.ModelName(thing_class::Object, model))];
        }
    }
    // The set drops repeats and sorts: hearts of owners 1, 0 and 1 give 0, 1.
    facts.Keepers.assign(keepers.begin(), keepers.end());
    for (int y = 0; y < level.MapHeight && y < MaxMapSize; ++y)
        for (int x = 0; x < level.MapWidth && x < MaxMapSize; ++x) {
            const std::uint8_t kind = Cell(level.SlabMap, x, y);
            // Each comparison adds 0 or 1.
            facts.GoldSlabs += kind == 1 || kind == 60;
            facts.GemSlabs += kind == 52;
        }
    return facts;
}

LevelFacts ReadLevelFacts(const fs::path& slbFile, const ThingNames& names, const TextDecoder& decode,
                          const FolderIndex* index) {
    auto level = std::make_unique<LevelData>();
    LevelFacts facts;
    if (ReadLevel(slbFile, *level, index, &names) == ReadOutcome::Compressed) {
        // ReadLevel can return Compressed before it has set the map size, so the size is not taken
        // from `level`.
        LevelSize size = GetLevelSize(slbFile, index);
        facts.Width = size.Width;
        facts.Height = size.Height;
        facts.Compressed = true;
    } else {
        facts = MakeLevelFacts(*level, names);
    }
    // Set only now, because the assignment from MakeLevelFacts replaces the whole of `facts`.
    facts.Path = slbFile;
    if (fs::path lof = FindFile(WithExtension(slbFile, ".lof"), index); !lof.empty()) {
        facts.Lof = ReadLofDetails(ReadWholeText(lof));
        // Calling an empty std::function would throw, so without a decoder the bytes stay as they
        // are.
        if (decode)
            for (std::string* text :
                 {&facts.Lof.Author, &facts.Lof.Description, &facts.Lof.Date, &facts.Lof.Kind})
                *text = decode(*text);
    }
    return facts;
}

} // namespace gg
