/*
 * Builds the gallery page as one HTML string from a template that is parsed once and then shared
 * by later calls. GalleryPageHtml works from the inside out: the facts are filled first, then the
 * entry around them, then the pack around its entries, and last the page. Each finished piece is
 * handed to the next Fill as a plain value, so a template has to take such pieces in triple braces
 * or their tags would be escaped. A template that lacks a fragment, or asks for a value not given,
 * ends in an exception rather than a page with gaps.
 */
#include "gallery_page.h"

#include "version.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <map>
#include <stdexcept>

namespace gg {

namespace {

struct Template {
    std::string page;
    std::map<std::string, std::string, std::less<>> fragments;
};

// The page up to its first "<!--BEGIN:" and the fragments after it, each between
// "<!--BEGIN:id-->" and "<!--END:id-->".
const Template& LoadTemplate() {
    // Parsed on the first call only. If the lambda throws, nothing is stored and the next call
    // tries again.
    static const Template loaded = [] {
        QFile file(QStringLiteral(":/gallery/gallery.html"));
        if (!file.open(QIODevice::ReadOnly)) throw std::logic_error("the gallery template is missing");
        const std::string text = file.readAll().toStdString();
        Template t;
        const std::string begin = "<!--BEGIN:";
        std::size_t at = text.find(begin);
        t.page = text.substr(0, at);
        while (at != std::string::npos) {
            const std::size_t idEnd = text.find("-->", at);
            const std::string id = text.substr(at + begin.size(), idEnd - at - begin.size());
            const std::string end = "<!--END:" + id + "-->";
            // The body starts on the line after the marker, so the rest of the marker's own line
            // is dropped.
            const std::size_t bodyStart = text.find('\n', idEnd) + 1;
            const std::size_t bodyEnd = text.find(end, bodyStart);
            // One check is enough this late: a find that starts at npos returns npos and substr
            // clamps its count, so a missing "-->" gets here without a stray throw.
            if (idEnd == std::string::npos || bodyEnd == std::string::npos)
                throw std::logic_error("the gallery template is broken at " + id);
            t.fragments[id] = text.substr(bodyStart, bodyEnd - bodyStart);
            // The search goes on from the end marker, so text between two fragments is dropped and
            // a begin marker inside a body starts no fragment.
            at = text.find(begin, bodyEnd);
        }
        return t;
    }();
    return loaded;
}

// Fills "{{key}}" with the escaped value and "{{{key}}}" with the value as it is (HTML we made).
std::string Fill(std::string_view tmpl, const std::map<std::string, std::string, std::less<>>& values) {
    // Example: "<b>{{name}}</b>" with the name "A&B" gives "<b>A&amp;B</b>".
    std::string out;
    out.reserve(tmpl.size() + 256);
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = tmpl.find("{{", pos);
        if (open == std::string_view::npos) break;
        out.append(tmpl.substr(pos, open - pos));
        // "{{{" also matches the search for "{{", so the third brace must be tested before the key
        // is cut out. In "{{{levels}}}" the key starts at 3, the close is at 9 and the scan goes
        // on at 12.
        const bool raw = tmpl.substr(open, 3) == "{{{";
        const std::size_t keyStart = open + (raw ? 3 : 2);
        const std::size_t close = tmpl.find(raw ? "}}}" : "}}", keyStart);
        if (close == std::string_view::npos)
            throw std::logic_error("unclosed placeholder in the gallery template");
        const std::string_view key = tmpl.substr(keyStart, close - keyStart);
        // The map's std::less<> lets a string_view be looked up without making a string. Values
        // that the template does not name are ignored.
        auto it = values.find(key);
        if (it == values.end()) throw std::logic_error("the gallery template asks for " + std::string(key));
        out += raw ? it->second : HtmlEscape(it->second);
        // Only the template is scanned, never an inserted value, so a level called "{{title}}"
        // stays plain text.
        pos = close + (raw ? 3 : 2);
    }
    out.append(tmpl.substr(pos));
    return out;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Keeps the order of the facts and returns markup, not text. No facts give an empty string.
std::string FactsHtml(const Template& t, const std::vector<GalleryFact>& facts) {
    std::string html;
    for (const GalleryFact& fact : facts)
        html += Fill(t.fragments.at("fact"),
                     {{"key", fact.Key}, {"label", Utf8(fact.Label)}, {"value", fact.Value}});
    return html;
}

} // namespace

// Both kinds of quote are replaced too, so the result can also stand inside a quoted attribute.
std::string HtmlEscape(std::string_view text) {
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD
    std::string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Control characters other than white space have no place in an HTML page.
                if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
                    out += Replacement;
                else
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence is kept; anything else (bytes of another encoding in a
        // pack file or a file name) becomes U+FFFD, so the page stays valid UTF-8.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // C0 and C1 could only start overlong forms of ASCII, and nothing above F4 starts a
        // character. The length test comes before the loop, so the bytes read there lie within the
        // text.
        bool valid = length > 0 && c >= 0xC2 && c <= 0xF4 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (byte(i + k) & 0xC0) == 0x80;
        if (valid) {
            // A sequence still valid here has at least two bytes, so byte i + 1 exists. The second
            // byte rules out overlong forms (after E0 and F0), surrogates (after ED) and values
            // above U+10FFFF (after F4).
            const unsigned char d = byte(i + 1);
            valid = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) && !(c == 0xF0 && d < 0x90) &&
                    !(c == 0xF4 && d >= 0x90);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += Replacement;
            // Only one byte is skipped, so a good character after a broken start is kept: C3 41
            // gives U+FFFD and "A", while the surrogate ED A0 80 gives three U+FFFD.
            ++i;
        }
    }
    return out;
}

std::string RelativeUrl(const std::vector<std::string>& components) {
    std::string url;
    for (const std::string& c : components) {
        if (!url.empty()) url += '/';
        // A "/", "?" or "#" inside a component is encoded as well, so it cannot split or cut the
        // URL: "maps" and "a b#1.png" give "maps/a%20b%231.png".
        url += QByteArray::fromStdString(c).toPercentEncoding().toStdString(); // the bytes as on disk
    }
    return url;
}

std::string GalleryPageHtml(const std::vector<GalleryPack>& packs, const GalleryPageSettings& settings) {
    const Template& t = LoadTemplate();
    std::string packsHtml;
    // Runs on across the packs, so no two entries of the page share an index.
    int index = 0;
    for (const GalleryPack& pack : packs) {
        std::string levels;
        for (const GalleryEntry& e : pack.Entries) {
            // The file name stands in for a missing name in the title and the alt text, while
            // "name" itself stays empty.
            const std::string shown = e.Name.empty() ? e.File : e.Name;
            // The file comes first, then the size of a drawn level, then the entry's own facts in
            // their order.
            std::vector<GalleryFact> facts{{"file", QCoreApplication::translate("gallery", "File"), e.File}};
            if (e.Drawn)
                facts.push_back(
                    {"size", QCoreApplication::translate("gallery", "Size"),
                     Utf8(QCoreApplication::translate("gallery", "%1 x %2").arg(e.Width).arg(e.Height))});
            facts.insert(facts.end(), e.Facts.begin(), e.Facts.end());
            std::map<std::string, std::string, std::less<>> values{{"index", std::to_string(index++)},
                                                                   {"name", e.Name},
                                                                   {"title", shown},
                                                                   {"file", e.File},
                                                                   {"facts", FactsHtml(t, facts)}};
            if (e.Drawn) {
                // A single number for the size, unlike the "%1 x %2" text: 85 x 85 gives 7225.
                values["area"] = std::to_string(e.Width * e.Height);
                values["picture"] = e.Picture;
                values["thumbnail"] = e.Thumbnail;
                values["thumbSize"] = std::to_string(settings.ThumbnailSize);
                values["alt"] = Utf8(
                    QCoreApplication::translate("gallery", "Map of %1").arg(QString::fromStdString(shown)));
                levels += Fill(t.fragments.at("level"), values);
            } else {
                // An entry without a picture uses another fragment, which gets the reason and none
                // of the picture values. A new placeholder in either fragment needs its value set
                // in the matching branch.
                values["reason"] = e.Reason;
                levels += Fill(t.fragments.at("unreadable"), values);
            }
        }
        packsHtml +=
            Fill(t.fragments.at("pack"), {{"name", pack.Name}, {"folder", pack.Folder}, {"levels", levels}});
    }
    const std::string heading = Utf8(QCoreApplication::translate("gallery", "Level Gallery"));
    // Only a page of exactly one pack carries the pack's name in its title; none or several give
    // the heading alone.
    const std::string title = packs.size() == 1 ? packs.front().Name + " \u2014 " + heading : heading;
    // countFormat is passed on with %1 and %2 still in it. thumbCss stops at 256 while thumbSize
    // keeps the full value: a ThumbnailSize of 512 gives 256 and 512.
    return Fill(t.page, {{"lang", Utf8(settings.Language)},
                         {"generator", "Gloomglass " GLOOMGLASS_VERSION},
                         {"title", title},
                         {"heading", heading},
                         {"thumbCss", std::to_string(std::min(settings.ThumbnailSize, 256))},
                         {"filterLabel", Utf8(QCoreApplication::translate("gallery", "Filter:"))},
                         {"filterHint", Utf8(QCoreApplication::translate("gallery", "Name or file name"))},
                         {"sortLabel", Utf8(QCoreApplication::translate("gallery", "Sort by:"))},
                         {"sortFile", Utf8(QCoreApplication::translate("gallery", "File"))},
                         {"sortName", Utf8(QCoreApplication::translate("gallery", "Name"))},
                         {"sortSize", Utf8(QCoreApplication::translate("gallery", "Size"))},
                         {"countFormat", Utf8(QCoreApplication::translate("gallery", "%1 of %2 levels"))},
                         {"packs", packsHtml}});
}

} // namespace gg
