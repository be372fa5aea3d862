// The page's side of the decoding seam: the single-byte pages, and which bytes and pairs the
// double-byte pages define, from tables made from the desktop's iconv at build time; the
// characters of the double-byte pages through the browser's TextDecoder, whose shift_jis, gbk and
// euc-kr are the Windows code pages 932, 936 and 949 (the C library's own tables differ).
#include "code_pages.h"

#include <cstdint>
#include <cstdlib>
#include <emscripten.h>
#include <string_view>

#include "code_page_tables.inc"

namespace {

// One decoder per label, kept; replacement mode turns bad sequences into U+FFFD. The UTF-8 comes
// back in memory from malloc, its length in *length (it may hold U+0000).
EM_JS(char*, DecodeInBrowser, (const char* label, const std::uint8_t* bytes, int size, int* length), {
    var name = UTF8ToString(label);
    Module.decoders = Module.decoders || {};
    var decoder = Module.decoders[name] || (Module.decoders[name] = new TextDecoder(name));
    var text = decoder.decode(HEAPU8.subarray(bytes, bytes + size));
    var room = lengthBytesUTF8(text) + 1;
    var out = _malloc(room);
    HEAP32[length >> 2] = stringToUTF8(text, out, room);
    return out;
});

} // namespace

namespace gg {

ByteTable SingleByteTable(CodePage page) {
    const std::string_view* table = page == CodePage::Cp852   ? Cp852Table
                                    : page == CodePage::Cp865 ? Cp865Table
                                                              : Cp850Table;
    ByteTable result;
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = std::string(table[i]);
    return result;
}

const DoubleByteDefined& DefinedBy(CodePage page) {
    auto make = [](const char* single, const char* pair) {
        DoubleByteDefined defined;
        defined.Single = std::bitset<256>(single);
        defined.Pair = std::bitset<126 * 191>(pair);
        FindLeads(defined);
        return defined;
    };
    static const DoubleByteDefined cp932 = make(Cp932Single, Cp932Pair);
    static const DoubleByteDefined cp936 = make(Cp936Single, Cp936Pair);
    static const DoubleByteDefined cp949 = make(Cp949Single, Cp949Pair);
    return page == CodePage::Cp932 ? cp932 : page == CodePage::Cp936 ? cp936 : cp949;
}

std::string DecodeDoubleByte(CodePage page, std::string_view bytes) {
    const char* label = page == CodePage::Cp932 ? "shift_jis" : page == CodePage::Cp936 ? "gbk" : "euc-kr";
    int length = 0;
    char* decoded = DecodeInBrowser(label, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    static_cast<int>(bytes.size()), &length);
    std::string result(decoded, static_cast<std::size_t>(length));
    std::free(decoded);
    return result;
}

} // namespace gg
