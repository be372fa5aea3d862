#include "picture_writers.h"

#include <QBuffer>
#include <QImageWriter>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace gg {

std::optional<PictureFormat> FormatForExtension(std::string_view extension) {
    if (extension == ".bmp") return PictureFormat::Bmp;
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif")
        return PictureFormat::Jpg;
    if (extension == ".gif") return PictureFormat::Gif;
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
    }
    return "";
}

QImage ToQImage(const Surface& surface) {
    QImage image(surface.Width(), surface.Height(), QImage::Format_RGB888);
    for (int y = 0; y < surface.Height(); ++y)
        std::memcpy(image.scanLine(y),
                    surface.Data() + static_cast<std::ptrdiff_t>(y) * surface.BytesPerLine(),
                    static_cast<std::size_t>(surface.BytesPerLine()));
    return image;
}

Surface FromQImage(const QImage& image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Surface surface(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(surface.Data() + static_cast<std::ptrdiff_t>(y) * surface.BytesPerLine(),
                    rgb.constScanLine(y), static_cast<std::size_t>(surface.BytesPerLine()));
    return surface;
}

QByteArray EncodeStill(const Surface& surface, PictureFormat format) {
    const char* name = format == PictureFormat::Bmp ? "BMP" : format == PictureFormat::Png ? "PNG" : "JPG";
    if (format == PictureFormat::Gif) throw std::logic_error("EncodeStill does not write GIF");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == PictureFormat::Jpg) writer.setQuality(100);
    if (!writer.write(ToQImage(surface)))
        throw std::runtime_error("cannot encode the picture as " + std::string(name) + ": " +
                                 writer.errorString().toStdString());
    return bytes;
}

namespace {

std::uint32_t Key(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

struct IndexedFrame {
    std::vector<GifColorType> palette; // power of two, at least 2 entries
    std::vector<GifByteType> pixels;
};

IndexedFrame Index(const Surface& frame) {
    IndexedFrame out;
    const std::size_t count =
        static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.Height());
    out.pixels.resize(count);
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    const std::uint8_t* p = frame.Data();
    bool exact = true;
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        auto [it, added] = indexOf.try_emplace(Key(p), static_cast<std::uint8_t>(indexOf.size() & 0xFF));
        if (added) {
            if (indexOf.size() > 256) {
                exact = false;
                break;
            }
            out.palette.push_back({p[0], p[1], p[2]});
        }
        out.pixels[i] = it->second;
    }
    if (!exact) {
        // Not a map picture: fall back to 3-3-2 bits per channel.
        out.palette.resize(256);
        for (int i = 0; i < 256; ++i)
            out.palette[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(((i >> 5) & 7) * 255 / 7),
                                                        static_cast<GifByteType>(((i >> 2) & 7) * 255 / 7),
                                                        static_cast<GifByteType>((i & 3) * 255 / 3)};
        p = frame.Data();
        for (std::size_t i = 0; i < count; ++i, p += 3)
            out.pixels[i] = static_cast<GifByteType>((p[0] & 0xE0) | ((p[1] & 0xE0) >> 3) | (p[2] >> 6));
    }
    std::size_t size = 2;
    while (size < out.palette.size())
        size *= 2;
    out.palette.resize(size, GifColorType{0, 0, 0});
    return out;
}

int AppendOutput(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

void Check(int result, GifFileType* gif, const char* what) {
    if (result != GIF_OK)
        throw std::runtime_error(std::string("cannot encode the GIF (") + what +
                                 "): " + GifErrorString(gif->Error));
}

} // namespace

QByteArray EncodeGif(const std::vector<Surface>& frames) {
    if (frames.empty() || frames.front().Width() <= 0 || frames.front().Height() <= 0)
        throw std::runtime_error("cannot encode an empty GIF");
    const int width = frames.front().Width(), height = frames.front().Height();
    if (width > 65535 || height > 65535) throw std::runtime_error("picture too large for a GIF");

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendOutput, &error);
    if (!gif) throw std::runtime_error(std::string("cannot start a GIF: ") + GifErrorString(error));
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            if (gif) EGifCloseFile(gif, nullptr);
        }
    } closer{gif};

    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr), gif, "screen");

    // NETSCAPE2.0 looping extension, repeat count 0: loop forever.
    static const GifByteType appName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop");
    Check(EGifPutExtensionBlock(gif, sizeof appName, appName), gif, "loop");
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif, "loop");
    Check(EGifPutExtensionTrailer(gif), gif, "loop");

    for (const Surface& frame : frames) {
        if (frame.Width() != width || frame.Height() != height)
            throw std::runtime_error("GIF frames differ in size");
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), gif, "frame control");

        IndexedFrame indexed = Index(frame);
        ColorMapObject* map =
            GifMakeMapObject(static_cast<int>(indexed.palette.size()), indexed.palette.data());
        if (!map) throw std::runtime_error("cannot make a GIF colour table");
        int result = EGifPutImageDesc(gif, 0, 0, width, height, false, map);
        GifFreeMapObject(map);
        Check(result, gif, "frame");
        for (int y = 0; y < height; ++y)
            Check(EGifPutLine(gif, indexed.pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width),
                  gif, "pixels");
    }
    closer.gif = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw std::runtime_error(std::string("cannot finish the GIF: ") + GifErrorString(error));
    return bytes;
}

std::vector<Surface> FlashFrames(const Surface& base, const LevelView& level, int playerFilter) {
    std::vector<Surface> frames;
    Surface frame = base;
    for (int phase = 0; phase < 4; ++phase) {
        if (!UpdateColours(frame, level, phase, playerFilter)) break;
        frames.push_back(frame);
    }
    if (frames.empty()) frames.push_back(base);
    return frames;
}

namespace {

void WriteBytes(const fs::path& file, const QByteArray& bytes) {
    WriteFileAtomically(file, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

template <typename Encode> QByteArray EncodeFor(const fs::path& file, Encode encode) {
    try {
        return encode();
    } catch (const std::runtime_error& e) {
        throw FileError(file, "Unable to write file \"" + file.string() + "\": " + e.what());
    }
}

} // namespace

void WriteStill(const fs::path& file, const Surface& surface, PictureFormat format) {
    WriteBytes(file, EncodeFor(file, [&] { return EncodeStill(surface, format); }));
}

void WriteGif(const fs::path& file, const std::vector<Surface>& frames) {
    WriteBytes(file, EncodeFor(file, [&] { return EncodeGif(frames); }));
}

ReadOutcome DrawLevelPicture(const fs::path& slbFile, int playerFilter, LevelData& level, Surface& picture,
                             const FolderIndex* index) {
    if (ReadLevel(slbFile, level, index) == ReadOutcome::Compressed) return ReadOutcome::Compressed;
    picture.Resize(3 * level.MapWidth, 3 * level.MapHeight);
    LoadColours(picture, ViewOf(level),
                DoorLookup::ForLevel(level.HasTngFx, level.TngFxFileName, level.ThingList), playerFilter);
    return ReadOutcome::Read;
}

SaveLevelResult SaveLevel(const fs::path& slbFile, const fs::path& pictureFile,
                          const SaveLevelOptions& options) {
    // The grids are large; keep them off the stack of worker threads.
    auto level = std::make_unique<LevelData>();
    Surface picture;
    if (DrawLevelPicture(slbFile, options.PlayerFilter, *level, picture, options.Index) ==
        ReadOutcome::Compressed)
        return SaveLevelResult::Compressed;
    const int scale = std::max(options.Scale, 1);
    auto finish = [&](const Surface& standard) {
        if (options.Fit > 0) return FitPicture(standard, options.Fit, options.Background);
        return scale > 1 ? standard.Scaled(scale) : standard;
    };
    if (options.Format == PictureFormat::Gif) {
        auto frames = FlashFrames(picture, ViewOf(*level), options.PlayerFilter);
        if (scale > 1 || options.Fit > 0)
            for (Surface& frame : frames)
                frame = finish(frame);
        WriteGif(pictureFile, frames);
    } else {
        WriteStill(pictureFile, finish(picture), options.Format);
    }
    if (options.Fit > 0 && PlaceFit(picture.Width(), picture.Height(), options.Fit).Reduced())
        return SaveLevelResult::WrittenReduced;
    return SaveLevelResult::Written;
}

} // namespace gg
