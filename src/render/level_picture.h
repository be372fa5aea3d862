#pragma once
// A level's picture drawn afresh from its files: read, painted under a filter, with its things
// and fitted when asked, and the frames of its flashing neutral rooms.
#include "files.h"
#include "fit.h"
#include "level_files.h"
#include "painter.h"
#include "thing_marks.h"

#include <optional>
#include <vector>

namespace gg {

struct LevelPictureOptions {
    int PlayerFilter = AllPlayers;
    const FolderIndex* Index = nullptr; // the level folder's index, for batches over one folder
    int Fit = 0;                        // when set, an N x N picture (FitPicture)
    Rgb Background = RockColour;        // around a fitted map
    const ThingNames* Things = nullptr; // draw the things, known by these names (nullptr: no things)
    std::optional<fs::path> GameDir{};  // for the game's terrain.cfg files; none: built-in kinds only
};

// The frames of a flashing map: the base picture with the neutral rooms in phases 0..3, or the
// base picture alone when no neutral room is visible under the filter. The base is the map
// without things; the marks, when given, are drawn over each frame.
std::vector<Surface> FlashFrames(const Surface& base, const LevelView& level, int playerFilter,
                                 const std::vector<ThingMark>* marks = nullptr);
// The same into `frames`, whose buffers are reused; returns how many frames there are (1 or 4).
std::size_t FlashFramesInto(const Surface& base, const LevelView& level, int playerFilter,
                            std::vector<Surface>& frames, const std::vector<ThingMark>* marks = nullptr);

// Reads and paints the level (neutral rooms white, no things drawn yet) and, with thing names,
// works out its thing marks into `marks` (cleared otherwise). Fit is not used.
ReadOutcome DrawLevelWithMarks(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                               Surface& picture, std::vector<ThingMark>& marks);

// The still picture a level's file gives for these options: the level painted, neutral rooms
// white, with its things when options.Things is set, and fitted when options.Fit is set.
ReadOutcome DrawStillPicture(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                             Surface& picture);

// Reads a level into `level` and paints it, neutral rooms white, under the filter. With names, its
// things and action points are read too (not drawn). With a game folder, the slab kinds of the
// level's terrain.cfg files count.
ReadOutcome DrawLevelPicture(const fs::path& slbFile, int playerFilter, LevelData& level, Surface& picture,
                             const FolderIndex* index = nullptr, const ThingNames* names = nullptr,
                             const fs::path* gameDir = nullptr);

} // namespace gg
