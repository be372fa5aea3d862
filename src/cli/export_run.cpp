#include "export_run.h"

#include "level_names.h"
#include "name_language.h"
#include "text_util.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

namespace gg::cli {

LevelList CollectLevels(const std::vector<std::string>& inputs, std::ostream& err) {
    LevelList list;
    for (const std::string& input : inputs) {
        fs::path path(input);
        if (IsDirectory(path)) {
            for (const std::string& name : ListFilesWithExtension(path, ".slb"))
                list.Levels.push_back(path / name);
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

std::uint8_t ResolveNameLanguage(const Options& options, std::ostream& err) {
    if (options.NameLanguage != "AUTO") return LanguageFromCode(options.NameLanguage).value_or(0);
    try {
        DetectedLanguage detected = DetectNameLanguage(options.GameDir);
        if (detected.Outcome == LanguageDetection::Detected) return detected.Language;
    } catch (const FileError& e) {
        err << e.what() << "\n";
    }
    return 0;
}

std::vector<std::string> LevelNames(const std::vector<fs::path>& levels, const fs::path& gameDir,
                                    std::uint8_t language, std::ostream& err) {
    struct Fill {
        std::unique_ptr<LevelNameFill> names;
        bool reported = false;
    };
    std::map<fs::path, Fill> fills;
    std::vector<std::string> result;
    result.reserve(levels.size());
    for (const fs::path& level : levels) {
        fs::path folder = level.has_parent_path() ? level.parent_path() : fs::path(".");
        Fill& fill = fills[folder];
        if (!fill.names) fill.names = std::make_unique<LevelNameFill>(folder, gameDir, language);
        result.push_back(fill.names->Name(level.filename().string()).Text);
        if (!fill.reported && fill.names->FirstError()) {
            err << fill.names->FirstError()->what() << "\n";
            fill.reported = true;
        }
    }
    return result;
}

namespace {

// The folders of a batch, each listed once before the work starts.
class FolderIndexes {
public:
    explicit FolderIndexes(const std::vector<fs::path>& levels) {
        for (const fs::path& level : levels) {
            fs::path folder = level.parent_path();
            if (!indexes_.count(folder)) indexes_.emplace(folder, std::make_unique<FolderIndex>(folder));
        }
    }
    const FolderIndex* For(const fs::path& level) const {
        auto it = indexes_.find(level.parent_path());
        return it == indexes_.end() ? nullptr : it->second.get();
    }

private:
    std::map<fs::path, std::unique_ptr<FolderIndex>> indexes_;
};

int ListLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err) {
    int failed = list.Failed;
    auto names = LevelNames(list.Levels, options.GameDir, ResolveNameLanguage(options, err), err);
    auto level = std::make_unique<LevelData>();
    FolderIndexes indexes(list.Levels);
    for (std::size_t i = 0; i < list.Levels.size(); ++i) {
        std::string size;
        try {
            if (ReadLevel(list.Levels[i], *level, indexes.For(list.Levels[i])) == ReadOutcome::Compressed)
                size = "compressed";
            else
                size = std::to_string(level->MapWidth) + " x " + std::to_string(level->MapHeight);
        } catch (const std::exception& e) {
            err << list.Levels[i].string() << ": " << e.what() << "\n";
            size = "error";
            ++failed;
        }
        out << list.Levels[i].string() << '\t' << size << '\t' << names[i] << '\n';
    }
    out.flush();
    return failed > 0 ? 1 : 0;
}

} // namespace

int RunExport(const Options& options, std::ostream& out, std::ostream& err, bool progress) {
    LevelList list = CollectLevels(options.Inputs, err);
    if (options.List) return ListLevels(list, options, out, err);
    std::atomic<int> failed = list.Failed;
    if (list.Levels.empty()) return failed > 0 ? 1 : 0;

    // Picture names are worked out first: name lookups share files within a folder.
    std::vector<fs::path> pictures;
    pictures.reserve(list.Levels.size());
    std::vector<std::string> names;
    if (options.Names)
        names = LevelNames(list.Levels, options.GameDir, ResolveNameLanguage(options, err), err);
    for (std::size_t i = 0; i < list.Levels.size(); ++i) {
        const fs::path& level = list.Levels[i];
        // A level whose name is empty keeps its file name.
        if (options.Names && !names[i].empty())
            pictures.push_back(options.OutputDir /
                               (MakeSafeFileName(names[i]) + DefaultExtension(options.Format)));
        else
            pictures.push_back(options.OutputDir /
                               WithExtension(level.filename(), DefaultExtension(options.Format)));
    }

    std::error_code ec;
    fs::create_directories(options.OutputDir, ec);
    if (!IsDirectory(options.OutputDir)) {
        err << options.OutputDir.string() << ": cannot create the output folder"
            << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 1;
    }

    const FolderIndexes indexes(list.Levels);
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
            const fs::path& picture = pictures[i];
            try {
                const SaveLevelOptions save{options.Format,     options.PlayerFilter, options.Scale,
                                            indexes.For(level), options.Fit,          options.Background};
                const SaveLevelResult result = SaveLevel(level, picture, save);
                if (result == SaveLevelResult::Compressed)
                    report(level.string() + ": compressed, skipped");
                else if (result == SaveLevelResult::WrittenReduced)
                    report(level.string() + ": reduced to fit " + std::to_string(options.Fit));
                else
                    report({});
            } catch (const std::exception& e) {
                ++failed;
                report(level.string() + ": " + e.what());
            }
        }
    };

    unsigned jobs =
        options.Jobs > 0 ? static_cast<unsigned>(options.Jobs) : std::thread::hardware_concurrency();
    if (jobs == 0) jobs = 1;
    if (jobs > total) jobs = static_cast<unsigned>(total);
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j)
        threads.emplace_back(worker);
    worker();
    for (auto& t : threads)
        t.join();
    if (progress) err << "\r\033[K" << std::flush;
    return failed > 0 ? 1 : 0;
}

} // namespace gg::cli
