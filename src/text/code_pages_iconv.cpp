#include "code_pages.h"

#include <cerrno>
#include <iconv.h>

namespace gg {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// One iconv descriptor per code page and thread: descriptors keep state and must not be shared.
class Converter {
public:
    explicit Converter(const char* codePage) : cd_(iconv_open("UTF-8", codePage)) {}
    ~Converter() {
        if (Usable()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Invalid sequences give U+FFFD and decoding resumes at the next byte; a sequence cut off
    // by the end gives one U+FFFD.
    std::string Decode(std::string_view in) {
        std::string out;
        // Without the system's code page modules only ASCII can be read.
        if (!Usable()) {
            for (char c : in) {
                if (static_cast<unsigned char>(c) < 0x80)
                    out.push_back(c);
                else
                    out += Replacement;
            }
            return out;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 2);
        // iconv takes a non-const input pointer but never writes through it.
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            int err = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (r != static_cast<std::size_t>(-1)) break;
            if (err == E2BIG) continue;
            out += Replacement;
            // glibc's CP949 can report a bad sequence after taking every byte; nothing is left to skip then.
            if (err == EINVAL || inLeft == 0) break;
            ++inPtr;
            --inLeft;
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Single-byte code pages decode byte by byte, so each is read from the system once into a table.
ByteTable MakeTable(const char* codePage) {
    ByteTable table;
    Converter converter(codePage);
    for (unsigned b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        table[b] = converter.Decode(std::string_view(&c, 1));
        if (table[b].empty()) table[b] = Replacement;
    }
    return table;
}

const char* IconvName(CodePage page) {
    switch (page) {
    case CodePage::Cp850:
        return "CP850";
    case CodePage::Cp852:
        return "CP852";
    case CodePage::Cp865:
        return "CP865";
    case CodePage::Cp932:
        return "CP932";
    case CodePage::Cp936:
        return "CP936";
    case CodePage::Cp949:
        return "CP949";
    }
    return "";
}

// One code point, not U+FFFD: a character the page defines.
bool OneCharacter(const std::string& utf8) {
    if (utf8.empty() || utf8 == Replacement) return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return utf8.size() == length;
}

DoubleByteDefined AskIconv(CodePage page) {
    DoubleByteDefined defined;
    Converter converter(IconvName(page));
    for (unsigned b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        defined.Single[b] = OneCharacter(converter.Decode(std::string_view(&c, 1)));
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        if (defined.Single[lead]) continue;
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            defined.Pair[(lead - 0x81) * 191 + (trail - 0x40)] =
                OneCharacter(converter.Decode(std::string_view(pair, 2)));
        }
    }
    FindLeads(defined);
    return defined;
}

} // namespace

const DoubleByteDefined& DefinedBy(CodePage page) {
    static const DoubleByteDefined cp932 = AskIconv(CodePage::Cp932);
    static const DoubleByteDefined cp936 = AskIconv(CodePage::Cp936);
    static const DoubleByteDefined cp949 = AskIconv(CodePage::Cp949);
    return page == CodePage::Cp932 ? cp932 : page == CodePage::Cp936 ? cp936 : cp949;
}

ByteTable SingleByteTable(CodePage page) {
    return MakeTable(IconvName(page));
}

std::string DecodeDoubleByte(CodePage page, std::string_view bytes) {
    // Each descriptor is opened when its page is first needed.
    switch (page) {
    case CodePage::Cp932: {
        thread_local Converter converter("CP932");
        return converter.Decode(bytes);
    }
    case CodePage::Cp936: {
        thread_local Converter converter("CP936");
        return converter.Decode(bytes);
    }
    default: {
        thread_local Converter converter("CP949");
        return converter.Decode(bytes);
    }
    }
}

} // namespace gg
