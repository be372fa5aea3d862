#pragma once
// INI text as the game's tools and our settings file write it: "[section]" lines and
// "key=value" lines. Section and key names match without regard to ASCII case; the first
// occurrence of a key in a section wins; sections of the same name are read as one.
// Lines starting with ';' or '#' are comments. Editing keeps every other line as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The value as written, trimmed of blanks; nullopt when the key is absent.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Names of the sections in file order (first spelling of each).
    std::vector<std::string> Sections() const;
    // Keys and values of one section in file order (first occurrence of each key).
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

    struct Entry {
        std::size_t Section; // index into Sections()
        std::string_view Key;
        std::string_view Value;
    };
    // Every key line of every section in file order, repeated keys included, for callers that
    // index a large file once instead of asking key by key. Valid while the document is unchanged.
    std::vector<Entry> AllEntries() const;

    // Replaces the value of the key, or adds the key (and the section) when missing.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    bool byteOrderMark_ = false;
    struct Line {
        std::string text;
        int section = -1; // index into sectionNames_ of the section this line belongs to
        bool isSection = false;
        bool isKey = false;
        std::string key;   // trimmed
        std::string value; // trimmed
    };
    std::vector<Line> lines_;
    std::vector<std::string> sectionNames_;

    int FindSection(std::string_view section) const;
    static Line KeyLine(int section, std::string_view key, std::string_view value);
};

// Settings-file value rules: a value of two or more characters that starts and ends with the
// same quote character (" or ') reads without those quotes.
std::string StripQuotes(std::string_view value);

} // namespace gg
