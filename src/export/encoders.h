#pragma once
// The encoders behind the picture writers. Each appends a whole file to `out`, scales while it
// writes rows (each pixel a scale x scale block), and keeps its working memory in `buffers`
// for the next picture. Errors throw std::runtime_error.
#include "indexed_picture.h"

#include <cstddef>
#include <span>
#include <vector>

namespace gg {

// Memory blocks handed to an encoding library and kept for its next use, so that a batch
// does not return its deflate state to the system and fault it in again for every picture.
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();
    void* Allocate(std::size_t size);
    void* Reallocate(void* block, std::size_t size);
    void Release(void* block);

private:
    struct Block {
        void* Memory;
        std::size_t Size;
        bool InUse;
    };
    std::vector<Block> blocks_;
};

struct EncoderBuffers {
    ColourIndex Colours;
    std::vector<IndexedPicture> Frames;
    std::vector<std::uint8_t> Row;
    std::vector<std::uint8_t> ScaledRow;
    std::vector<std::uint32_t> Argb;
    std::vector<std::uint8_t> FrameBytes;
    BlockPool Pool;
};

// Indexed PNG (1, 2, 4 or 8 bits) when the picture has at most 256 colours, RGB otherwise.
void EncodePng(const Surface& picture, int scale, EncoderBuffers& buffers, std::vector<std::uint8_t>& out);

// GIF89a looping forever, delay 0. With one palette for all frames: the first frame whole,
// every later one only the rectangle that changed, unchanged pixels transparent. Otherwise
// every frame whole with its own colour table (reduced to 3-3-2 bits past 256 colours).
void EncodeGif(std::span<const Surface> frames, int scale, EncoderBuffers& buffers,
               std::vector<std::uint8_t>& out);

// Lossless WebP: one frame gives a still picture, more an animation that loops forever with
// later frames cut down to the rectangle that changed.
void EncodeWebp(std::span<const Surface> frames, int scale, EncoderBuffers& buffers,
                std::vector<std::uint8_t>& out);

// The rectangle [x0, x1) x [y0, y1) in which two pictures of the same size differ; empty
// (x0 == x1) when they are the same.
struct ChangedArea {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Empty() const { return X0 >= X1 || Y0 >= Y1; }
};
// Over two pictures of `height` rows of `width` pixels of `pixelBytes` bytes, `stride` bytes apart.
ChangedArea FindChangedArea(const std::uint8_t* before, const std::uint8_t* after, std::size_t stride,
                            int width, int height, std::size_t pixelBytes);
ChangedArea FindChangedArea(const IndexedPicture& before, const IndexedPicture& after);

// The frames an animation encoder takes: at least one, none empty, all of one size, each side
// at most `maxSide` pixels once scaled. Throws std::runtime_error naming `format` otherwise;
// `limitNote` follows the "too large" message.
void CheckFrames(std::span<const Surface> frames, int scale, long long maxSide, const char* format,
                 const char* limitNote = "");

} // namespace gg
