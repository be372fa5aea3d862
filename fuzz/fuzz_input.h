#pragma once
// Cuts one fuzz input into the pieces a target needs: a piece ends at the next "\xFF\xFE"
// marker, so a fuzzer can grow and shrink each piece on its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gg::fuzz {

inline std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < count) {
        auto at = all.find("\xFF\xFE");
        if (at == std::string_view::npos) break;
        pieces.emplace_back(all.substr(0, at));
        all.remove_prefix(at + 2);
    }
    pieces.emplace_back(all);
    pieces.resize(count);
    return pieces;
}

inline std::vector<std::uint8_t> AsBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

} // namespace gg::fuzz
