#pragma once
// A level's picture drawn afresh from its files: read, painted under a filter, with its things
// and fitted when asked, and the frames of its flashing neutral rooms.
#include "files.h"
#include "fit.h"
#include "level_files.h"
#include "painter.h"
#include "thing_marks.h"
#include "zoomed_marks.h"

#include <optional>
#include <span>
#include <vector>

namespace gg {

struct LevelPictureOptions {
    int PlayerFilter = AllPlayers;
    const FolderIndex* Index = nullptr; // the level folder's index, for batches over one folder
    int Fit = 0;                        // when set, an N x N picture (FitPicture)
    Rgb Background = RockColour;        // around a fitted map
    const ThingNames* Things = nullptr; // draw the things, known by these names (nullptr: no things)
    std::optional<fs::path> GameDir{};  // for the game's terrain.cfg files; none: built-in kinds only
    bool Glyphs = false;                // with Things: the window's glyphs at a scale of 3 or more
};

// A level's things as its pictures show them at any scale: the 1x marks (the box rule), enlarged
// with the map; or, with glyphs at a scale of 3 or more, the glyphs the window draws at that zoom.
struct PictureThings {
    bool Drawn = false;  // false: the pictures show no things
    bool Glyphs = false; // the window's look from MinGlyphZoom up
    std::vector<ThingMark> Marks;
    std::vector<ZoomedMark> Zoomed; // only with Glyphs
};
// The things of a level read with these names (none without names).
PictureThings MakePictureThings(const LevelData& level, const ThingNames* names, bool glyphs);

// Draws the things over frames of the map without things, for pictures at `scale`, and returns
// the scale the frames still need. With glyphs from MinGlyphZoom up, each frame is enlarged here
// and the glyphs drawn over it at that scale, as the window shows the level at that zoom (1 is
// returned); otherwise the 1x marks are drawn and `scale` is left to the encoder or FitPicture.
int DrawThingsAtScale(std::span<Surface> frames, const LevelView& level, const PictureThings& things,
                      int playerFilter, int scale);

// The frames of a flashing map: the base picture with the neutral rooms in phases 0..3, or the
// base picture alone when no neutral room is visible under the filter. The base is the map
// without things; the marks, when given, are drawn over each frame.
std::vector<Surface> FlashFrames(const Surface& base, const LevelView& level, int playerFilter,
                                 const std::vector<ThingMark>* marks = nullptr);
// The same into `frames`, whose buffers are reused; returns how many frames there are (1 or 4).
std::size_t FlashFramesInto(const Surface& base, const LevelView& level, int playerFilter,
                            std::vector<Surface>& frames, const std::vector<ThingMark>* marks = nullptr);

// Reads and paints the level (neutral rooms white, no things drawn yet) and, with thing names,
// works out its things into `things` (none otherwise). Fit is not used.
ReadOutcome DrawLevelWithThings(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                                Surface& picture, PictureThings& things);
// The same with the 1x marks alone, into `marks` (cleared without thing names).
ReadOutcome DrawLevelWithMarks(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                               Surface& picture, std::vector<ThingMark>& marks);

// The still picture a level's file gives for these options: the level painted, neutral rooms
// white, with its things when options.Things is set, and fitted when options.Fit is set (with
// options.Glyphs, the things as DrawThingsAtScale draws them at the fitted scale).
ReadOutcome DrawStillPicture(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                             Surface& picture);

// Reads a level into `level` and paints it, neutral rooms white, under the filter. With names, its
// things and action points are read too (not drawn). With a game folder, the slab kinds of the
// level's terrain.cfg files count.
ReadOutcome DrawLevelPicture(const fs::path& slbFile, int playerFilter, LevelData& level, Surface& picture,
                             const FolderIndex* index = nullptr, const ThingNames* names = nullptr,
                             const fs::path* gameDir = nullptr);

} // namespace gg
