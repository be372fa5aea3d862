// Saving the map on screen, batch saving of level pictures and the clipboard copy.
#include "app_paths.h"
#include "desktop.h"
#include "flash_pause.h"
#include "large_prev_form.h"
#include "picture_names.h"
#include "picture_writers.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QProgressDialog>
#include <QTimer>
#include <optional>
#include <vector>

namespace {

// The file types of the save dialog, in the order offered; the first is selected.
QStringList PictureFilters() {
    return {LargePrevFormUi::tr("Graphics Interchange Format (*.gif)"),
            LargePrevFormUi::tr("Portable Network Graphic (*.png)"),
            LargePrevFormUi::tr("Joint Picture Expert Group (*.jpeg;*.jpg;*.jpe;*.jfif)"),
            LargePrevFormUi::tr("Bitmaps (*.bmp)"), LargePrevFormUi::tr("WebP (*.webp)")};
}

std::optional<gg::PictureFormat> BatchFormat(const TLargePrevForm& form) {
    if (form.GIFMenuItem->isChecked()) return gg::PictureFormat::Gif;
    if (form.PNGMenuItem->isChecked()) return gg::PictureFormat::Png;
    return std::nullopt;
}

QString OverwriteQuestion(const QString& file) {
    return LargePrevFormUi::tr("Overwrite file \"%1\"?").arg(QDir::toNativeSeparators(file));
}

// The batch of the file list entries `rows`: each named after its level's file, or after its
// name when the names are shown. A level without a name entry (an abandoned name fill), or with
// an empty name, is named after its file.
std::vector<BatchEntry> Batch(const TLargePrevForm& form, const QString& levelFolder,
                              const std::vector<int>& rows, bool byFileName, const char* extension) {
    std::vector<gg::BatchLevel> levels;
    for (int row : rows) {
        gg::BatchLevel level{ToPath(form.FileListBox->item(row)->text()), {}};
        if (!byFileName && row < form.NameListBox->count())
            level.LevelName = form.NameListBox->item(row)->text().toStdString();
        levels.push_back(std::move(level));
    }
    const std::vector<gg::BatchPictureName> names = gg::BatchPictureNames(levels, extension);
    std::vector<BatchEntry> entries;
    for (std::size_t i = 0; i < levels.size(); ++i)
        entries.push_back({QDir(levelFolder).filePath(FromPath(levels[i].LevelFile)),
                           QString::fromStdString(names[i].Name)});
    return entries;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The view picture and the single save

gg::Surface TLargePrevForm::ViewPicture(bool still) {
    // A redraw asked for but not yet painted is what the box shows next: make it now.
    LevelBoxLargePaint();
    const bool things = ShowingThings() && !state_.LevelModel.Compressed;
    gg::Surface picture = things ? mapWithoutThings_ : LevelBoxLarge->Picture();
    // The view may be caught in any flash phase; a still picture shows the resting white.
    if (still && CycleMenuItem->isChecked() && !state_.LevelModel.Compressed)
        gg::WhitenNeutralRooms(picture, View(), state_.PlayerFilter);
    if (things && still) gg::DrawThings(picture, View(), state_.ThingMarks, state_.PlayerFilter);
    return picture;
}

void TLargePrevForm::SaveBMP(const QString& fileName) {
    gg::WriteStill(ToPath(fileName), ViewPicture(true), gg::PictureFormat::Bmp);
}

void TLargePrevForm::SavePNG(const QString& fileName) {
    gg::WriteStill(ToPath(fileName), ViewPicture(true), gg::PictureFormat::Png);
}

void TLargePrevForm::SaveJPG(const QString& fileName) {
    gg::WriteStill(ToPath(fileName), ViewPicture(true), gg::PictureFormat::Jpg);
}

void TLargePrevForm::SaveGIF(const QString& fileName) {
    SaveAnimation(fileName, gg::PictureFormat::Gif);
}

void TLargePrevForm::SaveWebP(const QString& fileName) {
    SaveAnimation(fileName, gg::PictureFormat::Webp);
}

void TLargePrevForm::SaveAnimation(const QString& fileName, gg::PictureFormat format) {
    // With things shown the picture is the map without them; each frame gets the marks.
    const gg::Surface picture = ViewPicture(false);
    const bool things = ShowingThings() && !state_.LevelModel.Compressed;
    const std::vector<gg::ThingMark>* marks = things ? &state_.ThingMarks : nullptr;
    if (CycleMenuItem->isChecked() && !state_.LevelModel.Compressed) {
        gg::WriteFrames(ToPath(fileName), gg::FlashFrames(picture, View(), state_.PlayerFilter, marks),
                        format);
    } else {
        gg::Surface still = picture;
        if (things) gg::DrawThings(still, View(), *marks, state_.PlayerFilter);
        gg::WriteFrames(ToPath(fileName), {still}, format);
    }
}

void TLargePrevForm::ActionSaveExecute() {
    FlashPause pause(*this);
    const QStringList filters = PictureFilters();
    QString selected = filters.first();
    QString file = desktop_.GetSaveFileName(this, LargePrevFormUi::tr("Save"), QString(),
                                            filters.join(QLatin1String(";;")), &selected);
    if (file.isEmpty()) return;
    // A name typed without an extension takes the one of the file type chosen.
    if (QFileInfo(file).suffix().isEmpty()) {
        static constexpr const char* Extensions[] = {".gif", ".png", ".jpg", ".bmp"};
        const qsizetype type = std::max<qsizetype>(filters.indexOf(selected), 0);
        file += QLatin1String(Extensions[type]);
        // The dialog asked about the name as typed; the file now written may exist.
        if (QFileInfo::exists(file) &&
            !desktop_.Question(this, QDir::toNativeSeparators(file), OverwriteQuestion(file)))
            return;
    }
    // Letter case does not matter: "MAP.PNG" is a PNG.
    const auto format = gg::FormatForExtension(gg::LowerExtension(ToPath(file)));
    if (!format) {
        ReportError(LargePrevFormUi::tr(
                        "Nothing was saved to \"%1\": the file name needs one of the extensions .bmp, .png, "
                        ".jpg, .jpeg, .jpe, .jfif, .gif or .webp.")
                        .arg(QDir::toNativeSeparators(file)));
        return;
    }
    try {
        switch (*format) {
        case gg::PictureFormat::Bmp:
            SaveBMP(file);
            break;
        case gg::PictureFormat::Png:
            SavePNG(file);
            break;
        case gg::PictureFormat::Jpg:
            SaveJPG(file);
            break;
        case gg::PictureFormat::Gif:
            SaveGIF(file);
            break;
        case gg::PictureFormat::Webp:
            SaveWebP(file);
            break;
        }
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Batch saves

void TLargePrevForm::ActionSaveAllExecute() {
    FlashPause pause(*this);
    const QString folder =
        desktop_.GetExistingDirectory(this, LargePrevFormUi::tr("Save All"), saveAllDialogDir_);
    if (!folder.isEmpty()) SaveAll(folder);
}

void TLargePrevForm::SaveAll(const QString& folder) {
    const auto format = BatchFormat(*this);
    if (!format) return;
    const char* extension = gg::DefaultExtension(*format);
    const bool byFileName = ShowingFileNames();
    // Taken before the first question: the lists stay as they were for the whole batch.
    std::vector<int> rows;
    for (int row = 0; row < FileListBox->count(); ++row)
        rows.push_back(row);
    SaveBatch(Batch(*this, state_.LevelFolder, rows, byFileName, extension), folder, *format,
              !OverwriteMenuItem->isChecked());
}

void TLargePrevForm::SaveSelectedButtonClick() {
    FlashPause pause(*this);
    BatchSave(ShowingFileNames() ? FileListBox : NameListBox);
}

void TLargePrevForm::BatchSave(QListWidget* list) {
    const QString folder =
        desktop_.GetExistingDirectory(this, LargePrevFormUi::tr("Save Selected Maps"), saveAllDialogDir_);
    if (folder.isEmpty()) return;
    const auto format = BatchFormat(*this);
    if (!format) return;
    const char* extension = gg::DefaultExtension(*format);
    std::vector<int> rows;
    for (int row = 0; row < list->count() && row < FileListBox->count(); ++row)
        if (list->item(row)->isSelected()) rows.push_back(row);
    const std::vector<BatchEntry> entries =
        Batch(*this, state_.LevelFolder, rows, list == FileListBox, extension);
    // Existing pictures are replaced without a question.
    SaveBatch(entries, folder, *format, false);
}

void TLargePrevForm::SaveBatch(const std::vector<BatchEntry>& entries, const QString& folder,
                               gg::PictureFormat format, bool askBeforeOverwrite) {
    if (entries.empty()) return;
    const QDir target(folder);
    // Companion files are looked up in one listing of the level folder for the whole batch.
    const gg::FolderIndex index(ToPath(state_.LevelFolder));
    QProgressDialog progress(LargePrevFormUi::tr("Saving maps…"), LargePrevFormUi::tr("Cancel"), 0,
                             static_cast<int>(entries.size()), this);
    progress.setObjectName(QStringLiteral("BatchProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    BatchTally tally;
    QString error;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A cancel stops between two pictures: every picture written stays whole.
        if (progress.wasCanceled()) {
            tally.Cancelled = true;
            break;
        }
        const BatchEntry& entry = entries[i];
        const QString picture = target.filePath(entry.PictureName);
        progress.setLabelText(QDir::toNativeSeparators(picture));
        if (askBeforeOverwrite && QFileInfo::exists(picture) &&
            !desktop_.Question(this, QDir::toNativeSeparators(picture), OverwriteQuestion(picture))) {
            ++tally.Declined;
        } else {
            error = SaveBatchPicture(entry.LevelFile, picture, format, index, tally);
            if (!error.isEmpty()) break;
        }
        progress.setValue(static_cast<int>(i) + 1);
    }
    progress.close();
    const QString summary = LargePrevFormUi::tr("%1 written, %2 skipped as compressed, %3 failed.")
                                .arg(tally.Written)
                                .arg(tally.Compressed)
                                .arg(tally.Failed);
    if (!error.isEmpty())
        ReportError(error + QLatin1String("\n\n") + summary);
    else if (tally.Compressed > 0 || tally.Cancelled)
        desktop_.Information(this, QStringLiteral("Gloomglass"), summary);
}

QString TLargePrevForm::SaveBatchPicture(const QString& levelFile, const QString& pictureFile,
                                         gg::PictureFormat format, const gg::FolderIndex& levelFolder,
                                         BatchTally& tally) {
    try {
        // A compressed level writes nothing and the batch goes on.
        gg::SaveLevelOptions options;
        options.Format = format;
        options.PlayerFilter = state_.PlayerFilter;
        options.Index = &levelFolder;
        gg::ThingNames names;
        if (ShowingThings()) {
            names = ThingNamesFor(levelFile);
            options.Things = &names;
        }
        if (gg::SaveLevel(ToPath(levelFile), ToPath(pictureFile), options) == gg::SaveLevelResult::Compressed)
            ++tally.Compressed;
        else
            ++tally.Written;
        return QString();
    } catch (const std::exception& e) {
        ++tally.Failed;
        return LargePrevFormUi::tr(
                   "The level \"%1\" could not be saved as \"%2\"; the levels after it were not saved.")
                   .arg(QDir::toNativeSeparators(levelFile), QDir::toNativeSeparators(pictureFile)) +
               QLatin1Char('\n') + QString::fromUtf8(e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void TLargePrevForm::ActionCopyExecute() {
    QGuiApplication::clipboard()->setImage(gg::ToQImage(ViewPicture(true)));
}
