/*
 * Holds the rules for each slab kind and player as tables, and answers questions about colour,
 * name and visibility from them. InfoOf is the entry to the kind tables for drawing: it picks the
 * built-in entry or, for kinds that follow a terrain.cfg, one chosen by category. GetSlabColour
 * and SlabIsVisible then act on that entry's colour rule and visibility rule. Door slabs also need
 * a DoorLookup, built beforehand from the level's things or its .tngfx file.
 */
#include "slab_kinds.h"

#include "file_cache.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace gg {

namespace {

// How a slab shows itself to one player, besides lying next to that player's land, which reveals a
// slab of any class: Always needs nothing more, Owned needs the player as owner, Portal accepts a
// neutral owner too, and Adjacent has no other way.
enum class Visibility : std::uint8_t { Always, Adjacent, Owned, Portal };
// Where GetSlabColour takes the colour from. Only Fixed uses the entry's own colour; the other
// rules leave it at its default and look at the owner or the door state.
enum class ColourRule : std::uint8_t { Fixed, OwnersRoom, ClaimedPath, Door };

struct KindInfo {
    const char* name;
    ColourRule rule;
    Rgb colour;
    Visibility visibility;
};

constexpr Rgb Earth{36, 24, 0};
constexpr Rgb Wall{64, 48, 28};
constexpr Rgb Gold{96, 92, 16};

constexpr std::array<KindInfo, 256> BuildKinds() {
    std::array<KindInfo, 256> k{};
    // Every entry gets a default first, so any byte from a grid is a valid index with a non-null
    // name. Kinds 15 and 61..255 keep this default.
    for (auto& info : k)
        info = {"Unknown", ColourRule::OwnersRoom, {}, Visibility::Owned};
    k[0] = {"Impenetrable Rock", ColourRule::Fixed, RockColour, Visibility::Always};
    k[1] = {"Gold Seam", ColourRule::Fixed, Gold, Visibility::Always};
    k[2] = k[3] = {"Earth", ColourRule::Fixed, Earth, Visibility::Adjacent};
    for (int i = 4; i <= 8; ++i)
        k[i] = {"Reinforced Wall", ColourRule::Fixed, Wall, Visibility::Owned};
    k[9] = {"Damaged Wall", ColourRule::Fixed, Wall, Visibility::Owned};
    k[10] = {"Dirt Path", ColourRule::Fixed, DirtPathColour, Visibility::Adjacent};
    k[11] = {"Claimed Path", ColourRule::ClaimedPath, {}, Visibility::Owned};
    k[12] = {"Lava", ColourRule::Fixed, {56, 28, 0}, Visibility::Adjacent};
    k[13] = {"Water", ColourRule::Fixed, {84, 64, 60}, Visibility::Adjacent};
    k[14] = {"Portal", ColourRule::OwnersRoom, {}, Visibility::Portal};
    const char* rooms[] = {"Treasure Room", "Library",  "Prison",         "Torture Chamber", "Training Room",
                           "Dungeon Heart", "Workshop", "Scavenger Room", "Temple",          "Graveyard",
                           "Hatchery",      "Lair",     "Barracks"};
    for (int i = 0; i < 13; ++i) {
        // Rooms take the even kinds and their walls the odd ones after them: i = 2 puts Prison at
        // 20 and its wall at 21, and i = 12 ends at 40 and 41.
        k[16 + 2 * i] = {rooms[i], ColourRule::OwnersRoom, {}, Visibility::Owned};
        k[17 + 2 * i] = {"Room Wall", ColourRule::Fixed, Wall, Visibility::Owned};
    }
    k[42] = k[43] = {"Wooden Door", ColourRule::Door, {}, Visibility::Owned};
    k[44] = k[45] = {"Braced Door", ColourRule::Door, {}, Visibility::Owned};
    k[46] = k[47] = {"Iron Door", ColourRule::Door, {}, Visibility::Owned};
    k[48] = k[49] = {"Magic Door", ColourRule::Door, {}, Visibility::Owned};
    k[50] = {"Slab 50", ColourRule::Fixed, Earth, Visibility::Adjacent};
    k[51] = {"Bridge", ColourRule::OwnersRoom, {}, Visibility::Owned};
    k[52] = {"Gem Seam", ColourRule::Fixed, {216, 144, 191}, Visibility::Always};
    k[53] = {"Guard Post", ColourRule::OwnersRoom, {}, Visibility::Owned};
    k[54] = {"Purple Path", ColourRule::Fixed, {128, 0, 128}, Visibility::Adjacent};
    k[55] = k[56] = {"Secret Door", ColourRule::Door, {}, Visibility::Owned};
    k[57] = {"Bedrock", ColourRule::Fixed, RockColour, Visibility::Owned};
    k[58] = k[59] = {"Midas Door", ColourRule::Door, {}, Visibility::Owned};
    k[60] = {"Dense Gold Seam", ColourRule::Fixed, Gold, Visibility::Always};
    return k;
}

constexpr auto Kinds = BuildKinds();

// Kinds a terrain.cfg defines, by category: 0 unclaimed, 1 dirt, 2 claimed, 3 wall, 4 room,
// 5 obstacle. Categories beyond those draw as obstacles.
constexpr KindInfo CategoryKinds[6] = {
    {"", ColourRule::Fixed, DirtPathColour, Visibility::Adjacent},
    {"", ColourRule::Fixed, Earth, Visibility::Adjacent},
    {"", ColourRule::ClaimedPath, {}, Visibility::Owned},
    {"", ColourRule::Fixed, Wall, Visibility::Owned},
    {"", ColourRule::OwnersRoom, {}, Visibility::Owned},
    {"", ColourRule::Fixed, RockColour, Visibility::Adjacent},
};
// The game loads a kind that no terrain.cfg defines as rock.
constexpr KindInfo UndefinedKind{"", ColourRule::Fixed, RockColour, Visibility::Always};

// The result refers to a constant table entry, so it stays valid after `terrain` is gone.
const KindInfo& InfoOf(std::uint8_t kind, const TerrainKinds* terrain) {
    if (!SlabKindFollowsTerrain(kind, terrain)) return Kinds[kind];
    const auto& slab = terrain->Slabs[kind];
    if (!slab) return UndefinedKind;
    const auto category = slab->Category;
    // Entry 5 also catches categories outside the table: both -1 and 9 draw as obstacles.
    return CategoryKinds[category >= 0 && category <= 4 ? category : 5];
}

// Indexed by owner, room colour first and path colour second. Entry 5, the neutral player, has
// white rooms, and its claimed paths look like dirt path.
constexpr PlayerColour Players[9] = {
    {{156, 48, 0}, {130, 40, 0}},      {{160, 136, 180}, {133, 113, 150}}, {{56, 112, 12}, {47, 93, 10}},
    {{228, 212, 0}, {190, 177, 0}},    {{189, 168, 132}, {156, 144, 116}}, {{255, 255, 255}, DirtPathColour},
    {{200, 104, 164}, {172, 80, 120}}, {{92, 80, 32}, {76, 60, 20}},       {{212, 132, 72}, {188, 108, 52}},
};
constexpr PlayerColour UnknownPlayer{UnknownOwnerRoomColour, DirtPathColour};

constexpr const char* PlayerNames[9] = {"Red",     "Blue",   "Green", "Yellow", "White",
                                        "Neutral", "Purple", "Black", "Orange"};

constexpr std::array<bool, 256> BuildRooms() {
    std::array<bool, 256> r{};
    // The portal, the even kinds 16..40, the bridge and the guard post. Room walls, the odd kinds,
    // are not rooms, so they neither flash nor count as land.
    for (int kind : {14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 51, 53})
        r[kind] = true;
    return r;
}
constexpr auto Rooms = BuildRooms();

constexpr std::array<bool, 256> BuildLand() {
    // Starting from Rooms means a kind added there becomes land as well. Door kinds 55, 56, 58 and
    // 59 are not in the list, so owning one does not reveal the slabs beside it.
    std::array<bool, 256> land = Rooms;
    for (int kind : {10, 11, 54, 42, 43, 44, 45, 46, 47, 48, 49})
        land[kind] = true;
    return land;
}
constexpr auto Land = BuildLand();

} // namespace

const PlayerColour& PlayerColours(int player) {
    return (player >= 0 && player < 9) ? Players[player] : UnknownPlayer;
}

const char* SlabKindName(std::uint8_t kind) {
    return Kinds[kind].name;
}

bool SlabKindFollowsTerrain(std::uint8_t kind, const TerrainKinds* terrain) {
    // With no terrain known, every kind uses the built-in table. With one known, kind 60 is still
    // built in and 61 is the first of the upper range to follow the file.
    return terrain && terrain->Known && (kind == 15 || kind > 60);
}

SlabKindLabel LabelSlabKind(std::uint8_t kind, const TerrainKinds* terrain) {
    if (!SlabKindFollowsTerrain(kind, terrain)) return {Kinds[kind].name, {}};
    const auto& slab = terrain->Slabs[kind];
    // A null BuiltIn tells the caller to use Custom; an empty Custom means the kind has just its
    // number.
    return {nullptr, slab ? slab->Name : std::string()};
}

// Tries the built-in name, then the custom one, then the number. Kind 70 reads "Unknown" while no
// terrain is known, and "Unknown (kind 70)" once one is known that gives it no name.
std::string SlabKindText(std::uint8_t kind, const TerrainKinds* terrain) {
    SlabKindLabel label = LabelSlabKind(kind, terrain);
    if (label.BuiltIn) return label.BuiltIn;
    if (!label.Custom.empty()) return label.Custom;
    return "Unknown (kind " + std::to_string(kind) + ")";
}
const char* PlayerName(std::uint8_t owner) {
    return owner < 9 ? PlayerNames[owner] : "Unknown";
}
bool SlabIsRoom(std::uint8_t kind) {
    return Rooms[kind];
}
bool SlabIsPlayersLand(std::uint8_t kind) {
    return Land[kind];
}
bool SlabIsDoor(std::uint8_t kind) {
    // Follows the colour rule, so it covers the secret and Midas doors too, unlike
    // SlabIsPlayersLand.
    return Kinds[kind].rule == ColourRule::Door;
}

DoorLookup DoorLookup::FromThings(const std::vector<TThing>& things) {
    DoorLookup lookup;
    for (const TThing& t : things) {
        // Other things can share the centre subtile, so the class is tested before the position.
        if (t.ThingClass() != TThing::DoorClass) continue;
        // Only a thing on a slab's centre subtile (3x + 1, 3y + 1) decides that slab.
        if (t.SubtileX() % 3 != 1 || t.SubtileY() % 3 != 1) continue;
        int x = t.SubtileX() / 3, y = t.SubtileY() / 3;
        auto& state = lookup.states_[static_cast<std::size_t>(y * MaxMapSize + x)];
        // The first door on a slab wins: once its state is 0 or 1, later doors there change
        // nothing.
        if (state < 0) state = t.DoorLocked() != 0 ? 1 : 0;
    }
    return lookup;
}

DoorLookup DoorLookup::FromTngFx(const std::vector<TngFxDoor>& doors) {
    DoorLookup lookup;
    for (const TngFxDoor& d : doors) {
        int x = d.SubtileX / 3, y = d.SubtileY / 3;
        // A door beyond the largest map is dropped before its position is used as an index.
        if (x >= MaxMapSize || y >= MaxMapSize) continue;
        auto& state = lookup.states_[static_cast<std::size_t>(y * MaxMapSize + x)];
        // As in FromThings, the first door listed for a slab decides it.
        if (state < 0) state = d.Locked ? 1 : 0;
    }
    return lookup;
}

namespace {

// The door lookup of the .tngfx files drawn last, parsed again when a file changes.
std::shared_ptr<const DoorLookup> TngFxLookup(const std::filesystem::path& file) {
    // One cache serves all calls, so drawing the same level again need not parse its file again.
    static FileCache<DoorLookup> cache(8);
    try {
        // The first function reads the file's text and the second turns that text into the lookup.
        // A FileError thrown on the way ends in the catch below.
        return cache.Get(
            file,
            [](const fs::path& f) {
                // The things reader's bound: the whole lines of the first MaxReadBytes.
                bool more = false;
                Bytes bytes = ReadFileUpTo(f, MaxReadBytes, &more);
                // The reverse search finds the last newline, and base() points just after it, so a
                // line cut off by the limit is not parsed as if complete: "ab\ncd" keeps "ab\n".
                // With no newline at all, everything is erased.
                if (more) bytes.erase(std::find(bytes.rbegin(), bytes.rend(), '\n').base(), bytes.end());
                return std::string(bytes.begin(), bytes.end());
            },
            [](const std::string& text) { return DoorLookup::FromTngFx(ParseTngFxDoors(text)); });
    } catch (const FileError&) {
        // Every state in an empty lookup is -1, so door slabs draw as unlocked. It is made outside
        // the cache, so the next call asks for the file again.
        return std::make_shared<const DoorLookup>(); // gone or unreadable: no doors
    }
}

} // namespace

DoorLookup DoorLookup::ForLevel(bool hasTngFx, const std::filesystem::path& tngFxFile,
                                const std::vector<TThing>& things) {
    // Returns a copy, so the caller's lookup does not change with the cache. When hasTngFx is set,
    // `things` is ignored even if the file cannot be read.
    return hasTngFx ? *TngFxLookup(tngFxFile) : FromThings(things);
}

Rgb GetSlabColour(int x, int y, const Grid& slabs, const Grid& owners, const DoorLookup& doors,
                  const TerrainKinds* terrain) {
    const KindInfo& info = InfoOf(Cell(slabs, x, y), terrain);
    switch (info.rule) {
    case ColourRule::Fixed:
        return info.colour;
    case ColourRule::OwnersRoom:
        return PlayerColours(Cell(owners, x, y)).RoomColour;
    case ColourRule::ClaimedPath:
        return PlayerColours(Cell(owners, x, y)).PathColour;
    case ColourRule::Door:
        // State -1, a door slab with no door thing, takes the unlocked colour.
        return doors.State(x, y) == 1 ? LockedDoorColour : UnlockedDoorColour;
    }
    return info.colour;
}

bool SlabByPlayersLand(int player, int x, int y, const Grid& slabs, const Grid& owners, int width,
                       int height) {
    static constexpr int dx[4] = {0, 1, 0, -1};
    static constexpr int dy[4] = {-1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        int nx = x + dx[i], ny = y + dy[i];
        // The neighbour must lie within both the level and the largest map before a cell is read.
        // At slab (0, 0) just the east and south neighbours are tested.
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || nx >= MaxMapSize || ny >= MaxMapSize) continue;
        // Ownership alone is not enough: a reinforced wall of the player reveals nothing, while a
        // claimed path or room does.
        if (Cell(owners, nx, ny) == player && Land[Cell(slabs, nx, ny)]) return true;
    }
    return false;
}

bool SlabIsVisible(int player, int x, int y, const Grid& slabs, const Grid& owners, int width, int height,
                   const TerrainKinds* terrain) {
    if (x < 0 || y < 0) return false;
    // Comes before the upper bound and reads no cell, so with no filter any slab at non-negative
    // coordinates counts as visible.
    if (player == AllPlayers) return true;
    if (x >= MaxMapSize || y >= MaxMapSize) return false;
    const int owner = Cell(owners, x, y);
    switch (InfoOf(Cell(slabs, x, y), terrain).visibility) {
    case Visibility::Always:
        return true;
    case Visibility::Adjacent:
        // The owner is not considered here: even a dirt path owned by the player needs that
        // player's land beside it.
        break;
    case Visibility::Portal:
        if (owner == NeutralPlayer || owner == player) return true;
        break;
    case Visibility::Owned:
        if (owner == player) return true;
        break;
    }
    // Reached when the kind's own rule did not settle it; land beside the slab is the last way to
    // be seen.
    return SlabByPlayersLand(player, x, y, slabs, owners, width, height);
}

} // namespace gg
