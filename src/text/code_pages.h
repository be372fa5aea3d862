#pragma once
// The seam under the game's text encodings, with two sides: glibc's iconv on the desktop
// (code_pages_iconv.cpp) and, in the web page, the browser's TextDecoder with built-in tables
// (web/binding/code_pages_web.cpp). Both give UTF-8 and turn bytes a page does not define, and
// invalid or cut-off sequences, into U+FFFD.
#include <array>
#include <string>
#include <string_view>

namespace gg {

enum class CodePage { Cp850, Cp852, Cp865, Cp932, Cp936, Cp949 };

// The UTF-8 of each byte of a single-byte page (850, 852, 865); U+FFFD where it defines none.
using ByteTable = std::array<std::string, 256>;
ByteTable SingleByteTable(CodePage page);

// Text in a double-byte page (932, 936, 949).
std::string DecodeDoubleByte(CodePage page, std::string_view bytes);

} // namespace gg
