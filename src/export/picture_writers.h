#pragma once
// Encoding map pictures: BMP, PNG and JPEG through QImage, GIF89a through giflib, and the
// level picture drawn afresh from a level's files.
#include "files.h"
#include "fit.h"
#include "level_files.h"
#include "painter.h"

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string_view>
#include <vector>

namespace gg {

enum class PictureFormat { Bmp, Png, Jpg, Gif };

// The writer for an extension exactly as typed: ".bmp", ".png", ".jpg", ".jpeg", ".jpe", ".jfif", ".gif".
std::optional<PictureFormat> FormatForExtension(std::string_view extension);
const char* DefaultExtension(PictureFormat format); // ".bmp", ".png", ".jpg", ".gif"

QImage ToQImage(const Surface& surface); // a deep copy in QImage::Format_RGB888
Surface FromQImage(const QImage& image);

// BMP (24-bit), PNG or JPEG at quality 100. Throws std::runtime_error when encoding fails.
QByteArray EncodeStill(const Surface& surface, PictureFormat format);

// A GIF89a that loops forever: every frame full size at (0, 0), delay 0, its own colour table.
// Pictures of more than 256 colours are reduced to a fixed palette.
QByteArray EncodeGif(const std::vector<Surface>& frames);

// The frames of a flashing map: the base picture with the neutral rooms in phases 0..3, or the
// base picture alone when no neutral room is visible under the filter.
std::vector<Surface> FlashFrames(const Surface& base, const LevelView& level, int playerFilter);

// Encodes and writes atomically; throws FileError naming the file.
void WriteStill(const fs::path& file, const Surface& surface, PictureFormat format);
void WriteGif(const fs::path& file, const std::vector<Surface>& frames);

// Reads a level into `level` and paints it, neutral rooms white, under the filter. With a game
// folder, the slab kinds of the level's terrain.cfg files count.
ReadOutcome DrawLevelPicture(const fs::path& slbFile, int playerFilter, LevelData& level, Surface& picture,
                             const FolderIndex* index = nullptr, const fs::path* gameDir = nullptr);

enum class SaveLevelResult { Written, Compressed, WrittenReduced };

struct SaveLevelOptions {
    PictureFormat Format = PictureFormat::Png;
    int PlayerFilter = AllPlayers;
    int Scale = 1;                      // each pixel becomes a Scale x Scale block
    const FolderIndex* Index = nullptr; // the level folder's index, for batches over one folder
    int Fit = 0;                        // when set, an N x N picture (FitPicture); Scale is not used
    Rgb Background = RockColour;        // around a fitted map
    std::optional<fs::path> GameDir{};  // for the game's terrain.cfg files; none: built-in kinds only
};

// The level picture of a level file, written to `pictureFile`: a GIF animates its visible
// neutral rooms (four frames), still formats show them white. A compressed level writes
// nothing. Errors throw FileError naming the file. Touches no state but the picture file.
// WrittenReduced: written, but fitting needed a picture smaller than the standard one.
SaveLevelResult SaveLevel(const fs::path& slbFile, const fs::path& pictureFile,
                          const SaveLevelOptions& options);

} // namespace gg
