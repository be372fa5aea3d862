// Prints how the desktop decodes every byte and every lead/trail byte pair in the name languages
// with double-byte or rewritten pages ("units", one array per language), and byte strings made up
// here, good and bad ("sequences" and, per language, "texts"), as JSON, for the page's tests to
// hold the page's side of the decoding seam to.
#include "encodings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintJsonString(const std::string& text) {
    std::putchar('"');
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (c < 0x20)
            std::printf("\\u%04x", c);
        else
            std::putchar(c);
    }
    std::putchar('"');
}

} // namespace

std::vector<std::string> Sequences() {
    // Short strings of ASCII, lead and trail bytes, from a fixed generator.
    std::vector<std::string> sequences;
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFFu;
    };
    for (int n = 0; n < 4000; ++n) {
        std::string bytes;
        const unsigned length = 1 + next() % 8;
        for (unsigned k = 0; k < length; ++k) {
            const unsigned r = next();
            bytes.push_back(static_cast<char>(r % 5 < 2 ? 0x20 + r % 0x60 : 0x80 + r % 0x80));
        }
        sequences.push_back(bytes);
    }
    return sequences;
}

int main() {
    const int languages[] = {0, 5, 6, 8, 9, 11, 13};
    // Single bytes, then pairs: leads 0x81..0xFE with trails 0x40..0xFE.
    std::vector<std::string> units;
    for (int b = 0; b < 256; ++b)
        units.emplace_back(1, static_cast<char>(b));
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            units.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    const std::vector<std::string> sequences = Sequences();
    auto printDecoded = [&](const char* key, const std::vector<std::string>& inputs) {
        std::printf("\"%s\":{", key);
        bool firstLanguage = true;
        for (int language : languages) {
            std::printf("%s\"%d\":[", firstLanguage ? "" : ",", language);
            firstLanguage = false;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                if (i) std::putchar(',');
                PrintJsonString(gg::DKToUTF8(inputs[i], static_cast<std::uint8_t>(language)));
            }
            std::printf("]");
        }
        std::printf("}");
    };
    std::printf("{");
    printDecoded("units", units);
    std::printf(",\"sequences\":[");
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        std::printf("%s[", i ? "," : "");
        for (std::size_t k = 0; k < sequences[i].size(); ++k)
            std::printf("%s%u", k ? "," : "", static_cast<unsigned char>(sequences[i][k]));
        std::printf("]");
    }
    std::printf("],");
    printDecoded("texts", sequences);
    std::printf("}\n");
    return 0;
}
