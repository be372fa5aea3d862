#pragma once
// Command line of gloomglass-export.
#include "archive_reader.h"
#include "picture_writers.h"

#include <optional>
#include <string>
#include <vector>

namespace gg::cli {

struct Options {
    std::vector<std::string> Inputs;
    fs::path OutputDir = ".";
    PictureFormat Format = PictureFormat::Png;
    int PlayerFilter = AllPlayers;
    int Scale = 1;
    int Fit = 0;                 // N x N pictures when set (MinFitSize..MaxFitSize)
    Rgb Background = RockColour; // around a fitted map
    int Jobs = 0;                // 0: one per processor
    bool Quiet = false;
    // Level names: the game folder and the name language (a code, or AUTO from keeperfx.cfg).
    fs::path GameDir = ".";
    bool GameDirGiven = false; // links inside a game folder that was named are followed
    std::string NameLanguage = "AUTO";
    fs::path Gallery;         // --gallery DIR: a web page of the levels instead of loose pictures
    std::string PageLanguage; // --lang: the gallery's captions (en, ja, fr); empty: the system's
    bool List = false;        // print PATH, SIZE and NAME of each level instead of writing pictures
    bool Names = false;       // name pictures after the levels' names
    bool Things = false;      // draw things and action points over the map
    bool Glyphs = false;      // with Things: the window's glyphs at scales of 3 and more
    bool Info = false;        // print each level's facts as a line of JSON instead of writing pictures
    bool Check = false;       // print the faults of each level's script instead of writing pictures
    bool GameOrder = false;   // a folder's levels in the game's order instead of by file name
    bool Strict = false;      // a level read with warnings fails the run
    bool FollowLinks = false; // follow links out of their folder, and write through links
    std::uint64_t ArchiveLimit = DefaultArchiveLimit; // uncompressed bytes kept of an archive
    bool Help = false;
    bool Version = false;
};

struct ParseResult {
    std::optional<Options> Parsed;
    std::string Error; // set when Parsed is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

constexpr int MaxScale = 16;

} // namespace gg::cli
