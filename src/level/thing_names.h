#pragma once
// Names of thing models: objects, creatures, traps and doors by model number, as the game's
// configuration files name them (objects.cfg, creature.cfg, trapdoor.cfg), with the standard
// models built in. Object genres and the heart property come along, since a hero gate, a
// special box or a dungeon heart is known by them, not by its number.
#include "files.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

// Thing classes as the .tng file numbers them.
namespace thing_class {
constexpr int Object = 1;
constexpr int Creature = 5;
constexpr int EffectGen = 7;
constexpr int Trap = 8;
constexpr int Door = 9;
} // namespace thing_class

// The class named by a .tngfx ThingType text (exact letter case), e.g. "Creature" -> 5.
std::optional<int> ThingClassFromName(std::string_view name);

enum class ObjectGenre : std::uint8_t {
    None,
    Decoration,
    Furniture,
    Valuable,
    SpellBook,
    SpecialBox,
    WorkshopBox,
    TreasureHoard,
    Food,
    Power,
    LairTotem,
    Effect,
    HeroGate,
};

struct ObjectModel {
    std::string Name; // code name, e.g. SOUL_CONTAINER; empty: no such model
    ObjectGenre Genre = ObjectGenre::None;
    bool Heart = false; // the HEART property: a dungeon heart
};

class ThingNames {
public:
    // The standard models of the game.
    static const ThingNames& BuiltIn();

    // Code name of a model of a class ("" when the class has no such model).
    std::string_view ModelName(int thingClass, int model) const;
    // Model of a class by its code name, without regard to ASCII case.
    std::optional<int> FindModel(int thingClass, std::string_view name) const;
    const ObjectModel* Object(int model) const;

    bool IsHeart(int model) const;
    bool IsHeroGate(int model) const;
    bool IsSpecialBox(int model) const;
    // A special box whose effect comes from its box kind (any special box but the twelve fixed ones).
    bool IsCustomBox(int model) const;

    // Overrides from the text of a configuration file: objects.cfg ([objectN] Name, Genre,
    // Properties), creature.cfg ([common] Creatures) or trapdoor.cfg ([trapN] / [doorN] Name).
    // Blocks and keys a file does not hold keep their values. Total on any bytes.
    void ReadObjectsCfg(std::string_view text);
    void ReadCreatureCfg(std::string_view text);
    void ReadTrapDoorCfg(std::string_view text);

    // Largest model number any of the files may name (the game's limit).
    static constexpr int MaxModels = 2000;

private:
    std::vector<ObjectModel> objects_;
    std::vector<std::string> creatures_; // index = model; model 0 is "no creature"
    std::vector<std::string> traps_;
    std::vector<std::string> doors_;
    friend struct ThingNamesBuilder;
};

// The names for one level: built in, then fxdata/objects.cfg, creature.cfg and trapdoor.cfg of
// the game folder, then those of the campaign or pack (its CONFIGS_LOCATION), then the level's own
// mapNNNNN.objects.cfg and so on beside its .slb; later files override earlier ones. Files that
// are missing are skipped; one that cannot be read is skipped with a line in `warnings`.
struct ThingNamesSource {
    enum class Kind { Objects, Creatures, TrapDoor };
    std::vector<std::pair<fs::path, Kind>> Files; // in reading order
    friend bool operator<(const ThingNamesSource& a, const ThingNamesSource& b) { return a.Files < b.Files; }
};
// The game's and the campaign's files for the levels of one folder.
ThingNamesSource FindSharedThingNameFiles(const fs::path& gameDir, const fs::path& levelFolder);
// The level's own files added to those.
void AddLevelThingNameFiles(ThingNamesSource& source, const fs::path& slbFile,
                            const FolderIndex* index = nullptr);
ThingNamesSource FindThingNameFiles(const fs::path& gameDir, const fs::path& slbFile);
ThingNames ReadThingNames(const ThingNamesSource& source, std::vector<std::string>& warnings);

// Names for many levels, each file set read once. Safe to share between threads.
class ThingNamesCache {
public:
    explicit ThingNamesCache(fs::path gameDir) : gameDir_(std::move(gameDir)) {}
    struct Entry {
        ThingNames Names;
        std::vector<std::string> Warnings; // files that could not be read
    };
    const Entry& For(const fs::path& slbFile, const FolderIndex* index = nullptr);

private:
    fs::path gameDir_;
    std::mutex mutex_;
    std::map<fs::path, ThingNamesSource> shared_;
    std::map<ThingNamesSource, std::unique_ptr<Entry>> entries_;
};

} // namespace gg
