// Finding and reading a level's script and the names it is checked against.
#include "level_script.h"

#include "level_files.h"
#include "terrain.h"

#include <algorithm>

namespace gg {

namespace {

// The whole file; files.h refuses one larger than `cap` (MaxReadBytes), a pipe or a device.
std::string ReadCapped(const fs::path& file, std::uintmax_t cap) {
    // The reader has a limit of its own, so a script cap above it could never be reached and the
    // message below would name the wrong size.
    static_assert(MaxScriptSize <= MaxReadBytes);
    std::string text = ReadWholeText(file);
    // A file of exactly `cap` bytes still passes. The shift turns bytes into MiB, so 16u << 20
    // prints as 16.
    if (text.size() > cap)
        throw FileError(file,
                        file.string() + ": larger than " + std::to_string(cap >> 20) + " MiB; not read");
    return text;
}

// Numbered objectives and information take their text from the level's own strings,
// mapNNNNN.eng.dat: NUL-separated, numbered from 0. A file that cannot be read leaves them bare.
void AddMessageTexts(const fs::path& slbFile, ScriptFacts& facts, const FolderIndex* index) {
    // A quoted text from the script wins over the strings file. Without an objective that has a
    // number and no text, the file is not even looked for.
    const bool numbered = std::any_of(facts.Objectives.begin(), facts.Objectives.end(),
                                      [](const ScriptObjective& o) { return o.Text.empty() && o.Number; });
    if (!numbered) return;
    const fs::path dat = FindFile(WithExtension(slbFile, ".eng.dat"), index);
    if (dat.empty()) return;
    std::string strings;
    try {
        strings = ReadWholeText(dat);
    } catch (const FileError&) {
        return;
    }
    std::vector<std::string_view> entries;
    // Empty entries must be kept, because the position is the message number: "A\0\0B" gives "A",
    // "" and "B" as 0, 1 and 2. A NUL at the very end adds no further entry.
    for (std::size_t start = 0; start < strings.size();) {
        std::size_t end = strings.find('\0', start);
        if (end == std::string::npos) end = strings.size();
        entries.push_back(std::string_view(strings).substr(start, end - start));
        start = end + 1;
    }
    // The sign is tested before the cast; -1 cast to size_t would become a huge index. A number
    // past the last entry leaves the text empty.
    for (ScriptObjective& o : facts.Objectives)
        if (o.Text.empty() && o.Number && *o.Number >= 0 &&
            static_cast<std::size_t>(*o.Number) < entries.size())
            o.Text = std::string(entries[static_cast<std::size_t>(*o.Number)]);
}

} // namespace

// Three outcomes can be told apart: no File (none, or an empty one), File with Error (found but
// not usable), and File with a Result. LuaFile is looked up first, as ReadScript needs to know
// whether it exists.
LevelScript ReadLevelScript(const fs::path& slbFile, const ScriptMap& map, const ScriptNames& names,
                            const FolderIndex* index) {
    LevelScript script;
    script.LuaFile = FindFile(WithExtension(slbFile, ".lua"), index);
    const fs::path txt = FindFile(WithExtension(slbFile, ".txt"), index);
    std::string text;
    if (!txt.empty()) {
        try {
            text = ReadCapped(txt, MaxScriptSize);
            // The game takes an empty script for none.
            if (!text.empty()) script.File = txt;
            // File is already set here, so a compressed script is reported as present with an
            // Error, not as missing.
            if (IsRNC(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
                script.Error = txt.string() + ": compressed; not read";
                text.clear();
            }
        } catch (const FileError& e) {
            // The throw came before File was set, so it is set here to keep the failed script from
            // looking absent.
            script.File = txt;
            script.Error = e.what();
            text.clear();
        }
    }
    if (!script.File.empty() && script.Error.empty()) {
        script.Result = ReadScript(text, map, names, !script.LuaFile.empty());
        AddMessageTexts(slbFile, script.Result.Facts, index);
    }
    return script;
}

namespace {

constexpr const char* TerrainCfg = "terrain.cfg";
constexpr const char* MagicCfg = "magic.cfg";

// The first `terrainCount` paths are read as terrain.cfg and the rest as magic.cfg. A file that
// fails adds one warning and the loop goes on, so names from the others still count.
void ApplyFiles(ScriptNames& names, const std::vector<fs::path>& files, std::size_t terrainCount,
                std::vector<std::string>& warnings) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            const std::string text = ReadCapped(files[i], MaxScriptSize);
            if (i < terrainCount)
                names.ReadTerrainCfg(text);
            else
                names.ReadMagicCfg(text);
        } catch (const FileError& e) {
            warnings.emplace_back(e.what());
        }
    }
}

} // namespace

ScriptNames LoadScriptNames(const fs::path& gameDir, const fs::path& slbFile, const ThingNames& things,
                            std::vector<std::string>& warnings, const FolderIndex* index) {
    ScriptNames names;
    names.Things = &things;
    std::vector<fs::path> files = ConfigChainFiles(gameDir, slbFile, TerrainCfg, index);
    // Taken before the magic.cfg paths are appended, as ApplyFiles splits the list at this count.
    const std::size_t terrain = files.size();
    for (fs::path& f : ConfigChainFiles(gameDir, slbFile, MagicCfg, index))
        files.push_back(std::move(f));
    ApplyFiles(names, files, terrain, warnings);
    return names;
}

const ScriptNamesCache::Entry& ScriptNamesCache::For(const fs::path& slbFile, const ThingNames& things,
                                                     const FolderIndex* index) {
    const fs::path folder = slbFile.parent_path();
    std::pair<std::vector<fs::path>, std::vector<fs::path>> shared;
    {
        // The lock covers the folder search too, so threads asking for levels of one folder
        // resolve its lists once.
        std::lock_guard lock(mutex_);
        auto it = shared_.find(folder);
        if (it == shared_.end())
            it = shared_
                     .emplace(folder, std::make_pair(SharedConfigFiles(gameDir_, folder, TerrainCfg),
                                                     SharedConfigFiles(gameDir_, folder, MagicCfg)))
                     .first;
        // A copy, because the level's own files are appended to it below and must not end up in
        // the list that the folder's other levels share.
        shared = it->second;
    }
    auto [files, magic] = std::move(shared);
    // Adds the level's own file last, and only if it exists. Levels of a folder without such files
    // thus get equal keys and share one Entry.
    auto addOwn = [&](std::vector<fs::path>& list, std::string_view name) {
        if (fs::path own = FindFile(WithExtension(slbFile, "." + std::string(name)), index); !own.empty())
            list.push_back(own);
    };
    addOwn(files, TerrainCfg);
    addOwn(magic, MagicCfg);
    const std::size_t terrain = files.size();
    // The split between the two kinds of file goes into the key as an empty path.
    files.emplace_back();
    files.insert(files.end(), magic.begin(), magic.end());
    std::lock_guard lock(mutex_);
    // A new key starts with a null pointer, which marks an entry still to be filled. The key holds
    // its own copy of `files`, so removing the marker below does not change it. The lock stays
    // held while the files are read, so a second thread waits instead of reading them again.
    auto& entry = entries_[{&things, files}];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->Names.Things = &things;
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(terrain));
        ApplyFiles(entry->Names, files, terrain, entry->Warnings);
    }
    // The reference stays valid after the lock is released: the Entry lives on the heap, and no
    // code here erases or refills it.
    return *entry;
}

} // namespace gg
