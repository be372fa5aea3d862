/*
 * Keeps an INI text as a list of lines, each with its written text beside the section index, key
 * and value parsed from it. Lookups scan the parsed fields while Text joins only the written ones,
 * so a change to a key line must set both. Sections of one name share one index into
 * sectionNames_, which is how a lookup reaches keys under a repeated header. SetValue finds its
 * section the same way, then rewrites one line or adds new ones.
 */
#include "ini.h"

#include "text_util.h"

#include <unordered_map>

namespace gg {

IniDocument::IniDocument(std::string_view text) {
    // A byte order mark would otherwise glue itself to the first section name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        byteOrderMark_ = true;
    }
    // Section indices by lower-case name, so that files with many sections read in linear time.
    std::unordered_map<std::string, int> sectionOfName;
    int current = -1;
    for (std::string_view raw : SplitLines(text)) {
        Line line;
        line.text = std::string(raw);
        std::string_view t = TrimBlanks(raw);
        // "[a] x" does not end in "]", so it opens no section and the lines below it stay with the
        // section before.
        if (!t.empty() && t.front() == '[' && t.back() == ']' && t.size() >= 2) {
            std::string name(TrimBlanks(t.substr(1, t.size() - 2)));
            // The index offered is the number of names so far, and a known name keeps its old one:
            // "[Video]", "[Audio]", "[VIDEO]" get 0, 1 and 0, and the third adds no name.
            auto [known, added] =
                sectionOfName.try_emplace(AsciiLowerCopy(name), static_cast<int>(sectionNames_.size()));
            if (added) sectionNames_.push_back(name);
            int idx = known->second;
            current = idx;
            line.isSection = true;
            line.section = idx;
        } else {
            line.section = current;
            std::size_t eq = t.find('=');
            // A "key=value" line above the first section is kept as text only. Key lines therefore
            // have a section of 0 or more, which the cast to an unsigned index in AllEntries
            // relies on.
            if (current >= 0 && eq != std::string_view::npos && !t.empty() && t.front() != ';' &&
                t.front() != '#') {
                line.isKey = true;
                // Only the first "=" divides the line: "a = b=c" gives the key "a" and the value
                // "b=c".
                line.key = std::string(TrimBlanks(t.substr(0, eq)));
                line.value = std::string(TrimBlanks(t.substr(eq + 1)));
            }
        }
        lines_.push_back(std::move(line));
    }
}

// The first match is the only one: the constructor and SetValue add a name only when no stored
// name equals it without regard to case.
int IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < sectionNames_.size(); ++i)
        if (EqualsNoCase(sectionNames_[i], section)) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    int idx = FindSection(section);
    if (idx < 0) return std::nullopt;
    // Scans the whole document, as a section may go on under a later header of the same name.
    // SetValue stops at the same first match, so a value it replaces is the one read here.
    for (const Line& line : lines_)
        if (line.isKey && line.section == idx && EqualsNoCase(line.key, key)) return line.value;
    return std::nullopt;
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(section) >= 0;
}

std::vector<std::string> IniDocument::Sections() const {
    return sectionNames_;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    int idx = FindSection(section);
    if (idx < 0) return out;
    // Each key is compared with those already taken, so the time grows with the square of the
    // number of different keys in the section.
    for (const Line& line : lines_) {
        if (!line.isKey || line.section != idx) continue;
        bool seen = false;
        for (const auto& e : out)
            if (EqualsNoCase(e.first, line.key)) seen = true;
        if (!seen) out.emplace_back(line.key, line.value);
    }
    return out;
}

std::vector<IniDocument::Entry> IniDocument::AllEntries() const {
    std::vector<Entry> out;
    for (const Line& line : lines_)
        if (line.isKey) out.push_back({static_cast<std::size_t>(line.section), line.key, line.value});
    return out;
}

IniDocument::Line IniDocument::KeyLine(int section, std::string_view key, std::string_view value) {
    Line line;
    line.section = section;
    line.isKey = true;
    line.key = std::string(key);
    line.value = std::string(value);
    line.text = line.key + "=" + line.value;
    return line;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    int idx = FindSection(section);
    if (idx >= 0) {
        std::size_t lastOfSection = 0;
        bool any = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            Line& line = lines_[i];
            if (line.section != idx) continue;
            if (line.isKey && EqualsNoCase(line.key, key)) {
                line.value = std::string(value);
                // The file's spelling of the key stays, but blanks around it and the "=" go:
                // setting "WIDTH" to 800 turns "Width = 640" into "Width=800".
                line.text = line.key + "=" + line.value;
                return;
            }
            // Insert after the last key line, not after trailing blank lines.
            if (line.isSection || line.isKey) {
                lastOfSection = i;
                any = true;
            }
        }
        // For the lines "[a]", "x=1", an empty one and "[b]", lastOfSection is 1 and a new key of
        // "a" goes in at 2, above the empty line. When the header is repeated, the key goes under
        // the last one.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(any ? lastOfSection + 1 : lines_.size()),
                      KeyLine(idx, key, value));
        return;
    }
    sectionNames_.emplace_back(section);
    idx = static_cast<int>(sectionNames_.size()) - 1;
    // An empty line sets the new section apart, unless the document has no lines or already ends
    // in a blank one.
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty()) lines_.push_back(Line{});
    Line head;
    head.text = "[" + std::string(section) + "]";
    head.section = idx;
    head.isSection = true;
    lines_.push_back(std::move(head));
    lines_.push_back(KeyLine(idx, key, value));
}

std::string IniDocument::Text() const {
    // The mark goes back where it was, so the text reads back as it was read.
    std::string out = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
    for (const Line& line : lines_) {
        out += line.text;
        // SplitLines took the line breaks off, so each line gets one LF here, whichever break it
        // was read with.
        out += '\n';
    }
    return out;
}

std::string StripQuotes(std::string_view value) {
    // A lone quote is its own first and last character; the length test keeps it as it is. Only
    // the outer pair goes, and a value with two different quotes at its ends stays whole.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

} // namespace gg
