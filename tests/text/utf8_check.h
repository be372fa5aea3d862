/*
 * Lets tests check that text is well-formed UTF-8 and count its code points in one pass.
 */
#pragma once
#include <string_view>

namespace gg::test {

// Code points of well-formed UTF-8 (shape only: lead bytes and continuation bytes); -1 otherwise.
inline long CountCodePoints(std::string_view s) {
    long count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; 4 marks a byte that
        // cannot lead, such as 0x80.
        std::size_t extra = c < 0x80             ? 0
                            : (c & 0xE0) == 0xC0 ? 1
                            : (c & 0xF0) == 0xE0 ? 2
                            : (c & 0xF8) == 0xF0 ? 3
                                                 : 4;
        if (extra == 4) return -1;
        // A sequence cut off by the end also fails.
        for (std::size_t k = 1; k <= extra; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        i += extra + 1;
    }
    return count;
}

} // namespace gg::test
