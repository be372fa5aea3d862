#include "gallery_run.h"

#include "export_run.h"
#include "gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <ostream>

namespace gg::cli {

namespace {

// The program's catalogue for `code`, from beside the program or its "translations" folder, as
// the window finds it.
bool InstallCatalogue(const std::string& code) {
    static QTranslator translator;
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString& folder : {program, QDir(program).filePath(QStringLiteral("translations"))})
        if (translator.load(QStringLiteral("gloomglass_%1.qm").arg(QString::fromStdString(code)), folder)) {
            QCoreApplication::installTranslator(&translator);
            return true;
        }
    return false;
}

} // namespace

std::string InstallPageLanguage(const std::string& requested, std::ostream& err) {
    if (requested == "en") return "en";
    if (!requested.empty()) {
        if (InstallCatalogue(requested)) return requested;
        err << "no catalogue for the page language " << requested << ": the page is in English\n";
        return "en";
    }
    for (const QString& language : QLocale::system().uiLanguages()) {
        const std::string code =
            language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toStdString();
        if (code == "en") return "en";
        if ((code == "ja" || code == "fr") && InstallCatalogue(code)) return code;
    }
    return "en";
}

int RunGallery(const Options& options, std::ostream& out, std::ostream& err, bool progress) {
    LevelList list = CollectLevels(options.Inputs, err);
    GalleryOptions gallery;
    gallery.Folder = options.Gallery;
    gallery.Format = options.Format;
    gallery.PlayerFilter = options.PlayerFilter;
    gallery.Scale = options.Scale;
    if (options.Fit > 0) gallery.ThumbnailSize = options.Fit;
    gallery.Background = options.Background;
    gallery.GameDir = options.GameDir;
    gallery.NameLanguage = ResolveNameLanguage(options, err);
    gallery.PageLanguage = QString::fromStdString(InstallPageLanguage(options.PageLanguage, err));
    gallery.Jobs = options.Jobs;

    std::size_t shown = static_cast<std::size_t>(-1);
    GalleryResult result = WriteGallery(list.Levels, gallery, [&](std::size_t done, std::size_t total) {
        if (progress && done != shown)
            err << "\r\033[K[" << done << "/" << total << "] gallery" << std::flush;
        shown = done;
        return true;
    });
    if (progress) err << "\r\033[K" << std::flush;
    for (const GalleryLevelOutcome& level : result.Levels) {
        if (level.Outcome == GalleryLevelOutcome::Compressed)
            err << level.Level.string() << ": compressed, no picture\n";
        else if (level.Outcome == GalleryLevelOutcome::Failed)
            err << level.Level.string() << ": " << level.Message << "\n";
    }
    for (const std::string& e : result.Errors)
        err << e << "\n";
    if (!result.Page.empty()) out << result.Page.string() << "\n";
    return list.Failed + result.Failed() > 0 || result.Page.empty() ? 1 : 0;
}

} // namespace gg::cli
