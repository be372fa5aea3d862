/*
 * Checks DKToUTF8, which turns bytes in a language's code page into UTF-8. The parameterised
 * DecodeTest compares chosen byte strings with their expected text, covering the game's own letter
 * tables, the Korean pair rule and malformed double-byte input. Two further tests sweep languages:
 * one feeds empty and plain ASCII text to each, the other checks that the single-byte languages
 * turn every byte from 1 to 255 into a character.
 */
#include "encodings.h"
#include "name_language.h"
#include "utf8_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gg {
namespace {

// The values are the language bytes handed to DKToUTF8 and the indexes into LanguageCodes, so
// their numbers matter. The cases also use 17 and 255, which have no name here and give the bytes
// back unchanged.
enum Lang : std::uint8_t {
    ENG = 0,
    FRE = 1,
    GER = 2,
    ITA = 3,
    SPA = 4,
    SWE = 5,
    POL = 6,
    DUT = 7,
    JPN = 8,
    CHI = 9,
    CHT = 10,
    RUS = 11,
    CZE = 12,
    KOR = 13,
    UKR = 14,
    POR = 15,
    LAT = 16,
};

struct DecodeCase {
    const char* title;
    std::uint8_t language;
    // Some cases split this literal, as in "\xA2\xE8" "a": a hex escape takes in every hex digit
    // that follows, so without the split the letter would become part of the number.
    std::string bytes;
    std::string utf8;
};

// Decoding puts this replacement character where a byte or a pair has no meaning in the code page.
// The cases join it to other text, so it has to be defined above them.
const std::string Fffd = "\uFFFD";

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Failures then print the title instead of a dump of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.title;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesUtf8) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DKToUTF8(c.bytes, c.language), c.utf8) << c.title;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Languages, DecodeTest, testing::Values(
    DecodeCase{"English e acute", ENG, "\x82", "é"},
    DecodeCase{"English 0x9E is the multiplication sign", ENG, "\x9E", "×"},
    DecodeCase{"Swedish 0x9E is the peseta sign of 865", SWE, "\x9E", "₧"},
    DecodeCase{"Swedish o slash of 865", SWE, "\x9B", "ø"},
    DecodeCase{"French, German, Spanish, Dutch, Portuguese, Latin share 850", FRE, "\x87\x81\xA4", "çüñ"},
    DecodeCase{"Latin is 850", LAT, "\x82", "é"},
    DecodeCase{"Polish a ogonek and o acute", POL, "\xEE\xA2", "ąó"},
    DecodeCase{"Polish letters 0xEE..0xFD", POL,
               "\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD", "ąĄćĆęĘłŁńŃśŚźŹżŻ"},
    DecodeCase{"Polish: other 852 bytes stay 852", POL, "\xA5\xE0\xED\xFE", "ąÓÝ■"},
    DecodeCase{"Czech 0xFC is z dot, not R caron", CZE, "\xFC\xFD", "żŻ"},
    DecodeCase{"Czech e caron and u ring of 852", CZE, "\xD8\x85", "ěů"},
    DecodeCase{"Russian Latin b is hard sign", RUS, "ab", "aЪ"},
    DecodeCase{"Russian 0x80 stays 850", RUS, "\x80", "Ç"},
    DecodeCase{"Russian 0x7F is El", RUS, "\x7F", "Л"},
    DecodeCase{"Russian letters of the table", RUS,
               "\x0F\x10\x11\x12\x62\x7F\x8B\x92\x9B\x9C\x9D\x9E\x9F\xA6\xA7\xA9\xAA\xAB\xAC\xAE\xAF\xB0\xB1\xB2"
               "\xB3\xB4\xC2\xC3\xC4\xC5\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD5\xD8\xD9\xDA\xDB\xDC\xDD\xDF"
               "\xE6\xE7\xE8",
               "ЄєҐґЪЛїПЭЮЯклмнпъыьэюяБГДЖЗИЙУФЦЧШЩбвгджзЇийтфцчшщЫ"},
    DecodeCase{"Russian look-alikes stay Latin", RUS, "Mop", "Mop"},
    DecodeCase{"Russian bytes between table entries stay 850", RUS, "\xA8\xAD\xD2", "¿¡Ê"},
    DecodeCase{"Ukrainian uses the Russian table", UKR, "\x11\x8B\xD8\x0F", "ҐїЇЄ"},
    DecodeCase{"Korean CA 44 is the first syllable of row B1", KOR, "\xCA\x44", "괌"},
    DecodeCase{"Korean CA 43 is left alone, then invalid in 949", KOR, "\xCA\x43", Fffd + "C"},
    DecodeCase{"Korean CA 5B at the very end", KOR, "ab\xCA\x5B", "ab혤"},
    DecodeCase{"Korean all 24 pairs", KOR,
               "\xCA\x44\xCA\x45\xCA\x46\xCA\x47\xCA\x48\xCA\x49\xCA\x4A\xCA\x4B\xCA\x4C\xCA\x4D\xCA\x4E\xCA\x4F"
               "\xCA\x50\xCA\x51\xCA\x52\xCA\x53\xCA\x54\xCA\x55\xCA\x56\xCA\x57\xCA\x58\xCA\x59\xCA\x5A\xCA\x5B",
               "괌깹끝뇟덧땀래륫묀벙빨샥숯쐴에웩점징찼치큄퉤퐈혤"},
    DecodeCase{"Korean plain 949 pair", KOR, "\xB0\xA1", "가"},
    // The pair rule looks at every byte, also inside a double-byte character: B0 CA 44 becomes
    // B0 B1 A1, read as the pair B0 B1 and a lone A1.
    DecodeCase{"Korean pair rule ignores character boundaries", KOR, "\xB0\xCA\x44", "갚" + Fffd},
    DecodeCase{"Korean lone CA at the end", KOR, "x\xCA", "x" + Fffd},
    // glibc reports this last pair as bad after taking both bytes: decoding must stop there.
    DecodeCase{"Korean bad pair at the very end", KOR, "\xBD\x44\xBD\xA2\xA2\xE8", "폛숱" + Fffd},
    // A bad pair is one U+FFFD and what follows it stays: the desktop and the page agree on it.
    DecodeCase{"Korean bad pair, then a letter", KOR, "\xA2\xE8" "a", Fffd + "a"},
    DecodeCase{"Korean bad pair, then a syllable", KOR, "\xA2\xE8\xB0\xA1", Fffd + "가"},
    DecodeCase{"Japanese bad pair with a trail byte above 0x7F", JPN, "\x81\xAD\x82\xA0", Fffd + "あ"},
    DecodeCase{"Japanese byte that leads no pair keeps the next", JPN, "\x80\x82\xA0", Fffd + "あ"},
    DecodeCase{"Japanese hiragana a", JPN, "\x82\xA0", "あ"},
    DecodeCase{"Japanese half-width katakana", JPN, "\xB1", "ｱ"},
    DecodeCase{"Japanese undefined byte", JPN, "a\x80" "b", "a" + Fffd + "b"},
    DecodeCase{"Japanese lead byte cut off by the end", JPN, "a\x82", "a" + Fffd},
    DecodeCase{"Japanese lead byte with a bad trail byte", JPN, "\x81\x20", Fffd + " "},
    DecodeCase{"Chinese (Simplified) ni", CHI, "\xC4\xE3", "你"},
    DecodeCase{"Chinese (Traditional) also reads 936", CHT, "\xC4\xE3", "你"},
    DecodeCase{"Chinese invalid byte", CHI, "\xFF" "a", Fffd + "a"},
    DecodeCase{"Language 17 returns the bytes", 17, "\x82\xFF" "b", "\x82\xFF" "b"},
    DecodeCase{"Language 255 returns the bytes", 255, "\xCA\x44", "\xCA\x44"}));
// clang-format on

TEST(Decode, EmptyAndPlainAsciiInEveryLanguage) {
    for (std::uint8_t lang = 0; lang < LanguageCount; ++lang) {
        // The int conversion makes a failure show the language's number; a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ(DKToUTF8("", lang), "") << int(lang);
        // No "b" and no 0x7F: the Russian table keeps all of these.
        EXPECT_EQ(DKToUTF8("Map 12: The Keep", lang), "Map 12: The Keep") << int(lang);
    }
}

// Works in two passes per language: the whole byte range at once, to show that nothing is
// undefined or merged, then single bytes against a table of samples.
TEST(Decode, SingleByteLanguagesDefineEveryByte) {
    // Bytes of the published code pages 850, 865 and 852, and of the game's own tables on top
    // of 852 (Polish, Czech) and 850 (Russian, Ukrainian).
    using Bytes = std::vector<std::pair<unsigned char, const char*>>;
    // A sample rather than the full page, with bytes at the edges of the ASCII and upper halves.
    // The page's own 0xEE and 0xFE serve as contrast to the tables laid over other pages.
    const Bytes cp850 = {{0x01, "\x01"}, {0x7F, "\x7F"}, {0x80, "Ç"},     {0x9B, "ø"},
                         {0x9E, "×"},    {0x9F, "ƒ"},    {0xB0, "░"},     {0xD5, "ı"},
                         {0xEE, "¯"},    {0xFE, "■"},    {0xFF, "\u00A0"}};
    // 0x9B is the same letter as in 850, while 0x9E tells the pages apart: the peseta sign here,
    // the multiplication sign there.
    const Bytes cp865 = {{0x9B, "ø"}, {0x9D, "Ø"}, {0x9E, "₧"}, {0xAF, "¤"},
                         {0xB5, "╡"}, {0xE1, "ß"}, {0xEE, "ε"}, {0xFF, "\u00A0"}};
    // 0xEE and 0xFD come from the game's table, 0xA5 and 0xFE from 852 beneath it. So the same
    // letter, a with ogonek, is reached from both 0xA5 and 0xEE.
    const Bytes lat2 = {{0x85, "ů"}, {0x9F, "č"}, {0xA5, "ą"}, {0xB0, "░"}, {0xD8, "ě"},     {0xE0, "Ó"},
                        {0xED, "Ý"}, {0xEE, "ą"}, {0xFD, "Ż"}, {0xFE, "■"}, {0xFF, "\u00A0"}};
    // 0x62 shows that the game's table replaces even an ASCII letter, while 0x80 and 0xEE still
    // read as in 850.
    const Bytes russ = {{0x01, "\x01"}, {0x62, "Ъ"}, {0x80, "Ç"}, {0x9F, "л"},
                        {0xB0, "я"},    {0xD5, "з"}, {0xEE, "¯"}, {0xFF, "\u00A0"}};
    // The four languages left out, Japanese, both Chinese ones and Korean, use double-byte
    // characters, so a lone byte need not be a character there.
    const std::vector<std::pair<std::uint8_t, const Bytes*>> languages = {
        {ENG, &cp850}, {FRE, &cp850}, {GER, &cp850}, {ITA, &cp850}, {SPA, &cp850},
        {SWE, &cp865}, {POL, &lat2},  {DUT, &cp850}, {RUS, &russ},  {CZE, &lat2},
        {UKR, &russ},  {POR, &cp850}, {LAT, &cp850}};

    std::string all;
    // The counter is an int because an unsigned char could not reach 256 and the loop would not
    // end. Byte 0 is left out.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    for (const auto& [lang, table] : languages) {
        SCOPED_TRACE(LanguageCodes[lang]);
        std::string out = DKToUTF8(all, lang);
        // 255 characters from 255 bytes shows that none was dropped or joined to its neighbour. A
        // replacement character would count as one too, so the next check rules it out.
        EXPECT_EQ(test::CountCodePoints(out), 255);
        EXPECT_EQ(out.find(Fffd), std::string::npos);
        for (const auto& [byte, text] : *table)
            EXPECT_EQ(DKToUTF8(std::string(1, static_cast<char>(byte)), lang), text) << int(byte);
    }
}

} // namespace
} // namespace gg
