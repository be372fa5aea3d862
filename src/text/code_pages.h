#pragma once
// The seam under the game's text encodings, with two sides: glibc's iconv on the desktop
// (code_pages_iconv.cpp) and, in the web page, the browser's TextDecoder with built-in tables
// (web/binding/code_pages_web.cpp). Both give UTF-8. Which bytes and pairs a double-byte page
// defines is the desktop's answer on both sides (the page's tables are made from it), so the
// two decode bad bytes alike.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace gg {

enum class CodePage { Cp850, Cp852, Cp865, Cp932, Cp936, Cp949 };

// The UTF-8 of each byte of a single-byte page (850, 852, 865); U+FFFD where it defines none.
using ByteTable = std::array<std::string, 256>;
ByteTable SingleByteTable(CodePage page);

// What a double-byte page (932, 936, 949) defines: the bytes that are a character alone, and the
// pairs of a lead byte 0x81..0xFE and a trail byte 0x40..0xFE that are one.
struct DoubleByteDefined {
    std::bitset<256> Single;
    std::bitset<126 * 191> Pair; // (lead - 0x81) * 191 + (trail - 0x40)
    std::bitset<256> Lead;       // the bytes that begin at least one pair (FindLeads)
    bool IsPair(std::uint8_t lead, std::uint8_t trail) const {
        return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE &&
               Pair[static_cast<std::size_t>(lead - 0x81) * 191 + static_cast<std::size_t>(trail - 0x40)];
    }
};
const DoubleByteDefined& DefinedBy(CodePage page);

inline void FindLeads(DoubleByteDefined& defined) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE && !defined.Lead[lead]; ++trail)
            defined.Lead[lead] =
                defined.IsPair(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
}

// Text of characters the page defines (DefinedBy), in a double-byte page.
std::string DecodeDoubleByte(CodePage page, std::string_view bytes);

} // namespace gg
