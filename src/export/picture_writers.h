#pragma once
// Encoding map pictures: BMP and JPEG through QImage, indexed PNG through libspng, GIF89a
// through giflib, lossless WebP through libwebp, and the level picture drawn afresh from a
// level's files.
#include "files.h"
#include "level_picture.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gg {

enum class PictureFormat { Bmp, Png, Jpg, Gif, Webp };

// The writer for an extension exactly as typed: ".bmp", ".png", ".jpg", ".jpeg", ".jpe", ".jfif",
// ".gif", ".webp".
std::optional<PictureFormat> FormatForExtension(std::string_view extension);
const char* DefaultExtension(PictureFormat format); // ".bmp", ".png", ".jpg", ".gif", ".webp"
// GIF and WebP hold the frames of a flashing map.
bool IsAnimatedFormat(PictureFormat format);

QImage ToQImage(const Surface& surface); // a deep copy in QImage::Format_RGB888
Surface FromQImage(const QImage& image);

enum class SaveLevelResult { Written, Compressed, WrittenReduced };

struct SaveLevelOptions {
    PictureFormat Format = PictureFormat::Png;
    int PlayerFilter = AllPlayers;
    int Scale = 1;                      // each pixel becomes a Scale x Scale block
    const FolderIndex* Index = nullptr; // the level folder's index, for batches over one folder
    int Fit = 0;                        // when set, an N x N picture (FitPicture); Scale is not used
    Rgb Background = RockColour;        // around a fitted map
    const ThingNames* Things = nullptr; // draw the things, known by these names (nullptr: no things)
    std::optional<fs::path> GameDir{};  // for the game's terrain.cfg files; none: built-in kinds only
    // With Things: at a scale of 3 or more (Scale, or the fitted one), the things drawn as the
    // window draws them at that zoom (DrawThingsAtScale).
    bool Glyphs = false;
};

// Writes pictures and keeps its level, picture and encoder buffers from one picture to the
// next: a batch uses one writer per thread. `scale` makes each pixel a scale x scale block
// while the rows are written, without a scaled copy of the picture where the format allows.
class PictureWriter {
public:
    PictureWriter();
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // The file's bytes, valid until the next call. A still picture in any format; GIF and WebP
    // take the frames of an animation (one frame: a GIF that loops, a still WebP). Throws
    // std::runtime_error when encoding fails.
    std::span<const std::uint8_t> Encode(const Surface& picture, PictureFormat format, int scale = 1);
    std::span<const std::uint8_t> EncodeFrames(std::span<const Surface> frames, PictureFormat format,
                                               int scale = 1);

    // Encodes and writes atomically; throws FileError naming the file.
    void Write(const fs::path& file, const Surface& picture, PictureFormat format, int scale = 1);
    void WriteFrames(const fs::path& file, std::span<const Surface> frames, PictureFormat format,
                     int scale = 1);

    // The level picture of a level file, written to `pictureFile`: GIF and WebP animate its
    // visible neutral rooms (four frames), still formats show them white. A compressed level
    // writes nothing. Errors throw FileError naming the file. Touches no state but the picture
    // file and this writer's buffers. WrittenReduced: written, but fitting needed a picture
    // smaller than the standard one.
    SaveLevelResult SaveLevel(const fs::path& slbFile, const fs::path& pictureFile,
                              const SaveLevelOptions& options);
    // What the last SaveLevel found wrong with the level's files while reading it (LevelData::Warnings).
    const std::vector<std::string>& LevelWarnings() const;

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

// One-off forms of the writer's calls, for single pictures.
// BMP (24-bit), PNG, JPEG at quality 100, or a one-frame GIF or WebP.
QByteArray EncodeStill(const Surface& surface, PictureFormat format);
// A GIF89a that loops forever, delay 0; see PictureWriter.
QByteArray EncodeGif(const std::vector<Surface>& frames);
void WriteStill(const fs::path& file, const Surface& surface, PictureFormat format);
void WriteGif(const fs::path& file, const std::vector<Surface>& frames);
void WriteFrames(const fs::path& file, const std::vector<Surface>& frames, PictureFormat format);
SaveLevelResult SaveLevel(const fs::path& slbFile, const fs::path& pictureFile,
                          const SaveLevelOptions& options);

// The still picture SaveLevel writes for these options: the level painted, neutral rooms white,
// with its things when options.Things is set, and fitted when options.Fit is set. Format and Scale
// are not used.
ReadOutcome DrawStillPicture(const fs::path& slbFile, const SaveLevelOptions& options, LevelData& level,
                             Surface& picture);
// The options of the level's picture among those of a saved picture.
LevelPictureOptions PictureOptionsOf(const SaveLevelOptions& options);

} // namespace gg
