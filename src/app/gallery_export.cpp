/*
 * Hands a gallery job to gg::WriteGallery and tells the user what came of it. The job's Qt strings
 * become the library's paths and options, and a window-modal dialog shows the progress and passes
 * a cancel on. The result is then read in a fixed order: a cancelled run ends silently, an empty
 * page path is an error, and otherwise the page's place is told with the lesser troubles listed
 * below it.
 */
#include "gallery_export.h"

#include "app_paths.h"
#include "desktop.h"
#include "gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>

namespace {

// A free function has no tr() of its own. The context here must equal the one in each
// QT_TRANSLATE_NOOP, or the extracted text is not found in the catalogue.
QString Tr(const char* text) {
    return QCoreApplication::translate("GalleryExport", text);
}

} // namespace

void ExportGallery(const GalleryJob& job, Desktop& desktop, QWidget* parent) {
    // A folder without levels writes nothing.
    if (job.Levels.isEmpty()) return;
    std::vector<gg::fs::path> levels;
    for (const QString& level : job.Levels)
        levels.push_back(ToPath(level));

    gg::GalleryOptions options;
    options.Folder = ToPath(job.Folder);
    options.Format = job.Format;
    options.PlayerFilter = job.PlayerFilter;
    options.Things = job.Things;
    options.GameDir = ToPath(job.GameDir);
    options.NameLanguage = static_cast<std::uint8_t>(job.NameLanguage);
    options.PageLanguage = job.PageLanguage;

    const QString title = Tr(QT_TRANSLATE_NOOP("GalleryExport", "Export Gallery"));
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("galleryProgress"));
    progress.setWindowTitle(title);
    progress.setLabelText(Tr(QT_TRANSLATE_NOOP("GalleryExport", "Writing the gallery…")));
    progress.setWindowModality(Qt::WindowModal);
    // Work expected to take less than 300 ms shows no dialog, so a small folder does not make it
    // flash up.
    progress.setMinimumDuration(300);
    progress.setRange(0, static_cast<int>(levels.size()));
    // Runs events between levels so that a click on Cancel is seen; false then asks the writer to
    // stop.
    const gg::GalleryResult result = gg::WriteGallery(levels, options, [&](std::size_t done, std::size_t) {
        progress.setValue(static_cast<int>(done));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.reset();
    if (result.Cancelled) return;

    if (result.Page.empty()) {
        QStringList errors;
        for (const std::string& e : result.Errors)
            errors << QString::fromStdString(e);
        desktop.Error(parent, QStringLiteral("Gloomglass"),
                      Tr(QT_TRANSLATE_NOOP("GalleryExport", "The gallery could not be written.")) +
                          QLatin1Char('\n') + errors.join(QLatin1Char('\n')));
        return;
    }
    QString text = Tr(QT_TRANSLATE_NOOP("GalleryExport", "The gallery is written to %1."))
                       .arg(QDir::toNativeSeparators(FromPath(result.Page)));
    int unreadable = 0;
    // The comparison adds 1 or 0, so outcomes of which two are Failed give 2.
    for (const gg::GalleryLevelOutcome& level : result.Levels)
        unreadable += level.Outcome == gg::GalleryLevelOutcome::Failed;
    if (unreadable > 0)
        text +=
            QLatin1Char('\n') +
            Tr(QT_TRANSLATE_NOOP("GalleryExport", "Levels that could not be read: %1. The page says why."))
                .arg(unreadable);
    for (const std::string& e : result.Errors) // a pack file or a thumbnail folder
        text += QLatin1Char('\n') + QString::fromStdString(e);
    for (const gg::GalleryLevelOutcome& level : result.Levels) // names that could not be read
        if (!level.NameError.empty())
            text += QLatin1Char('\n') + FromPath(level.Level) + QStringLiteral(": ") +
                    QString::fromStdString(level.NameError);
    // Trouble is told as a warning: a gallery with gaps is no plain success.
    if (result.Failed() > 0)
        desktop.Warning(parent, title, text);
    else
        desktop.Information(parent, title, text);
}
