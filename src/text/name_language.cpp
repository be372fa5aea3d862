/*
 * Maps language codes to their table numbers and back, and finds the number the game's
 * configuration names. Detection chains the other steps: find the file, read it, take the value,
 * look up the code; the first step that yields nothing decides the outcome.
 */
#include "name_language.h"

#include "text_util.h"

namespace gg {

std::string_view LanguageCode(std::uint8_t language) {
    return language < LanguageCount ? LanguageCodes[language] : std::string_view{};
}

std::optional<std::uint8_t> LanguageFromCode(std::string_view code) {
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (LanguageCodes[i] == code) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

std::optional<std::string> ConfigLanguageValue(std::string_view cfgText) {
    for (std::string_view line : SplitLines(cfgText)) {
        std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && EqualsNoCase(line.substr(0, eq), "LANGUAGE"))
            return std::string(line.substr(eq + 1));
    }
    return std::nullopt;
}

DetectedLanguage DetectNameLanguage(const fs::path& gameDir) {
    // An empty folder stands for the working folder.
    fs::path cfg = FindFile((gameDir.empty() ? fs::path(".") : gameDir) / "keeperfx.cfg");
    if (cfg.empty()) return {LanguageDetection::ConfigMissing, 0};
    auto value = ConfigLanguageValue(ReadWholeText(cfg));
    if (!value) return {LanguageDetection::Undetected, 0};
    // The match is exact and the value untrimmed, so "ger" or " GER" ends as Undetected.
    auto language = LanguageFromCode(*value);
    if (!language) return {LanguageDetection::Undetected, 0};
    return {LanguageDetection::Detected, *language};
}

} // namespace gg
