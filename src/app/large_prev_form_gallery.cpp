// File → Export Gallery: the web gallery of the level folder, written with a progress dialog.
#include "app_paths.h"
#include "desktop.h"
#include "flash_pause.h"
#include "gallery.h"
#include "large_prev_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QProgressDialog>

void TLargePrevForm::ExportGalleryMenuItemClick() {
    FlashPause pause(*this);
    const QString folder =
        desktop_.GetExistingDirectory(this, LargePrevFormUi::tr("Export Gallery"), saveAllDialogDir_);
    if (folder.isEmpty()) return;
    ExportGallery(folder);
}

void TLargePrevForm::ExportGallery(const QString& folder) {
    // The levels as the file list shows them; a folder without levels writes nothing.
    std::vector<gg::fs::path> levels;
    for (int row = 0; row < FileListBox->count(); ++row)
        levels.push_back(ToPath(QDir(state_.LevelFolder).filePath(FileListBox->item(row)->text())));
    if (levels.empty()) return;

    gg::GalleryOptions options;
    options.Folder = ToPath(folder);
    // The pictures as a batch save makes them, seen by the player chosen.
    options.Format = GIFMenuItem->isChecked() ? gg::PictureFormat::Gif : gg::PictureFormat::Png;
    options.PlayerFilter = state_.PlayerFilter;
    options.Things = ShowThingsMenuItem->isChecked();
    options.GameDir = ToPath(state_.GameDir);
    options.NameLanguage = static_cast<std::uint8_t>(state_.NameLanguage);
    // The captions come from the catalogue of the interface language, so the page states that one.
    options.PageLanguage = JapaneseMenuItem->isChecked() ? QStringLiteral("ja")
                           : FrenchMenuItem->isChecked() ? QStringLiteral("fr")
                                                         : QStringLiteral("en");

    QProgressDialog progress(this);
    progress.setObjectName(QStringLiteral("GalleryProgressDialog"));
    progress.setWindowTitle(LargePrevFormUi::tr("Export Gallery"));
    progress.setLabelText(LargePrevFormUi::tr("Writing the gallery…"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setRange(0, static_cast<int>(levels.size()));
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
        ReportError(LargePrevFormUi::tr("The gallery could not be written.") + QLatin1Char('\n') +
                    errors.join(QLatin1Char('\n')));
        return;
    }
    QString text = LargePrevFormUi::tr("The gallery is written to %1.")
                       .arg(QDir::toNativeSeparators(FromPath(result.Page)));
    int unreadable = 0;
    for (const gg::GalleryLevelOutcome& level : result.Levels)
        unreadable += level.Outcome == gg::GalleryLevelOutcome::Failed;
    if (unreadable > 0)
        text += QLatin1Char('\n') +
                LargePrevFormUi::tr("Levels that could not be read: %1. The page says why.").arg(unreadable);
    for (const std::string& e : result.Errors) // a pack file or a thumbnail folder
        text += QLatin1Char('\n') + QString::fromStdString(e);
    for (const gg::GalleryLevelOutcome& level : result.Levels) // names that could not be read
        if (!level.NameError.empty())
            text += QLatin1Char('\n') + FromPath(level.Level) + QStringLiteral(": ") +
                    QString::fromStdString(level.NameError);
    // Trouble is told as a warning: a gallery with gaps is no plain success.
    if (result.Failed() > 0)
        desktop_.Warning(this, LargePrevFormUi::tr("Export Gallery"), text);
    else
        desktop_.Information(this, LargePrevFormUi::tr("Export Gallery"), text);
}
