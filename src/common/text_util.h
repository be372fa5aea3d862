#pragma once
// Small text helpers shared by the readers: trimming, splitting into lines,
// ASCII case folding and whole-number parsing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

// Blanks are space and tab; "control" widens that to every byte below 0x20.
std::string_view TrimBlanks(std::string_view s);
std::string_view TrimControl(std::string_view s);

// Lines separated by LF, CR LF or a lone CR. A final line break gives no empty last line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Cut at every occurrence of sep, keeping empty pieces.
std::vector<std::string_view> SplitAll(std::string_view s, char sep);

char AsciiLower(char c);
std::string AsciiLowerCopy(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Case-insensitive ordering; ties broken by byte order so the order is total.
bool LessNoCaseThenBytes(std::string_view a, std::string_view b);

// A whole decimal number: blanks around it and one sign allowed, at least one digit,
// nothing else. Values beyond 64 bits are not whole numbers.
std::optional<std::int64_t> ParseWholeNumber(std::string_view s);
// The same, limited to a 32-bit signed range.
std::optional<std::int32_t> ParseInt32(std::string_view s);

// Text made safe to print on a terminal: tab, line feed and carriage return as \t, \n, \r, and
// every other control byte (below 0x20, 0x7F, and the two bytes of a UTF-8 C1 control
// U+0080..U+009F) as \xHH. Every other byte is kept, a backslash too (paths may hold one).
std::string EscapeControl(std::string_view text);

// A name made fit to be one file name: \ / : * ? " < > | and control characters become "_".
std::string MakeSafeFileName(std::string_view name);

} // namespace gg
