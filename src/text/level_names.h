#pragma once
// Level and pack names as the game shows them. A level's name is looked for, in order, in its own
// .lif (first line), its own .lof (NAME_TEXT), the folder's .lif files, the pack file (the level
// folder's name plus ".cfg" in its parent folder) and the game's DATA\TEXT.DAT in the parent
// folder. Every file is found as the game's files are: exact path first, then without regard to
// case, with "\" and "/" both separators. Names come back in UTF-8.
#include "files.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gg {

// The English text shown when nothing names a level; the window shows its translation instead.
inline constexpr std::string_view UnknownNameText = "Unknown name";

struct LevelName {
    // The name in UTF-8. Empty when the level file does not exist, or when its own .lif or .lof
    // exists but names nothing. Holds UnknownNameText when Unknown is set.
    std::string Text;
    // Nothing names the level, or a file on the way exists but could not be read. Callers that
    // translate show their own "Unknown name" text; others may print Text as it is.
    bool Unknown = false;
    // Why a file could not be read (names the file); empty otherwise. Only set with Unknown.
    std::string Error;
};

// One fill of a name list: every level of one folder in one language with one game folder.
// Files shared by the levels (the folder's .lif files, the pack file, text archives) are read at
// most once per fill, and the level folder is listed once to find each level's own .lif and .lof,
// so a caller that refills after a change makes a new fill. Levels are named one at a time: a
// caller may do other work between two names or drop the fill halfway. Not thread-safe; separate
// fills may run on separate threads.
//
// A file that exists but cannot be read makes the level that needs it Unknown (with Error set)
// and the fill goes on; FirstError() keeps the first of these for a single report.
class LevelNameFill {
public:
    // `language` is the name-language number (0..16, see name_language.h). An empty gameDir is
    // the working folder.
    LevelNameFill(const fs::path& levelFolder, const fs::path& gameDir, std::uint8_t language);
    ~LevelNameFill();
    LevelNameFill(LevelNameFill&&) noexcept;
    LevelNameFill& operator=(LevelNameFill&&) noexcept;

    // The name of the level file `fileName`, a bare file name in the level folder.
    LevelName Name(std::string_view fileName);

    // The pack's display name for the level folder, or empty. An unreadable pack file or archive
    // gives empty text and is kept in FirstError().
    std::string PackName();

    const std::optional<FileError>& FirstError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The name of one level, looked up on its own (a fill of one).
LevelName GetLevelName(const fs::path& levelFile, const fs::path& gameDir, std::uint8_t language);

// The pack name of a level folder in UTF-8, or empty. Throws FileError when a file it needs
// exists but cannot be read.
std::string GetPackName(const fs::path& folder, const fs::path& gameDir, std::uint8_t language);

// String n of the pack's text archive for a file of a level folder, unconverted: the pack
// file's "strings" entry for the language, else its first "strings" entry, else the game's
// fxdata/gtext_<code>.dat; the first of these with at least one string and at least n strings
// is used. Empty when there is no pack file. Throws FileError on a file that cannot be read.
std::string ReadDatName(const fs::path& fileName, std::int32_t n, const fs::path& gameDir,
                        std::uint8_t language);

} // namespace gg
