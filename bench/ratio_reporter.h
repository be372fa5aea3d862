/*
 * Console output stays as usual while the reporter also files each iteration run's time under its
 * benchmark name. Once all runs are done, the pairs are looked up by name and divided, and the
 * exit code is 1 if any ratio misses its target.
 */
#pragma once
// Runs the registered benchmarks, then prints each pair of them as a ratio beside its target.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace gg::bench {

struct Ratio {
    std::string label;
    std::string measured; // benchmark name
    std::string baseline; // benchmark name
    double target;
    bool atMost; // true: measured/baseline <= target; false: >= target
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean and median are left out. With repetitions, the last run of a
        // name overwrites the earlier ones.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int failed = 0;
    std::printf("\n");
    for (const Ratio& r : ratios) {
        auto m = reporter.times.find(r.measured), b = reporter.times.find(r.baseline);
        // A pair that --benchmark_filter left out is skipped and does not count as a failure.
        if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        // Times come in each benchmark's own unit, so both sides need the same Unit(): 30 ms over
        // 20 ms gives 1.50, which meets an atMost target of 2.
        double ratio = m->second / b->second;
        bool met = r.atMost ? ratio <= r.target : ratio >= r.target;
        failed += met ? 0 : 1;
        std::printf("RATIO %-60s %6.2f x  target %s %.2f x  %s\n", r.label.c_str(), ratio,
                    r.atMost ? "<=" : ">=", r.target, met ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return failed == 0 ? 0 : 1;
}

} // namespace gg::bench
