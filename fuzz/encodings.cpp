// Game text decoding in every name language: always valid UTF-8.
#include "encodings.h"
#include "text_archive.h"

#include <string>

namespace {
// Walks the text one sequence at a time. n is the number of continuation bytes the lead byte
// announces, or -1 for a byte that cannot start a sequence.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // Rejects a sequence cut off by the end of the text: E2 82 AC passes with i = 0, n = 2 and
        // size 3, but without its last byte 0 + 2 >= 2 fails.
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) return false;
        for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::uint8_t language = 0; language < 17; ++language)
        if (!ValidUtf8(DKToUTF8(bytes, language))) __builtin_trap();
    // The same bytes as a text archive.
    TextArchive archive(Bytes(data, data + size));
    for (std::uint32_t n : {0u, 1u, 7u, 63u, 64u, 65u, 1000u, 0xFFFFFFFFu})
        (void)archive.String(n);
    // The subtraction further down is done in signed 64 bits, so an input of 0 or 1 bytes passes
    // -2 or -1 and does not wrap to a huge count.
    std::span<const std::uint8_t> span(data, size);
    (void)FindDatString(span, size > 0 ? data[0] : 0);
    (void)CountStrings(span, static_cast<std::int64_t>(size) - 2);
    return 0;
}
