#pragma once
// Lines of the game's .cfg and .lof files, read as the game reads them.
#include "text_util.h"

#include <string>
#include <string_view>
#include <vector>

namespace gg::cfg {

// Lines of the game's .cfg files: leading blanks and control bytes skipped, ';' comments,
// "[block]" lines, and "KEY value" / "KEY = value" lines whose key matches without regard to case.
// Calls onKey(block, key, value) for every key line; block is lower-cased. With stopAtBlock (a
// .lof) the first "[" line ends the file.
template <typename OnKey> void ForEachCfgKey(std::string_view text, OnKey onKey, bool stopAtBlock = false) {
    std::string block;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        std::size_t i = 0;
        while (i < line.size()) {
            auto c = static_cast<unsigned char>(line[i]);
            if (c == ' ' || c == '\t' || c == '\r' || c == 26 || c < 7) {
                ++i;
                continue;
            }
            break;
        }
        line.remove_prefix(i);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (stopAtBlock) return;
            std::size_t close = line.find(']');
            block =
                AsciiLowerCopy(TrimBlanks(line.substr(1, close == std::string_view::npos ? 0 : close - 1)));
            if (close == std::string_view::npos) block.clear();
            continue;
        }
        std::size_t k = 0;
        while (k < line.size()) {
            auto c = static_cast<unsigned char>(line[k]);
            if (c == ' ' || c == '\t' || c == '=' || c < 7 || c == '\r') break;
            ++k;
        }
        // A key directly followed by CR is not one.
        if (k < line.size() && line[k] == '\r') continue;
        std::string_view key = line.substr(0, k);
        std::string_view rest = line.substr(k);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '=' ||
                                 static_cast<unsigned char>(rest.front()) < 7))
            rest.remove_prefix(1);
        if (!key.empty()) onKey(std::string_view(block), key, rest);
    }
}

// The words of a value: cut at blanks, CR and bytes below 7.
inline std::vector<std::string_view> Words(std::string_view value) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto isSep = [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c < 7;
    };
    while (i < value.size()) {
        while (i < value.size() && isSep(value[i]))
            ++i;
        std::size_t start = i;
        while (i < value.size() && !isSep(value[i]))
            ++i;
        if (i > start) words.push_back(value.substr(start, i - start));
    }
    return words;
}

} // namespace gg::cfg
