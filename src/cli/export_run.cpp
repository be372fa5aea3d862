#include "export_run.h"

#include <atomic>
#include <mutex>
#include <ostream>
#include <thread>

namespace gg::cli {

LevelList CollectLevels(const std::vector<std::string>& inputs, std::ostream& err) {
    LevelList list;
    for (const std::string& input : inputs) {
        fs::path path(input);
        if (IsDirectory(path)) {
            for (const std::string& name : ListFilesWithExtension(path, ".slb")) list.Levels.push_back(path / name);
        } else if (IsRegularFile(path) && LowerExtension(path) == ".slb") {
            list.Levels.push_back(path);
        } else if (IsRegularFile(path)) {
            err << input << ": not a level file (.slb)\n";
            ++list.Failed;
        } else {
            err << input << ": no such file or folder\n";
            ++list.Failed;
        }
    }
    return list;
}

int RunExport(const Options& options, std::ostream& err, bool progress) {
    LevelList list = CollectLevels(options.Inputs, err);
    std::atomic<int> failed = list.Failed;
    if (list.Levels.empty()) return failed > 0 ? 1 : 0;

    std::error_code ec;
    fs::create_directories(options.OutputDir, ec);
    if (!IsDirectory(options.OutputDir)) {
        err << options.OutputDir.string() << ": cannot create the output folder"
            << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 1;
    }

    const SaveLevelOptions save{options.Format, options.PlayerFilter, options.Scale};
    const std::size_t total = list.Levels.size();
    std::atomic<std::size_t> next = 0;
    std::size_t done = 0;
    std::mutex output;

    auto report = [&](const std::string& line) {
        std::lock_guard lock(output);
        if (progress) err << "\r\033[K";
        if (!line.empty()) err << line << "\n";
        ++done;
        if (progress) err << "[" << done << "/" << total << "] exporting" << std::flush;
    };

    auto worker = [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            const fs::path& level = list.Levels[i];
            fs::path picture = options.OutputDir / WithExtension(level.filename(), DefaultExtension(options.Format));
            try {
                if (SaveLevel(level, picture, save) == SaveLevelResult::Compressed)
                    report(level.string() + ": compressed, skipped");
                else
                    report({});
            } catch (const std::exception& e) {
                ++failed;
                report(level.string() + ": " + e.what());
            }
        }
    };

    unsigned jobs = options.Jobs > 0 ? static_cast<unsigned>(options.Jobs) : std::thread::hardware_concurrency();
    if (jobs == 0) jobs = 1;
    if (jobs > total) jobs = static_cast<unsigned>(total);
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    if (progress) err << "\r\033[K" << std::flush;
    return failed > 0 ? 1 : 0;
}

} // namespace gg::cli
