#include "level_names.h"

#include "encodings.h"
#include "game_config.h"
#include "ini.h"
#include "name_language.h"
#include "text_archive.h"
#include "text_util.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gg {

namespace {

// An absolute folder path without a trailing separator, so that its last component names the
// pack. A folder that only exists under another letter case is taken as found.
fs::path NormalFolder(const fs::path& folder) {
    fs::path p = folder.empty() ? fs::path(".") : folder;
    std::error_code ec;
    fs::path absolute = fs::absolute(p, ec);
    if (!ec) p = absolute;
    p = p.lexically_normal();
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
    if (!IsDirectory(p)) {
        fs::path found = FindPath(p);
        if (!found.empty()) p = found;
    }
    return p;
}

bool HasSeparator(std::string_view name) {
    return name.find_first_of("/\\") != std::string_view::npos;
}

// All lookups of one fill, with every shared file read at most once. Methods throw FileError
// when a file exists but cannot be read; that failure is kept, so every later level that needs
// the same file fails the same way, as if it had been read again.
class NameResolver {
public:
    NameResolver(const fs::path& levelFolder, const fs::path& gameDir, std::uint8_t language)
        : folder_(NormalFolder(levelFolder)), parent_(folder_.parent_path()),
          folderName_(folder_.has_filename() ? folder_.filename().string() : std::string()),
          gameDir_(gameDir.empty() ? std::string(".") : gameDir.string()), language_(language),
          code_(LanguageCode(language)) {}

    LevelName Name(std::string_view fileName) {
        LevelName result;
        fs::path level = FindInFolder(fileName, true);
        if (level.empty()) return result;
        try {
            bool unknown = false;
            std::string raw = RawName(level, unknown);
            if (unknown) {
                result.Text = UnknownNameText;
                result.Unknown = true;
            } else {
                result.Text = DKToUTF8(raw, language_);
            }
        } catch (const FileError& e) {
            Fail(e);
            result.Text = UnknownNameText;
            result.Unknown = true;
            result.Error = e.what();
        }
        return result;
    }

    std::string PackName() {
        const Pack* pack = LoadPack();
        if (!pack) return {};
        auto id = pack->Value("common", "NAME_TEXT_ID");
        std::string fxdata = FxdataArchive();
        if (id && ArchiveExists(fxdata)) {
            // An id that is no number names nothing; the stored name follows.
            if (auto k = ParseInt32(*id))
                return DKToUTF8(LoadArchive(fxdata).String(Unsigned(*k)), language_);
        }
        return pack->Value("common", "NAME").value_or(std::string());
    }

    std::string ReadDatName(std::int32_t n) {
        const Pack* pack = LoadPack();
        if (!pack) return {};
        std::string text;
        if (TakeIfLongEnough(GameFile(pack->languageArchive.value_or(std::string())), n, text)) return text;
        // An empty "strings" section has no first entry and goes on to the game's own archive.
        if (pack->firstArchive && TakeIfLongEnough(GameFile(*pack->firstArchive), n, text)) return text;
        if (TakeIfLongEnough(FxdataArchive(), n, text)) return text;
        return {};
    }

    void Fail(const FileError& e) {
        if (!firstError_) firstError_ = e;
    }

    const std::optional<FileError>& FirstError() const { return firstError_; }

private:
    struct Pack {
        // Lower-case section, then lower-case key: first occurrence, quotes removed.
        std::unordered_map<std::string, std::unordered_map<std::string, std::string>> values;
        std::optional<std::string> languageArchive; // "strings" value of the name language
        std::optional<std::string> firstArchive;    // value of the first "strings" entry

        std::optional<std::string> Value(std::string_view section, std::string_view key) const {
            auto s = values.find(AsciiLowerCopy(section));
            if (s == values.end()) return std::nullopt;
            auto k = s->second.find(AsciiLowerCopy(key));
            if (k == s->second.end()) return std::nullopt;
            return k->second;
        }
    };

    struct Archive {
        fs::path file; // empty when missing
        bool loaded = false;
        std::optional<FileError> error;
        TextArchive text;
    };

    struct FolderLif {
        std::optional<FileError> error;
        std::unordered_map<std::int32_t, std::string> lineOfNumber; // first line naming each number
    };

    static std::uint32_t Unsigned(std::int32_t n) { return static_cast<std::uint32_t>(n); }

    std::string GameFile(std::string_view relative) const { return gameDir_ + "\\" + std::string(relative); }

    std::string FxdataArchive() const { return gameDir_ + "/fxdata/gtext_" + AsciiLowerCopy(code_) + ".dat"; }

    // The level folder as listed once per fill: its own level files and their companions are
    // looked up here instead of by a file-system call each.
    struct Listing {
        bool ok = false;
        std::unordered_set<std::string> names;
        std::unordered_map<std::string, std::string> byLowerName; // byte order picks among several
        std::vector<std::string> lifFiles;                        // plain .lif files, any case
    };

    const Listing& Listed() {
        if (listed_) return listing_;
        listed_ = true;
        auto entries = ListFolder(folder_);
        if (!entries) return listing_;
        listing_.ok = true;
        for (FolderEntry& listed : *entries) {
            std::string entry = std::move(listed.Name);
            auto [slot, inserted] = listing_.byLowerName.try_emplace(AsciiLowerCopy(entry), entry);
            if (!inserted && entry < slot->second) slot->second = entry;
            if (listed.RegularFile && EqualsNoCase(LowerExtension(entry), ".lif"))
                listing_.lifFiles.push_back(entry);
            listing_.names.insert(std::move(entry));
        }
        std::sort(listing_.lifFiles.begin(), listing_.lifFiles.end(),
                  [](const std::string& a, const std::string& b) { return LessNoCaseThenBytes(a, b); });
        return listing_;
    }

    // A file of the level folder by its bare name, as FindFile finds it: the exact name when it
    // exists, else the first in byte order of the names equal without regard to case.
    fs::path FindInFolder(std::string_view name, bool checkExactFirst) {
        if (name.empty()) return {};
        if (HasSeparator(name)) return FindFile(folder_ / std::string(name));
        fs::path exact = folder_ / std::string(name);
        // A level file is known to the caller and usually exists: one call settles it.
        if (checkExactFirst && IsRegularFile(exact)) return exact;
        const Listing& listing = Listed();
        if (!listing.ok) return checkExactFirst ? fs::path() : FindFile(exact);
        std::string chosen(name);
        if (!listing.names.count(chosen)) {
            auto hit = listing.byLowerName.find(AsciiLowerCopy(name));
            if (hit == listing.byLowerName.end()) return {};
            chosen = hit->second;
        }
        fs::path found = folder_ / chosen;
        return IsRegularFile(found) ? found : fs::path();
    }

    // The level file with another extension. Levels of this folder look their companions up in
    // the listing; the name is worked out as text, which is much cheaper than path operations.
    fs::path Companion(const fs::path& level, std::string_view ext) {
        const std::string& path = level.native();
        const std::string& folder = folder_.native();
        if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/') {
            std::string_view name = std::string_view(path).substr(folder.size() + 1);
            if (name.find('/') == std::string_view::npos)
                return FindInFolder(std::string(name.substr(0, name.rfind('.'))) + std::string(ext), false);
        }
        return FindFile(WithExtension(level, ext));
    }

    std::string RawName(const fs::path& level, bool& unknown) {
        std::string fileName = level.filename().string();
        if (fs::path lif = Companion(level, ".lif"); !lif.empty()) return ReadLifName(lif);
        if (fs::path lof = Companion(level, ".lof"); !lof.empty()) return ReadLofName(lof);
        std::string name = ReadDDiskName(fileName);
        if (!name.empty()) return name;
        name = ReadCfgName(fileName);
        if (name.empty()) name = ReadTextDatName(fileName);
        unknown = name.empty();
        return name;
    }

    // The name field of a .lif line: the text between the first and second separator, "," if
    // the line has one, else ";". "#n" is string n of the pack's archive.
    std::string GetLifString(std::string_view line) {
        for (char sep : {',', ';'}) {
            std::size_t first = line.find(sep);
            if (first == std::string_view::npos) continue;
            std::string_view field = line.substr(first + 1);
            field = TrimControl(field.substr(0, field.find(sep)));
            if (!field.empty() && field.front() == '#') {
                if (auto n = ParseInt32(field.substr(1))) return ReadDatName(*n);
            }
            return std::string(field);
        }
        return {};
    }

    std::string ReadLifName(const fs::path& lif) {
        std::string text = ReadWholeText(lif);
        auto lines = SplitLines(text);
        return lines.empty() ? std::string() : GetLifString(lines.front());
    }

    static std::string ReadLofName(const fs::path& lof) {
        return LofValue(ReadWholeText(lof), "NAME_TEXT").value_or(std::string());
    }

    std::string ReadDDiskName(const std::string& fileName) {
        auto n = GetLevelNumber(fileName);
        LoadFolderLifs();
        for (const FolderLif& lif : folderLifs_) {
            if (lif.error) throw *lif.error;
            if (!n) continue;
            auto hit = lif.lineOfNumber.find(*n);
            if (hit != lif.lineOfNumber.end()) return GetLifString(hit->second);
        }
        return {};
    }

    void LoadFolderLifs() {
        if (lifsLoaded_) return;
        lifsLoaded_ = true;
        for (const std::string& name : Listed().lifFiles) {
            FolderLif lif;
            try {
                std::string text = ReadWholeText(folder_ / name);
                for (std::string_view line : SplitLines(text)) {
                    // A line holding both separators may name one number by each.
                    for (char sep : {',', ';'}) {
                        std::size_t pos = line.find(sep);
                        if (pos == std::string_view::npos || pos == 0) continue;
                        if (auto number = ParseInt32(line.substr(0, pos)))
                            lif.lineOfNumber.try_emplace(*number, line);
                    }
                }
            } catch (const FileError& e) {
                lif.error = e;
            }
            folderLifs_.push_back(std::move(lif));
        }
    }

    std::string ReadCfgName(const std::string& fileName) {
        const Pack* pack = LoadPack();
        if (!pack) return {};
        std::string section = AsciiLowerCopy(std::string_view(fileName).substr(0, fileName.find('.')));
        auto id = pack->Value(section, "NAME_ID");
        if (!id) return pack->Value(section, "NAME_TEXT").value_or(std::string());
        auto k = ParseInt32(*id);
        if (!k) return {};
        std::string archive = GameFile(pack->languageArchive.value_or(std::string()));
        if (!ArchiveExists(archive)) {
            if (!pack->firstArchive) return {};
            archive = GameFile(*pack->firstArchive);
            if (!ArchiveExists(archive)) return {};
        }
        return LoadArchive(archive).String(Unsigned(*k));
    }

    // The game's own levels: 1..20 are strings 202..221, 100..105 all string 430.
    std::string ReadTextDatName(const std::string& fileName) {
        std::string archive = parent_.string() + "\\DATA\\TEXT.DAT";
        if (!ArchiveExists(archive)) return {};
        auto n = GetLevelNumber(fileName);
        if (!n) return {};
        if (*n >= 1 && *n <= 20) return LoadArchive(archive).String(Unsigned(*n + 201));
        if (*n >= 100 && *n <= 105) return LoadArchive(archive).String(430);
        return {};
    }

    // A candidate is taken when it has at least one string and at least n, even though string n
    // itself then lies beyond its end.
    bool TakeIfLongEnough(const std::string& archive, std::int32_t n, std::string& text) {
        if (!ArchiveExists(archive)) return false;
        const TextArchive& loaded = LoadArchive(archive);
        auto count = static_cast<std::int64_t>(
            std::min<std::uint64_t>(loaded.Count(), std::numeric_limits<std::int32_t>::max()));
        if (count < 1 || count < n) return false;
        text = loaded.String(Unsigned(n));
        return true;
    }

    Archive& ArchiveEntry(const std::string& path) {
        auto [it, inserted] = archives_.try_emplace(path);
        if (inserted) it->second.file = FindFile(std::string_view(path));
        return it->second;
    }

    bool ArchiveExists(const std::string& path) { return !ArchiveEntry(path).file.empty(); }

    const TextArchive& LoadArchive(const std::string& path) {
        Archive& archive = ArchiveEntry(path);
        if (!archive.loaded) {
            archive.loaded = true;
            try {
                archive.text = TextArchive(ReadWholeFile(archive.file));
            } catch (const FileError& e) {
                archive.error = e;
            }
        }
        if (archive.error) throw *archive.error;
        return archive.text;
    }

    const Pack* LoadPack() {
        if (!packLoaded_) {
            packLoaded_ = true;
            fs::path file = folderName_.empty() ? fs::path() : FindFile(parent_ / (folderName_ + ".cfg"));
            if (!file.empty()) {
                try {
                    IniDocument doc(ReadWholeText(file));
                    Pack pack;
                    std::vector<std::string> sections = doc.Sections();
                    for (const auto& entry : doc.AllEntries())
                        pack.values[AsciiLowerCopy(sections[entry.Section])].try_emplace(
                            AsciiLowerCopy(entry.Key), StripQuotes(entry.Value));
                    if (!code_.empty()) pack.languageArchive = pack.Value("strings", code_);
                    // The first entry read as "key=value" and cut at "=": a value holding "="
                    // keeps only its part before it.
                    auto strings = doc.Entries("strings");
                    if (!strings.empty()) {
                        std::string value = StripQuotes(strings.front().second);
                        pack.firstArchive = value.substr(0, value.find('='));
                    }
                    pack_ = std::move(pack);
                } catch (const FileError& e) {
                    packError_ = e;
                }
            }
        }
        if (packError_) throw *packError_;
        return pack_ ? &*pack_ : nullptr;
    }

    fs::path folder_;
    fs::path parent_;
    std::string folderName_;
    std::string gameDir_;
    std::uint8_t language_;
    std::string_view code_;
    std::optional<FileError> firstError_;

    bool listed_ = false;
    Listing listing_;

    bool packLoaded_ = false;
    std::optional<Pack> pack_;
    std::optional<FileError> packError_;

    bool lifsLoaded_ = false;
    std::vector<FolderLif> folderLifs_;

    std::unordered_map<std::string, Archive> archives_;
};

} // namespace

struct LevelNameFill::Impl : NameResolver {
    using NameResolver::NameResolver;
};

LevelNameFill::LevelNameFill(const fs::path& levelFolder, const fs::path& gameDir, std::uint8_t language)
    : impl_(std::make_unique<Impl>(levelFolder, gameDir, language)) {}
LevelNameFill::~LevelNameFill() = default;
LevelNameFill::LevelNameFill(LevelNameFill&&) noexcept = default;
LevelNameFill& LevelNameFill::operator=(LevelNameFill&&) noexcept = default;

LevelName LevelNameFill::Name(std::string_view fileName) {
    return impl_->Name(fileName);
}

std::string LevelNameFill::PackName() {
    try {
        return impl_->PackName();
    } catch (const FileError& e) {
        impl_->Fail(e);
        return {};
    }
}

const std::optional<FileError>& LevelNameFill::FirstError() const {
    return impl_->FirstError();
}

LevelName GetLevelName(const fs::path& levelFile, const fs::path& gameDir, std::uint8_t language) {
    LevelNameFill fill(levelFile.parent_path(), gameDir, language);
    return fill.Name(levelFile.filename().string());
}

std::string GetPackName(const fs::path& folder, const fs::path& gameDir, std::uint8_t language) {
    return NameResolver(folder, gameDir, language).PackName();
}

std::string ReadDatName(const fs::path& fileName, std::int32_t n, const fs::path& gameDir,
                        std::uint8_t language) {
    return NameResolver(fileName.parent_path(), gameDir, language).ReadDatName(n);
}

} // namespace gg
