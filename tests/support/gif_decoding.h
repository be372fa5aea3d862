#pragma once
// A GIF read back through giflib: its frames composed as a viewer shows them (each drawn over
// the one before, transparent pixels left out), and the facts a viewer relies on.
#include "files.h"
#include "surface.h"

#include <string>
#include <vector>

namespace gg::test {

struct DecodedGif {
    bool read = false; // giflib opened and read the whole file
    std::vector<Surface> frames;
    bool loopsForever = false;
    bool globalTableOnly = true;
    bool allDelaysZero = true;
    bool laterFramesPartial = true; // every frame after the first smaller than the picture
    bool framesKept = true;         // no frame asks to be cleared or undone after it is shown
    std::string version;
};

DecodedGif DecodeGif(const fs::path& file);

} // namespace gg::test
