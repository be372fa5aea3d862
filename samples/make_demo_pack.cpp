// Writes the demo level pack that `scripts/run` opens: a handful of levels of our own making
// that show every kind of slab, every player, doors locked and open in .tng and .tngfx files,
// flashing neutral rooms, things (hearts, creatures, traps, boxes, hero gates) and action points,
// and one compressed level.
#include "level_model.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using gg::TThing;

namespace {

enum Kind : std::uint8_t {
    Rock = 0,
    Gold = 1,
    Earth = 2,
    Wall = 4,
    Dirt = 10,
    Claimed = 11,
    Lava = 12,
    Water = 13,
    Portal = 14,
    Treasure = 16,
    Library = 18,
    Prison = 20,
    Torture = 22,
    Training = 24,
    Heart = 26,
    Workshop = 28,
    Scavenger = 30,
    Temple = 32,
    Graveyard = 34,
    Hatchery = 36,
    Lair = 38,
    Barracks = 40,
    RoomWall = 17,
    WoodDoor = 42,
    BracedDoor = 44,
    IronDoor = 46,
    MagicDoor = 48,
    Bridge = 51,
    Gems = 52,
    GuardPost = 53,
    PurplePath = 54,
    SecretDoor = 55,
    Bedrock = 57,
    MidasDoor = 58,
    DenseGold = 60,
};
constexpr std::uint8_t Neutral = 5;

struct Door {
    int x, y;
    bool locked;
    std::uint8_t kind, owner;
};

// Thing classes and models of the game's files.
enum ThingClass : std::uint8_t { ObjectClass = 1, CreatureClass = 5, TrapClass = 8, DoorClass = 9 };
// The numbers count separately within each class, so they repeat: 1 is Wizard for a creature and
// BoulderTrap for a trap. A model means something only together with its class.
enum Model : std::uint8_t {
    HeartObject = 5,
    HeroGateObject = 49,
    RevealMapBox = 86,
    SpellBookImp = 12,
    Wizard = 1,
    Barbarian = 2,
    Archer = 3,
    Knight = 6,
    Dragon = 17,
    Warlock = 21,
    BileDemon = 22,
    Imp = 23,
    Vampire = 25,
    BoulderTrap = 1,
    AlarmTrap = 2,
    LightningTrap = 4,
};

// One entry of the things file. Doors take this form too when Write gathers them, with param 1 for
// locked and 0 for open.
struct Thing {
    std::uint8_t cls, model, owner;
    int sx, sy;         // subtile
    std::uint8_t param; // creature level - 1, hero gate number, box kind
};

// A level under construction. Apart from Path, the drawing methods replace what is there, so the
// last call on a slab decides it. Doors, things and points are collected in lists, and Write turns
// everything into files without changing the map.
class Map {
public:
    // Every slab starts as neutral earth, then the outermost ring becomes rock. No later Set can
    // change that ring.
    Map(int w, int h)
        : w_(w), h_(h), kind_(static_cast<std::size_t>(w * h), Earth), owner_(kind_.size(), Neutral) {
        Rect(0, 0, w - 1, h - 1, Rock, Neutral, true);
    }
    // Takes only slabs inside the rock ring and silently ignores the rest, so shapes may run over
    // the edge. On an 85 wide map x may be 1 to 83.
    void Set(int x, int y, std::uint8_t kind, std::uint8_t owner) {
        if (x < 1 || y < 1 || x >= w_ - 1 || y >= h_ - 1) return;
        kind_[static_cast<std::size_t>(y * w_ + x)] = kind;
        owner_[static_cast<std::size_t>(y * w_ + x)] = owner;
    }
    // Both corners are included, so (4, 4) to (8, 8) is 5 x 5 slabs. With outline only the four
    // edges are drawn and the inside keeps what it had.
    void Rect(int x0, int y0, int x1, int y1, std::uint8_t kind, std::uint8_t owner, bool outline = false) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (outline && x != x0 && x != x1 && y != y0 && y != y1) continue;
                // Set refuses the map's outermost slabs, so an outline there writes the arrays
                // itself; this is how the constructor lays the rock. No range is checked here, so
                // an outline must fit in the map.
                if (outline && (x == 0 || y == 0 || x == w_ - 1 || y == h_ - 1)) {
                    kind_[static_cast<std::size_t>(y * w_ + x)] = kind;
                    owner_[static_cast<std::size_t>(y * w_ + x)] = owner;
                } else {
                    Set(x, y, kind, owner);
                }
            }
    }
    // Records the door twice, as a slab and as an entry that Write turns into a thing. Drawing
    // over the slab later leaves the entry in place.
    void Door(int x, int y, std::uint8_t kind, std::uint8_t owner, bool locked) {
        Set(x, y, kind, owner);
        doors_.push_back({x, y, locked, kind, owner});
    }
    // A thing on the centre subtile of slab (x, y), or on subtile (dx, dy) of it.
    void Put(std::uint8_t cls, std::uint8_t model, std::uint8_t owner, int x, int y, std::uint8_t param = 0,
             int dx = 1, int dy = 1) {
        // A slab is 3 x 3 subtiles: slab 14 covers 42, 43 and 44, and the default offset of 1
        // gives the middle one, 43.
        things_.push_back({cls, model, owner, 3 * x + dx, 3 * y + dy, param});
    }
    void ActionPoint(int x, int y) { points_.push_back({x, y}); }
    // A vein of slabs along a wobbly line.
    void Vein(int x0, int y0, int x1, int y1, std::uint8_t kind, int thickness) {
        // The longer side sets the number of steps, so the line moves by at most one slab a step
        // along either axis. The wobble then shifts y by -1, 0 and 1, three steps each. From (3,
        // 28) to (81, 32), step 40 of 78 gives x = 43 and y = 28 + 2 + 1 - 1 = 30.
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            int x = x0 + (x1 - x0) * i / std::max(steps, 1);
            int y = y0 + (y1 - y0) * i / std::max(steps, 1) + ((i / 3) % 3) - 1;
            Rect(x, y, x + thickness - 1, y + thickness - 1, kind, Neutral);
        }
    }
    // A player's dungeon: a walled square of claimed ground with rooms, its heart in the middle
    // and a door on each side.
    void Dungeon(int cx, int cy, std::uint8_t player, bool lockedDoors) {
        // The order matters: floor, heart and rooms are laid over one another, and the doors at
        // the end replace slabs of the wall. The whole takes 17 x 17 slabs, so a centre needs 8
        // slabs on each side.
        Rect(cx - 8, cy - 8, cx + 8, cy + 8, Wall, player, true);
        Rect(cx - 7, cy - 7, cx + 7, cy + 7, Claimed, player);
        Rect(cx - 1, cy - 1, cx + 1, cy + 1, Heart, player);
        const std::uint8_t rooms[] = {Treasure, Lair,     Hatchery, Library,
                                      Training, Workshop, Prison,   Barracks};
        const int at[][2] = {{-5, -5}, {3, -5}, {-5, 3}, {3, 3}, {-1, -6}, {-1, 4}, {-6, -1}, {4, -1}};
        for (int i = 0; i < 8; ++i) {
            int x = cx + at[i][0], y = cy + at[i][1];
            // The player number turns the list of rooms, so player 1 starts with Lair where player
            // 0 has Treasure. Eight kinds fill eight places, so a dungeon has one of each.
            Rect(x, y, x + 2, y + 2, rooms[(i + player) % 8], player);
        }
        Set(cx - 8, cy - 2, RoomWall, player);
        Put(ObjectClass, HeartObject, player, cx, cy);
        // Imps at work, a few of the keeper's creatures in the lair and a trap in the corridor.
        for (int i = 0; i < 4; ++i)
            Put(CreatureClass, Imp, player, cx - 6 + 3 * i, cy + 6, static_cast<std::uint8_t>(i % 3), i % 3,
                1);
        // Each player gets three neighbours from this list, starting at the player's number:
        // player 3 has Vampire, Dragon and BileDemon. Their param runs from 2 to 4, which is level
        // 3 to 5.
        const std::uint8_t creatures[] = {Dragon, BileDemon, Warlock, Vampire};
        for (int i = 0; i < 3; ++i)
            Put(CreatureClass, creatures[(player + i) % 4], player, cx + 4 + i % 2, cy - 5 + i / 2,
                static_cast<std::uint8_t>(2 + i));
        Put(TrapClass, player % 2 ? LightningTrap : BoulderTrap, player, cx, cy - 7);
        Door(cx, cy - 8, WoodDoor, player, lockedDoors);
        // The iron door takes the opposite lock state to the wooden and braced ones, so a dungeon
        // has both locked and open doors whatever the flag says.
        Door(cx + 8, cy, IronDoor, player, !lockedDoors);
        Door(cx, cy + 8, BracedDoor, player, lockedDoors);
        Door(cx - 8, cy, MagicDoor, player, false);
    }
    // Digs along row y0 to column x1 and then along that column to y1, in either direction. Only
    // earth and gold give way, so a path can cross walls, rooms or water and leave them whole.
    // Both ends must lie within the map, since Kind reads without a check.
    void Path(int x0, int y0, int x1, int y1, std::uint8_t kind = Dirt, std::uint8_t owner = Neutral) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            if (Kind(x, y0) == Earth || Kind(x, y0) == Gold) Set(x, y0, kind, owner);
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            if (Kind(x1, y) == Earth || Kind(x1, y) == Gold) Set(x1, y, kind, owner);
    }
    std::uint8_t Kind(int x, int y) const { return kind_[static_cast<std::size_t>(y * w_ + x)]; }

    // Heroes waiting behind their gate: a gate and a party of heroes (player 4, White).
    void HeroParty(int x, int y, std::uint8_t gate, int size) {
        Put(ObjectClass, HeroGateObject, 4, x, y, gate);
        // The heroes stand in rows of three below the gate, starting one slab to its left. A party
        // of 6 fills rows y + 1 and y + 2, at levels 1 to 6.
        const std::uint8_t heroes[] = {Knight, Wizard, Archer, Barbarian};
        for (int i = 0; i < size; ++i)
            Put(CreatureClass, heroes[i % 4], 4, x - 1 + i % 3, y + 1 + i / 3,
                static_cast<std::uint8_t>(i % 10), i % 3, 1);
    }

    // The .slb and .own files are written whatever the flags say, and lofExtra is used only with
    // lof. The .tng file stores a subtile in one byte, so it suits maps up to 85 slabs, whose last
    // subtile is 254; wider ones need tngfx.
    void Write(const fs::path& base, bool tng, bool tngfx, const std::string& lofExtra, bool lof) const {
        // Two bytes a slab, of which only the first is set; the vector starts as zeros, so the
        // second stays 0.
        std::vector<std::uint8_t> slb(static_cast<std::size_t>(w_ * h_ * 2));
        for (std::size_t i = 0; i < kind_.size(); ++i)
            slb[2 * i] = kind_[i];
        // Owners are stored by subtile, with one more column and row than the slabs cover: 85
        // slabs give 3 * 85 + 1 = 256.
        const int ow = 3 * w_ + 1, oh = 3 * h_ + 1;
        std::vector<std::uint8_t> own(static_cast<std::size_t>(ow * oh));
        for (int sy = 0; sy < oh; ++sy)
            for (int sx = 0; sx < ow; ++sx) {
                // The extra column and row take the owner of the last slab: at a width of 85, sx =
                // 255 gives 85, held back to 84.
                int x = std::min(sx / 3, w_ - 1), y = std::min(sy / 3, h_ - 1);
                own[static_cast<std::size_t>(sy * ow + sx)] = owner_[static_cast<std::size_t>(y * w_ + x)];
            }
        WriteFile(base.string() + ".slb", slb);
        WriteFile(base.string() + ".own", own);
        // Doors first, then the other things, as one list.
        std::vector<Thing> all;
        for (const auto& d : doors_)
            all.push_back({DoorClass, DoorModel(d.kind), d.owner, 3 * d.x + 1, 3 * d.y + 1,
                           static_cast<std::uint8_t>(d.locked ? 1 : 0)});
        all.insert(all.end(), things_.begin(), things_.end());
        if (tng) {
            std::vector<std::uint8_t> data{static_cast<std::uint8_t>(all.size() & 0xFF),
                                           static_cast<std::uint8_t>(all.size() >> 8)};
            for (const auto& thing : all) {
                TThing t;
                t.Bytes[0] = t.Bytes[2] = 128; // the middle of the subtile
                t.Bytes[1] = static_cast<std::uint8_t>(thing.sx);
                t.Bytes[3] = static_cast<std::uint8_t>(thing.sy);
                t.Bytes[6] = thing.cls;
                t.Bytes[7] = thing.model;
                t.Bytes[8] = thing.owner;
                // The number of the slab the thing stands on, counted row by row. Subtile (43, 43)
                // on an 85 wide map gives 14 * 85 + 14 = 1204, stored as 180 and 4. Creatures get
                // 0.
                const int parent = thing.cls == CreatureClass ? 0 : (thing.sy / 3) * w_ + thing.sx / 3;
                t.Bytes[11] = static_cast<std::uint8_t>(parent & 0xFF);
                t.Bytes[12] = static_cast<std::uint8_t>(parent >> 8);
                t.Bytes[14] = thing.param;
                data.insert(data.end(), t.Bytes.begin(), t.Bytes.end());
            }
            WriteFile(base.string() + ".tng", data);
            // The count takes four bytes but only the lowest is filled, so it can tell up to 255
            // points.
            std::vector<std::uint8_t> apt{static_cast<std::uint8_t>(points_.size()), 0, 0, 0};
            for (std::size_t i = 0; i < points_.size(); ++i) {
                // Positions are in 256ths of a subtile, and 128 is its middle. A point on slab 42
                // lies on subtile 127, so 127 * 256 + 128 = 32640 is stored as 128 and 127.
                const int x = (3 * points_[i].first + 1) * 256 + 128,
                          y = (3 * points_[i].second + 1) * 256 + 128;
                for (int v : {x, y, 5 * 256, static_cast<int>(i + 1)}) {
                    apt.push_back(static_cast<std::uint8_t>(v & 0xFF));
                    apt.push_back(static_cast<std::uint8_t>(v >> 8));
                }
            }
            if (!points_.empty()) WriteFile(base.string() + ".apt", apt);
        }
        if (tngfx) WriteKfxThings(base, all);
        if (lof)
            WriteText(base.string() + ".lof", "; level overview\nMAPSIZE = " + std::to_string(w_) + " " +
                                                  std::to_string(h_) + "\n" + lofExtra);
    }

    // Turns a door's slab kind into its model number. WoodDoor has no case of its own and gets the
    // default 1, as would a slab that is no door.
    static std::uint8_t DoorModel(std::uint8_t slab) {
        switch (slab) {
        case BracedDoor:
            return 2;
        case IronDoor:
            return 3;
        case MagicDoor:
            return 4;
        case SecretDoor:
            return 5;
        case MidasDoor:
            return 6;
        default:
            return 1;
        }
    }

    // The KeeperFX set, as the game writes it: things, action points and the lights file whose
    // presence makes the game read the other two.
    void WriteKfxThings(const fs::path& base, const std::vector<Thing>& all) const {
        auto coordinate = [](int subtile) { return "[" + std::to_string(subtile) + ", 128]"; };
        std::string text = "[common]\nThingsCount = " + std::to_string(all.size()) + "\n";
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Thing& t = all[i];
            const char* type = t.cls == ObjectClass     ? "Object"
                               : t.cls == CreatureClass ? "Creature"
                               : t.cls == TrapClass     ? "Trap"
                                                        : "Door";
            text += "\n[thing" + std::to_string(i) + "]\nThingType = \"" + type + "\"\n";
            text += "Subtype = " + std::to_string(t.model) + "\n";
            text += "Ownership = " + std::to_string(t.owner) + "\n";
            text += "SubtileX = " + coordinate(t.sx) + "\nSubtileY = " + coordinate(t.sy) + "\n";
            text += "SubtileZ = [1, 0]\n";
            const int parent = (t.sy / 3) * w_ + t.sx / 3;
            switch (t.cls) {
            case ObjectClass:
                text += "ParentTile = " + std::to_string(parent) + "\nOrientation = 0\n";
                if (t.model == HeroGateObject) text += "HerogateNumber = " + std::to_string(t.param) + "\n";
                break;
            case CreatureClass:
                // The .tng file stores param as it is, from 0; the text counts levels from 1.
                text += "Orientation = 0\nCreatureLevel = " + std::to_string(t.param + 1) + "\n";
                break;
            case TrapClass:
                text += "ParentTile = " + std::to_string(parent) + "\nOrientation = 0\n";
                break;
            default:
                text += "DoorOrientation = 0\nDoorLocked = " + std::to_string(t.param) + "\n";
                break;
            }
        }
        WriteText(base.string() + ".tngfx", text);
        std::string points = "[common]\nActionPointsCount = " + std::to_string(points_.size()) + "\n";
        for (std::size_t i = 0; i < points_.size(); ++i)
            points += "\n[actionpoint" + std::to_string(i) + "]\nPointNumber = " + std::to_string(i + 1) +
                      "\nSubtileX = " + coordinate(3 * points_[i].first + 1) +
                      "\nSubtileY = " + coordinate(3 * points_[i].second + 1) + "\nPointRange = [5, 0]\n";
        // Unlike .apt, this file is written even without points, with a count of 0.
        WriteText(base.string() + ".aptfx", points);
        WriteText(base.string() + ".lgtfx", "[common]\nLightsCount = 0\n");
    }

    static void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& data) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // A failed open leaves the stream in a failed state, so it ends here just as a failed
        // write does. main reports the exception.
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
    static void WriteText(const fs::path& file, const std::string& text) {
        WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    int w_, h_;
    // One entry a slab, at y * w_ + x in both. owner_ takes its size from kind_ in the
    // constructor, so kind_ must stay declared first.
    std::vector<std::uint8_t> kind_, owner_;
    // The leading :: is needed because the method Door hides the struct inside this class.
    std::vector<::Door> doors_;
    std::vector<Thing> things_;
    std::vector<std::pair<int, int>> points_;
};

// Four 3 x 3 rooms with a gap of one slab between them, under a row of RoomWall. The whole reaches
// from (x - 1, y - 1) to (x + 7, y + 6).
void NeutralRooms(Map& m, int x, int y) {
    m.Rect(x, y, x + 2, y + 2, Library, Neutral);
    m.Rect(x + 4, y, x + 6, y + 2, Temple, Neutral);
    m.Rect(x, y + 4, x + 2, y + 6, Graveyard, Neutral);
    m.Rect(x + 4, y + 4, x + 6, y + 6, Portal, Neutral);
    m.Rect(x - 1, y - 1, x + 7, y - 1, RoomWall, Neutral);
}

// Called before the dungeons, which replace it where they meet: on the first map the gems fill
// rows 4 to 6, and the dungeon around (70, 14) takes row 6. Where the veins cross, lava replaces
// gold.
void Terrain(Map& m, int w, int h) {
    m.Vein(3, h / 3, w - 4, h / 3 + 4, Gold, 2);
    m.Vein(w / 2, 3, w / 2 + 6, h - 4, Lava, 2);
    m.Rect(w / 4, h - 12, w / 4 + 6, h - 7, Water, Neutral);
    m.Rect(w - 12, 4, w - 9, 6, Gems, Neutral);
    m.Rect(4, h - 6, 8, h - 4, DenseGold, Neutral);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-demo-pack PACK_FOLDER\n";
        return 2;
    }
    try {
        fs::path dir = argv[1];
        fs::create_directories(dir);

        // 1: a standard 85 x 85 level, four keepers and neutral rooms, doors in the .tng file.
        Map one(85, 85);
        Terrain(one, 85, 85);
        one.Dungeon(14, 14, 0, true);
        one.Dungeon(70, 14, 1, false);
        one.Dungeon(14, 70, 2, true);
        one.Dungeon(70, 70, 3, false);
        NeutralRooms(one, 38, 38);
        one.Path(14, 23, 38, 41);
        one.Path(62, 14, 45, 37);
        one.Path(23, 70, 41, 46);
        one.Path(70, 61, 46, 45, Claimed, 3);
        one.Put(ObjectClass, RevealMapBox, Neutral, 41, 41);
        one.Put(ObjectClass, SpellBookImp, Neutral, 39, 43);
        one.Put(TrapClass, AlarmTrap, 1, 50, 30);
        one.ActionPoint(42, 42);
        one.ActionPoint(30, 14);
        one.Write(dir / "map00001", true, false, "", false);

        // 2: a wide 100 x 60 level whose doors live in a .tngfx file, named in its .lof.
        Map two(100, 60);
        Terrain(two, 100, 60);
        two.Dungeon(15, 15, 4, true);
        two.Dungeon(84, 44, 0, false);
        // Laid after Terrain, so it wipes out the parts of the veins inside it, and before the
        // rooms, which it would otherwise cover.
        two.Rect(40, 20, 60, 40, Claimed, Neutral);
        NeutralRooms(two, 46, 26);
        two.Path(23, 15, 40, 30);
        two.Path(76, 44, 60, 30, PurplePath, Neutral);
        // The White keeper guards the causeway; heroes wait behind two gates.
        two.HeroParty(50, 10, 1, 6);
        two.HeroParty(92, 8, 2, 4);
        two.Put(ObjectClass, RevealMapBox, Neutral, 52, 33);
        two.ActionPoint(50, 30);
        two.ActionPoint(10, 50);
        // Subtiles run up to 299 here, past what one byte in a .tng file holds, so the things go
        // out as text.
        two.Write(dir / "map00002", false, true,
                  "NAME_TEXT = The Sunken Causeway\nAUTHOR = Gloomglass demo\nDESCRIPTION = Two keepers and "
                  "two hero gates over a causeway of neutral rooms\nDATE = 2026-12-16\nKIND = FREE\n",
                  true);

        // 3: the largest map, 170 x 170, with eight keepers.
        Map three(170, 170);
        Terrain(three, 170, 170);
        const int spots[][2] = {{20, 20},  {85, 20},  {150, 20}, {20, 85},
                                {150, 85}, {20, 150}, {85, 150}, {150, 150}};
        // Player 5 is left out, since that number is Neutral.
        const std::uint8_t owners[] = {0, 1, 2, 3, 4, 6, 7, 8};
        for (int i = 0; i < 8; ++i)
            three.Dungeon(spots[i][0], spots[i][1], owners[i], i % 2 == 0);
        NeutralRooms(three, 80, 80);
        // Each path starts one slab below a south door and ends at (84, 84). Column 84 runs
        // through the dungeon around (85, 150), which stays whole because Path digs only earth and
        // gold.
        for (int i = 0; i < 8; ++i)
            three.Path(spots[i][0], spots[i][1] + 9, 84, 84);
        three.HeroParty(60, 60, 1, 9);
        three.HeroParty(110, 110, 2, 9);
        three.HeroParty(60, 110, 3, 9);
        three.ActionPoint(84, 84);
        three.Write(dir / "map00003", false, true,
                    "NAME_TEXT = The Eightfold Deep\nAUTHOR = Gloomglass demo\nKIND = MULTI\n", true);

        // 4: a packed level; the viewer only recognises it.
        Map::WriteFile(dir / "map00004.slb", {'R', 'N', 'C', 1, 0, 0, 0x38, 0x12, 0, 0, 0, 0});
        Map::WriteFile(dir / "map00004.own", {'R', 'N', 'C', 1, 0, 0, 0x40, 0x01, 0, 0, 0, 0});

        // 5: a small 40 x 30 level with the rarer slabs and owners.
        Map five(40, 30);
        five.Rect(2, 2, 37, 27, Claimed, 6);
        five.Rect(4, 4, 8, 8, GuardPost, 6);
        five.Rect(10, 4, 14, 8, Bridge, 7);
        five.Rect(16, 4, 20, 8, Scavenger, 8);
        five.Rect(22, 4, 26, 8, Torture, 9);
        // 200, like the 15 further down, is not in the enum; Rect takes any byte as a kind.
        five.Rect(28, 4, 32, 8, 200, 6);
        five.Rect(4, 12, 35, 13, PurplePath, Neutral);
        five.Rect(4, 16, 10, 20, Bedrock, Neutral);
        five.Rect(12, 16, 16, 20, DenseGold, Neutral);
        five.Rect(18, 16, 22, 20, Lava, Neutral);
        five.Rect(24, 16, 28, 20, Water, Neutral);
        five.Rect(30, 16, 34, 20, 15, 6);
        five.Door(9, 10, SecretDoor, 6, true);
        five.Door(15, 10, MidasDoor, 7, false);
        five.Door(21, 10, WoodDoor, 8, true);
        five.Rect(4, 23, 8, 25, Hatchery, Neutral);
        five.Rect(10, 23, 14, 25, Barracks, Neutral);
        // Only the three doors reach the .tng file, and with no action points there is no .apt
        // file.
        five.Write(dir / "map00005", true, false, "NAME_TEXT = Odd Corners\n", true);

        // Level names shared by the folder, as a folder of custom levels carries them.
        Map::WriteText(dir / "demo.lif", "1, Ember Halls\n4, A Packed Secret\n");
        // The pack file lives beside the pack's folder and is named after it.
        fs::path folder = fs::absolute(dir).lexically_normal();
        // A path ending in a slash has an empty file name. The parent of /tmp/pack/ is /tmp/pack,
        // so the name becomes pack and the file below /tmp/pack.cfg.
        if (!folder.has_filename()) folder = folder.parent_path();
        Map::WriteText(folder.parent_path() / (folder.filename().string() + ".cfg"),
                       "[common]\nNAME = \"Gloomglass Demo Pack\"\n");
        // The folder above is the demo's game folder; its configuration names the language.
        Map::WriteText(folder.parent_path() / "keeperfx.cfg", "LANGUAGE = ENG\n");
    } catch (const std::exception& e) {
        std::cerr << "make-demo-pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
