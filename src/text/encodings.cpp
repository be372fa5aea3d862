#include "encodings.h"

#include "code_pages.h"

#include <array>
#include <utility>

namespace gg {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

void AppendUtf8(std::string& out, char32_t c) {
    auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
    auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
        put(u);
    } else if (u < 0x800) {
        put(0xC0 | (u >> 6));
        put(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        put(0xE0 | (u >> 12));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    } else {
        put(0xF0 | (u >> 18));
        put(0x80 | ((u >> 12) & 0x3F));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    }
}

const ByteTable& Cp850() {
    static const ByteTable table = SingleByteTable(CodePage::Cp850);
    return table;
}

const ByteTable& Cp852() {
    static const ByteTable table = SingleByteTable(CodePage::Cp852);
    return table;
}

const ByteTable& Cp865() {
    static const ByteTable table = SingleByteTable(CodePage::Cp865);
    return table;
}

std::string DecodeWithTable(std::string_view bytes, const ByteTable& table) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        out += table[static_cast<unsigned char>(c)];
    return out;
}

// Bytes 0xEE..0xFD in order: ą Ą ć Ć ę Ę ł Ł ń Ń ś Ś ź Ź ż Ż.
constexpr std::array<char32_t, 16> Lat2Letters = {0x0105, 0x0104, 0x0107, 0x0106, 0x0119, 0x0118,
                                                  0x0142, 0x0141, 0x0144, 0x0143, 0x015B, 0x015A,
                                                  0x017A, 0x0179, 0x017C, 0x017B};

const ByteTable& Lat2Table() {
    static const ByteTable table = [] {
        ByteTable t = Cp852();
        for (std::size_t i = 0; i < Lat2Letters.size(); ++i) {
            std::string letter;
            AppendUtf8(letter, Lat2Letters[i]);
            t[0xEE + i] = letter;
        }
        return t;
    }();
    return table;
}

constexpr std::pair<unsigned char, char32_t> RussLetters[] = {
    {0x0F, 0x0404}, {0x10, 0x0454}, {0x11, 0x0490}, {0x12, 0x0491}, {0x62, 0x042A}, {0x7F, 0x041B},
    {0x8B, 0x0457}, {0x92, 0x041F}, {0x9B, 0x042D}, {0x9C, 0x042E}, {0x9D, 0x042F}, {0x9E, 0x043A},
    {0x9F, 0x043B}, {0xA6, 0x043C}, {0xA7, 0x043D}, {0xA9, 0x043F}, {0xAA, 0x044A}, {0xAB, 0x044B},
    {0xAC, 0x044C}, {0xAE, 0x044D}, {0xAF, 0x044E}, {0xB0, 0x044F}, {0xB1, 0x0411}, {0xB2, 0x0413},
    {0xB3, 0x0414}, {0xB4, 0x0416}, {0xC2, 0x0417}, {0xC3, 0x0418}, {0xC4, 0x0419}, {0xC5, 0x0423},
    {0xC8, 0x0424}, {0xC9, 0x0426}, {0xCA, 0x0427}, {0xCB, 0x0428}, {0xCC, 0x0429}, {0xCD, 0x0431},
    {0xCE, 0x0432}, {0xCF, 0x0433}, {0xD0, 0x0434}, {0xD1, 0x0436}, {0xD5, 0x0437}, {0xD8, 0x0407},
    {0xD9, 0x0438}, {0xDA, 0x0439}, {0xDB, 0x0442}, {0xDC, 0x0444}, {0xDD, 0x0446}, {0xDF, 0x0447},
    {0xE6, 0x0448}, {0xE7, 0x0449}, {0xE8, 0x042B},
};
static_assert(std::size(RussLetters) == 51);

const ByteTable& RussTable() {
    static const ByteTable table = [] {
        ByteTable t = Cp850();
        for (const auto& [byte, letter] : RussLetters) {
            t[byte].clear();
            AppendUtf8(t[byte], letter);
        }
        return t;
    }();
    return table;
}

// Double-byte text unit by unit, so that both sides of the seam agree on bad bytes: a byte the
// page defines alone is one unit, a lead byte and a trail byte it pairs with another. A byte that
// is neither gives U+FFFD; when it can lead a pair and the next byte is no ASCII byte, that byte
// goes with it (one U+FFFD for the bad pair), else decoding goes on at the next byte. A lead
// byte cut off by the end gives one U+FFFD.
std::string DecodeUnits(CodePage page, std::string_view bytes) {
    const DoubleByteDefined& defined = DefinedBy(page);
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::string out;
    std::size_t run = 0; // start of the characters not yet decoded
    std::size_t i = 0;
    auto flush = [&](std::size_t end) {
        if (end > run) out += DecodeDoubleByte(page, bytes.substr(run, end - run));
    };
    while (i < bytes.size()) {
        const std::uint8_t b = at(i);
        if (defined.Single[b]) {
            ++i;
        } else if (i + 1 < bytes.size() && defined.IsPair(b, at(i + 1))) {
            i += 2;
        } else {
            flush(i);
            out += Replacement;
            i += defined.Lead[b] && i + 1 < bytes.size() && at(i + 1) >= 0x80 ? 2 : 1;
            run = i;
        }
    }
    flush(i);
    return out;
}

} // namespace

std::string DKToLat2(std::string_view bytes) {
    return DecodeWithTable(bytes, Lat2Table());
}

std::string DKToRuss(std::string_view bytes) {
    return DecodeWithTable(bytes, RussTable());
}

std::string DKToKor(std::string_view bytes) {
    std::string copy(bytes);
    // Every position is examined, also the second byte of a double-byte character.
    for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
        auto t = static_cast<unsigned char>(copy[i + 1]);
        if (static_cast<unsigned char>(copy[i]) == 0xCA && t >= 0x44 && t <= 0x5B) {
            copy[i] = static_cast<char>(0xB1 + (t - 0x44));
            copy[i + 1] = static_cast<char>(0xA1);
        }
    }
    return DecodeUnits(CodePage::Cp949, copy);
}

std::string DKToUTF8(std::string_view bytes, std::uint8_t language) {
    switch (language) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 15:
    case 16:
        return DecodeWithTable(bytes, Cp850());
    case 5:
        return DecodeWithTable(bytes, Cp865());
    case 6:
    case 12:
        return DKToLat2(bytes);
    case 8:
        return DecodeUnits(CodePage::Cp932, bytes);
    case 9:
    case 10:
        return DecodeUnits(CodePage::Cp936, bytes);
    case 11:
    case 14:
        return DKToRuss(bytes);
    case 13:
        return DKToKor(bytes);
    default:
        return std::string(bytes);
    }
}

bool IsValidUTF8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t code = 0, least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            code = (code << 6) | (t & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace gg
