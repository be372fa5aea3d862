// Saving the map on screen, batch saving of level pictures and the clipboard copy.
#include "app_paths.h"
#include "desktop.h"
#include "flash_pause.h"
#include "large_prev_form.h"
#include "picture_writers.h"
#include "text_util.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QTimer>
#include <optional>
#include <vector>

namespace {

// The file types of the save dialog, in the order offered; the first is selected.
QStringList PictureFilters() {
    return {LargePrevFormUi::tr("Graphics Interchange Format (*.gif)"),
            LargePrevFormUi::tr("Portable Network Graphic (*.png)"),
            LargePrevFormUi::tr("Joint Picture Expert Group (*.jpeg;*.jpg;*.jpe;*.jfif)"),
            LargePrevFormUi::tr("Bitmaps (*.bmp)")};
}

std::optional<gg::PictureFormat> BatchFormat(const TLargePrevForm& form) {
    if (form.GIFMenuItem->isChecked()) return gg::PictureFormat::Gif;
    if (form.PNGMenuItem->isChecked()) return gg::PictureFormat::Png;
    return std::nullopt;
}

// One level of a batch: its file and the picture name to give it.
struct BatchEntry {
    QString LevelFile;
    QString PictureName;
};

// Picture name of file list entry `row`: after the level's file, or after its name when the
// names are shown. A level without a name entry (an abandoned name fill), or with an empty
// name, is named after its file.
QString PictureName(const TLargePrevForm& form, int row, bool byFileName, const char* extension) {
    const QString file = form.FileListBox->item(row)->text();
    if (!byFileName && row < form.NameListBox->count()) {
        const QString name = form.NameListBox->item(row)->text();
        if (!name.isEmpty())
            return QString::fromUtf8(gg::MakeSafeFileName(name.toStdString())) + QLatin1String(extension);
    }
    return FromPath(gg::WithExtension(ToPath(file), extension));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The view picture and the single save

gg::Surface TLargePrevForm::ViewPicture(bool still) {
    // A redraw asked for but not yet painted is what the box shows next: make it now.
    LevelBoxLargePaint();
    gg::Surface picture = LevelBoxLarge->Picture();
    // The view may be caught in any flash phase; a still picture shows the resting white.
    if (still && CycleMenuItem->isChecked() && !state_.LevelModel.Compressed)
        gg::WhitenNeutralRooms(picture, View(), state_.PlayerFilter);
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
    const gg::Surface picture = ViewPicture(false);
    if (CycleMenuItem->isChecked() && !state_.LevelModel.Compressed)
        gg::WriteGif(ToPath(fileName), gg::FlashFrames(picture, View(), state_.PlayerFilter));
    else
        gg::WriteGif(ToPath(fileName), {picture});
}

void TLargePrevForm::ActionSaveExecute() {
    FlashPause pause(*this);
    const QStringList filters = PictureFilters();
    QString selected = filters.first();
    const QString file = desktop_.GetSaveFileName(this, LargePrevFormUi::tr("Save"), QString(),
                                                  filters.join(QLatin1String(";;")), &selected);
    if (file.isEmpty()) return;
    // Letter case does not matter: "MAP.PNG" is a PNG.
    const auto format = gg::FormatForExtension(gg::LowerExtension(ToPath(file)));
    if (!format) {
        ReportError(LargePrevFormUi::tr(
                        "Nothing was saved to \"%1\": the file name needs one of the extensions .bmp, .png, "
                        ".jpg, .jpeg, .jpe, .jfif or .gif.")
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
    std::vector<BatchEntry> entries;
    for (int row = 0; row < FileListBox->count(); ++row)
        entries.push_back({QDir(state_.LevelFolder).filePath(FileListBox->item(row)->text()),
                           PictureName(*this, row, byFileName, extension)});
    if (entries.empty()) return;
    const QDir target(folder);
    // Companion files are looked up in one listing of the level folder for the whole batch.
    const gg::FolderIndex index(ToPath(state_.LevelFolder));
    for (const BatchEntry& entry : entries) {
        const QString picture = target.filePath(entry.PictureName);
        if (!OverwriteMenuItem->isChecked() && QFileInfo::exists(picture) &&
            !desktop_.Question(this, QDir::toNativeSeparators(picture),
                               LargePrevFormUi::tr("Overwrite file?")))
            continue;
        if (!SaveBatchPicture(entry.LevelFile, picture, *format, index)) return;
    }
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
    std::vector<BatchEntry> entries;
    for (int row = 0; row < list->count() && row < FileListBox->count(); ++row)
        if (list->item(row)->isSelected())
            entries.push_back({QDir(state_.LevelFolder).filePath(FileListBox->item(row)->text()),
                               PictureName(*this, row, list == FileListBox, extension)});
    if (entries.empty()) return;
    const QDir target(folder);
    const gg::FolderIndex index(ToPath(state_.LevelFolder));
    // Existing pictures are replaced without a question.
    for (const BatchEntry& entry : entries)
        if (!SaveBatchPicture(entry.LevelFile, target.filePath(entry.PictureName), *format, index)) return;
}

bool TLargePrevForm::SaveBatchPicture(const QString& levelFile, const QString& pictureFile,
                                      gg::PictureFormat format, const gg::FolderIndex& levelFolder) {
    try {
        // A compressed level writes nothing and the batch goes on.
        gg::SaveLevelOptions options;
        options.Format = format;
        options.PlayerFilter = state_.PlayerFilter;
        options.Index = &levelFolder;
        gg::SaveLevel(ToPath(levelFile), ToPath(pictureFile), options);
        return true;
    } catch (const std::exception& e) {
        ReportError(LargePrevFormUi::tr(
                        "The level \"%1\" could not be saved as \"%2\"; the levels after it were not saved.")
                        .arg(QDir::toNativeSeparators(levelFile), QDir::toNativeSeparators(pictureFile)) +
                    QLatin1Char('\n') + QString::fromUtf8(e.what()));
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void TLargePrevForm::ActionCopyExecute() {
    QGuiApplication::clipboard()->setImage(gg::ToQImage(ViewPicture(true)));
}
