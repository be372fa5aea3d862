/*
 * Splits configuration text into blocks and key lines in one pass of the constructor, and answers
 * lookups from those two lists. A key line holds the index of its block, and names, keys and
 * values are views into text_, so what the member functions return is usable only while the
 * GameConfig object lives. Trailing blanks are cut when Values is asked, not while the text is
 * read. LofValue goes the same way but copies its result.
 */
#include "game_config.h"

#include "text_util.h"

#include <unordered_set>

namespace gg {

namespace {

bool SkippedBeforeLine(char c) {
    auto u = static_cast<unsigned char>(c);
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || u == 26 || u < 7;
}

bool EndsKey(char c) {
    return c == ' ' || c == '\t' || c == '=' || static_cast<unsigned char>(c) < 7;
}

bool EndsLine(char c) {
    return c == '\r' || c == '\n';
}

// The cast matters where char is signed: bytes from 0x80 up would compare as negative and be cut
// off the value.
std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20)
        s.remove_suffix(1);
    return s;
}

} // namespace

GameConfig::GameConfig(std::string text) : text_(std::move(text)) {
    const std::string_view t = text_;
    const std::size_t n = t.size();
    std::size_t i = 0;
    std::unordered_set<std::string> seen;
    auto restOfLine = [&](std::size_t from) {
        std::size_t end = from;
        while (end < n && !EndsLine(t[end]))
            ++end;
        return end;
    };
    while (i < n) {
        while (i < n && SkippedBeforeLine(t[i]))
            ++i;
        if (i >= n) break;
        const std::size_t end = restOfLine(i);
        if (t[i] == '[') {
            std::string_view inside = t.substr(i + 1, end - i - 1);
            std::size_t close = inside.find(']');
            std::string_view name = TrimBlanks(inside.substr(0, close));
            // A name enters seen only when its bracket is closed, so after "[a" a later "[A]"
            // still counts as the first of its name.
            bool read = close != std::string_view::npos && seen.insert(AsciiLowerCopy(name)).second;
            // A block that is not read is stored too: the key lines below it then point to it and
            // do not fall to the block before.
            blocks_.push_back({name, read});
        } else if (t[i] != ';') {
            std::size_t k = i;
            while (k < end && !EndsKey(t[k]))
                ++k;
            // A key that runs into the line's end has no value; one at the text's end has an empty one.
            if (k > i && (k < end || end == n)) {
                std::size_t v = k;
                // "speed = 5" gives the key "speed" and the value "5". A byte below 7 ends a key
                // but is not skipped here, so it becomes the first byte of the value.
                while (v < end && (t[v] == ' ' || t[v] == '\t' || t[v] == '='))
                    ++v;
                lines_.push_back(
                    {static_cast<int>(blocks_.size()) - 1, t.substr(i, k - i), t.substr(v, end - v)});
            }
        }
        i = end;
    }
}

int GameConfig::FindBlock(std::string_view block) const {
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (blocks_[b].Read && EqualsNoCase(blocks_[b].Name, block)) return static_cast<int>(b);
    // Not -1, which marks key lines before the first block: Values would return those for an
    // unknown block name.
    return -2; // no line has this block
}

std::vector<std::string_view> GameConfig::Values(std::string_view block, std::string_view key) const {
    const int b = block.empty() ? -1 : FindBlock(block);
    std::vector<std::string_view> values;
    for (const KeyLine& line : lines_)
        if (line.Block == b && EqualsNoCase(line.Key, key)) values.push_back(TrimEnd(line.Value));
    return values;
}

std::optional<std::string_view> GameConfig::Value(std::string_view block, std::string_view key) const {
    auto values = Values(block, key);
    if (values.empty()) return std::nullopt;
    return values.back();
}

std::vector<GameConfig::Line> GameConfig::Lines() const {
    std::vector<Line> lines;
    lines.reserve(lines_.size());
    for (const KeyLine& line : lines_) {
        std::optional<std::string_view> block = std::string_view();
        if (line.Block >= 0) {
            const Block& b = blocks_[static_cast<std::size_t>(line.Block)];
            block = b.Read ? std::optional(b.Name) : std::nullopt;
        }
        lines.push_back({block, line.Key, line.Value});
    }
    return lines;
}

bool GameConfig::HasBlock(std::string_view block) const {
    return FindBlock(block) >= 0;
}

std::vector<std::string_view> GameConfig::Blocks() const {
    std::vector<std::string_view> names;
    for (const Block& b : blocks_)
        if (b.Read) names.push_back(b.Name);
    return names;
}

std::optional<std::string> LofValue(std::string_view lofText, std::string_view key) {
    GameConfig lof{std::string(lofText)};
    auto value = lof.Value("", key);
    if (!value) return std::nullopt;
    // Value has trimmed the end only, so this also cuts control bytes at the front. The copy is
    // needed because lof and its text go away on return.
    return std::string(TrimControl(*value));
}

std::vector<std::string_view> ConfigWords(std::string_view value) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < value.size() && value[i] != ' ' && value[i] != '\t')
            ++i;
        // Trailing blanks lead here with start at the end of the value: "a b " gives "a" and "b"
        // and no empty word.
        if (i > start) words.push_back(value.substr(start, i - start));
    }
    return words;
}

} // namespace gg
