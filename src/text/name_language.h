#pragma once
// The name language: which of a pack's text archives is read and how stored names are decoded.
// Its number 0..16 indexes LanguageCodes.
#include "files.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gg {

inline constexpr std::size_t LanguageCount = 17;

inline constexpr std::array<std::string_view, LanguageCount> LanguageCodes = {
    "ENG", "FRE", "GER", "ITA", "SPA", "SWE", "POL", "DUT", "JPN",
    "CHI", "CHT", "RUS", "CZE", "KOR", "UKR", "POR", "LAT"};

// The code of a language number; empty for numbers above 16.
std::string_view LanguageCode(std::uint8_t language);

// The number of a code, compared exactly (with case); nullopt for anything else.
std::optional<std::uint8_t> LanguageFromCode(std::string_view code);

// The value of the first line of keeperfx.cfg text whose part before its first "=" is
// "LANGUAGE" in any case: the rest of that line, untrimmed. nullopt when there is no such line.
std::optional<std::string> ConfigLanguageValue(std::string_view cfgText);

enum class LanguageDetection {
    Detected,      // Language holds the code's number
    ConfigMissing, // no keeperfx.cfg in the game folder: the user is warned
    Undetected,    // no LANGUAGE line, or its value is none of the 17 codes: silently kept
};

struct DetectedLanguage {
    LanguageDetection Outcome = LanguageDetection::Undetected;
    std::uint8_t Language = 0; // meaningful only when Detected
};

// Reads the LANGUAGE line of keeperfx.cfg in `gameDir` (found without regard to case).
// Throws FileError when the file exists but cannot be read.
DetectedLanguage DetectNameLanguage(const fs::path& gameDir);

} // namespace gg
