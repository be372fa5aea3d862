/*
 * Encodes pictures into a reusable byte buffer and writes them to files, and draws level pictures
 * from level files. Every path ends in PictureWriter::EncodeFrames, which picks the encoder by
 * format; WriteFrames adds the file, and SaveLevel draws the level, its frames and its things
 * before calling WriteFrames. The writer's buffers are shared by all its calls, so results that
 * point into them last only until the next one. The free functions at the end use a temporary
 * writer for one picture.
 */
#include "picture_writers.h"

#include "encoders.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstring>
#include <stdexcept>

namespace gg {

// The comparison is case-sensitive: ".PNG" gives no format, so callers must fold the case first if
// they want it accepted.
std::optional<PictureFormat> FormatForExtension(std::string_view extension) {
    if (extension == ".bmp") return PictureFormat::Bmp;
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif")
        return PictureFormat::Jpg;
    if (extension == ".gif") return PictureFormat::Gif;
    if (extension == ".webp") return PictureFormat::Webp;
    return std::nullopt;
}

const char* DefaultExtension(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bmp:
        return ".bmp";
    case PictureFormat::Png:
        return ".png";
    case PictureFormat::Jpg:
        return ".jpg";
    case PictureFormat::Gif:
        return ".gif";
    case PictureFormat::Webp:
        return ".webp";
    }
    return "";
}

bool IsAnimatedFormat(PictureFormat format) {
    return format == PictureFormat::Gif || format == PictureFormat::Webp;
}

QImage ToQImage(const Surface& surface) {
    QImage image(surface.Width(), surface.Height(), QImage::Format_RGB888);
    // Copied row by row because QImage pads each scan line to a multiple of 4 bytes: a row of 5
    // pixels holds 15 bytes but takes 16.
    for (int y = 0; y < surface.Height(); ++y)
        std::memcpy(image.scanLine(y),
                    surface.Data() + static_cast<std::ptrdiff_t>(y) * surface.BytesPerLine(),
                    static_cast<std::size_t>(surface.BytesPerLine()));
    return image;
}

Surface FromQImage(const QImage& image) {
    // Converted first so that every row holds three bytes per pixel in R, G, B order, whatever the
    // image's own format, and can be copied as it is.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Surface surface(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(surface.Data() + static_cast<std::ptrdiff_t>(y) * surface.BytesPerLine(),
                    rgb.constScanLine(y), static_cast<std::size_t>(surface.BytesPerLine()));
    return surface;
}

struct PictureWriter::Buffers {
    EncoderBuffers Encoder;
    std::vector<std::uint8_t> Output;
    LevelData Level;
    Surface Picture;
    Surface Scaled;
    std::vector<Surface> Frames;
    std::vector<Surface> Fitted;
};

PictureWriter::PictureWriter() : buffers_(std::make_unique<Buffers>()) {}
// Defined here, where Buffers is a complete type; unique_ptr cannot delete it from the header,
// which only declares it.
PictureWriter::~PictureWriter() = default;

// Refers to the level buffer itself, so the next SaveLevel replaces the contents; copy the
// warnings to keep them.
const std::vector<std::string>& PictureWriter::LevelWarnings() const {
    return buffers_->Level.Warnings;
}

namespace {

// BMP and JPEG stay with Qt's writers. The surface's rows are lent to QImage, not copied.
void EncodeWithQt(const Surface& picture, PictureFormat format, std::vector<std::uint8_t>& out) {
    const char* name = format == PictureFormat::Bmp ? "BMP" : "JPG";
    // The image only borrows the pixels, so `picture` must outlive it. Passing BytesPerLine
    // matters, as QImage would otherwise assume rows padded to 4 bytes.
    const QImage image(picture.Data(), picture.Width(), picture.Height(), picture.BytesPerLine(),
                       QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == PictureFormat::Jpg) writer.setQuality(100);
    if (!writer.write(image))
        throw std::runtime_error("cannot encode the picture as " + std::string(name) + ": " +
                                 writer.errorString().toStdString());
    out.assign(bytes.constData(), bytes.constData() + bytes.size());
}

// Adds the file name to encoder errors, which know nothing of files, by rethrowing them as
// FileError. Exceptions not derived from std::runtime_error pass through unchanged.
template <typename Encode> void EncodeFor(const fs::path& file, Encode encode) {
    try {
        encode();
    } catch (const std::runtime_error& e) {
        throw FileError(file, "Unable to write file \"" + file.string() + "\": " + e.what());
    }
}

} // namespace

std::span<const std::uint8_t> PictureWriter::Encode(const Surface& picture, PictureFormat format, int scale) {
    // Lends the picture as a span of one frame, without copying it.
    return EncodeFrames({&picture, 1}, format, scale);
}

std::span<const std::uint8_t> PictureWriter::EncodeFrames(std::span<const Surface> frames,
                                                          PictureFormat format, int scale) {
    if (frames.empty()) throw std::runtime_error("no picture to encode");
    scale = std::max(scale, 1);
    Buffers& b = *buffers_;
    // The encoders append to the output, so bytes of the previous picture must go first; the
    // capacity stays for reuse.
    b.Output.clear();
    switch (format) {
    case PictureFormat::Png:
        // Formats without animation take the first frame and ignore the rest.
        EncodePng(frames.front(), scale, b.Encoder, b.Output);
        break;
    case PictureFormat::Gif:
        EncodeGif(frames, scale, b.Encoder, b.Output);
        break;
    case PictureFormat::Webp:
        EncodeWebp(frames, scale, b.Encoder, b.Output);
        break;
    case PictureFormat::Bmp:
    case PictureFormat::Jpg:
        // Qt's writers need the whole image at once, so unlike the other formats these need a
        // scaled copy. At scale 1 the frame is passed on directly.
        if (scale > 1) {
            ScaleSurface(frames.front(), scale, b.Scaled);
            EncodeWithQt(b.Scaled, format, b.Output);
        } else {
            EncodeWithQt(frames.front(), format, b.Output);
        }
        break;
    }
    return b.Output;
}

void PictureWriter::Write(const fs::path& file, const Surface& picture, PictureFormat format, int scale) {
    WriteFrames(file, {&picture, 1}, format, scale);
}

void PictureWriter::WriteFrames(const fs::path& file, std::span<const Surface> frames, PictureFormat format,
                                int scale) {
    std::span<const std::uint8_t> bytes;
    // Encoding finishes before the file is touched, so a picture that cannot be encoded leaves an
    // existing file as it was.
    EncodeFor(file, [&] { bytes = EncodeFrames(frames, format, scale); });
    WriteFileAtomically(file, bytes.data(), bytes.size());
}

LevelPictureOptions PictureOptionsOf(const SaveLevelOptions& options) {
    // Filled by position: the order must follow the members of LevelPictureOptions.
    return {options.PlayerFilter, options.Index,   options.Fit,   options.Background,
            options.Things,       options.GameDir, options.Glyphs};
}

ReadOutcome DrawStillPicture(const fs::path& slbFile, const SaveLevelOptions& options, LevelData& level,
                             Surface& picture) {
    return DrawStillPicture(slbFile, PictureOptionsOf(options), level, picture);
}

SaveLevelResult PictureWriter::SaveLevel(const fs::path& slbFile, const fs::path& pictureFile,
                                         const SaveLevelOptions& options) {
    Buffers& b = *buffers_;
    PictureThings things;
    // Leaves before anything is encoded or written, so an existing picture file is untouched for a
    // compressed level.
    if (DrawLevelWithThings(slbFile, PictureOptionsOf(options), b.Level, b.Picture, things) ==
        ReadOutcome::Compressed)
        return SaveLevelResult::Compressed;
    const LevelView view = ViewOf(b.Level);
    std::size_t count = 1;
    // Still formats use the drawn picture itself as their only frame; animated ones switch to the
    // flash frames below.
    Surface* frames = &b.Picture;
    if (IsAnimatedFormat(options.Format)) {
        count = FlashFramesInto(b.Picture, view, options.PlayerFilter, b.Frames);
        // Taken after the call, which fills b.Frames and may move its storage. Only the first
        // `count` frames are used from here on.
        frames = b.Frames.data();
    }
    // Measured before the things are drawn: glyphs enlarge the frames.
    const FitPlacement fit = PlaceFit(b.Picture.Width(), b.Picture.Height(), options.Fit);
    // Draws the things into the frames themselves, so it must come before fitting and writing.
    // Only the unfitted path uses the returned scale, as what is left for the writer to apply.
    const int scale = DrawThingsAtScale({frames, count}, view, things, options.PlayerFilter,
                                        options.Fit > 0 ? fit.Scale : options.Scale);
    if (options.Fit > 0) {
        // A fitted picture is its own size: it is placed on its canvas, then written as it is.
        b.Fitted.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            b.Fitted[i] = FitPicture(frames[i], options.Fit, options.Background);
        WriteFrames(pictureFile, {b.Fitted.data(), count}, options.Format, 1);
        // `fit` was computed from the picture's size before things were drawn, so the result
        // reports how the map itself fitted.
        return fit.Reduced() ? SaveLevelResult::WrittenReduced : SaveLevelResult::Written;
    }
    WriteFrames(pictureFile, {frames, count}, options.Format, scale);
    return SaveLevelResult::Written;
}

QByteArray EncodeStill(const Surface& surface, PictureFormat format) {
    PictureWriter writer;
    auto bytes = writer.Encode(surface, format);
    // A deep copy: the bytes belong to the local writer and are gone when it is destroyed on
    // return.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray EncodeGif(const std::vector<Surface>& frames) {
    PictureWriter writer;
    auto bytes = writer.EncodeFrames(frames, PictureFormat::Gif);
    // Copied for the same reason as in EncodeStill.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

void WriteStill(const fs::path& file, const Surface& surface, PictureFormat format) {
    PictureWriter().Write(file, surface, format);
}

void WriteGif(const fs::path& file, const std::vector<Surface>& frames) {
    PictureWriter().WriteFrames(file, frames, PictureFormat::Gif);
}

void WriteFrames(const fs::path& file, const std::vector<Surface>& frames, PictureFormat format) {
    PictureWriter().WriteFrames(file, frames, format);
}

SaveLevelResult SaveLevel(const fs::path& slbFile, const fs::path& pictureFile,
                          const SaveLevelOptions& options) {
    // The temporary writer takes its level warnings with it; callers that need them must keep a
    // PictureWriter of their own.
    return PictureWriter().SaveLevel(slbFile, pictureFile, options);
}

} // namespace gg
