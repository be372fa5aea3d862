#pragma once
// KeeperFX .tngfx thing files: the door facts the map needs.
#include "files.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gg {

struct TngFxDoor {
    std::uint16_t SubtileX = 0;
    std::uint16_t SubtileY = 0;
    bool Locked = false;
};

// Door sections in index order (Thing0, Thing1, ... up to ThingsCount - 1, default 1).
// A section is a door when its ThingType is "Door" with its quotes. A door whose SubtileX or
// SubtileY gives no whole number 0..65535 is left out: it can match no slab.
std::vector<TngFxDoor> ParseTngFxDoors(std::string_view text);
// Reads the file at this moment; a missing or unreadable file has no doors.
std::vector<TngFxDoor> ReadTngFxDoors(const fs::path& file);

// First piece of "[a, b]" (first "[" and first "]" removed, cut at ",") as 0..65535.
std::optional<std::uint16_t> ParseSubtile(std::string_view value);

} // namespace gg
