// PNG through libspng: its encoder takes rows one at a time, so a scaled picture is never
// held whole, and it reports errors as values.
#include "encoders.h"

#include <cstdlib>
#include <cstring>
#include <spng.h>
#include <stdexcept>
#include <string>

namespace gg {

// Encodes a surface as a PNG, with libspng's memory taken from a pool that keeps its blocks for
// the next encoding. EncodePng picks palette or true colour, points the thread's current pool at
// the caller's buffers, and starts a progressive encoding. It then expands one source row at a
// time, packs it if the depth is under 8 bits, and hands it over once per scaled line, while the
// output grows through a callback. The allocator hooks need the current pool set for as long as
// the context lives.
BlockPool::~BlockPool() {
    for (const Block& b : blocks_)
        std::free(b.Memory);
}

// Takes the smallest free block that fits: with 100, 60 and 40 bytes free, a request for 50 gets
// the 60. The heap is asked only when none fits.
void* BlockPool::Allocate(std::size_t size) {
    Block* best = nullptr;
    for (Block& b : blocks_)
        if (!b.InUse && b.Size >= size && (!best || b.Size < best->Size)) best = &b;
    if (best) {
        best->InUse = true;
        return best->Memory;
    }
    // One byte for a zero request, because malloc(0) may return null, which would read as a
    // failure.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory) return nullptr;
    blocks_.push_back({memory, size, true});
    return memory;
}

void* BlockPool::Reallocate(void* block, std::size_t size) {
    if (!block) return Allocate(size);
    for (Block& b : blocks_) {
        if (b.Memory != block) continue;
        // A block that already has room stays where it is, so shrinking never moves it and the
        // recorded size stays the full one.
        if (b.Size >= size) return block;
        const std::size_t old = b.Size; // Allocate may move the blocks
        void* bigger = Allocate(size);
        // On failure the old block is still in use and intact, as with realloc.
        if (!bigger) return nullptr;
        std::memcpy(bigger, block, old);
        Release(block);
        return bigger;
    }
    // A block the pool does not know is left to the C heap, as in Release.
    return std::realloc(block, size);
}

void BlockPool::Release(void* block) {
    if (!block) return;
    for (Block& b : blocks_)
        if (b.Memory == block) {
            // The memory stays in the list for a later Allocate; only the destructor frees it.
            b.InUse = false;
            return;
        }
    std::free(block);
}

namespace {

// libspng's allocator hooks carry no context: the pool of the encoding on this thread.
thread_local BlockPool* currentPool = nullptr;

void* PoolMalloc(std::size_t size) {
    return currentPool->Allocate(size);
}
void* PoolRealloc(void* block, std::size_t size) {
    return currentPool->Reallocate(block, size);
}
void* PoolCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* memory = currentPool->Allocate(count * size);
    // A reused block still holds its former contents, so zeroing cannot be left out.
    if (memory) std::memset(memory, 0, count * size);
    return memory;
}
void PoolFree(void* block) {
    currentPool->Release(block);
}

// Appends to whatever the vector already holds; returning 0 tells libspng that the write
// succeeded.
int AppendOutput(spng_ctx*, void* user, void* data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + length);
    return 0;
}

void Check(int error, const char* what) {
    if (error != 0)
        throw std::runtime_error(std::string("cannot encode the PNG (") + what +
                                 "): " + spng_strerror(error));
}

// Packs one row of palette indices at `depth` bits per pixel, most significant bits first.
void PackRow(const std::uint8_t* indices, int count, int depth, std::uint8_t* out) {
    if (depth == 8) {
        std::memcpy(out, indices, static_cast<std::size_t>(count));
        return;
    }
    const int perByte = 8 / depth;
    for (int x = 0; x < count; x += perByte) {
        unsigned byte = 0;
        // At depth 2 the indices 1, 2, 3 give 01 10 11 00, or 0x6C: places past the end are filled
        // with 0. An index must fit in the depth, or its bits spill into its neighbour.
        for (int i = 0; i < perByte; ++i)
            byte = (byte << depth) | (x + i < count ? indices[x + i] : 0u);
        *out++ = static_cast<std::uint8_t>(byte);
    }
}

struct Context {
    spng_ctx* ctx;
    ~Context() { spng_ctx_free(ctx); }
};

} // namespace

void EncodePng(const Surface& picture, int scale, EncoderBuffers& buffers, std::vector<std::uint8_t>& out) {
    scale = std::max(scale, 1);
    // Widened before multiplying, so that an oversized product is caught below instead of
    // overflowing int.
    const long long width = static_cast<long long>(picture.Width()) * scale;
    const long long height = static_cast<long long>(picture.Height()) * scale;
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        throw std::runtime_error("cannot encode an empty or oversized PNG");

    buffers.Colours.Clear();
    buffers.Frames.resize(1);
    IndexedPicture& indexed = buffers.Frames[0];
    const bool palette = IndexPicture(picture, buffers.Colours, 256, indexed);
    const std::size_t colours = buffers.Colours.Palette().size();
    // The smallest depth that holds every index: 5 colours need 4 bits, 17 need 8.
    const int depth = !palette ? 8 : colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;

    BlockPool* outer = currentPool;
    currentPool = &buffers.Pool;
    // Declared before the context, so destroyed after it: spng_ctx_free still releases into this
    // pool, also when an exception leaves the function.
    struct Restore {
        BlockPool* pool;
        ~Restore() { currentPool = pool; }
    } restore{outer};
    spng_alloc alloc{PoolMalloc, PoolRealloc, PoolCalloc, PoolFree};
    Context context{spng_ctx_new2(&alloc, SPNG_CTX_ENCODER)};
    if (!context.ctx) throw std::runtime_error("cannot start a PNG encoder");
    spng_ctx* ctx = context.ctx;
    Check(spng_set_png_stream(ctx, AppendOutput, &out), "output");

    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = static_cast<std::uint8_t>(depth);
    ihdr.color_type = palette ? SPNG_COLOR_TYPE_INDEXED : SPNG_COLOR_TYPE_TRUECOLOR;
    Check(spng_set_ihdr(ctx, &ihdr), "header");
    if (palette) {
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(colours);
        for (std::size_t i = 0; i < colours; ++i) {
            const Rgb c = buffers.Colours.Palette()[i];
            plte.entries[i] = {c.R, c.G, c.B, 255};
        }
        Check(spng_set_plte(ctx, &plte), "palette");
    }
    // Measured on map pictures: deflate level 6 without filters is the best size for the
    // time at scale 1; a scaled picture repeats every row, which the Up filter turns to zeros.
    Check(spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 6), "level");
    Check(
        spng_set_option(ctx, SPNG_FILTER_CHOICE, scale > 1 ? SPNG_FILTER_CHOICE_UP : SPNG_FILTER_CHOICE_NONE),
        "filter");
    // No image is passed here; the rows follow one by one, already in the PNG's own layout, and
    // the last one finishes the file.
    Check(spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
          "start");

    const int sourceWidth = picture.Width();
    // Rounded up to whole bytes: 10 pixels at 1 bit take 17 / 8 = 2 bytes.
    const std::size_t rowBytes =
        palette ? (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8
                : static_cast<std::size_t>(width) * 3;
    buffers.ScaledRow.resize(static_cast<std::size_t>(width));
    buffers.Row.resize(rowBytes);
    for (int y = 0; y < picture.Height(); ++y) {
        if (palette && depth == 8) {
            RepeatPixels(indexed.Row(y), sourceWidth, 1, scale, buffers.Row.data());
        } else if (palette) {
            RepeatPixels(indexed.Row(y), sourceWidth, 1, scale, buffers.ScaledRow.data());
            PackRow(buffers.ScaledRow.data(), static_cast<int>(width), depth, buffers.Row.data());
        } else {
            RepeatPixels(picture.Data() + static_cast<std::ptrdiff_t>(y) * picture.BytesPerLine(),
                         sourceWidth, 3, scale, buffers.Row.data());
        }
        // The row is widened once and encoded `scale` times, which stretches the picture
        // vertically.
        for (int i = 0; i < scale; ++i) {
            const int error = spng_encode_row(ctx, buffers.Row.data(), rowBytes);
            // The last row reports SPNG_EOI, which means the image is complete.
            if (error != 0 && error != SPNG_EOI) Check(error, "rows");
        }
    }
}

} // namespace gg
