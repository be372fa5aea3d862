#pragma once
// What each slab kind and player is: names, colours, rooms and the player filter rules.
#include "level_model.h"
#include "terrain.h"
#include "tngfx.h"

#include <cstdint>
#include <vector>

namespace gg {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb HiddenColour{24, 20, 0};
constexpr Rgb RockColour{0, 0, 1};
constexpr Rgb DirtPathColour{52, 36, 4};
constexpr Rgb LockedDoorColour{252, 152, 108};
constexpr Rgb UnlockedDoorColour{168, 176, 96};
constexpr Rgb WhiteColour{255, 255, 255};
// Rooms of owners beyond the nine known players.
constexpr Rgb UnknownOwnerRoomColour{128, 128, 128};

constexpr int NeutralPlayer = 5;
constexpr int AllPlayers = -1;

struct PlayerColour {
    Rgb RoomColour;
    Rgb PathColour;
};
// Room and path colours of players 0..8; any other owner: see GetSlabColour.
const PlayerColour& PlayerColours(int player);

// English display names; the window translates them in the "CoreTexts" context.
const char* SlabKindName(std::uint8_t kind);
const char* PlayerName(std::uint8_t owner);

// Kinds that the built-in table does not name (15 and 61..255) follow the game's terrain.cfg
// files once one is known: a defined kind is drawn by its category, an undefined one as the
// game loads it, as rock. `terrain` may be null (no file known).
bool SlabKindFollowsTerrain(std::uint8_t kind, const TerrainKinds* terrain);

// How the read-out names a slab kind: a built-in name (English, translated by the window), the
// name a terrain.cfg gives, or neither for a kind known only by its number ("Unknown (kind N)").
struct SlabKindLabel {
    const char* BuiltIn = nullptr;
    std::string Custom;
};
SlabKindLabel LabelSlabKind(std::uint8_t kind, const TerrainKinds* terrain);
// The English read-out text of a label.
std::string SlabKindText(std::uint8_t kind, const TerrainKinds* terrain);

bool SlabIsRoom(std::uint8_t kind);
// Paths, the four ordinary door kinds and rooms.
bool SlabIsPlayersLand(std::uint8_t kind);
bool SlabIsDoor(std::uint8_t kind);

// Door states of one level, worked out once per drawing: -1 no door thing, 0 unlocked, 1 locked.
class DoorLookup {
public:
    DoorLookup() { states_.fill(-1); }
    // From the .tng records: a door thing decides the slab whose centre subtile it stands on.
    static DoorLookup FromThings(const std::vector<TThing>& things);
    // From .tngfx doors: a door decides the slab it stands on, any of its nine subtiles.
    static DoorLookup FromTngFx(const std::vector<TngFxDoor>& doors);
    // The thing source of a level: its .tngfx file when it has one (read now), else its things.
    static DoorLookup ForLevel(bool hasTngFx, const std::filesystem::path& tngFxFile,
                               const std::vector<TThing>& things);

    int State(int x, int y) const { return states_[static_cast<std::size_t>(y * MaxMapSize + x)]; }

private:
    std::array<std::int8_t, MaxMapSize * MaxMapSize> states_;
};

// Colour of slab (x, y) by its kind and owner; door slabs by the door lookup. Ignores the filter.
Rgb GetSlabColour(int x, int y, const Grid& slabs, const Grid& owners, const DoorLookup& doors,
                  const TerrainKinds* terrain = nullptr);

// Whether `player` (-1 = all) sees slab (x, y) of a level of width x height slabs.
bool SlabIsVisible(int player, int x, int y, const Grid& slabs, const Grid& owners, int width, int height,
                   const TerrainKinds* terrain = nullptr);
// Whether one of the four slabs beside (x, y) on the map is land of `player`.
bool SlabByPlayersLand(int player, int x, int y, const Grid& slabs, const Grid& owners, int width,
                       int height);

} // namespace gg
