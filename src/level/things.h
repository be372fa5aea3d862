#pragma once
// Things and action points of a level, read as the game reads them: the .tng records or the
// KeeperFX .tngfx (TOML), and the .apt records or the .aptfx (TOML). Every reader is total: any
// bytes give a list (maybe empty) and, for the TOML files, warnings that say why things are missing.
#include "thing_names.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

struct Thing {
    std::optional<int> Class;          // class number of the .tng format; empty when ThingType names none
    std::optional<std::int64_t> Model; // empty when SubtypeStringID names no model, or no model is given
    std::optional<std::int64_t> Owner; // empty when a .tngfx thing has no Ownership number
    std::int64_t SubtileX = 0;
    std::int64_t SubtileY = 0;
    // The class's own keys.
    bool HeroGate = false;            // an object of the hero gate genre
    std::optional<std::int64_t> Gate; // its gate number, when it has one
    int Level = 0;                    // creatures: experience level 1..10
    bool Locked = false;              // doors
    std::optional<std::int64_t> Box;  // custom special boxes: the box kind

    bool IsClass(int c) const { return Class && *Class == c; }
    // Whether the thing stands on a map of width x height slabs.
    bool OnMap(int width, int height) const {
        return SubtileX >= 0 && SubtileY >= 0 && SubtileX < 3 * width && SubtileY < 3 * height;
    }
};

struct ActionPoint {
    std::int64_t Number = 0;
    std::int64_t SubtileX = 0;
    std::int64_t SubtileY = 0;
};

// The things of a .tng file: a 16-bit count (lowered to the whole records present and to the
// game's limit of 12286), then 21-byte records.
std::vector<Thing> ThingsFromTng(std::span<const std::uint8_t> data, const ThingNames& names);

// The things of a .tngfx text. A file that is not TOML, has no [common] table, or has neither an
// array of [[thing]] tables nor a whole-number ThingsCount gives no things and a warning that
// starts with `fileName`. In the table form the tables thing0, thing1, ... below the count are
// read in index order; a count beyond the tables present takes them all.
std::vector<Thing> ThingsFromTngFx(std::string_view text, const ThingNames& names, std::string_view fileName,
                                   std::vector<std::string>& warnings);

// The action points of an .apt file: a 32-bit signed count (at most 255), then 8-byte records.
std::vector<ActionPoint> ActionPointsFromApt(std::span<const std::uint8_t> data);
// The action points of an .aptfx text, by the rules of the .tngfx; points with a negative or
// missing PointNumber are skipped, as the game skips them.
std::vector<ActionPoint> ActionPointsFromAptFx(std::string_view text, std::string_view fileName,
                                               std::vector<std::string>& warnings);

// Today's door rule on the raw text of a .tngfx DoorLocked value: locked when it starts with "1".
bool DoorLockedText(std::string_view value);

} // namespace gg
