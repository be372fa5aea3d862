#pragma once
// Configuration text read line by line as the game reads it: .lof level overviews, campaign and
// pack .cfg files, terrain.cfg. Leading blanks (and CR, LF, byte 26, bytes below 7) are skipped;
// a line starting with ";" is a comment; a line starting with "[" opens a block; any other line
// starts with a key that matches without regard to ASCII case and must be followed by a blank,
// a tab, "=" or a byte below 7 (or end the text). The run of blanks, tabs and "=" after the key is
// skipped and the value is the rest of the line. Block names match without regard to case and
// may have blanks inside the brackets; of several blocks with one name only the first counts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class GameConfig {
public:
    explicit GameConfig(std::string text);
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // The values of `key` in `block`, in file order, each without its trailing blanks and
    // control characters. Later lines override earlier ones in the game, so the last counts.
    // Key lines before the first block have the block "".
    std::vector<std::string_view> Values(std::string_view block, std::string_view key) const;
    // The last of those values; nullopt when no line has the key.
    std::optional<std::string_view> Value(std::string_view block, std::string_view key) const;
    bool HasBlock(std::string_view block) const;
    // The names of the blocks the game reads (the first of each name), in file order.
    std::vector<std::string_view> Blocks() const;

    // Every key line in file order, for readers that walk a large file once. Lines of a block
    // that the game never reads (a repeated name, no "]") have no block name.
    struct Line {
        std::optional<std::string_view> Block; // "" before the first block
        std::string_view Key;
        std::string_view Value; // trailing blanks and control characters kept
    };
    std::vector<Line> Lines() const;

private:
    struct KeyLine {
        int Block; // index into blocks_; -1 before the first block
        std::string_view Key, Value;
    };
    struct Block {
        std::string_view Name;
        bool Read; // the first block of its name, with its "]"
    };
    int FindBlock(std::string_view block) const;

    std::string text_;
    std::vector<Block> blocks_;
    std::vector<KeyLine> lines_;
};

// The key lines of a level's .lof file, which end at its first block: the value of the last
// line with `key` (trimmed at both ends), nullopt when no line has it. For every .lof key.
std::optional<std::string> LofValue(std::string_view lofText, std::string_view key);

// The game's word values: the pieces of `value` between runs of blanks and tabs.
std::vector<std::string_view> ConfigWords(std::string_view value);

} // namespace gg
