#pragma once
// File names of batch pictures, the same for the window's batch saves and the exporter.
#include "files.h"

#include <string>
#include <string_view>
#include <vector>

namespace gg {

// A file name as a file system that ignores case compares it: Unicode case folding of the name in
// its composed form (NFC), so that "É", "é" and an "é" written as "e" and an accent are one name.
// Every place that keeps picture names apart uses this one rule.
std::string FoldedFileName(std::string_view name);

// One level of a batch: its level file and, when pictures are named after levels, its name.
struct BatchLevel {
    fs::path LevelFile;
    std::string LevelName; // empty: the picture is named after the level file
};

struct BatchPictureName {
    std::string Name;     // a bare file name, extension included
    bool Renamed = false; // an earlier level of the batch had the name first
};

// The picture names of one batch, in the batch's order. A level is named after its name made
// safe for a file name, or after its level file's name, with `extension` (".png") appended or
// put in place of the file's own. No two levels share a name: the first keeps it, each later
// one gets " (2)", " (3)"… before the extension, a number no other level of the batch is
// named with. Names are compared as a file system that ignores case would compare them, so
// the pictures also stay apart when the folder is copied to one.
std::vector<BatchPictureName> BatchPictureNames(const std::vector<BatchLevel>& levels,
                                                std::string_view extension);

} // namespace gg
