/*
 * Turns a read level script into one JSON object, appended piece by piece to a single string.
 * ScriptJson walks the facts and findings in a fixed order and drives a Writer, which places the
 * commas and escapes the text; small helpers write locations, string lists and per-player maps.
 * The Writer does not check nesting, so each Open needs its matching Close and each Key exactly
 * one value after it. Strings that are not UTF-8 go through the caller's decoder before they are
 * written.
 */
#include "level_script_json.h"

namespace gg {

namespace {

// Whether `s` is well-formed UTF-8.
bool IsUtf8(std::string_view s) {
    // Looks at one sequence per round: the lead byte gives the number of continuation bytes and,
    // for some leads, a narrower range for the first of them.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF; // of the first continuation byte
        // C0 and C1 could only start overlong forms of ASCII, and 80 to BF cannot start a
        // sequence, so they fall through to the refusal.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            // The narrowed ranges shut out overlong forms (E0, F0), the surrogates U+D800 to
            // U+DFFF (ED) and values above U+10FFFF (F4).
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text: E2 82 as the last two bytes has n = 2 and 2
        // bytes left, so it is refused before s[i + 2] is read.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (d < lo || d > hi) : (d & 0xC0) != 0x80) return false;
        }
        i += n + 1;
    }
    return true;
}

// Builds JSON text with one flag for the commas: `first_` is true when the next item needs none
// before it. For {"a":1,"b":2}, Open sets it, Key("a") clears it and sets it again after the
// colon, Number(1) clears it, and so Key("b") writes the comma.
class Writer {
public:
    explicit Writer(const QuotedTextDecoder& decode) : decode_(decode) {}

    void Open(char c) {
        Comma();
        out_ += c;
        first_ = true;
    }
    // Clearing the flag matters for empty lists: after "[]" the next sibling still needs its
    // comma.
    void Close(char c) {
        out_ += c;
        first_ = false;
    }
    // Keys skip the UTF-8 test that Text makes, so a key must be well-formed already. The flag is
    // set again so that no comma comes between the colon and the value.
    void Key(std::string_view key) {
        Comma();
        Quoted(key);
        out_ += ':';
        first_ = true;
    }
    void Text(std::string_view s) {
        Comma();
        if (IsUtf8(s)) {
            Quoted(s);
        } else if (decode_) {
            // The decoder's answer is tested as well; if it is still not UTF-8, an empty string is
            // written so that the output stays valid JSON.
            const std::string decoded = decode_(s);
            Quoted(IsUtf8(decoded) ? std::string_view(decoded) : std::string_view());
        } else {
            std::string clean;
            // Works byte by byte, so a two-byte sequence in such a text becomes two replacement
            // characters, even if that pair alone was well-formed.
            for (char ch : s)
                clean +=
                    static_cast<unsigned char>(ch) < 0x80 ? std::string(1, ch) : std::string("\xEF\xBF\xBD");
            Quoted(clean);
        }
    }
    void Number(std::int64_t n) {
        Comma();
        out_ += std::to_string(n);
    }
    void Number(const std::optional<std::int64_t>& n) {
        if (n)
            Number(*n);
        else
            Raw("null");
    }
    void Bool(bool b) { Raw(b ? "true" : "false"); }
    // Written without quotes or escapes, so `s` must be a complete JSON token such as null or
    // true.
    void Raw(std::string_view s) {
        Comma();
        out_ += s;
    }
    // Moves the text out, so the writer is spent after this call.
    std::string Take() { return std::move(out_); }

private:
    void Comma() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    void Quoted(std::string_view s) {
        out_ += '"';
        static constexpr char hex[] = "0123456789abcdef";
        for (char ch : s) {
            // Unsigned, or bytes from 0x80 up could turn negative, pass the test for control
            // characters and index `hex` out of range.
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += ch;
            } else if (c < 0x20) {
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 15];
            } else {
                out_ += ch;
            }
        }
        out_ += '"';
    }

    // A reference, so the decoder must live as long as the writer.
    const QuotedTextDecoder& decode_;
    std::string out_;
    bool first_ = true;
};

// Writes exactly one value whatever the kind, as the caller has already written the key or opened
// the list. A location of kind None becomes null.
void Location(Writer& w, const ScriptLocation& loc) {
    using K = ScriptLocation::Kind;
    auto one = [&](std::string_view key, std::int64_t n) {
        w.Open('{');
        w.Key(key);
        w.Number(n);
        w.Close('}');
    };
    switch (loc.Type) {
    case K::ActionPoint:
        return one("action_point", loc.Number);
    case K::HeroGate:
        return one("hero_gate", loc.Number);
    case K::Player:
        return one("player", loc.Number);
    case K::Event:
        w.Open('{');
        w.Key("event");
        w.Text(loc.Word);
        w.Close('}');
        return;
    case K::Drawn:
        w.Open('{');
        w.Key("draw_from");
        w.Open('[');
        // Each candidate is a location in its own right and is written by the same function, as an
        // element of the list.
        for (const ScriptLocation& c : loc.Candidates)
            Location(w, c);
        w.Close(']');
        w.Close('}');
        return;
    case K::None:
        break;
    }
    w.Raw("null");
}

void Strings(Writer& w, const std::vector<std::string>& list) {
    w.Open('[');
    for (const std::string& s : list)
        w.Text(s);
    w.Close(']');
}

// JSON keys must be strings, so owner 0 becomes "0". The map gives the owners in ascending order.
void PerPlayer(Writer& w, std::string_view key, const std::map<int, std::int64_t>& values) {
    w.Key(key);
    w.Open('{');
    for (const auto& [owner, value] : values) {
        w.Key(std::to_string(owner));
        w.Number(value);
    }
    w.Close('}');
}

} // namespace

std::string ScriptJson(const LevelScript& script, const QuotedTextDecoder& decode) {
    const ScriptFacts& f = script.Result.Facts;
    Writer w(decode);
    w.Open('{');
    w.Key("file");
    if (script.File.empty())
        w.Raw("null");
    else
        w.Text(script.File.filename().string());
    w.Key("lua");
    w.Bool(!script.LuaFile.empty());
    // The key appears only on failure. The other keys are still written, with empty lists and
    // version 0, so a reader finds the same shape either way.
    if (!script.Error.empty()) {
        w.Key("error");
        w.Text(script.Error);
    }
    w.Key("version");
    w.Number(f.Version);
    w.Key("findings");
    w.Open('[');
    for (const ScriptFinding& finding : script.Result.Findings) {
        w.Open('{');
        w.Key("line");
        w.Number(finding.Line);
        w.Key("severity");
        w.Text(finding.Severity == ScriptSeverity::Error ? "error" : "warning");
        w.Key("kind");
        w.Text(finding.Kind);
        w.Key("message");
        w.Text(finding.Message);
        w.Close('}');
    }
    w.Close(']');
    w.Key("parties");
    w.Open('[');
    for (const ScriptParty& p : f.Parties) {
        w.Open('{');
        w.Key("name");
        w.Text(p.Name);
        w.Key("members");
        w.Open('[');
        for (const ScriptMember& m : p.Members) {
            w.Open('{');
            w.Key("creature");
            w.Text(m.Creature);
            w.Key("level");
            w.Number(m.Level);
            w.Key("gold");
            w.Number(m.Gold);
            w.Key("objective");
            w.Text(m.Objective);
            w.Close('}');
        }
        w.Close(']');
        w.Close('}');
    }
    w.Close(']');
    w.Key("arrivals");
    w.Open('[');
    for (const ScriptArrival& a : f.Arrivals) {
        w.Open('{');
        w.Key("line");
        w.Number(a.Line);
        w.Key("player");
        if (a.Player)
            w.Number(*a.Player);
        else
            w.Raw("null");
        // An arrival is either a party or a single creature; an empty Party decides for
        // "creature", and the same test picks the value below.
        w.Key(a.Party.empty() ? "creature" : "party");
        w.Text(a.Party.empty() ? a.Creature : a.Party);
        w.Key("count");
        w.Number(a.Count);
        w.Key("location");
        Location(w, a.Location);
        w.Key("when");
        w.Open('[');
        for (const ScriptCondition& c : a.When)
            w.Text(c.Text);
        w.Close(']');
        if (a.Repeats) {
            w.Key("repeats");
            w.Bool(true);
        }
        w.Close('}');
    }
    w.Close(']');
    PerPlayer(w, "start_money", f.StartMoney);
    PerPlayer(w, "max_creatures", f.MaxCreatures);
    w.Key("computer_players");
    w.Open('{');
    for (const auto& [owner, model] : f.ComputerPlayers) {
        w.Key(std::to_string(owner));
        w.Text(model);
    }
    w.Close('}');
    w.Key("pool");
    w.Open('{');
    for (const auto& [creature, count] : f.Pool) {
        w.Key(creature);
        w.Number(count);
    }
    w.Close('}');
    w.Key("available");
    w.Open('{');
    for (const auto& [owner, a] : f.Available) {
        w.Key(std::to_string(owner));
        w.Open('{');
        // The first pair spells out its type, from which the list's element type is deduced; the
        // braced pairs after it convert to that. Pointers avoid copying the lists.
        for (const auto& [key, list] :
             {std::pair<const char*, const std::vector<std::string>*>{"creatures", &a.Creatures},
              {"rooms", &a.Rooms},
              {"powers", &a.Powers},
              {"traps", &a.Traps},
              {"doors", &a.Doors}}) {
            w.Key(key);
            Strings(w, *list);
        }
        w.Close('}');
    }
    w.Close('}');
    for (const auto& [key, list] :
         {std::pair<const char*, const std::vector<std::vector<std::string>>*>{"win", &f.Win},
          {"lose", &f.Lose}}) {
        w.Key(key);
        w.Open('[');
        for (const auto& conditions : *list)
            Strings(w, conditions);
        w.Close(']');
    }
    w.Key("objectives");
    w.Open('[');
    for (const ScriptObjective& o : f.Objectives) {
        w.Open('{');
        w.Key("line");
        w.Number(o.Line);
        w.Key("command");
        w.Text(o.Command);
        w.Key("number");
        w.Number(o.Number);
        if (!o.Text.empty()) {
            w.Key("text");
            w.Text(o.Text);
        }
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
    return w.Take();
}

} // namespace gg
