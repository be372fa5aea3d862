#pragma once
// PNG for the page, where neither Qt nor libspng is at hand: indexed (8 bits) when the picture
// has at most 256 colours, RGB otherwise, each pixel a scale x scale block, compressed by a small
// deflate of our own (fixed codes and back references; map rows repeat, which is most of the gain).
#include "surface.h"

#include <cstdint>
#include <vector>

namespace gg::web {

std::vector<std::uint8_t> EncodePng(const Surface& picture, int scale = 1);

// A zlib stream of `data` (RFC 1950 around RFC 1951 fixed-code blocks).
std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data);

} // namespace gg::web
