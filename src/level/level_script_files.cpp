// Finding and reading a level's script and the names it is checked against.
#include "level_script.h"

#include "level_files.h"
#include "terrain.h"

namespace gg {

namespace {

// The whole file, when it is no larger than `cap`.
std::string ReadCapped(const fs::path& file, std::uintmax_t cap) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > cap)
        throw FileError(file, file.string() + ": larger than " + std::to_string(cap >> 20) + " MiB; not read");
    std::string text = ReadWholeText(file);
    if (text.size() > cap)
        throw FileError(file, file.string() + ": larger than " + std::to_string(cap >> 20) + " MiB; not read");
    return text;
}

} // namespace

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
            if (IsRNC(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
                script.Error = txt.string() + ": compressed; not read";
                text.clear();
            }
        } catch (const FileError& e) {
            script.File = txt;
            script.Error = e.what();
            text.clear();
        }
    }
    if (!script.File.empty() && script.Error.empty())
        script.Result = ReadScript(text, map, names, !script.LuaFile.empty());
    return script;
}

ScriptNames LoadScriptNames(const fs::path& gameDir, const fs::path& slbFile, const ThingNames& things,
                            std::vector<std::string>& warnings, const FolderIndex* index) {
    ScriptNames names;
    names.Things = &things;
    auto apply = [&](std::string_view file, void (ScriptNames::*read)(std::string_view)) {
        for (const fs::path& path : ConfigChainFiles(gameDir, slbFile, file, index)) {
            try {
                (names.*read)(ReadCapped(path, MaxScriptSize));
            } catch (const FileError& e) {
                warnings.emplace_back(e.what());
            }
        }
    };
    apply("terrain.cfg", &ScriptNames::ReadTerrainCfg);
    apply("magic.cfg", &ScriptNames::ReadMagicCfg);
    return names;
}

} // namespace gg
