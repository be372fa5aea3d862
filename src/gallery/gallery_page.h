#pragma once
// The gallery page: one self-contained HTML file made from the template kept as a Qt resource.
// Every text that comes from the levels is HTML-escaped on its way in.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

// One line of an entry's facts: a caption and its text.
struct GalleryFact {
    std::string Key; // a class name for the page ("size", "author", ...)
    QString Label;
    std::string Value; // UTF-8
};

struct GalleryEntry {
    std::string Name; // the level's display name, UTF-8; may be empty
    std::string File; // the level's file name
    int Width = 0, Height = 0;
    bool Drawn = false;    // has a picture; otherwise Reason says why not
    std::string Reason;    // UTF-8
    std::string Picture;   // relative URL of the full picture
    std::string Thumbnail; // relative URL of the square picture
    std::vector<GalleryFact> Facts;
};

struct GalleryPack {
    std::string Name;   // the pack's display name, or the folder's name when it has none
    std::string Folder; // the folder's own name, never the folders above it
    std::vector<GalleryEntry> Entries;
};

struct GalleryPageSettings {
    QString Language = QStringLiteral("en"); // the page's lang: the language of its captions
    int ThumbnailSize = 256;
};

// "&", "<", ">", '"' and "'" as character references.
std::string HtmlEscape(std::string_view text);
// A relative URL of path components joined by "/", each percent-encoded.
std::string RelativeUrl(const std::vector<std::string>& components);

// The whole page. Captions are the current translations of the "gallery" context.
std::string GalleryPageHtml(const std::vector<GalleryPack>& packs, const GalleryPageSettings& settings);

} // namespace gg
