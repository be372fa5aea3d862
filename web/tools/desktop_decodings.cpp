// Prints how the desktop decodes every byte and every lead/trail byte pair in the name languages
// with double-byte or rewritten pages, one JSON array per language, for the page's tests to hold
// the page's side of the decoding seam to.
#include "encodings.h"

#include <cstdio>
#include <string>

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

int main() {
    // Single bytes, then pairs: leads 0x81..0xFE with trails 0x40..0xFE.
    std::printf("{");
    const int languages[] = {0, 5, 6, 8, 9, 11, 13};
    bool firstLanguage = true;
    for (int language : languages) {
        std::printf("%s\"%d\":[", firstLanguage ? "" : ",", language);
        firstLanguage = false;
        bool first = true;
        auto put = [&](const std::string& bytes) {
            if (!first) std::putchar(',');
            first = false;
            PrintJsonString(gg::DKToUTF8(bytes, static_cast<std::uint8_t>(language)));
        };
        for (int b = 0; b < 256; ++b)
            put(std::string(1, static_cast<char>(b)));
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                put(std::string{static_cast<char>(lead), static_cast<char>(trail)});
        std::printf("]");
    }
    std::printf("}\n");
    return 0;
}
