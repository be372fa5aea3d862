#include "gallery.h"

#include "encodings.h"
#include "jobs.h"
#include "level_facts.h"
#include "level_names.h"
#include "level_script.h"
#include "picture_names.h"
#include "text_util.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace gg {

int GalleryResult::Failed() const {
    int failed = static_cast<int>(Errors.size());
    for (const GalleryLevelOutcome& level : Levels)
        failed += (level.Outcome == GalleryLevelOutcome::Failed) + !level.NameError.empty();
    return failed;
}

namespace {

struct PlannedLevel {
    fs::path Level;
    std::size_t Pack = 0;
    fs::path Picture, Thumbnail;          // where the files go
    std::string PictureUrl, ThumbnailUrl; // the same, relative to the page
    LevelName Name;
    // Filled by the workers.
    GalleryLevelOutcome Outcome;
    int Width = 0, Height = 0;
    std::vector<int> Keepers;
    int HeroGates = -1;          // unknown for a level that could not be drawn
    LofDetails Lof;              // decoded
    bool PictureWritten = false; // the full picture is there (its thumbnail may not be)
    // Its script: parties, the heroes that arrive, and the faults found.
    bool Script = false;
    int Parties = 0, Heroes = 0, Errors = 0, Warnings = 0;
};

struct PlannedPack {
    fs::path Folder;
    std::string FolderName; // its own name, without the folders above it
    std::string Name;
    std::vector<std::size_t> Levels;
};

// The .lof details of a level in UTF-8; none when it has no .lof.
// The folder's own name: the page never shows where on the writer's disk the pack lies.
std::string OwnName(const fs::path& folder) {
    std::error_code ec;
    fs::path shown = fs::absolute(folder, ec).lexically_normal();
    if (!shown.has_filename()) shown = shown.parent_path();
    return shown.filename().string();
}

// A message for the page: the pack's folder named by its own name, the gallery's files by their
// names within the gallery.
std::string WithoutFoldersAbove(std::string message, const fs::path& packFolder,
                                const std::string& folderName, const fs::path& galleryFolder) {
    std::error_code ec;
    const std::pair<fs::path, std::string> replaced[] = {
        {fs::absolute(galleryFolder, ec).lexically_normal(), std::string()},
        {galleryFolder, std::string()},
        {fs::absolute(packFolder, ec).lexically_normal(), folderName + "/"},
        {packFolder, folderName + "/"},
    };
    for (const auto& [folder, shown] : replaced) {
        std::string prefix = folder.string();
        if (prefix.empty()) continue;
        if (prefix.back() != '/') prefix += '/';
        for (std::size_t at = message.find(prefix); at != std::string::npos;
             at = message.find(prefix, at + shown.size()))
            message.replace(at, prefix.size(), shown);
    }
    return message;
}

LofDetails ReadLof(const fs::path& slb, std::uint8_t language, const FolderIndex* index) {
    LofDetails lof;
    if (fs::path file = FindFile(WithExtension(slb, ".lof"), index); !file.empty()) {
        lof = ReadLofDetails(ReadWholeText(file));
        for (std::string* text : {&lof.Author, &lof.Description})
            *text = DKToUTF8(*text, language);
    }
    return lof;
}

// Draws one level, writes its two pictures and notes its facts.
void MakePictures(PlannedLevel& planned, const GalleryOptions& options, const FolderIndex* index,
                  ThingNamesCache& thingNames, ScriptNamesCache& scriptNames) {
    const ThingNames& names = thingNames.For(planned.Level, index).Names;
    planned.Lof = ReadLof(planned.Level, options.NameLanguage, index);
    auto level = std::make_unique<LevelData>();
    Surface picture;
    const ReadOutcome read =
        DrawLevelPicture(planned.Level, options.PlayerFilter, *level, picture, index, &names);
    planned.Outcome.Warnings = level->Warnings;
    if (read == ReadOutcome::Compressed) {
        planned.Outcome.Outcome = GalleryLevelOutcome::Compressed;
        return;
    }
    planned.Width = level->MapWidth;
    planned.Height = level->MapHeight;
    const LevelFacts facts = MakeLevelFacts(*level, names);
    planned.Keepers = facts.Keepers;
    planned.HeroGates = facts.HeroGates;
    const ScriptMap map = ScriptMap::FromLevel(level->Things, level->ActionPoints, names);
    const LevelScript script =
        ReadLevelScript(planned.Level, map, scriptNames.For(planned.Level, names, index).Names, index);
    if (!script.File.empty() && script.Error.empty()) {
        planned.Script = true;
        planned.Parties = static_cast<int>(script.Result.Facts.Parties.size());
        planned.Heroes = script.Result.Facts.Heroes();
        planned.Errors = script.Result.Errors();
        planned.Warnings = script.Result.Warnings();
    }

    const LevelView view = ViewOf(*level);
    const PictureThings things = MakePictureThings(*level, options.Things ? &names : nullptr, options.Glyphs);
    const int scale = std::max(options.Scale, 1);
    const int thumbnailScale = PlaceFit(picture.Width(), picture.Height(), options.ThumbnailSize).Scale;
    // From here on the level has been read: a failure is a failure to write.
    planned.Outcome.WriteFailed = true;
    std::vector<Surface> frames; // GIF and WebP flash the neutral rooms
    if (IsAnimatedFormat(options.Format))
        frames = FlashFrames(picture, view, options.PlayerFilter);
    else
        frames.push_back(std::move(picture));
    // Each picture has the things of its own scale.
    std::vector<Surface> thumbs = frames;
    DrawThingsAtScale(thumbs, view, things, options.PlayerFilter, thumbnailScale);
    for (Surface& thumb : thumbs)
        thumb = FitPicture(thumb, options.ThumbnailSize, options.Background);
    const int left = DrawThingsAtScale(frames, view, things, options.PlayerFilter, scale);
    if (left > 1)
        for (Surface& frame : frames)
            frame = frame.Scaled(left);
    WriteFrames(planned.Picture, frames, options.Format);
    planned.PictureWritten = true;
    WriteFrames(planned.Thumbnail, thumbs, options.Format);
    planned.Outcome.WriteFailed = false;
}

// A file name for a level's pictures that no other level of the pack has, also where letter case
// and the composition of accented letters do not count.
std::string UniqueStem(const fs::path& level, std::string_view ext, std::set<std::string>& taken) {
    std::string stem = MakeSafeFileName(level.stem().string());
    if (stem.empty()) stem = "level";
    std::string candidate = stem;
    for (int n = 2; !taken.insert(FoldedFileName(candidate)).second; ++n) {
        const std::string suffix = "~" + std::to_string(n);
        // A name of the file system's longest (255 bytes) keeps room for its number, cut where no
        // UTF-8 letter is split.
        std::size_t keep =
            std::min(stem.size(), 255 - std::min<std::size_t>(255, suffix.size() + ext.size()));
        while (keep > 0 && keep < stem.size() && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
            --keep;
        candidate = stem.substr(0, keep) + suffix;
    }
    return candidate;
}

// The facts an entry shows: what a player choosing a map asks first, when the level tells it.
std::vector<GalleryFact> Facts(const PlannedLevel& p) {
    std::vector<GalleryFact> facts;
    if (!p.Keepers.empty()) {
        QStringList keepers;
        for (int owner : p.Keepers)
            keepers << QCoreApplication::translate("CoreTexts", PlayerName(static_cast<std::uint8_t>(owner)));
        facts.push_back({"keepers", QCoreApplication::translate("gallery", "Keepers"),
                         keepers.join(QStringLiteral(", ")).toStdString()});
    }
    if (p.HeroGates > 0)
        facts.push_back(
            {"gates", QCoreApplication::translate("gallery", "Hero gates"), std::to_string(p.HeroGates)});
    if (p.Parties > 0)
        facts.push_back({"parties", QCoreApplication::translate("gallery", "Parties"),
                         QCoreApplication::translate("gallery", "%1 (heroes: %2)")
                             .arg(p.Parties)
                             .arg(p.Heroes)
                             .toStdString()});
    if (p.Script)
        facts.push_back({"script", QCoreApplication::translate("gallery", "Script"),
                         QCoreApplication::translate("gallery", "errors: %1, warnings: %2")
                             .arg(p.Errors)
                             .arg(p.Warnings)
                             .toStdString()});
    if (!p.Lof.Author.empty())
        facts.push_back({"author", QCoreApplication::translate("gallery", "Author"), p.Lof.Author});
    if (!p.Lof.Description.empty())
        facts.push_back(
            {"description", QCoreApplication::translate("gallery", "Description"), p.Lof.Description});
    return facts;
}

} // namespace

GalleryResult WriteGallery(const std::vector<fs::path>& levels, const GalleryOptions& options,
                           const GalleryProgress& progress) {
    GalleryResult result;
    const std::string ext = DefaultExtension(options.Format);

    // Packs in the order their first level comes; each level once.
    std::vector<PlannedPack> packs;
    std::vector<PlannedLevel> planned;
    {
        std::map<fs::path, std::size_t> packOf;
        std::set<fs::path> seen;
        for (const fs::path& level : levels) {
            std::error_code ec;
            fs::path key = fs::weakly_canonical(fs::absolute(level, ec), ec);
            if (key.empty()) key = level.lexically_normal();
            if (!seen.insert(key).second) continue;
            const fs::path folder = level.has_parent_path() ? level.parent_path() : fs::path(".");
            const fs::path folderKey = key.parent_path();
            auto [it, added] = packOf.try_emplace(folderKey, packs.size());
            if (added) packs.push_back({folder, {}, {}, {}});
            PlannedLevel p;
            p.Level = level;
            p.Pack = it->second;
            p.Outcome.Level = level;
            packs[it->second].Levels.push_back(planned.size());
            planned.push_back(std::move(p));
        }
    }

    std::error_code ec;
    fs::create_directories(options.Folder, ec);
    if (!IsDirectory(options.Folder)) {
        result.Errors.push_back(options.Folder.string() + ": cannot create the gallery folder" +
                                (ec ? ": " + ec.message() : std::string()));
        return result;
    }

    // Names, picture files and folders, before any drawing.
    for (std::size_t i = 0; i < packs.size(); ++i) {
        PlannedPack& pack = packs[i];
        LevelNameFill names(pack.Folder, options.GameDir, options.NameLanguage);
        pack.Name = names.PackName();
        // A pack file or archive that exists but cannot be read: the heading falls back to the folder.
        if (names.FirstError()) result.Errors.push_back(names.FirstError()->what());
        pack.FolderName = OwnName(pack.Folder);
        if (pack.Name.empty()) pack.Name = pack.FolderName;
        const std::string packDir = std::to_string(i + 1);
        for (const char* kind : {"maps", "thumbs"}) {
            fs::create_directories(options.Folder / kind / packDir, ec);
            if (!IsDirectory(options.Folder / kind / packDir))
                result.Errors.push_back((options.Folder / kind / packDir).string() +
                                        ": cannot create the folder" +
                                        (ec ? ": " + ec.message() : std::string()));
        }
        std::set<std::string> taken;
        for (std::size_t l : pack.Levels) {
            PlannedLevel& p = planned[l];
            p.Name = names.Name(p.Level.filename().string());
            p.Outcome.NameError = p.Name.Error;
            const std::string file = UniqueStem(p.Level, ext, taken) + ext;
            p.Picture = options.Folder / "maps" / packDir / file;
            p.Thumbnail = options.Folder / "thumbs" / packDir / file;
            p.PictureUrl = RelativeUrl({"maps", packDir, file});
            p.ThumbnailUrl = RelativeUrl({"thumbs", packDir, file});
        }
    }

    // Pictures, on worker threads; the calling thread reports progress.
    std::map<fs::path, std::unique_ptr<FolderIndex>> indexes;
    for (const PlannedPack& pack : packs)
        indexes.emplace(pack.Folder, std::make_unique<FolderIndex>(pack.Folder));
    const std::size_t total = planned.size();
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> cancel = false;
    ThingNamesCache thingNames(options.GameDir);
    ScriptNamesCache scriptNames(options.GameDir);
    std::size_t done = 0;
    std::mutex mutex;
    std::condition_variable changed;
    auto worker = [&] {
        for (std::size_t i = next++; i < total && !cancel; i = next++) {
            PlannedLevel& p = planned[i];
            try {
                MakePictures(p, options, indexes.at(packs[p.Pack].Folder).get(), thingNames, scriptNames);
            } catch (const std::exception& e) {
                p.Outcome.Outcome = GalleryLevelOutcome::Failed;
                p.Outcome.Message = e.what();
                // No full picture without its thumbnail (a disk that filled up between the two).
                std::error_code ec;
                if (p.PictureWritten) fs::remove(p.Picture, ec);
            }
            std::lock_guard lock(mutex);
            ++done;
            changed.notify_all();
        }
    };
    // Asked once before any level starts, so that a cancel can come before the first picture.
    if (progress && !progress(0, total)) {
        result.Cancelled = true;
        return result;
    }
    RunJobs(JobCount(options.Jobs, total), worker, [&] {
        std::unique_lock lock(mutex);
        // Also when no level ends for a while, so that a window stays responsive.
        while (done < total) {
            changed.wait_for(lock, std::chrono::milliseconds(50));
            if (!progress) continue;
            const std::size_t now = done;
            lock.unlock();
            const bool goOn = progress(now, total);
            lock.lock();
            if (!goOn) {
                cancel = true;
                break;
            }
        }
    });
    if (cancel) {
        result.Cancelled = true;
        return result;
    }
    if (progress) progress(total, total);
    for (const PlannedLevel& p : planned)
        result.Levels.push_back(p.Outcome);

    // The page.
    const QString unknown = QCoreApplication::translate("LevelList", "Unknown name");
    std::vector<GalleryPack> page;
    for (const PlannedPack& pack : packs) {
        GalleryPack out{pack.Name, pack.FolderName, {}};
        for (std::size_t l : pack.Levels) {
            const PlannedLevel& p = planned[l];
            GalleryEntry e;
            e.Name = p.Name.Unknown ? unknown.toStdString() : p.Name.Text;
            e.File = p.Level.filename().string();
            e.Width = p.Width;
            e.Height = p.Height;
            e.Facts = Facts(p);
            switch (p.Outcome.Outcome) {
            case GalleryLevelOutcome::Written:
                e.Drawn = true;
                e.Picture = p.PictureUrl;
                e.Thumbnail = p.ThumbnailUrl;
                break;
            case GalleryLevelOutcome::Compressed:
                e.Reason = QCoreApplication::translate("gallery", "Compressed: no picture").toStdString();
                break;
            case GalleryLevelOutcome::Failed:
                e.Reason = (p.Outcome.WriteFailed
                                ? QCoreApplication::translate("gallery", "Could not write the picture: %1")
                                : QCoreApplication::translate("gallery", "Cannot be read: %1"))
                               .arg(QString::fromStdString(WithoutFoldersAbove(
                                   p.Outcome.Message, pack.Folder, pack.FolderName, options.Folder)))
                               .toStdString();
                break;
            }
            out.Entries.push_back(std::move(e));
        }
        page.push_back(std::move(out));
    }
    const std::string html = GalleryPageHtml(page, {options.PageLanguage, options.ThumbnailSize});
    const fs::path index = options.Folder / "index.html";
    try {
        WriteFileAtomically(index, html.data(), html.size());
        result.Page = index;
    } catch (const std::exception& e) {
        result.Errors.push_back(e.what());
    }
    return result;
}

} // namespace gg
