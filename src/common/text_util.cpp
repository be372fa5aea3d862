/*
 * Byte-wise text helpers that the configuration and INI readers build on. Trimming and splitting
 * return views into the caller's text, which must outlive them, while the functions that change
 * bytes return new strings. Case folding touches only A to Z and does not depend on the locale, so
 * the bytes of other UTF-8 letters are compared as they are. The number parsers answer bad input
 * with nullopt.
 */
#include "text_util.h"

#include <algorithm>
#include <limits>

namespace gg {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsControlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}
} // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimControl(std::string_view s) {
    while (!s.empty() && IsControlOrBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsControlOrBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(text.substr(start, i - start));
            // Passes over the LF of a CR LF, which would otherwise give an empty line of its own:
            // "a\r\nb\r\rc" gives "a", "b", "" and "c".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> SplitAll(std::string_view s, char sep) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            // The last piece is added even when empty: "a,,b," cut at "," gives "a", "", "b" and
            // "", and an empty text gives one empty piece.
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCopy(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool LessNoCaseThenBytes(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is
        // signed.
        auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Reached only when the two differ at most in case: "File" comes before "file", and neither is
    // less only when the bytes are the same.
    return a < b;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view s) {
    s = TrimBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t value = 0;
    // 2 to the power 63, one above the largest int64 and the magnitude of the smallest, so both
    // signs can share the loop.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so value never passes limit. At 922337203685477580 a digit 8
        // gives exactly limit and is taken; for a 9 the bound drops to 922337203685477579 and the
        // number is refused.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (!negative && value == limit) return std::nullopt;
    // A magnitude equal to limit does not fit an int64 and cannot be negated as one, so the
    // minimum is returned directly.
    if (negative)
        return value == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(value);
    return static_cast<std::int64_t>(value);
}

std::optional<std::int32_t> ParseInt32(std::string_view s) {
    auto v = ParseWholeNumber(s);
    // The range is tested on the 64-bit value, so 2147483648 is refused and does not wrap to a
    // negative number.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::string EscapeControl(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto hex = [&](unsigned char c) {
        out += "\\x";
        out += Hex[c >> 4];
        out += Hex[c & 15];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            hex(c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // Writes both bytes, and ++i passes over the second. A byte from 0x80 to 0x9F without
            // 0xC2 before it is kept, as it may be part of a letter: C3 85 is U+00C5.
            hex(c);
            hex(static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Replaces byte for byte, so the length stays the same: "a:b?" becomes "a_b_". Different names can
// give one result, as "a:b" and "a?b" do, so the result is no unique key.
std::string MakeSafeFileName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    return out;
}

} // namespace gg
