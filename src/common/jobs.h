#pragma once
// How many threads a batch runs on.
#include <algorithm>
#include <cstddef>
#include <thread>

namespace gg {

// `requested` threads (0 or less: one per core), at least one and no more than there are items.
inline unsigned JobCount(int requested, std::size_t items) {
    unsigned jobs = requested > 0 ? static_cast<unsigned>(requested) : std::thread::hardware_concurrency();
    const std::size_t most = std::max<std::size_t>(items, 1);
    return static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, most));
}

} // namespace gg
