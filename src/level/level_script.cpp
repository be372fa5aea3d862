/*
 * Reads a level's script text and reports what its commands do and what is wrong in them.
 * ReadScript builds one Reader per call, whose Run first makes a preload pass for the script
 * version and the newly named kinds, then a main pass over the lines. In the main pass a Lexer
 * cuts a line into tokens, Parse fills a reused argument list, Check compares names and places
 * with the map and name lists, and Apply adds to the facts. Open IF blocks, the reusable mark and
 * the parties carry over, so line order matters.
 */
#include "level_script.h"

#include "cfg_lines.h"
#include "script_tables.h"
#include "text_util.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace gg {

using namespace std::string_view_literals;

namespace {

using script::ArgSlot;
using script::Command;
using script::Id;

// ---- Tokens -------------------------------------------------------------------------------

enum class Tok { End, Word, Number, String, Op, Range, Open, Close, Comma, Invalid };

// Text is only a view: words point into the Lexer's upper-case buffer, other text mostly into the
// line itself. A token is therefore good only until that buffer is filled with another line, which
// is why ParseValue copies texts into strings.
struct Token {
    Tok Kind = Tok::End;
    std::string_view Text; // words upper-cased, strings without their quotes, operators as written
};

// Byte classes of the tokenizer: blanks (space, tab, CR, VT, FF and every byte from 0x80),
// letters and digits, and the further bytes of a word.
enum : std::uint8_t { Blank = 1, Alnum = 2, WordByte = 4 };
// Built at compile time; one byte may carry several bits. 'a' has Alnum and WordByte, '_' has
// WordByte alone, so '_' can continue a word but cannot start one.
constexpr std::array<std::uint8_t, 256> ByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c >= 0x80;
        classes[static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>((blank ? Blank : 0) | (alnum ? Alnum : 0) |
                                      (alnum || c == '_' || c == '[' || c == ']' ? WordByte : 0));
    }
    return classes;
}();
// The parameter is unsigned because a signed char from 0x80 up would turn into a negative index of
// the table.
bool IsBlankByte(unsigned char c) {
    return ByteClasses[c] & Blank;
}
bool IsAlnum(unsigned char c) {
    return ByteClasses[c] & Alnum;
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The game's tokens of one line. REM (a whole word outside quotes) ends the line.
class Lexer {
public:
    // `buffer` holds the line upper-cased, for the words; it is the caller's so that it is reused.
    Lexer(std::string_view line, std::string& buffer) : s_(line), upper_(buffer) {
        // The copy keeps the length of the line, so an offset found in s_ cuts the same word out
        // of upper_. Only a to z change.
        upper_.assign(line);
        for (char& ch : upper_)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }

    // Skips blanks, then lets a single byte decide the kind of token. Every path but End moves
    // pos_ forward, so a loop over the tokens ends, and once End is reached each further call
    // gives End again.
    Token Next() {
        Token t;
        while (pos_ < s_.size() && IsBlankByte(Byte(pos_)))
            ++pos_;
        if (pos_ >= s_.size()) return t;
        const unsigned char c = Byte(pos_);
        // Digits without a sign take this path too: 100 is a Word, while -5 is a Number. Code that
        // expects a number must accept both kinds. Hex digits come out upper-cased, 0x1f as 0X1F.
        if (IsAlnum(c)) {
            std::size_t start = pos_;
            while (pos_ < s_.size() && (ByteClasses[Byte(pos_)] & WordByte))
                ++pos_;
            t.Text = std::string_view(upper_).substr(start, pos_ - start);
            // Moving pos_ to the end makes each later call return End as well. The whole word is
            // compared, so REMARK stays an ordinary word. rem_ lets Line name REM as the reason a
            // line was empty.
            if (t.Text == "REM"sv) {
                pos_ = s_.size();
                rem_ = true;
                t.Text = {};
                return t; // End
            }
            t.Kind = Tok::Word;
            return t;
        }
        // A minus is part of a number only when a digit follows directly; otherwise it falls to
        // the operator branch below. -5A gives the Number -5 and then the Word A.
        if (c == '-' && pos_ + 1 < s_.size() && IsDigit(Byte(pos_ + 1))) {
            std::size_t start = pos_++;
            while (pos_ < s_.size() && IsDigit(Byte(pos_)))
                ++pos_;
            t.Kind = Tok::Number;
            t.Text = s_.substr(start, pos_ - start);
            return t;
        }
        if (c == '"') {
            std::size_t close = s_.find('"', pos_ + 1);
            // Without a closing quote the rest of the line is used up. The text of one quote mark
            // is how ParseValue tells this case from a stray byte, which can never be a quote
            // because this branch takes them all.
            if (close == std::string_view::npos) {
                pos_ = s_.size();
                t.Kind = Tok::Invalid;
                t.Text = "\""sv;
                return t;
            }
            t.Kind = Tok::String;
            t.Text = s_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            return t;
        }
        if (c == '=' || c == '!' || c == '<' || c == '>' || c == '-') {
            std::size_t start = pos_++;
            // Joins a directly following '=' into one operator: <= is one token, but < = with a
            // blank between is two. Whether the operator is a real comparison is decided later, in
            // CheckCandidate.
            if (c != '-' && pos_ < s_.size() && s_[pos_] == '=') ++pos_;
            t.Kind = Tok::Op;
            t.Text = s_.substr(start, pos_ - start);
            return t;
        }
        t.Text = s_.substr(pos_++, 1);
        switch (c) {
        case '~':
            t.Kind = Tok::Range;
            break;
        case '(':
            t.Kind = Tok::Open;
            break;
        case ')':
            t.Kind = Tok::Close;
            break;
        case ',':
            t.Kind = Tok::Comma;
            break;
        default:
            t.Kind = Tok::Invalid;
        }
        return t;
    }

    // Whether the next token is "(".
    bool NextIsOpen() const {
        // Looks ahead without moving pos_, so that RANDOM or IMPORT with no parenthesis after it
        // can still be taken as a plain word.
        std::size_t i = pos_;
        while (i < s_.size() && IsBlankByte(Byte(i)))
            ++i;
        return i < s_.size() && s_[i] == '(';
    }

    bool SawRem() const { return rem_; }

private:
    unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(s_[i]); }
    std::string_view s_;
    // A reference to the caller's buffer: a second Lexer on the same buffer overwrites the words
    // of the tokens handed out by the first.
    std::string& upper_;
    std::size_t pos_ = 0;
    bool rem_ = false;
};

// C's strtol with base 0: 0x hex, leading 0 octal, else decimal; Complete when nothing is left over.
struct Parsed {
    std::int64_t Value = 0;
    bool Complete = false;
};
// Gives 31 for 0x1F, 8 for 010 and 12 for 12AB, the last with Complete false. In 08 the leading 0
// selects octal, the 8 is no octal digit, and the result is 0 with Complete false. Callers that
// only need what the game would read use Value and ignore Complete.
Parsed ParseCNumber(std::string_view s) {
    Parsed p;
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    // The prefix counts as hex only when a hex digit follows it. A lone 0x goes to the octal
    // branch instead, which reads the 0 and stops at the x: Value 0, not complete.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
        base = 16;
        i += 2;
    } else if (i < s.size() && s[i] == '0') {
        base = 8;
    }
    const std::size_t digitsStart = i;
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t n = 0;
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= base) break;
        // Stops growing at one above the largest 32-bit value, so a long run of digits cannot
        // overflow. The extra one is needed for the negative side: 2147483648 becomes -2147483648
        // with a minus, and the clamp below cuts it to 2147483647 without one.
        n = std::min<std::int64_t>(n * base + d, limit + 1);
    }
    p.Value = negative ? -n : n;
    p.Value = std::clamp<std::int64_t>(p.Value, std::numeric_limits<std::int32_t>::min(), limit);
    // Asks for at least one digit as well, so an empty text or a lone sign gives 0 but does not
    // count as a number.
    p.Complete = i == s.size() && i > digitsStart;
    return p;
}

// C's atol: leading blanks, a sign, decimal digits.
std::optional<std::int64_t> LeadingInteger(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    std::int64_t n = 0;
    // The cap keeps the product far from the 64-bit limit however many digits follow.
    for (; i < s.size() && IsDigit(static_cast<unsigned char>(s[i])); ++i)
        n = std::min<std::int64_t>(n * 10 + (s[i] - '0'), 1'000'000'000'000);
    return negative ? -n : n;
}

// Printable ASCII of outside text for messages.
std::string Shown(std::string_view s) {
    std::string out;
    for (char ch : s.substr(0, 64)) {
        const auto c = static_cast<unsigned char>(ch);
        out.push_back(c >= 0x20 && c < 0x7F ? ch : '?');
    }
    if (s.size() > 64) out += "...";
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// ---- Arguments ----------------------------------------------------------------------------

struct Value {
    Tok Kind = Tok::Word;
    std::string Text;
    // With IsRange set, Lo <= Hi holds whatever order was written. Text still keeps the spelling:
    // the first number for a DRAWFROM range, the whole call for RANDOM.
    bool IsRange = false;
    std::int64_t Lo = 0, Hi = 0;
};

// DRAWFROM(1~3,5) becomes one Arg with Drawn set, Written as spelled, and two candidates: the
// range 1 to 3 and the value 5. For an imported argument the one candidate holds the text of the
// call, not a value.
struct Arg {
    std::vector<Value> Candidates; // one, or those of DRAWFROM / RANDOM(a,b)
    bool Drawn = false;
    bool Imported = false;
    bool IsOp = false;
    std::string Written; // set when it differs from the one candidate's text

    // The view points into this Arg and lasts only as long as its strings are unchanged. A quoted
    // string shows with its quotes, because ParseValue puts them into Written.
    std::string_view Spelled() const {
        return Written.empty() && !Candidates.empty() ? std::string_view(Candidates[0].Text)
                                                      : std::string_view(Written);
    }
};

// The arguments of a line; their storage is kept from line to line.
class ArgList {
public:
    std::size_t size() const { return count_; }
    Arg& operator[](std::size_t i) { return items_[i]; }
    const Arg& operator[](std::size_t i) const { return items_[i]; }
    // Needs at least one argument; there is no check for an empty list.
    const Arg& back() const { return items_[count_ - 1]; }
    void clear() { count_ = 0; }
    // Can only shorten the list. Growing goes through Add, which clears the slot first.
    void resize(std::size_t n) { count_ = std::min(count_, n); }
    // A slot left from an earlier line is reused, so every field must be reset here or old values
    // would leak into the new line. Adding may also move the stored items: a reference from an
    // earlier Add must not be used after the next one.
    Arg& Add() {
        if (count_ == items_.size()) items_.emplace_back();
        Arg& a = items_[count_++];
        a.Candidates.clear();
        a.Written.clear();
        a.Drawn = a.Imported = a.IsOp = false;
        return a;
    }

private:
    std::vector<Arg> items_;
    std::size_t count_ = 0;
};

struct ParsedLine {
    const Command* Cmd = nullptr;
    ArgList Args;
};

// Needed for lines that failed in Parse or Check, where a Command to ask may be missing; parsed
// lines use script::IsIf on their kind instead.
bool IsIfCommand(std::string_view name) {
    return name == "IF"sv || name == "IF_ACTION_POINT"sv || name == "IF_AVAILABLE"sv ||
           name == "IF_CONTROLS"sv || name == "IF_ALLIED"sv || name == "IF_SLAB_OWNER"sv ||
           name == "IF_SLAB_TYPE"sv;
}

// Counted over the whole script: ENDIF closes a block but does not give its condition back, so the
// 513th IF is refused even when no block is open.
constexpr int MaxConditions = 512;
constexpr int MaxPartyMembers = 30;
constexpr int MaxTunnellerPartyMembers = 29;
// Caps what a single command adds; several commands for the same player are summed in Apply.
constexpr std::int64_t MaxStartMoney = 99'999'999;

// Line is kept for the warning about a block without ENDIF, and Condition is copied into whatever
// the block's commands add to the facts.
struct Block {
    int Line = 0;
    ScriptCondition Condition;
};

// Good for one script only: Run moves the result out, and the blocks, parties and counters are not
// reset. The map and the names are held by reference and must outlive it.
class Reader {
public:
    Reader(const ScriptMap& map, const ScriptNames& names, bool hasLua)
        : map_(map), names_(names), hasLua_(hasLua) {}

    ScriptResult Run(std::string_view text);

private:
    // Lines of the text as the game cuts them, with /* */ comments taken out.
    template <typename OnLine> void ForEachLine(std::string_view text, bool cutAtCr, OnLine onLine);
    void Preload(std::string_view text);
    void Line(int line, std::string_view content, bool comment);

    // Parses NAME(args); nullopt when the line is dropped (a finding says why).
    bool Parse(int line, Lexer& lx, const Token& name, bool report, ParsedLine& p);
    bool ParseValue(Lexer& lx, Token t, Arg& arg, std::string& why);

    bool Check(int line, ParsedLine& p);
    bool CheckCandidate(int line, const Command& cmd, std::size_t slot, const Value& v, ParsedLine& p);
    bool CheckLocation(int line, const Value& v, bool report, ScriptLocation& loc);
    void CheckKeeper(int line, int owner);
    void Apply(int line, const ParsedLine& p);

    void Add(int line, ScriptSeverity s, std::string kind, std::string message) {
        result_.Findings.push_back({line, s, std::move(kind), std::move(message)});
    }
    void Error(int line, std::string kind, std::string message) {
        Add(line, ScriptSeverity::Error, std::move(kind), std::move(message));
    }
    void Warn(int line, std::string kind, std::string message) {
        Add(line, ScriptSeverity::Warning, std::move(kind), std::move(message));
    }

    bool HasCreature(std::string_view name) const;
    bool HasName(const std::vector<std::string>& list, std::string_view name) const;
    bool HasObject(std::string_view name) const;
    ScriptParty* FindParty(std::string_view name);
    ScriptLocation LocationOf(const Arg& a);
    std::optional<std::int64_t> NumberOf(const Arg& a) const;
    std::vector<int> PlayersOf(const Arg& a) const;
    ScriptCondition Condition(const ParsedLine& p) const;

    const ScriptMap& map_;
    const ScriptNames& names_;
    bool hasLua_;
    // Selects the command table and several rules. It follows the script during Preload and is
    // then fixed, so the main pass reads every line, also those above LEVEL_VERSION, with the
    // version found last.
    bool extended_ = false;
    ScriptResult result_;
    std::vector<std::string> newCreatures_, newRooms_, newTraps_, newObjects_;
    std::vector<Block> blocks_;
    int conditions_ = 0;
    // Line of a NEXT_COMMAND_REUSABLE still waiting for its command. 0 means none, which works
    // because lines count from 1.
    int reusableLine_ = 0;
    // Line for which CheckCandidate already gave a rejected-if finding, so that Line does not add
    // a second one.
    int rejectedAt_ = 0;
    bool repeatNext_ = false;
    bool sawWin_ = false;
    std::vector<std::pair<std::string, bool>> pool_;
    std::string lineBuffer_;
    ParsedLine parsed_;
    // Remembers misses as well as hits, under upper-case names; mutable because the lookup itself
    // is const.
    mutable std::unordered_map<std::string, bool> creatures_;
    // Holds indexes into Facts.Parties and not pointers, because that vector grows while the
    // script is read.
    std::unordered_map<std::string, std::size_t> parties_; // upper-case name -> index
};

// Empty entries are gaps left by SetName when it grows a list; they must not match an empty name.
bool Reader::HasName(const std::vector<std::string>& list, std::string_view name) const {
    for (const std::string& n : list)
        if (!n.empty() && EqualsNoCase(n, name)) return true;
    return false;
}

// The remembered answers stay right only because newCreatures_ is filled by Preload, which parses
// lines but looks up no creature. Adding a creature name during the main pass would leave old
// misses behind.
bool Reader::HasCreature(std::string_view name) const {
    // Scripts name the same few creatures over and over.
    const std::string key = Upper(name);
    auto it = creatures_.find(key);
    if (it != creatures_.end()) return it->second;
    const bool known =
        names_.Things->FindModel(thing_class::Creature, name).has_value() || HasName(newCreatures_, name);
    // Past 4096 names the answers are still worked out but no longer stored, which bounds the
    // memory a script full of different words can take.
    if (creatures_.size() < 4096) creatures_.emplace(key, known);
    return known;
}

bool Reader::HasObject(std::string_view name) const {
    return names_.Things->FindModel(thing_class::Object, name).has_value() || HasName(newObjects_, name);
}

// The pointer is good until the next party is added, since that can move the vector it points
// into.
ScriptParty* Reader::FindParty(std::string_view name) {
    auto it = parties_.find(Upper(name));
    return it == parties_.end() ? nullptr : &result_.Facts.Parties[it->second];
}

template <typename OnLine> void Reader::ForEachLine(std::string_view text, bool cutAtCr, OnLine onLine) {
    std::size_t pos = 0;
    int line = 1; // counted at LF
    std::size_t closeSearchedFrom = 0, closeFound = 0;
    bool closeKnown = false;
    auto findClose = [&](std::size_t from) {
        // Each search starts beyond the last comment, so the text is scanned once in all.
        if (closeKnown && from >= closeSearchedFrom &&
            (closeFound == std::string_view::npos || closeFound >= from))
            return closeFound;
        closeSearchedFrom = from;
        // When no closing mark is left, that answer is kept too, so many unclosed opening marks do
        // not each scan the rest of the text.
        closeFound = text.find("*/", from);
        closeKnown = true;
        return closeFound;
    };
    // The next LF and CR at or after a position, each found again only once passed.
    std::size_t nextLf = 0, nextCr = 0;
    bool lfKnown = false, crKnown = !cutAtCr;
    auto lineEnd = [&](std::size_t from) {
        if (!lfKnown || nextLf < from) {
            nextLf = std::min(text.find('\n', from), text.size());
            lfKnown = true;
        }
        if (!crKnown || nextCr < from) {
            nextCr = std::min(text.find('\r', from), text.size());
            crKnown = true;
        }
        return cutAtCr ? std::min(nextLf, nextCr) : nextLf;
    };
    while (pos < text.size()) {
        std::size_t end = lineEnd(pos);
        std::string_view content = text.substr(pos, end - pos);
        std::size_t next = end + 1;
        std::size_t lead = 0;
        while (lead < content.size() && (content[lead] == ' ' || content[lead] == '\t'))
            ++lead;
        // A comment opens only at the start of a line, after spaces or tabs. When it is never
        // closed, nothing is skipped: the line goes on as ordinary text and fails at its first
        // character, and the lines below it are read as commands.
        if (content.substr(lead, 2) == "/*") {
            const std::size_t open = pos + lead;
            const std::size_t close = findClose(open + 2);
            if (close != std::string_view::npos) {
                // The lines up to the one that closes the comment are skipped.
                const int first = line;
                std::size_t at = pos;
                // Walks from line end to line end until the one at or beyond the closing mark. The
                // closing mark lies inside the text, so text[e] is a real byte whenever the loop
                // goes on.
                while (true) {
                    std::size_t e = lineEnd(at);
                    if (e >= close) {
                        end = e;
                        break;
                    }
                    if (text[e] == '\n') ++line;
                    at = e + 1;
                }
                // A comment that closes on its own line makes no call here, and the text after it
                // counts as that line. For longer ones the flag matters: Line takes such a line as
                // cancelling a waiting NEXT_COMMAND_REUSABLE.
                if (line > first) onLine(first, std::string_view(), true);
                for (int l = first + 1; l < line; ++l)
                    onLine(l, std::string_view(), true);
                // The rest of the closing line is not searched for a second comment.
                content = text.substr(close + 2, end - (close + 2));
                next = end + 1;
            }
        }
        // The game's lines are C strings: a NUL byte ends one.
        if (auto nul = content.find('\0'); nul != std::string_view::npos) content = content.substr(0, nul);
        if (!cutAtCr && !content.empty() && content.back() == '\r') content.remove_suffix(1);
        onLine(line, content, false);
        // Only LF raises the number, so findings match what an editor shows for CR LF files. When
        // cutting at CR, a line ending in CR LF gives two calls with the same number, the second
        // with empty text.
        if (end < text.size() && text[end] == '\n') ++line;
        pos = next;
    }
}

// Takes the argument's first token, already read by the caller, and consumes the rest of that
// argument but not the comma or parenthesis after it. On failure `why` holds the reason and `arg`
// may be half filled, so the caller must drop the line.
bool Reader::ParseValue(Lexer& lx, Token t, Arg& arg, std::string& why) {
    switch (t.Kind) {
    case Tok::Word: {
        if (lx.NextIsOpen() && (t.Text == "DRAWFROM"sv || t.Text == "RANDOM"sv || t.Text == "IMPORT"sv)) {
            const std::string fn(t.Text);
            lx.Next();
            // The two drawing calls exclude each other by version: DRAWFROM is refused in version
            // 0 and RANDOM(...) in version 1. IMPORT passes here in both.
            if (fn == "DRAWFROM"sv && !extended_) {
                why = "DRAWFROM needs LEVEL_VERSION 1 or above";
                return false;
            }
            if (fn == "RANDOM"sv && extended_) {
                why = "RANDOM(...) works only in version 0 scripts; DRAWFROM draws a value";
                return false;
            }
            arg.Written = fn + "(";
            if (fn == "IMPORT"sv) arg.Imported = true;
            arg.Drawn = fn != "IMPORT"sv;
            std::vector<Value> numbers;
            while (true) {
                Token c = lx.Next();
                if (c.Kind != Tok::Word && c.Kind != Tok::Number && c.Kind != Tok::String) {
                    why = c.Kind == Tok::End ? fn + "( is not closed" : "a value expected in " + fn;
                    return false;
                }
                Value v{c.Kind, std::string(c.Text)};
                arg.Written += c.Kind == Tok::String ? "\"" + v.Text + "\"" : v.Text;
                Token sep = lx.Next();
                if (sep.Kind == Tok::Range && fn == "DRAWFROM"sv) {
                    Token hi = lx.Next();
                    auto lo = LeadingInteger(v.Text);
                    // At the end of the line there is no text to read. A token of another kind,
                    // such as a comma, has no leading digits and fails the test below in the same
                    // way.
                    auto h = hi.Kind == Tok::End ? std::nullopt : LeadingInteger(hi.Text);
                    if (!lo || !h) {
                        why = "a range in DRAWFROM needs two numbers";
                        return false;
                    }
                    v.IsRange = true;
                    // Orders the ends, so 9~4 becomes Lo 4 and Hi 9 and CheckLocation can count
                    // upward from Lo.
                    v.Lo = std::min(*lo, *h);
                    v.Hi = std::max(*lo, *h);
                    arg.Written += "~" + std::string(hi.Text);
                    sep = lx.Next();
                }
                if (!arg.Imported) arg.Candidates.push_back(v);
                if (sep.Kind == Tok::Close) break;
                if (sep.Kind != Tok::Comma) {
                    why = "a comma or ) expected in " + fn;
                    return false;
                }
                arg.Written += ",";
            }
            arg.Written += ")";
            if (fn == "RANDOM"sv) {
                // RANDOM(a, b) draws a number from a to b.
                if (arg.Candidates.size() != 2) {
                    why = "RANDOM needs two numbers";
                    return false;
                }
                auto a = LeadingInteger(arg.Candidates[0].Text), b = LeadingInteger(arg.Candidates[1].Text);
                // Replaces the two candidates by a single range: RANDOM(5,2) becomes 2 to 5. A
                // word without leading digits counts as 0.
                Value r{Tok::Number, arg.Written, true, std::min(a.value_or(0), b.value_or(0)),
                        std::max(a.value_or(0), b.value_or(0))};
                arg.Candidates = {r};
            }
            // The real value is not in the script, so the call's own text stands in its place.
            // Check skips imported arguments and NumberOf gives nullopt for them.
            if (arg.Imported) arg.Candidates = {Value{Tok::Word, arg.Written}};
            return true;
        }
        arg.Candidates.push_back({Tok::Word, std::string(t.Text)});
        return true;
    }
    case Tok::Number:
    case Tok::String:
        arg.Candidates.push_back({t.Kind, std::string(t.Text)});
        // The quotes go into Written only, for messages and conditions; the candidate keeps the
        // bare text that names are compared with.
        if (t.Kind == Tok::String) arg.Written = "\"" + std::string(t.Text) + "\"";
        return true;
    case Tok::Comma:
        why = "empty argument";
        return false;
    case Tok::End:
        why = "the line ends before )";
        return false;
    case Tok::Invalid:
        why = t.Text == "\""sv ? "unterminated string" : "invalid character '" + Shown(t.Text) + "'";
        return false;
    default:
        why = "unexpected '" + Shown(t.Text) + "'";
        return false;
    }
}

// On false the line must not be applied, and p may hold only part of its arguments. Preload passes
// false for `report` because the main pass parses the same line again and would otherwise repeat
// the finding.
bool Reader::Parse(int line, Lexer& lx, const Token& name, bool report, ParsedLine& p) {
    p.Args.clear();
    // The version decides which commands exist, so extended_ must be set before this call; Preload
    // does so for each line it parses.
    p.Cmd = script::FindCommand(name.Text, extended_);
    if (!p.Cmd) {
        if (report)
            Error(line, "unknown-command", "unknown command " + std::string(name.Text) + " (line dropped)");
        return false;
    }
    const Command& cmd = *p.Cmd;
    auto fail = [&](const std::string& why) {
        if (report) Error(line, "bad-syntax", std::string(cmd.Name) + ": " + why + " (line dropped)");
        return false;
    };
    Token t = lx.Next();
    if (t.Kind == Tok::End) {
        // A bare name: no arguments.
    } else if (t.Kind != Tok::Open) {
        return fail("( expected after the command name, not '" + Shown(t.Text) + "'");
    } else {
        t = lx.Next();
        // NAME() has no arguments and is treated like a bare NAME; the count test below decides
        // whether that is enough.
        if (t.Kind != Tok::Close) {
            while (true) {
                std::string why;
                if (!ParseValue(lx, t, p.Args.Add(), why)) return fail(why);
                t = lx.Next();
                const std::size_t next = p.Args.size();
                // For IF(PLAYER0, MONEY >= 500) the list holds two arguments after MONEY. When
                // slot 2 is a comparison, the operator and the value are both added here without a
                // comma, giving four. The loop then goes on, so a comma may still bring the fifth
                // argument of the form that compares two players.
                if (next < static_cast<std::size_t>(script::MaxArgs) &&
                    next < static_cast<std::size_t>(cmd.Max) && cmd.Slots[next].Type == 'O') {
                    // The comparison follows its variable without a comma, then the value.
                    if (t.Kind != Tok::Op)
                        return fail("a comparison (==, !=, <, >, <=, >=) expected after " +
                                    std::string(p.Args.back().Spelled()));
                    // The operator is filled in before the next Add, which may move the stored
                    // arguments and leave this reference dangling.
                    Arg& op = p.Args.Add();
                    op.IsOp = true;
                    op.Candidates.push_back({Tok::Op, std::string(t.Text)});
                    if (!ParseValue(lx, lx.Next(), p.Args.Add(), why)) return fail(why);
                    t = lx.Next();
                }
                if (t.Kind == Tok::Comma) {
                    t = lx.Next();
                    // Reached only after a complete argument, so a trailing comma costs a warning;
                    // in NAME(,) the first comma is refused as an empty argument.
                    if (t.Kind == Tok::Close) {
                        if (report)
                            Warn(line, "bad-syntax", std::string(cmd.Name) + ": a comma before ) (ignored)");
                        break;
                    }
                    continue;
                }
                if (t.Kind == Tok::Close) break;
                if (t.Kind == Tok::End) return fail("the line ends before )");
                return fail("a comma or ) expected, not '" + Shown(t.Text) + "'");
            }
        }
        // Looks at one token only. REM counts as the end of the line, so a remark after the
        // command brings no warning.
        Token after = lx.Next();
        if (after.Kind != Tok::End && report)
            Warn(line, "trailing-text",
                 "text after ) is ignored: '" + Shown(after.Text) + "' (the command still runs)");
    }
    const int count = static_cast<int>(p.Args.size());
    // Too few arguments drop the line, while too many are cut off below. After a true result the
    // list never holds more than cmd.Max arguments, and the checks that index cmd.Slots rely on
    // that.
    if (count < cmd.Required) {
        if (report)
            Error(line, "too-few-arguments",
                  std::string(cmd.Name) + " needs " + std::to_string(cmd.Required) + " arguments, not " +
                      std::to_string(count) + " (line dropped)");
        return false;
    }
    if (count > cmd.Max) {
        if (report)
            Warn(line, "too-many-arguments",
                 std::string(cmd.Name) + " takes " + std::to_string(cmd.Max) + " arguments; " +
                     std::to_string(count - cmd.Max) + " more ignored");
        p.Args.resize(static_cast<std::size_t>(cmd.Max));
    }
    return true;
}

// Does nothing when the map is not known, for owners 4 and 5, and for numbers outside 0 to 8,
// which would otherwise index past the heart flags.
void Reader::CheckKeeper(int line, int owner) {
    if (!map_.Known || owner < 0 || owner > 8 || owner == 4 || owner == 5) return;
    if (!map_.Hearts[static_cast<std::size_t>(owner)])
        Warn(line, "keeper-without-heart",
             std::string(script::PlayerWord(owner)) + " has no dungeon heart on the map");
}

// False means that the command is dropped. True with an empty `loc` means that the command stays
// but the place is none, as for location 0. LocationOf calls it again with `report` false to get
// the place without repeating the findings.
bool Reader::CheckLocation(int line, const Value& v, bool report, ScriptLocation& loc) {
    loc = {};
    // The sign chooses the kind of place: 5 is action point 5, -3 is hero gate 3. The number is
    // stored without its sign. With an unknown map no place is reported as missing.
    auto number = [&](std::int64_t n) {
        if (n < 0) {
            loc.Type = ScriptLocation::Kind::HeroGate;
            loc.Number = -n;
            if (map_.Known && !map_.HasHeroGate(-n)) {
                if (report)
                    Error(line, "missing-hero-gate",
                          "hero gate " + std::to_string(-n) + " is not on the map (command dropped)");
                return false;
            }
        } else if (n > 0) {
            loc.Type = ScriptLocation::Kind::ActionPoint;
            loc.Number = n;
            if (map_.Known && !map_.HasActionPoint(n)) {
                if (report)
                    Error(line, "missing-action-point",
                          "action point " + std::to_string(n) + " is not on the map (command dropped)");
                return false;
            }
        } else {
            if (report) Error(line, "bad-location", "location 0 is no place: nothing comes there");
        }
        return true;
    };
    if (v.IsRange) {
        loc.Type = ScriptLocation::Kind::Drawn;
        // A map has at most 256 action points; a wider range cannot exist whole.
        const std::int64_t last = std::min(v.Hi, v.Lo + 600);
        // Tests each number of the range as a single location and drops the command at the first
        // one missing: 2~4 needs action points 2, 3 and 4. A range from -1 to 1 passes through 0,
        // which is reported but not dropped.
        for (std::int64_t n = v.Lo; n <= last; ++n) {
            ScriptLocation one;
            Value single{Tok::Number, std::to_string(n)};
            if (!CheckLocation(line, single, report, one)) return false;
            loc.Candidates.push_back(one);
        }
        return true;
    }
    const std::string& text = v.Text;
    if (text.empty()) return true;
    // Location words compare with their letter case; unquoted words are upper case already.
    for (int owner = 0; owner < 10; ++owner) {
        if (text != script::PlayerWord(owner)) continue;
        if (owner == 5 || owner == 9) return true; // no place
        loc.Type = ScriptLocation::Kind::Player;
        loc.Number = owner;
        if (report) CheckKeeper(line, owner);
        return true;
    }
    if (text == "RANDOM"sv) {
        loc.Type = ScriptLocation::Kind::Event;
        loc.Word = text;
        return true;
    }
    std::string_view base = text;
    std::string_view bracket;
    if (auto open = text.find('['); open != std::string::npos && text.back() == ']') {
        base = std::string_view(text).substr(0, open);
        bracket = std::string_view(text).substr(open + 1, text.size() - open - 2);
    }
    if (script::IsEventWord(base)) {
        // Splits WORD[PLAYER1] into the word and the player. Comparing the sizes catches WORD[] as
        // well: its bracket is empty, yet the base is shorter than the text, so it is tested and
        // refused.
        if (!bracket.empty() || base.size() != text.size()) {
            bool player = false;
            for (int owner = 0; owner < 10; ++owner)
                player = player || bracket == script::PlayerWord(owner);
            if (!player) {
                if (report)
                    Error(line, "unknown-name",
                          "'" + Shown(bracket) + "' in " + Shown(text) +
                              " is not a player (command dropped)");
                return false;
            }
        }
        loc.Type = ScriptLocation::Kind::Event;
        loc.Word = text;
        return true;
    }
    if (v.Kind != Tok::String &&
        (HasCreature(text) || HasName(names_.Rooms, text) || HasName(newRooms_, text))) {
        if (report)
            Error(line, "bad-location", Shown(text) + " as a location names no place: nothing comes there");
        return true;
    }
    // Reached when the text is no known word. Text after the digits does not matter here: a quoted
    // "7 north" means action point 7.
    if (auto n = LeadingInteger(text)) return number(*n);
    if (report) Error(line, "bad-location", "'" + Shown(text) + "' is no location: nothing comes there");
    return true;
}

// Checks one possible value of one argument in two steps: first by the slot's type, then by the
// finer role letter of the command. Commands with fewer role letters than slots get '.' for the
// rest, which adds no test in the second switch. False drops the whole line.
bool Reader::CheckCandidate(int line, const Command& cmd, std::size_t slot, const Value& v, ParsedLine& p) {
    const ArgSlot& s = cmd.Slots[slot];
    const char role = slot < cmd.Roles.size() ? cmd.Roles[slot] : '.';
    const std::string& text = v.Text;
    auto shownText = [&] { return Shown(text); };
    // An unquoted RANDOM passes many of the name tests because the value is picked in play; in
    // quotes it is an ordinary name and must be known.
    const bool random = v.Kind != Tok::String && text == "RANDOM"sv;
    auto unknown = [&](const std::string& what) {
        Error(line, "unknown-name",
              std::string(cmd.Name) + ": '" + shownText() + "' is not a known " + what + " (line dropped)");
        return false;
    };
    auto isIf = [&] { return script::IsIf(cmd.Kind); };
    // The finding says that no block opens, and rejectedAt_ keeps Line from saying so again.
    auto rejectIf = [&](const std::string& why) {
        Error(line, "rejected-if", std::string(cmd.Name) + ": " + why);
        rejectedAt_ = line;
        return false;
    };
    switch (s.Type) {
    case 'P': {
        auto owner = script::PlayerFromWord(text);
        if (!owner && !random) return unknown("player");
        // Role 'p' wants one player and refuses ALL_PLAYERS. Role 'k' lets it through and shares
        // only the test for a dungeon heart.
        if (owner && role == 'p' && *owner == script::AllPlayers) {
            Error(line, "unknown-name",
                  std::string(cmd.Name) + " needs one player, not ALL_PLAYERS (line dropped)");
            return false;
        }
        // The original COMPUTER_PLAYER takes no hero player.
        if (owner && *owner == 4 && !extended_ && cmd.Kind == Id::ComputerPlayer) {
            Error(line, "unknown-name", "COMPUTER_PLAYER of version 0 takes no PLAYER_GOOD (line dropped)");
            return false;
        }
        if (owner && (role == 'p' || role == 'k')) CheckKeeper(line, *owner);
        break;
    }
    case 'C':
        if (!random && !HasCreature(text) && !(s.Extended && EqualsNoCase(text, "ANY_CREATURE")))
            return unknown("creature");
        break;
    case 'R':
        if (!random && !HasName(names_.Rooms, text) && !HasName(newRooms_, text)) return unknown("room");
        break;
    case 'S':
        if (!random && !HasName(names_.Slabs, text)) return unknown("slab");
        break;
    case 'B':
        if (!s.Extended && !script::IsBooleanWord(text)) return unknown("on/off word");
        break;
    case 'O':
        if (!script::IsComparison(text)) {
            Error(line, "bad-syntax",
                  std::string(cmd.Name) + ": '" + shownText() + "' is not a comparison (line dropped)");
            return false;
        }
        break;
    case 'N':
        // Only a warning, as the game goes on with the digits it can read: 12AB runs as 12, and a
        // word with no digits as 0.
        if (v.IsRange || !(v.Kind == Tok::Number || v.Kind == Tok::Word || v.Kind == Tok::String)) break;
        if (role == '.' || role == 'a' || role == 'g')
            if (!ParseCNumber(text).Complete)
                Warn(line, "bad-number",
                     std::string(cmd.Name) + ": '" + shownText() + "' is not a number; the game takes " +
                         std::to_string(ParseCNumber(text).Value));
        break;
    case 'L': {
        ScriptLocation loc;
        // Returns at once, so the role letter of a location slot is not looked at.
        return CheckLocation(line, v, true, loc);
    }
    default:
        break;
    }
    switch (role) {
    case 'y':
        // Parties are entered by Apply as the lines go by, so one created further down the script
        // is not found yet.
        if (!FindParty(text)) {
            Error(line, "undefined-party",
                  std::string(cmd.Name) + ": party " + Upper(shownText()) +
                      " is not created above (line dropped)");
            return false;
        }
        break;
    case 'l':
    case 'L': {
        ScriptLocation loc;
        // Role 'l' reports and can drop the line. With 'L' nothing is reported and the value
        // always passes.
        return CheckLocation(line, v, role == 'l', loc) || role == 'L';
    }
    case 'a': {
        const std::int64_t n = v.IsRange ? v.Lo : ParseCNumber(text).Value;
        if (map_.Known && !map_.HasActionPoint(n)) {
            Error(line, "missing-action-point",
                  std::string(cmd.Name) + ": action point " + std::to_string(n) +
                      " is not on the map (line dropped)");
            if (isIf()) rejectIf("no block opens; its body runs at level start");
            return false;
        }
        break;
    }
    case 'g': {
        std::int64_t n = ParseCNumber(text).Value;
        // Either sign names the same gate here: -3 and 3 both look for hero gate 3.
        if (n < 0) n = -n;
        if (map_.Known && !map_.HasHeroGate(n)) {
            Error(line, "missing-hero-gate",
                  std::string(cmd.Name) + ": hero gate " + std::to_string(n) +
                      " is not on the map (line dropped)");
            return false;
        }
        break;
    }
    case 'w':
        if (!random && !HasName(names_.Powers, text)) return unknown("power");
        break;
    case 't':
        if (!random && !names_.Things->FindModel(thing_class::Trap, text) && !HasName(newTraps_, text))
            return unknown("trap");
        break;
    case 'd':
        if (!random && !names_.Things->FindModel(thing_class::Door, text)) return unknown("door");
        break;
    case 'j':
        if (!random && !HasObject(text)) return unknown("object");
        break;
    case 'c':
        if (!random && !HasCreature(text)) return unknown("creature");
        break;
    case 'o': {
        std::string_view base = text;
        // Only the word before the bracket is compared, so what stands inside the brackets is not
        // checked.
        if (auto open = text.find('['); open != std::string::npos) base = base.substr(0, open);
        if (!script::IsObjectiveWord(base)) return unknown("party objective");
        break;
    }
    case 'h':
        if (!script::IsHeadingWord(text)) return unknown("tunneller heading");
        break;
    case 's':
        if (!script::IsSpawnWord(text)) return unknown("spawn kind");
        break;
    case 'm':
        if (extended_ && text != "ROAMING"sv && text != "OFF"sv && !ParseCNumber(text).Complete)
            return unknown("computer model");
        break;
    case 'r': {
        const std::string& kind = text;
        if (kind != "MAGIC"sv && kind != "ROOM"sv && kind != "CREATURE"sv) return unknown("research kind");
        // What the next argument may name depends on this one, so it is checked from here: a power
        // after MAGIC, a room after ROOM, a creature after CREATURE.
        if (slot + 1 < p.Args.size())
            for (const Value& n : p.Args[slot + 1].Candidates) {
                const bool ok = n.Text == "RANDOM"sv || (kind == "MAGIC"sv  ? HasName(names_.Powers, n.Text)
                                                         : kind == "ROOM"sv ? HasName(names_.Rooms, n.Text) ||
                                                                                  HasName(newRooms_, n.Text)
                                                                            : HasCreature(n.Text));
                if (!ok) {
                    Error(line, "unknown-name",
                          std::string(cmd.Name) + ": '" + Shown(n.Text) + "' is not a known " +
                              (kind == "MAGIC"sv  ? "power"
                               : kind == "ROOM"sv ? "room"
                                                  : "creature") +
                              " (line dropped)");
                    return false;
                }
            }
        break;
    }
    case 'x': {
        std::string_view t = text;
        // The prefix with its bracket is 16 bytes long and the closing bracket is one more.
        // AT_ACTION_POINT[12] has 19 bytes, so 2 remain and the number is 12.
        if (t.substr(0, 16) == "AT_ACTION_POINT["sv && t.back() == ']') {
            auto n = LeadingInteger(t.substr(16, t.size() - 17));
            if (map_.Known && (!n || !map_.HasActionPoint(*n))) {
                Error(line, "missing-action-point",
                      std::string(cmd.Name) + ": action point " + (n ? std::to_string(*n) : shownText()) +
                          " is not on the map (line dropped)");
                return false;
            }
        }
        break;
    }
    case 'v':
    case 'V':
    case 'K': {
        bool known;
        if (role == 'v') {
            known = script::IsFixedVariable(text, extended_) || HasCreature(text) ||
                    HasName(names_.Rooms, text) || HasName(newRooms_, text) ||
                    names_.Things->FindModel(thing_class::Door, text) ||
                    names_.Things->FindModel(thing_class::Trap, text) || HasName(newTraps_, text);
            // Accepts digits between a prefix and a suffix. With a count of 8, TIMER7 is known and
            // TIMER8 is not; a count of 0 sets no upper bound, so BOX12_ACTIVATED passes. At most
            // four digits are allowed, which keeps stoi within its range.
            auto numbered = [&](std::string_view prefix, std::string_view suffix, int count) {
                if (text.size() <= prefix.size() + suffix.size() ||
                    text.compare(0, prefix.size(), prefix) != 0 ||
                    text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
                    return false;
                std::string_view digits =
                    std::string_view(text).substr(prefix.size(), text.size() - prefix.size() - suffix.size());
                if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 4)
                    return false;
                return count == 0 || std::stoi(std::string(digits)) < count;
            };
            // Returns what stands inside the brackets, IMP for SACRIFICED[IMP]. Empty brackets
            // give nullopt, since at least one byte must lie between the prefix and the last
            // bracket.
            auto bracketed = [&](std::string_view prefix) -> std::optional<std::string_view> {
                if (text.size() > prefix.size() + 1 && text.compare(0, prefix.size(), prefix) == 0 &&
                    text.back() == ']')
                    return std::string_view(text).substr(prefix.size(), text.size() - prefix.size() - 1);
                return std::nullopt;
            };
            known = known || numbered("TIMER", "", 8) || numbered("FLAG", "", 8) ||
                    numbered("CAMPAIGN_FLAG", "", 8) || numbered("BOX", "_ACTIVATED", 0) ||
                    numbered("TRAP", "_ACTIVATED", 0);
            if (auto who = bracketed("KEEPERS_DESTROYED["))
                known = known || script::PlayerFromWord(*who, false);
            if (auto c = bracketed("SACRIFICED[")) known = known || HasCreature(*c);
            if (auto c = bracketed("REWARDED[")) known = known || HasCreature(*c);
        } else {
            const bool fixed =
                role == 'V' ? (text == "TOTAL_CREATURES"sv || text == "TOTAL_DOORS"sv ||
                               text == "TOTAL_TRAPS"sv || text == "TOTAL_AREA"sv)
                            : (text == "TOTAL_DIGGERS"sv || text == "TOTAL_CREATURES"sv ||
                               text == "TOTAL_DOORS"sv || text == "TOTAL_TRAPS"sv || text == "TOTAL_AREA"sv ||
                               text == "GOOD_CREATURES"sv || text == "EVIL_CREATURES"sv);
            known = fixed || HasCreature(text);
            if (role == 'V')
                known = known || names_.Things->FindModel(thing_class::Door, text) ||
                        names_.Things->FindModel(thing_class::Trap, text) || HasName(newTraps_, text) ||
                        HasName(names_.Rooms, text) || HasName(newRooms_, text) ||
                        HasName(names_.Powers, text);
        }
        // A refused condition weighs more than a dropped line: the commands below it are still
        // read, but no longer as part of a block of their own.
        if (!known)
            return rejectIf("'" + shownText() + "' is not a condition variable of version " +
                            (extended_ ? "1" : "0") + ": no block opens, and its body runs at level start");
        break;
    }
    default:
        break;
    }
    return true;
}

// Every candidate of a drawn argument must pass, since any of them may be picked in play; the
// first failure ends the check. Imported arguments are skipped because their values are not in the
// script.
bool Reader::Check(int line, ParsedLine& p) {
    const Command& cmd = *p.Cmd;
    // IF(P, VAR op P2, VAR2) compares with another player's variable.
    const bool ifOther = cmd.Kind == Id::If && p.Args.size() == 5;
    for (std::size_t i = 0; i < p.Args.size(); ++i) {
        const Arg& a = p.Args[i];
        if (a.Imported) continue;
        for (const Value& v : a.Candidates) {
            bool ok;
            // With five arguments the order is player, variable, comparison, second player, second
            // variable. The command's slots describe the short form, so argument 3 is tested as a
            // player here, and argument 4 is tested with the rules of slot 1.
            if (ifOther && i == 3) {
                ok = script::PlayerFromWord(v.Text).has_value() || v.Text == "RANDOM"sv;
                if (!ok)
                    Error(line, "unknown-name",
                          "IF: '" + Shown(v.Text) + "' is not a known player (line dropped)");
            } else if (ifOther && i == 4) {
                ok = CheckCandidate(line, cmd, 1, v, p);
            } else {
                ok = CheckCandidate(line, cmd, i, v, p);
            }
            if (!ok) return false;
        }
    }
    return true;
}

// nullopt means that the value cannot be known from the script because it is drawn, imported or a
// range. Words that are no number do give a value, 0, as ParseCNumber reads them.
std::optional<std::int64_t> Reader::NumberOf(const Arg& a) const {
    if (a.Drawn || a.Imported || a.Candidates.size() != 1 || a.Candidates[0].IsRange) return std::nullopt;
    return ParseCNumber(a.Candidates[0].Text).Value;
}

// ALL_PLAYERS becomes the owners 0 to 8. A drawn choice between several players gives an empty
// list, so loops over the result add nothing for it.
std::vector<int> Reader::PlayersOf(const Arg& a) const {
    if (a.Candidates.size() != 1) return {};
    auto owner = script::PlayerFromWord(a.Candidates[0].Text);
    if (!owner) return {};
    if (*owner != script::AllPlayers) return {*owner};
    return {0, 1, 2, 3, 4, 5, 6, 7, 8};
}

// Check has already reported on these places, so CheckLocation runs silently and the line number 0
// is never used. Ranges are flattened into the list: DRAWFROM(1~3,5) gives the four places 1, 2, 3
// and 5.
ScriptLocation Reader::LocationOf(const Arg& a) {
    ScriptLocation loc;
    if (a.Candidates.size() == 1 && !a.Drawn) {
        CheckLocation(0, a.Candidates[0], false, loc);
        return loc;
    }
    loc.Type = ScriptLocation::Kind::Drawn;
    for (const Value& v : a.Candidates) {
        ScriptLocation one;
        CheckLocation(0, v, false, one);
        if (one.Type == ScriptLocation::Kind::Drawn)
            loc.Candidates.insert(loc.Candidates.end(), one.Candidates.begin(), one.Candidates.end());
        else
            loc.Candidates.push_back(one);
    }
    return loc;
}

ScriptCondition Reader::Condition(const ParsedLine& p) const {
    const auto& a = p.Args;
    auto w = [&](std::size_t i) { return i < a.size() ? std::string(a[i].Spelled()) : std::string(); };
    if (p.Cmd->Kind == Id::IfActionPoint) {
        ScriptCondition c{"when " + w(1) + " reaches action point " + w(0), {}, NumberOf(a[0])};
        if (auto players = PlayersOf(a[1]); players.size() == 1) c.Player = players[0];
        // An action point is kept only together with a single player. For ALL_PLAYERS or a drawn
        // player both stay empty and only the sentence tells the condition.
        if (!c.Player) c.ActionPoint.reset();
        return c;
    }
    if (p.Cmd->Kind == Id::If && a.size() >= 4) {
        std::string s = "when " + w(0) + " " + w(1) + " " + w(2) + " " + w(3);
        if (a.size() >= 5) s += " " + w(4);
        return {s, {}, {}};
    }
    // Puts commas between arguments but plain spaces around a comparison. The arguments PLAYER0,
    // BARRACKS, > and 0 of IF_AVAILABLE give "when IF_AVAILABLE(PLAYER0, BARRACKS > 0)".
    std::string s = "when " + std::string(p.Cmd->Name) + "(";
    for (std::size_t i = 0; i < a.size(); ++i) {
        s += a[i].Spelled();
        if (i + 1 < a.size() && !a[i + 1].IsOp && !a[i].IsOp)
            s += ", ";
        else if (i + 1 < a.size())
            s += " ";
    }
    return {s + ")", {}, {}};
}

// Called only for lines that passed Parse and Check, and never for IF, ENDIF or the preload
// commands, which Line handles itself. The first chain runs inside blocks as well and stores the
// conditions where they matter; the second runs only for lines outside every block.
void Reader::Apply(int line, const ParsedLine& p) {
    const std::string_view name = p.Cmd->Name;
    const Id kind = p.Cmd->Kind;
    const auto& a = p.Args;
    ScriptFacts& f = result_.Facts;
    const bool atStart = blocks_.empty();
    // Gives the upper-case value, or for a drawn or imported argument its spelling, such as
    // DRAWFROM(1,2). A missing argument gives an empty text.
    auto text = [&](std::size_t i) {
        if (i >= a.size()) return std::string();
        if (a[i].Candidates.size() == 1 && !a[i].Drawn && !a[i].Imported)
            return Upper(a[i].Candidates[0].Text);
        return Upper(a[i].Written);
    };
    // Copies the conditions of the open blocks, outermost first. A copy is needed because the
    // blocks are closed again while the facts remain.
    auto when = [&] {
        std::vector<ScriptCondition> w;
        for (const Block& b : blocks_)
            w.push_back(b.Condition);
        return w;
    };
    // Applies the commands in script order: on adds the name once, off takes it out again, so the
    // last line for a player and a name decides.
    auto available = [&](std::vector<std::string> ScriptAvailable::*list, const std::string& what, bool on) {
        for (int owner : PlayersOf(a[0])) {
            auto& names = f.Available[owner].*list;
            auto it = std::find(names.begin(), names.end(), what);
            if (on && it == names.end()) names.push_back(what);
            if (!on && it != names.end()) names.erase(it);
        }
    };
    // A second CREATE_PARTY with the same name changes nothing, and later members go to the first
    // party.
    if (kind == Id::CreateParty) {
        if (!a[0].Candidates.empty() && !FindParty(a[0].Candidates[0].Text)) {
            // The index is the size of the list before the push below, so these two lines must
            // keep their order.
            parties_.emplace(Upper(a[0].Candidates[0].Text), f.Parties.size());
            f.Parties.push_back({Upper(a[0].Candidates[0].Text), line, {}});
        }
    } else if (kind == Id::AddToParty) {
        ScriptParty* party = FindParty(a[0].Candidates.empty() ? "" : a[0].Candidates[0].Text);
        if (!party) return;
        if (static_cast<int>(party->Members.size()) >= MaxPartyMembers) {
            Error(line, "party-too-big",
                  "party " + party->Name + " already has " + std::to_string(MaxPartyMembers) +
                      " members: this one is not added");
            return;
        }
        party->Members.push_back({text(1), NumberOf(a[2]), NumberOf(a[3]), text(4)});
    } else if (kind == Id::AddPartyToLevel || kind == Id::AddCreatureToLevel ||
               kind == Id::AddTunnellerToLevel || kind == Id::AddTunnellerPartyToLevel) {
        ScriptArrival arrival;
        arrival.Line = line;
        auto players = PlayersOf(a[0]);
        if (players.size() == 1) arrival.Player = players[0];
        // Positions of the location and of the heading in the argument list, changed below for the
        // commands that differ. 0 can stand for "no heading" because argument 0 is the player.
        std::size_t locAt = 2, headingAt = 0;
        if (kind == Id::AddPartyToLevel) {
            arrival.Party = text(1);
            // A missing count means 1 for a party; for a creature it stays unknown.
            arrival.Count = a.size() > 3 ? NumberOf(a[3]) : std::optional<std::int64_t>(1);
        } else if (kind == Id::AddCreatureToLevel) {
            arrival.Creature = text(1);
            arrival.Count = a.size() > 3 ? NumberOf(a[3]) : std::nullopt;
        } else if (kind == Id::AddTunnellerToLevel) {
            arrival.Creature = "TUNNELLER";
            arrival.Count = 1;
            locAt = 1;
            headingAt = 2;
        } else {
            arrival.Party = text(1);
            arrival.Count = 1;
            headingAt = 3;
            // Counts the members added so far: 29 pass and 30 are refused. Members added by lines
            // further down are not seen by this test.
            if (ScriptParty* party = FindParty(a[1].Candidates.empty() ? "" : a[1].Candidates[0].Text);
                party && static_cast<int>(party->Members.size()) > MaxTunnellerPartyMembers) {
                Error(line, "party-too-big",
                      "a tunneller party holds at most " + std::to_string(MaxTunnellerPartyMembers) +
                          " members; " + party->Name + " has " + std::to_string(party->Members.size()) +
                          " (command dropped)");
                return;
            }
        }
        if (headingAt && headingAt + 1 < a.size() && a[headingAt].Candidates.size() == 1) {
            const std::string heading = a[headingAt].Candidates[0].Text;
            auto target = NumberOf(a[headingAt + 1]);
            if (heading == "ACTION_POINT"sv && target && map_.Known && !map_.HasActionPoint(*target))
                Warn(line, "missing-action-point",
                     "the tunnellers dig to action point " + std::to_string(*target) +
                         ", which is not on the map");
            // The cast loses nothing, since ParseCNumber has already clamped the number to 32
            // bits. CheckKeeper ignores numbers that are no owner.
            if ((heading == "DUNGEON"sv || heading == "DUNGEON_HEART"sv) && target)
                CheckKeeper(line, static_cast<int>(*target));
        }
        // A missing location leaves the arrival's place at its default.
        if (locAt < a.size()) arrival.Location = LocationOf(a[locAt]);
        arrival.When = when();
        arrival.Repeats = repeatNext_;
        f.Arrivals.push_back(std::move(arrival));
    } else if (kind == Id::StartMoney) {
        // Added at load, inside a block too.
        if (auto n = NumberOf(a[1]))
            for (int owner : PlayersOf(a[0]))
                f.StartMoney[owner] += std::min(*n, MaxStartMoney);
    } else if (kind == Id::WinGame || kind == Id::LoseGame) {
        const bool win = kind == Id::WinGame;
        sawWin_ = sawWin_ || win;
        if (atStart)
            Error(line, win ? "win-outside-block" : "lose-outside-block",
                  std::string(name) + " outside any IF block: the game is " + (win ? "won" : "lost") +
                      " at once");
        // One entry for each command, holding the conditions of all blocks around it. Outside any
        // block the entry is an empty list, and it is still recorded.
        std::vector<std::string> conditions;
        for (const ScriptCondition& c : when())
            conditions.push_back(c.Text);
        (win ? f.Win : f.Lose).push_back(std::move(conditions));
    } else if (kind == Id::Objective) {
        ScriptObjective o;
        o.Line = line;
        o.Command = std::string(name);
        o.Number = NumberOf(a[0]);
        const bool quick = name.find("QUICK") != std::string_view::npos;
        // The commands with PLAYER in their name have one more argument before the text. Only the
        // QUICK ones carry their text in the script; for the others o.Text stays empty.
        const std::size_t at = name.find("PLAYER") != std::string_view::npos ? 2 : 1;
        if (quick && at < a.size() && !a[at].Candidates.empty()) o.Text = a[at].Candidates[0].Text;
        f.Objectives.push_back(std::move(o));
    }
    // Inside a block the commands below take effect only when its condition is met, so they are
    // not facts of the level start.
    if (!atStart) return;
    // What holds at level start: the lines outside any block.
    if (kind == Id::MaxCreatures) {
        if (auto n = NumberOf(a[1]))
            for (int owner : PlayersOf(a[0]))
                f.MaxCreatures[owner] = *n;
    } else if (kind == Id::ComputerPlayer) {
        for (int owner : PlayersOf(a[0]))
            f.ComputerPlayers[owner] = text(1);
    } else if (kind == Id::AddCreatureToPool) {
        if (auto n = NumberOf(a[1])) {
            const std::string c = text(0);
            // Repeated commands for one creature add up: 10 and then 5 give 15 in a single entry,
            // which keeps the place of its first mention.
            auto it = std::find_if(f.Pool.begin(), f.Pool.end(), [&](const auto& e) { return e.first == c; });
            if (it == f.Pool.end())
                f.Pool.emplace_back(c, *n);
            else
                it->second += *n;
        }
    } else if (kind == Id::CreatureAvailable) {
        // The original rules count only the last value.
        auto mayCome = NumberOf(a[2]), forced = NumberOf(a[3]);
        // With the last two arguments 1 and 0, version 1 counts the creature as available and
        // version 0 does not; with 0 and 1 both do. Values that cannot be known count as
        // available.
        const bool on =
            extended_ ? (mayCome.value_or(1) != 0 || forced.value_or(0) > 0) : forced.value_or(1) != 0;
        available(&ScriptAvailable::Creatures, text(1), on);
    } else if (kind == Id::RoomAvailable) {
        available(&ScriptAvailable::Rooms, text(1), NumberOf(a[2]).value_or(1) != 0);
    } else if (kind == Id::MagicAvailable) {
        available(&ScriptAvailable::Powers, text(1),
                  NumberOf(a[2]).value_or(1) != 0 || NumberOf(a[3]).value_or(0) > 0);
    } else if (kind == Id::TrapAvailable || kind == Id::DoorAvailable) {
        available(kind == Id::TrapAvailable ? &ScriptAvailable::Traps : &ScriptAvailable::Doors, text(1),
                  NumberOf(a[2]).value_or(1) != 0 || NumberOf(a[3]).value_or(0) > 0);
    }
}

// Handles one line of the main pass: tokens, Parse, Check, then either the block bookkeeping or
// Apply. It must be called for empty and comment lines as well, since they cancel a waiting
// NEXT_COMMAND_REUSABLE.
void Reader::Line(int line, std::string_view content, bool comment) {
    Lexer lx(content, lineBuffer_);
    Token first = comment ? Token{} : lx.Next();
    const bool reusable = reusableLine_ != 0;
    const int reusableAt = reusableLine_;
    reusableLine_ = 0;
    repeatNext_ = false;
    if (first.Kind == Tok::End) {
        if (reusable)
            Warn(reusableAt, "reusable-cancelled",
                 "the " +
                     std::string(comment       ? "comment"
                                 : lx.SawRem() ? "REM"
                                               : "blank") +
                     " line " + std::to_string(line) +
                     " cancels NEXT_COMMAND_REUSABLE: the command after it runs once");
        return;
    }
    if (first.Kind != Tok::Word) {
        Error(line, "bad-syntax", "a command expected, not '" + Shown(first.Text) + "' (line dropped)");
        return;
    }
    ParsedLine* parsed = &parsed_;
    // Check needs the command and arguments that Parse fills in, so it runs only when Parse
    // succeeds. After a failure in either, parsed_ must not be used.
    if (!Parse(line, lx, first, true, parsed_) || !Check(line, parsed_)) parsed = nullptr;
    if (!parsed) {
        // An unknown IF_ word is taken for a condition too: its ENDIF still closes a block.
        const bool ifLike = IsIfCommand(first.Text) || first.Text.substr(0, 3) == "IF_"sv;
        if (ifLike && rejectedAt_ != line)
            Error(line, "rejected-if",
                  std::string(first.Text) + " is rejected: no block opens, and its body runs at level start");
        return;
    }
    const Id kind = parsed->Cmd->Kind;
    // Skipped only after Parse and Check, so that their mistakes, which the preload pass kept
    // silent about, are reported here.
    if (kind == Id::LevelVersion || kind == Id::Preload) return; // the preload pass ran them
    repeatNext_ = reusable;
    if (script::IsIf(kind)) {
        if (conditions_ >= MaxConditions || static_cast<int>(blocks_.size()) >= MaxConditions) {
            Error(line, "rejected-if",
                  "more than " + std::to_string(MaxConditions) +
                      " conditions: no block opens, and its body runs at level start");
            return;
        }
        // Never lowered, unlike the list of open blocks.
        ++conditions_;
        blocks_.push_back({line, Condition(*parsed)});
        return;
    }
    if (kind == Id::EndIf) {
        if (blocks_.empty())
            Error(line, "unexpected-endif", "ENDIF without an open IF block");
        else
            blocks_.pop_back();
        return;
    }
    if (kind == Id::Reusable) {
        reusableLine_ = line;
        return;
    }
    Apply(line, *parsed);
}

// Finds the version and the names of new kinds before the main pass needs them, so a creature
// named near the end of the script is known from the first line on.
void Reader::Preload(std::string_view text) {
    // The preload pass cuts lines at CR too, and looks names up in the table of the version
    // known so far: kinds added above LEVEL_VERSION are lost.
    bool extended = false;
    std::vector<std::pair<int, std::string>> early;
    ForEachLine(text, true, [&](int line, std::string_view content, bool comment) {
        if (comment) return;
        // Most lines are passed over by their first letters.
        std::size_t lead = 0;
        while (lead < content.size() && IsBlankByte(static_cast<unsigned char>(content[lead])))
            ++lead;
        // Lines shorter than four letters leave zero bytes here and match none of the prefixes.
        // This only picks lines worth a Lexer; the full word is compared after that.
        char head[4] = {};
        for (std::size_t k = 0; k < 4 && lead + k < content.size(); ++k) {
            const char ch = content[lead + k];
            head[k] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        const std::string_view start(head, 4);
        if (start != "LEVE"sv && start != "NEW_"sv && start != "COPY"sv) return;
        Lexer lx(content, lineBuffer_);
        Token first = lx.Next();
        if (first.Kind != Tok::Word) return;
        const bool isNew = first.Text.substr(0, 4) == "NEW_"sv || first.Text == "COPY_CREATURE_TYPE"sv;
        if (first.Text != "LEVEL_VERSION"sv && !isNew) return;
        // Parse looks commands up by this member, so it has to follow the version known at this
        // line, not the final one.
        extended_ = extended;
        ParsedLine* parsed = &parsed_;
        if (!Parse(line, lx, first, false, parsed_)) parsed = nullptr;
        if (!parsed) {
            // Kept aside, as it is not yet known whether a LEVEL_VERSION follows. If none does,
            // the script stays at version 0 and the main pass does the reporting.
            if (isNew && !extended) early.emplace_back(line, std::string(first.Text));
            return;
        }
        const auto& a = parsed->Args;
        if (first.Text == "LEVEL_VERSION"sv) {
            auto n = NumberOf(a[0]);
            result_.Facts.Version = static_cast<int>(n.value_or(0));
            // A drawn version has no known number, so Facts.Version is 0, yet the script is read
            // as extended. When several LEVEL_VERSION lines occur, the last one decides.
            extended = n.value_or(0) > 0 || (a[0].Drawn);
            return;
        }
        // The last argument holds the new name, also for the copying command, which names its
        // model before it.
        const std::string kind =
            a.back().Candidates.empty() ? std::string() : Upper(a.back().Candidates[0].Text);
        if (first.Text == "NEW_CREATURE_TYPE"sv || first.Text == "COPY_CREATURE_TYPE"sv)
            newCreatures_.push_back(kind);
        else if (first.Text == "NEW_ROOM_TYPE"sv)
            newRooms_.push_back(kind);
        else if (first.Text == "NEW_TRAP_TYPE"sv)
            newTraps_.push_back(kind);
        else if (first.Text == "NEW_OBJECT_TYPE"sv)
            newObjects_.push_back(kind);
    });
    extended_ = extended;
    if (extended)
        for (const auto& [line, name] : early)
            Error(line, "version-late",
                  name +
                      " above LEVEL_VERSION is lost: the lines above it are read with the original commands");
}

// The preload pass must come first: it settles extended_ and the new names that every check of the
// main pass relies on. The result is moved out at the end, so a Reader runs once.
ScriptResult Reader::Run(std::string_view text) {
    Preload(text);
    // A CR with text after it on its line joins that text to the line for the game's main pass
    // (bare-CR line ends): said once, at the first.
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
        // Blanks after the CR are passed, and CR is itself a blank here, so CR LF and CR CR LF are
        // ordinary line ends. Only a CR with other text before the next LF is reported, at the
        // line counted by the LF bytes before it.
        std::size_t k = cr + 1;
        while (k < text.size() && text[k] != '\n' && IsBlankByte(static_cast<unsigned char>(text[k])))
            ++k;
        if (k < text.size() && text[k] != '\n') {
            const auto before = text.substr(0, cr);
            Error(1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')), "cr-line-ends",
                  "lines end in a bare CR: the game reads them as one line, and only its first command runs");
            break;
        }
        cr = k - 1; // the blanks after it are passed
    }
    ForEachLine(text, false,
                [&](int line, std::string_view content, bool comment) { Line(line, content, comment); });
    if (reusableLine_)
        Warn(reusableLine_, "reusable-cancelled",
             "NEXT_COMMAND_REUSABLE on the last line has no command after it");
    for (const Block& b : blocks_)
        Warn(b.Line, "missing-endif", "this block has no ENDIF: it lasts to the end of the script");
    if (!sawWin_ && !hasLua_) Warn(1, "no-win-game", "no WIN_GAME: the level cannot be won");
    // Findings do not arise in line order: those of the preload pass come first and the missing
    // ENDIFs last. The stable sort keeps findings on the same line in the order they were made.
    std::stable_sort(result_.Findings.begin(), result_.Findings.end(),
                     [](const ScriptFinding& a, const ScriptFinding& b) { return a.Line < b.Line; });
    return std::move(result_);
}

} // namespace

// ---- Public -------------------------------------------------------------------------------

ScriptMap ScriptMap::FromLevel(const std::vector<Thing>& things, const std::vector<ActionPoint>& points,
                               const ThingNames& names) {
    ScriptMap map;
    // Marks the map as read. On a map without this mark the places and hearts are not checked, so
    // a script read without its level gets no findings about missing ones.
    map.Known = true;
    for (const ActionPoint& p : points)
        map.ActionPoints.push_back(p.Number);
    std::vector<const Thing*> unnumbered;
    for (const Thing& t : things) {
        if (!t.IsClass(thing_class::Object) || !t.Model) continue;
        if (t.HeroGate) {
            // A gate without a positive number of its own is set aside, because its number depends
            // on which ones the other gates use.
            if (t.Gate && *t.Gate > 0)
                map.HeroGates.push_back(*t.Gate);
            else
                unnumbered.push_back(&t);
        }
        // The model number is clamped before the cast to int, so that a huge value cannot wrap
        // round to the number of a heart. The owner is tested because it becomes an index.
        if (names.IsHeart(static_cast<int>(std::clamp<std::int64_t>(*t.Model, -1, ThingNames::MaxModels))) &&
            t.Owner && *t.Owner >= 0 && *t.Owner < 9)
            map.Hearts[static_cast<std::size_t>(*t.Owner)] = true;
    }
    std::sort(map.HeroGates.begin(), map.HeroGates.end());
    std::int64_t free = 1;
    std::size_t at = 0;
    // Gives each gate without a number the lowest free one. With gates 1 and 3 taken and two to
    // number, the first gets 2; for the second, free steps over 2 and 3 and it gets 4. The
    // insertion at `at` puts each number into its sorted place, which the binary search in
    // HasHeroGate needs.
    for (std::size_t i = 0; i < unnumbered.size(); ++i) {
        while (at < map.HeroGates.size() && map.HeroGates[at] < free)
            ++at;
        while (at < map.HeroGates.size() && map.HeroGates[at] == free) {
            ++free;
            ++at;
        }
        map.HeroGates.insert(map.HeroGates.begin() + static_cast<std::ptrdiff_t>(at), free);
    }
    std::sort(map.ActionPoints.begin(), map.ActionPoints.end());
    return map;
}

// The binary search needs the ascending order that FromLevel leaves behind; code that fills the
// list in another way must sort it too.
bool ScriptMap::HasActionPoint(std::int64_t n) const {
    return std::binary_search(ActionPoints.begin(), ActionPoints.end(), n);
}
bool ScriptMap::HasHeroGate(std::int64_t n) const {
    return n > 0 && std::binary_search(HeroGates.begin(), HeroGates.end(), n);
}

// Starts from built-in lists; the config readers below then replace single entries and leave the
// rest. Things is a pointer to the built-in names, not a copy of them.
ScriptNames::ScriptNames()
    : Things(&ThingNames::BuiltIn()), Rooms(script::DefaultRooms()), Powers(script::DefaultPowers()),
      Slabs(script::DefaultSlabs()) {}

namespace {

// Gives 12 for block room12 with the prefix room, and nullopt for room alone or for room1a. The
// limit of four digits keeps stoi from throwing on long numbers.
std::optional<std::size_t> Numbered(std::string_view block, std::string_view prefix) {
    if (block.size() <= prefix.size() || block.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = block.substr(prefix.size());
    if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return static_cast<std::size_t>(std::stoi(std::string(digits)));
}

// Takes the first word of the value only. Growing the list leaves empty names between the old end
// and the new index, which HasName passes over. The limit keeps a large block number from growing
// the list far.
void SetName(std::vector<std::string>& list, std::size_t index, std::string_view value, std::size_t limit) {
    auto words = cfg::Words(value);
    if (words.empty() || index >= limit) return;
    if (index >= list.size()) list.resize(index + 1);
    list[index] = std::string(words.front());
}

} // namespace

// Only the Name key of numbered room and slab blocks is used. Entries are overwritten one by one,
// so a file that names a few rooms keeps the built-in names of the others.
void ScriptNames::ReadTerrainCfg(std::string_view text) {
    cfg::ForEachCfgKey(text, [&](std::string_view block, std::string_view key, std::string_view value) {
        if (!EqualsNoCase(key, "Name")) return;
        if (auto room = Numbered(block, "room"))
            SetName(Rooms, *room, value, 256);
        else if (auto slab = Numbered(block, "slab"))
            SetName(Slabs, *slab, value, 256);
    });
}

void ScriptNames::ReadMagicCfg(std::string_view text) {
    cfg::ForEachCfgKey(text, [&](std::string_view block, std::string_view key, std::string_view value) {
        if (!EqualsNoCase(key, "Name")) return;
        if (auto power = Numbered(block, "power")) SetName(Powers, *power, value, 256);
    });
}

// A party arriving 3 times with 5 members counts 15, and a single creature type counts its copies
// only when it comes for owner 4. Parties are counted with all members the script ever gives them,
// and for any owner.
int ScriptFacts::Heroes() const {
    std::int64_t heroes = 0;
    for (const ScriptArrival& a : Arrivals) {
        // An unknown count is taken as 1. The clamp keeps a negative count from lowering the sum
        // and a huge one from swelling it.
        const std::int64_t copies = std::clamp<std::int64_t>(a.Count.value_or(1), 0, 1024);
        if (!a.Party.empty()) {
            for (const ScriptParty& p : Parties)
                if (EqualsNoCase(p.Name, a.Party))
                    heroes += copies * static_cast<std::int64_t>(p.Members.size());
        } else if (a.Player == 4) {
            heroes += copies;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(heroes, std::numeric_limits<int>::max()));
}

int ScriptResult::Errors() const {
    return static_cast<int>(std::count_if(Findings.begin(), Findings.end(), [](const ScriptFinding& f) {
        return f.Severity == ScriptSeverity::Error;
    }));
}
int ScriptResult::Warnings() const {
    // There are the two severities Error and Warning, so what is no error is a warning.
    return static_cast<int>(Findings.size()) - Errors();
}

// A new Reader for each call, so nothing carries over between scripts. The text, map and names are
// only needed until it returns, because the result holds its own strings.
ScriptResult ReadScript(std::string_view text, const ScriptMap& map, const ScriptNames& names, bool hasLua) {
    return Reader(map, names, hasLua).Run(text);
}

} // namespace gg
