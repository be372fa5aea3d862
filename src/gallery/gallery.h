#pragma once
// A web gallery of level folders: DIR/index.html with a full picture and a square thumbnail of
// every level, grouped by pack. Shared by gloomglass-export --gallery and the window.
#include "gallery_page.h"
#include "picture_writers.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gg {

struct GalleryOptions {
    fs::path Folder; // DIR: index.html, maps/ and thumbs/ go here (created when missing)
    PictureFormat Format = PictureFormat::Png;
    int PlayerFilter = AllPlayers;
    int Scale = 1;           // of the full pictures
    int ThumbnailSize = 256; // MinFitSize..MaxFitSize
    Rgb Background = RockColour;
    bool Things = false; // draw the things and action points over the map
    bool Glyphs = false; // with Things: the window's glyphs in pictures of scale 3 or more
    fs::path GameDir = ".";
    std::uint8_t NameLanguage = 0;
    QString PageLanguage = QStringLiteral("en"); // must match the installed caption translations
    int Jobs = 0;                                // 0: one per processor
};

struct GalleryLevelOutcome {
    fs::path Level;
    enum Kind { Written, Compressed, Failed } Outcome = Written;
    std::string Message;               // why it failed (names the file)
    bool WriteFailed = false;          // the level was read, but its pictures could not be written
    std::vector<std::string> Warnings; // what was wrong with the level's files (LevelData::Warnings)
    std::string NameError;             // why its name could not be read (it shows "Unknown name"), or empty
};

struct GalleryResult {
    fs::path Page; // empty when no page was written
    std::vector<GalleryLevelOutcome> Levels;
    // Trouble that is not one level's: a pack file that cannot be read, a folder or the page that
    // cannot be written.
    std::vector<std::string> Errors;
    bool Cancelled = false;
    int Failed() const; // errors, levels that failed and names that could not be read
};

// Called on the calling thread before the first level and while the pictures are made: levels
// done and in all. Returning false cancels: no further level is started and no page is written.
using GalleryProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Writes the pictures of `levels` (.slb paths, in page order within each folder) and the page.
// A compressed or unreadable level gets an entry with the reason and no picture. Levels of one
// folder form one pack; a level given twice appears once. Picture names never collide: each pack
// has folders of its own, and names that differ only in case are told apart.
GalleryResult WriteGallery(const std::vector<fs::path>& levels, const GalleryOptions& options,
                           const GalleryProgress& progress = {});

} // namespace gg
