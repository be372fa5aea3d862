#pragma once
// How many threads a batch runs on, and running it on them.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace gg {

// `requested` threads (0 or less: one per core), at least one and no more than there are items.
inline unsigned JobCount(int requested, std::size_t items) {
    unsigned jobs = requested > 0 ? static_cast<unsigned>(requested) : std::thread::hardware_concurrency();
    const std::size_t most = std::max<std::size_t>(items, 1);
    return static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, most));
}

// Runs `worker` on `jobs` threads at once and returns when every one has returned. The calling
// thread is one of them, unless `meanwhile` is given: then it runs that while the workers run.
inline void RunJobs(unsigned jobs, const std::function<void()>& worker,
                    const std::function<void()>& meanwhile = {}) {
    std::vector<std::jthread> threads; // joined when it goes, also when `meanwhile` throws
    const unsigned own = meanwhile ? 0 : 1;
    for (unsigned j = own; j < std::max(jobs, 1u); ++j)
        threads.emplace_back(worker);
    if (meanwhile)
        meanwhile();
    else
        worker();
}

} // namespace gg
