/*
 * Turns a Surface into the bytes of a PNG held in memory. EncodePng lays out the pixels as
 * filtered rows, one byte per pixel when the colours fit a palette and three otherwise, and hands
 * them to ZlibCompress. That writes one deflate block with fixed codes through BitWriter, taking
 * repeats from a hash chain search. PutChunk then frames each part with its length and checksum.
 * Nothing is kept between calls but constant lookup tables, and both main functions throw
 * std::runtime_error on sizes they cannot handle.
 */
#include "png_writer.h"

#include "indexed_picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace gg::web {

namespace {

// Appends straight to the caller's vector, which must outlive the writer. Between calls of Put
// fewer than 8 bits wait in bits_, so nothing else may append to the vector until Flush has run.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // The low `count` bits of `value`, first bit first.
    void Put(std::uint32_t value, int count) {
        // The value is not masked: a bit set above `count` would spill into whatever is written
        // next.
        bits_ |= static_cast<std::uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(bits_));
            bits_ >>= 8;
            used_ -= 8;
        }
    }
    // A Huffman code, which deflate writes from its top bit down.
    void PutCode(std::uint32_t code, int length) {
        // Codes are reversed as 9-bit numbers once, and a shorter code then drops the surplus low
        // bits. Code 0x30 of length 8 reverses to 0x18 in 9 bits, and shifted right by one gives
        // 0x0C.
        static const std::array<std::uint16_t, 512> reversed9 = [] {
            std::array<std::uint16_t, 512> t{};
            for (std::uint32_t v = 0; v < 512; ++v)
                for (int b = 0; b < 9; ++b)
                    t[v] = static_cast<std::uint16_t>(t[v] | (((v >> b) & 1u) << (8 - b)));
            return t;
        }();
        Put(static_cast<std::uint32_t>(reversed9[code] >> (9 - length)), length);
    }
    // Pads the last partial byte with zero bits, so that bytes appended afterwards start on a byte
    // boundary. With no bits waiting it writes nothing.
    void Flush() {
        if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_));
        bits_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t bits_ = 0;
    int used_ = 0;
};

// Deflate's fixed code: symbols below 256 are literal bytes, 256 ends the block, and those from
// 257 stand for match lengths.
void PutLiteralOrLength(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.PutCode(0x30u + static_cast<std::uint32_t>(symbol), 8);
    else if (symbol < 256)
        w.PutCode(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        w.PutCode(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        w.PutCode(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

// Entry i is the shortest length that symbol 257 + i stands for; LengthExtra, by the same index,
// says how many bits follow to tell the rest.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                              33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutMatch(BitWriter& w, int length, int distance) {
    // Finds the last base not above the length, which must be 3 to 258. Length 20 gives index 12
    // (base 19), so symbol 269 and then 20 - 19 = 1 in two extra bits.
    int l = static_cast<int>(std::upper_bound(LengthBase.begin(), LengthBase.end(), length) -
                             LengthBase.begin()) -
            1;
    PutLiteralOrLength(w, 257 + l);
    if (LengthExtra[static_cast<std::size_t>(l)] > 0)
        w.Put(static_cast<std::uint32_t>(length - LengthBase[static_cast<std::size_t>(l)]),
              LengthExtra[static_cast<std::size_t>(l)]);
    // The same search for the distance, from 1 up: 100 gives code 13 (base 97), then 3 in five
    // extra bits.
    int d = static_cast<int>(std::upper_bound(DistanceBase.begin(), DistanceBase.end(), distance) -
                             DistanceBase.begin()) -
            1;
    w.PutCode(static_cast<std::uint32_t>(d), 5);
    if (DistanceExtra[static_cast<std::size_t>(d)] > 0)
        w.Put(static_cast<std::uint32_t>(distance - DistanceBase[static_cast<std::size_t>(d)]),
              DistanceExtra[static_cast<std::size_t>(d)]);
}

// Checksum of the uncompressed data that closes a zlib stream; empty data gives 1.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes keep the sums below 2^32 between reductions.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The sum is inverted on the way in and out, so passing an earlier result as `crc` continues it
// over further bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& body) {
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers type and body but not the length, so its start is noted after the length
    // is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

} // namespace

// Greedy compression: at each position the longest match found is taken at once, without trying
// whether the next position would do better.
std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    BitWriter w(out);
    w.Put(1, 1); // the last block
    w.Put(1, 2); // fixed codes
    constexpr std::size_t Window = 32768;
    constexpr std::size_t MaxLength = 258;
    constexpr int ChainLimit = 16;
    // Positions inside a match longer than this are not all remembered: long runs repeat.
    constexpr int InsertLimit = 32;
    constexpr std::size_t HashSize = 1 << 15;
    const std::size_t size = data.size();
    // Positions are kept as signed 32-bit numbers, with -1 for none.
    if (size > 0x7FFFFFFF) throw std::runtime_error("the picture is too large");
    // `head` holds the latest position for each hash of three bytes; `previous`, a ring indexed by
    // position modulo Window, leads from a position to the one before it with the same hash.
    std::vector<std::int32_t> head(HashSize, -1);
    std::vector<std::int32_t> previous(Window, -1);
    // Reads three bytes, so callers must make sure that i + 2 is inside the data. Different
    // triples can share a hash, which is why candidates are compared byte by byte.
    auto hash = [&](std::size_t i) {
        return ((std::size_t{data[i]} << 10) ^ (std::size_t{data[i + 1]} << 5) ^ data[i + 2]) &
               (HashSize - 1);
    };
    auto insert = [&](std::size_t i) {
        if (i + 2 >= size) return;
        const std::size_t h = hash(i);
        previous[i % Window] = head[h];
        head[h] = static_cast<std::int32_t>(i);
    };
    std::size_t i = 0;
    while (i < size) {
        const std::size_t limit = std::min(MaxLength, size - i);
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        // A run of one byte (the rows an "up" filter makes zeros) needs no search.
        if (i > 0) {
            while (bestLength < limit && data[i + bestLength] == data[i - 1])
                ++bestLength;
            // A match may overlap the bytes it produces: distance 1 repeats the last byte. With a
            // length of 0 this distance goes unused.
            bestDistance = 1;
        }
        if (bestLength < limit && i + 2 < size) {
            std::int32_t candidate = head[hash(i)];
            for (int chain = 0; candidate >= 0 && chain < ChainLimit; ++chain) {
                const auto c = static_cast<std::size_t>(candidate);
                // Candidates run from newer to older, so the first one too far back ends the
                // search.
                if (i - c > Window - 1) break;
                std::size_t length = 0;
                while (length < limit && data[c + length] == data[i + length])
                    ++length;
                // Only a strictly longer match replaces the best, so on a tie the nearer one
                // stays.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - c;
                    if (length == limit) break;
                }
                const std::int32_t next = previous[c % Window];
                if (next >= candidate) break; // the slot was taken by a later position
                candidate = next;
            }
        }
        // Deflate has no match shorter than 3 bytes; those go out as literals.
        if (bestLength >= 3) {
            PutMatch(w, static_cast<int>(bestLength), static_cast<int>(bestDistance));
            // A match of 32 bytes enters every position, one of 33 only its first. This saves time
            // and may miss later matches, but the output stays correct.
            const std::size_t remembered = bestLength <= InsertLimit ? bestLength : 1;
            for (std::size_t k = 0; k < remembered; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            PutLiteralOrLength(w, data[i]);
            insert(i);
            ++i;
        }
    }
    // The end symbol must precede Flush, and Flush the checksum, which bypasses the bit writer.
    PutLiteralOrLength(w, 256);
    w.Flush();
    PutBigEndian(out, Adler32(data));
    return out;
}

std::vector<std::uint8_t> EncodePng(const Surface& picture, int scale) {
    scale = std::max(scale, 1);
    const std::size_t width = static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(scale);
    const std::size_t height = static_cast<std::size_t>(picture.Height()) * static_cast<std::size_t>(scale);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        throw std::runtime_error("no picture to encode");

    ColourIndex colours;
    IndexedPicture indexed;
    // This result decides the bytes per pixel, the colour type in the header and whether a palette
    // is written; the three must agree.
    const bool paletted = IndexPicture(picture, colours, 256, indexed);
    const std::size_t pixelBytes = paletted ? 1 : 3;
    const std::size_t rowBytes = width * pixelBytes;

    // Rows with their filter byte: a row equal to the one above is "up", all zeros, which the
    // back references take in a few bytes; any other row goes as it is.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    std::vector<std::uint8_t> row(rowBytes), above;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* source =
            paletted ? indexed.Row(y)
                     : picture.Data() +
                           static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.BytesPerLine());
        RepeatPixels(source, picture.Width(), static_cast<int>(pixelBytes), scale, row.data());
        for (int k = 0; k < scale; ++k) {
            // `above` starts empty, so the first row is always stored in full. At scale 4 the
            // second to fourth copies of a row always match and become zeros.
            if (row == above) {
                raw.push_back(2);
                raw.insert(raw.end(), rowBytes, 0);
            } else {
                raw.push_back(0);
                raw.insert(raw.end(), row.begin(), row.end());
                above = row;
            }
        }
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per sample, then colour type 3 (palette) or 2 (RGB); the zeros select the standard
    // compression and filtering, and no interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(paletted ? 3 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header);
    // The palette has to come before the pixel data, in the order the indexes refer to.
    if (paletted) {
        std::vector<std::uint8_t> palette;
        for (const Rgb& c : colours.Palette())
            palette.insert(palette.end(), {c.R, c.G, c.B});
        PutChunk(out, "PLTE", palette);
    }
    PutChunk(out, "IDAT", ZlibCompress(raw));
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace gg::web
