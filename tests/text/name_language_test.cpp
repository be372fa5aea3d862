/*
 * Checks the mapping between language numbers and three-letter codes, the reading of the LANGUAGE
 * value from config text, and the detection that ties both together for a game folder. The value
 * is read raw and the code match is exact, so a value such as "pol" is read fine yet still ends as
 * Undetected.
 */
#include "fixtures.h"
#include "name_language.h"

#include <gtest/gtest.h>

namespace gg {
namespace {

using test::TempDir;

TEST(NameLanguage, CodesInMenuOrder) {
    const char* codes[] = {"ENG", "FRE", "GER", "ITA", "SPA", "SWE", "POL", "DUT", "JPN",
                           "CHI", "CHT", "RUS", "CZE", "KOR", "UKR", "POR", "LAT"};
    // codes needs at least LanguageCount entries, or this loop reads past its end.
    for (std::uint8_t i = 0; i < LanguageCount; ++i) {
        EXPECT_EQ(LanguageCode(i), codes[i]);
        EXPECT_EQ(LanguageFromCode(codes[i]), i);
    }
    EXPECT_EQ(LanguageCode(17), "");
    // Neither case nor blanks are forgiven.
    for (const char* other : {"pol", "Pol", " POL", "POL ", "", "AUTO", "XXX"})
        EXPECT_EQ(LanguageFromCode(other), std::nullopt) << other;
}

struct CfgCase {
    const char* text;
    std::optional<std::string> value;
};

TEST(NameLanguage, LanguageLineOfKeeperFxCfg) {
    // The key matches in either case, the first LANGUAGE line with an equals sign wins, and a CR
    // before the newline is dropped.
    const CfgCase cases[] = {
        {"LANGUAGE=POL\n", "POL"},
        {"; comment\nINSTALL_PATH=./\nlanguage=KOR\r\n", "KOR"},
        {"LANGUAGE = POL\n", std::nullopt}, // the name is "LANGUAGE " then
        {"LANGUAGE= POL\n", " POL"},        // the value is untrimmed
        {"LANGUAGE=pol", "pol"},
        {"LANGUAGE=RUS\nLANGUAGE=POL\n", "RUS"},
        {"LANGUAGE\nLANGUAGE=GER", "GER"},
        {"MY_LANGUAGE=ENG\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const CfgCase& c : cases)
        EXPECT_EQ(ConfigLanguageValue(c.text), c.value) << c.text;
}

TEST(NameLanguage, Detection) {
    TempDir game;
    EXPECT_EQ(DetectNameLanguage(game.Path()).Outcome, LanguageDetection::ConfigMissing);

    test::WriteText(game / "KeeperFX.CFG", "SCREENSHOT=BMP\nLANGUAGE=POL\n");
    DetectedLanguage found = DetectNameLanguage(game.Path());
    EXPECT_EQ(found.Outcome, LanguageDetection::Detected);
    // POL stands at index 6 of the menu order.
    EXPECT_EQ(found.Language, 6);

    for (const char* text : {"LANGUAGE=pol\n", "LANGUAGE = POL\n", "LANGUAGE=POL \n", "SCREENSHOT=BMP\n"}) {
        test::WriteText(game / "KeeperFX.CFG", text);
        EXPECT_EQ(DetectNameLanguage(game.Path()).Outcome, LanguageDetection::Undetected) << text;
    }
}

TEST(NameLanguage, UnreadableConfigThrows) {
    TempDir game;
    // The file exists but cannot be read, which must throw instead of counting as ConfigMissing.
    std::filesystem::create_symlink("/proc/self/mem", game / "keeperfx.cfg");
    EXPECT_THROW(DetectNameLanguage(game.Path()), FileError);
}

} // namespace
} // namespace gg
