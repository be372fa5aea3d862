/*
 * Gives each level of a batch a distinct picture name. Names are compared by a folded key but
 * written in their own spelling; a first pass collects the name each level would like, and a
 * second hands names out in order, numbering the repeats.
 */
#include "picture_names.h"

#include "text_util.h"

#include <QString>
#include <unordered_map>
#include <unordered_set>

namespace gg {

std::string FoldedFileName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .toStdString();
}

namespace {

std::string Stem(const BatchLevel& level) {
    if (!level.LevelName.empty()) return MakeSafeFileName(level.LevelName);
    return WithExtension(level.LevelFile.filename(), "").string();
}

} // namespace

std::vector<BatchPictureName> BatchPictureNames(const std::vector<BatchLevel>& levels,
                                                std::string_view extension) {
    const std::string extensionKey = FoldedFileName(extension);
    std::vector<std::string> stems, stemKeys;
    stems.reserve(levels.size());
    stemKeys.reserve(levels.size());
    // Lets numbering avoid a name that a later level will claim. For "Map", "Map", "Map (2)" the
    // second level becomes "Map (3)", and the third keeps its own name.
    std::unordered_set<std::string> own; // every level's own name, kept or not
    for (const BatchLevel& level : levels) {
        stems.push_back(Stem(level));
        stemKeys.push_back(FoldedFileName(stems.back()));
        own.insert(stemKeys.back() + extensionKey);
    }
    std::unordered_set<std::string> given;
    std::unordered_map<std::string, int> lastNumber; // per stem, so many alike stay linear
    std::vector<BatchPictureName> names;
    names.reserve(levels.size());
    for (std::size_t i = 0; i < stems.size(); ++i) {
        const std::string& stem = stems[i];
        const std::string& stemKey = stemKeys[i];
        if (given.insert(stemKey + extensionKey).second) {
            names.push_back({stem + std::string(extension), false});
            continue;
        }
        // Starts at 1 and is raised before use, so the first suffix is " (2)". The reference keeps
        // the count for the next level with this stem.
        int& number = lastNumber.try_emplace(stemKey, 1).first->second;
        for (;;) {
            const std::string suffix = " (" + std::to_string(++number) + ")";
            const std::string key = stemKey + suffix + extensionKey;
            if (own.count(key) || !given.insert(key).second) continue;
            names.push_back({stem + suffix + std::string(extension), true});
            break;
        }
    }
    return names;
}

} // namespace gg
