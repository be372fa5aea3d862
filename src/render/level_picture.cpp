#include "level_picture.h"

#include "terrain.h"

namespace gg {

std::size_t FlashFramesInto(const Surface& base, const LevelView& level, int playerFilter,
                            std::vector<Surface>& frames, const std::vector<ThingMark>* marks) {
    if (frames.size() < 4) frames.resize(4);
    frames[0] = base;
    std::size_t count = 0;
    for (int phase = 0; phase < 4; ++phase) {
        if (phase > 0) frames[count] = frames[count - 1];
        if (!UpdateColours(frames[count], level, phase, playerFilter)) break;
        ++count;
    }
    if (count == 0) {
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
    frames.resize(FlashFramesInto(base, level, playerFilter, frames, marks));
    return frames;
}

ReadOutcome DrawLevelWithMarks(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                               Surface& picture, std::vector<ThingMark>& marks) {
    const fs::path* gameDir = options.GameDir ? &*options.GameDir : nullptr;
    if (DrawLevelPicture(slbFile, options.PlayerFilter, level, picture, options.Index, options.Things,
                         gameDir) == ReadOutcome::Compressed)
        return ReadOutcome::Compressed;
    marks.clear();
    if (options.Things)
        marks = MakeThingMarks(level.Things, level.ActionPoints, *options.Things, level.MapWidth,
                               level.MapHeight);
    return ReadOutcome::Read;
}

ReadOutcome DrawStillPicture(const fs::path& slbFile, const LevelPictureOptions& options, LevelData& level,
                             Surface& picture) {
    std::vector<ThingMark> marks;
    if (DrawLevelWithMarks(slbFile, options, level, picture, marks) == ReadOutcome::Compressed)
        return ReadOutcome::Compressed;
    if (options.Things) DrawThings(picture, ViewOf(level), marks, options.PlayerFilter);
    if (options.Fit > 0) picture = FitPicture(picture, options.Fit, options.Background);
    return ReadOutcome::Read;
}

ReadOutcome DrawLevelPicture(const fs::path& slbFile, int playerFilter, LevelData& level, Surface& picture,
                             const FolderIndex* index, const ThingNames* names, const fs::path* gameDir) {
    if (ReadLevel(slbFile, level, index, names) == ReadOutcome::Compressed) return ReadOutcome::Compressed;
    level.Terrain = gameDir ? LoadTerrainKinds(*gameDir, slbFile, index) : TerrainKinds{};
    // The painter covers every pixel: a picture of the same size is painted over as it is.
    if (picture.Width() != 3 * level.MapWidth || picture.Height() != 3 * level.MapHeight)
        picture.Resize(3 * level.MapWidth, 3 * level.MapHeight);
    LoadColours(picture, ViewOf(level),
                DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList), playerFilter);
    return ReadOutcome::Read;
}

} // namespace gg
