/*
 * Runs the gallery mode: collects the levels, copies the command-line options into gallery
 * options, has WriteGallery make the page, then reports the outcome. The caption language is
 * installed first and its object stays alive while the page is made. Diagnostics go to `err` and
 * the finished page's path to `out`. Failures from inputs, language detection, strict warnings and
 * the gallery itself meet in the exit status.
 */
#include "gallery_run.h"

#include "archive_inputs.h"
#include "export_run.h"
#include "gallery.h"

#include "interface_language.h"
#include "text_util.h"

#include <ostream>

namespace gg::cli {

// Returns only "en", "ja" or "fr". If Switch settles on another language, it is switched again to
// English so that captions and returned code agree. An empty result is reported only when a
// language was asked for, and it does not count as a failure.
std::string InstallPageLanguage(InterfaceLanguage& language, const std::string& requested,
                                std::ostream& err) {
    if (requested == "en") return "en";
    const QString found = language.Switch(QString::fromStdString(requested));
    if (found == QLatin1String("ja") || found == QLatin1String("fr")) return found.toStdString();
    if (!found.isEmpty()) {
        language.Switch(QStringLiteral("en")); // a system language the page has no captions for
    } else if (!requested.empty()) {
        err << "no catalogue for the page language " << requested << ": the page is in English\n";
    }
    return "en";
}

int RunGallery(const Options& given, std::ostream& out, std::ostream& err, bool progress) {
    int archiveFailures = 0;
    Options options = given;
    options.GameDir = ArchiveGameDir(given.GameDir, {given.ArchiveLimit}, err, archiveFailures);
    LevelList list = CollectLevels(options.Inputs, err, false, {options.ArchiveLimit});
    list.Failed += archiveFailures;
    GalleryOptions gallery;
    gallery.Folder = options.Gallery;
    gallery.Format = options.Format;
    gallery.PlayerFilter = options.PlayerFilter;
    gallery.Scale = options.Scale;
    // A Fit of 0 means unset and leaves the gallery's own default size in place.
    if (options.Fit > 0) gallery.ThumbnailSize = options.Fit;
    gallery.Background = options.Background;
    gallery.Things = options.Things;
    gallery.Glyphs = options.Glyphs;
    gallery.GameDir = options.GameDir;
    int failed = list.Failed;
    gallery.NameLanguage = ResolveNameLanguage(options, err, failed);
    // The captions' catalogue, found as the window finds it, installed while the page is made.
    InterfaceLanguage language(QStringList{});
    gallery.PageLanguage = QString::fromStdString(InstallPageLanguage(language, options.PageLanguage, err));
    gallery.Jobs = options.Jobs;

    // The largest value serves as "nothing shown yet", so a first call with `done` at 0 still
    // draws the progress line; repeated calls with the same count draw nothing.
    std::size_t shown = static_cast<std::size_t>(-1);
    GalleryResult result = WriteGallery(list.Levels, gallery, [&](std::size_t done, std::size_t total) {
        if (progress && done != shown)
            err << "\r\033[K[" << done << "/" << total << "] gallery" << std::flush;
        shown = done;
        return true;
    });
    if (progress) err << "\r\033[K" << std::flush;
    for (const GalleryLevelOutcome& level : result.Levels) {
        if (!level.NameError.empty())
            err << EscapeControl(level.Level.string()) << ": " << EscapeControl(level.NameError) << "\n";
        if (!level.Warnings.empty()) err << WarningLines(level.Level, level.Warnings) << "\n";
        // Only strict warnings are counted here; the gallery's own failures are added once,
        // through result.Failed(), in the exit status.
        if (options.Strict && !level.Warnings.empty()) ++failed;
        if (level.Outcome == GalleryLevelOutcome::Compressed)
            err << EscapeControl(level.Level.string()) << ": compressed, no picture\n";
        else if (level.Outcome == GalleryLevelOutcome::Failed)
            err << EscapeControl(level.Level.string()) << ": " << EscapeControl(level.Message) << "\n";
    }
    for (const std::string& e : result.Errors)
        err << EscapeControl(e) << "\n";
    if (!result.Page.empty()) out << result.Page.string() << "\n";
    // An empty page path gives 1 even when both counts are 0.
    return failed + result.Failed() > 0 || result.Page.empty() ? 1 : 0;
}

} // namespace gg::cli
