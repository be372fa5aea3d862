#pragma once
// The game's text encodings. Stored names are bytes in the encoding of their language; these
// turn them into UTF-8. No input is rejected: bytes a code page does not define, and invalid or
// cut-off multi-byte sequences, become U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

namespace gg {

// Decodes `bytes` as the name language `language` (0..16, the order of LanguageCodes) gives:
// code pages 850, 865, 932, 936, or the game's own DKToLat2, DKToRuss, DKToKor.
// Languages above 16 return the bytes unchanged.
std::string DKToUTF8(std::string_view bytes, std::uint8_t language);

// Code page 852 with the bytes 0xEE..0xFD given to the Polish letters it lacks (Polish, Czech).
std::string DKToLat2(std::string_view bytes);
// Code page 949 after each pair 0xCA, 0x44..0x5B is rewritten to the Hangul syllable at the
// start of rows 0xB1..0xC8 (Korean).
std::string DKToKor(std::string_view bytes);
// Code page 850 with 51 bytes given to Cyrillic letters (Russian, Ukrainian).
std::string DKToRuss(std::string_view bytes);

// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms or surrogates.
bool IsValidUTF8(std::string_view bytes);

} // namespace gg
