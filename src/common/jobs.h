#pragma once
// How many threads a batch runs on.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace gg {

// `requested` threads (0 or less: one per core), at least one and no more than there are items.
inline unsigned JobCount(int requested, std::size_t items) {
    unsigned jobs = requested > 0 ? static_cast<unsigned>(requested) : std::thread::hardware_concurrency();
    const std::size_t most = std::max<std::size_t>(items, 1);
    return static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, most));
}

// Calls work(i) for every i below `items`, on JobCount(requested, items) threads, this one included.
template <typename Work> void ForEachOnThreads(int requested, std::size_t items, Work work) {
    std::atomic<std::size_t> next = 0;
    auto worker = [&] {
        for (std::size_t i = next++; i < items; i = next++)
            work(i);
    };
    const unsigned jobs = JobCount(requested, items);
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j)
        threads.emplace_back(worker);
    worker();
    for (auto& t : threads)
        t.join();
}

} // namespace gg
