#pragma once
// Command line of gloomglass-export.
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
    int Jobs = 0; // 0: one per processor
    bool Quiet = false;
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
