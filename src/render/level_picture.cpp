/*
 * Turns a level's files into a painted picture, then adds its things and fits it. The drawing
 * calls build on each other: DrawLevelPicture reads and paints, DrawLevelWithThings also prepares
 * the things, and DrawStillPicture draws and fits them. A compressed level ends the chain early
 * with ReadOutcome::Compressed. The map is kept free of things until the end, because flashing
 * frames must be recoloured before marks cover them.
 */
#include "level_picture.h"

#include "terrain.h"

namespace gg {

// Use only as many frames as the returned count: `frames` is not shortened, and entries past it
// may hold leftovers. `base` must not be an element of `frames`, which is resized and overwritten
// here.
std::size_t FlashFramesInto(const Surface& base, const LevelView& level, int playerFilter,
                            std::vector<Surface>& frames, const std::vector<ThingMark>* marks) {
    if (frames.size() < 4) frames.resize(4);
    frames[0] = base;
    std::size_t count = 0;
    for (int phase = 0; phase < 4; ++phase) {
        // Each phase recolours a copy of the one before. The loop ends at the first refusal, so
        // count equals phase here and frame count - 1 exists.
        if (phase > 0) frames[count] = frames[count - 1];
        if (!UpdateColours(frames[count], level, phase, playerFilter)) break;
        ++count;
    }
    if (count == 0) {
        // UpdateColours has already been given frames[0], so the base is copied again to be sure
        // of an unchanged picture.
        frames[0] = base;
        count = 1;
    }
    // Marks go on last: the rooms under them flash, the marks stay.
    if (marks)
        for (std::size_t i = 0; i < count; ++i)
            DrawThings(frames[i], level, *marks, playerFilter);
    return count;
}

std::vector<Surface> FlashFrames(const Surface& base, const LevelView& level, int playerFilter,
                                 const std::vector<ThingMark>* marks) {
    std::vector<Surface> frames;
    // The inner call runs first and grows the vector to four; the resize then cuts it to the
    // frames in use.
    frames.resize(FlashFramesInto(base, level, playerFilter, frames, marks));
    return frames;
}

PictureThings MakePictureThings(const LevelData& level, const ThingNames* names, bool glyphs) {
    PictureThings things;
    if (!names) return things;
    things.Drawn = true;
    things.Glyphs = glyphs;
    // Made even with glyphs, since scales below MinGlyphZoom still draw these.
    things.Marks = MakeThingMarks(level.Things, level.ActionPoints, *names, level.MapWidth, level.MapHeight);
    if (glyphs)
        things.Zoomed =
            MakeZoomedMarks(level.Things, level.ActionPoints, *names, level.MapWidth, level.MapHeight);
    return things;
}

// The caller must go on with the returned scale: with glyphs at scale 4 the frames are already
// enlarged and 1 comes back, and applying 4 again would enlarge them twice. Scale 0, a reduced
// fit, takes the 1x branch and comes back as 0.
int DrawThingsAtScale(std::span<Surface> frames, const LevelView& level, const PictureThings& things,
                      int playerFilter, int scale) {
    if (!things.Drawn) return scale;
    if (!things.Glyphs || scale < MinGlyphZoom) {
        for (Surface& frame : frames)
            DrawThings(frame, level, things.Marks, playerFilter);
        return scale;
    }
    for (Surface& frame : frames) {
        // Enlarged before drawing, so that the glyphs themselves are not scaled up.
        frame = frame.Scaled(scale);
        DrawZoomedMarks(frame, level, things.Zoomed, playerFilter, scale);
    }
    return 1;
}

// When the level is compressed, `things` keeps whatever the caller passed in.
ReadOutcome DrawLevelWithThings(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                                Surface& picture, PictureThings& things) {
    const fs::path* gameDir = options.GameDir ? &*options.GameDir : nullptr;
    if (DrawLevelPicture(slbFile, options.PlayerFilter, level, picture, options.Index, options.Things,
                         gameDir) == ReadOutcome::Compressed)
        return ReadOutcome::Compressed;
    things = MakePictureThings(level, options.Things, options.Glyphs);
    return ReadOutcome::Read;
}

ReadOutcome DrawLevelWithMarks(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                               Surface& picture, std::vector<ThingMark>& marks) {
    LevelPictureOptions boxRule = options;
    // Only the 1x marks are handed on, so the zoomed ones need not be made.
    boxRule.Glyphs = false;
    PictureThings things;
    const ReadOutcome read = DrawLevelWithThings(slbFile, boxRule, level, picture, things);
    // Also runs for a compressed level, where the fresh `things` is empty and so clears `marks`.
    marks = std::move(things.Marks);
    return read;
}

ReadOutcome DrawStillPicture(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                             Surface& picture) {
    PictureThings things;
    if (DrawLevelWithThings(slbFile, options, level, picture, things) == ReadOutcome::Compressed)
        return ReadOutcome::Compressed;
    const int scale = options.Fit > 0 ? PlaceFit(picture.Width(), picture.Height(), options.Fit).Scale : 1;
    // An enlarged picture is placed on the canvas as the 1x one would be, at scale 1.
    DrawThingsAtScale({&picture, 1}, ViewOf(level), things, options.PlayerFilter, scale);
    // A 255 x 255 map fitted to 1024 has scale 4. With glyphs it arrives here as 1020 x 1020, is
    // placed at scale 1 and gets the same margin of 2.
    if (options.Fit > 0) picture = FitPicture(picture, options.Fit, options.Background);
    return ReadOutcome::Read;
}

ReadOutcome DrawLevelPicture(const fs::path& slbFile, int playerFilter, LevelData& level, Surface& picture,
                             const FolderIndex* index, const ThingNames* names, const fs::path* gameDir) {
    if (ReadLevel(slbFile, level, index, names) == ReadOutcome::Compressed) return ReadOutcome::Compressed;
    // Set on each successful read, so a reused `level` does not keep the kinds of an earlier one,
    // and before ViewOf(level) is taken for painting.
    level.Terrain = gameDir ? LoadTerrainKinds(*gameDir, slbFile, index) : TerrainKinds{};
    // The painter covers every pixel: a picture of the same size is painted over as it is.
    if (picture.Width() != 3 * level.MapWidth || picture.Height() != 3 * level.MapHeight)
        picture.Resize(3 * level.MapWidth, 3 * level.MapHeight);
    LoadColours(picture, ViewOf(level),
                DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList), playerFilter);
    return ReadOutcome::Read;
}

} // namespace gg
