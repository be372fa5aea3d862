/*
 * Turns shown or stored maps into picture files, one at a time or in a batch. For one map,
 * ProposedPictureFile suggests a path, AskMapPictureFile turns the user's answer into a path and a
 * format, and WriteMapPicture writes a MapSnapshot there. For a batch, BatchEntries pairs level
 * files with picture names, and SaveBatch goes through the pairs, drawing each picture from its
 * level file instead of a snapshot. Batch errors end up in the closing message; WriteMapPicture
 * catches nothing, so its caller has to handle exceptions.
 */
#include "map_saving.h"

#include "app_paths.h"
#include "desktop.h"
#include "level_list.h"
#include "picture_names.h"
#include "shown_level.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <span>

namespace {

// The context must be the one given in the QT_TRANSLATE_NOOP marks, or the lookup misses and the
// English text is shown.
QString Tr(const char* text) {
    return QCoreApplication::translate("MapSaving", text);
}

// The file types of the save dialog, in the order offered.
struct PictureFilter {
    const char* Text;
    gg::PictureFormat Format;
};
// AskMapPictureFile uses a filter's position in the dialog's list as an index into this table, so
// both must keep the same order.
constexpr PictureFilter PictureFilters[] = {
    {QT_TRANSLATE_NOOP("MapSaving", "Graphics Interchange Format (*.gif)"), gg::PictureFormat::Gif},
    {QT_TRANSLATE_NOOP("MapSaving", "Portable Network Graphic (*.png)"), gg::PictureFormat::Png},
    {QT_TRANSLATE_NOOP("MapSaving", "Joint Picture Expert Group (*.jpeg;*.jpg;*.jpe;*.jfif)"),
     gg::PictureFormat::Jpg},
    {QT_TRANSLATE_NOOP("MapSaving", "Bitmaps (*.bmp)"), gg::PictureFormat::Bmp},
    {QT_TRANSLATE_NOOP("MapSaving", "WebP (*.webp)"), gg::PictureFormat::Webp},
};

QString OverwriteQuestion(const QString& file) {
    return Tr(QT_TRANSLATE_NOOP("MapSaving", "Overwrite file \"%1\"?")).arg(QDir::toNativeSeparators(file));
}

// Each entry handled raises exactly one of the four counters. Entries after a cancel or a failure
// raise none, and Failed never passes 1 because the first failure ends the batch.
struct BatchTally {
    int Written = 0;
    int Compressed = 0;
    int Declined = 0; // an existing picture the user kept
    int Failed = 0;
    bool Cancelled = false;
};

// One picture of a batch, counted in `tally`; the message of an error, which ends the batch.
QString SaveBatchPicture(const BatchJob& job, const QString& levelFile, const QString& pictureFile,
                         const gg::FolderIndex& levelFolder, BatchTally& tally) {
    // An exception becomes a returned message here, so that SaveBatch can still close its progress
    // dialog and report what was written before.
    try {
        // A compressed level writes nothing and the batch goes on.
        gg::SaveLevelOptions options;
        options.Format = job.Format;
        options.PlayerFilter = job.PlayerFilter;
        options.Index = &levelFolder;
        // Declared outside the if because options keeps only its address, which must stay valid
        // until SaveLevel returns.
        gg::ThingNames names;
        if (job.Things) {
            names = ShownLevel::ThingNamesFor(levelFile, job.GameDir);
            options.Things = &names;
        }
        options.GameDir = ToPath(job.GameDir);
        if (gg::SaveLevel(ToPath(levelFile), ToPath(pictureFile), options) == gg::SaveLevelResult::Compressed)
            ++tally.Compressed;
        else
            ++tally.Written;
        return QString();
    } catch (const std::exception& e) {
        ++tally.Failed;
        // Both names are filled in by one arg() call, so a "%2" inside the level's file name is
        // not taken for a placeholder.
        return Tr(QT_TRANSLATE_NOOP(
                      "MapSaving",
                      "The level \"%1\" could not be saved as \"%2\"; the levels after it were not saved."))
                   .arg(QDir::toNativeSeparators(levelFile), QDir::toNativeSeparators(pictureFile)) +
               QLatin1Char('\n') + QString::fromUtf8(e.what());
    }
}

} // namespace

// Rooms are whitened before the things are drawn, so that the marks lie on top of the white.
gg::Surface StillPicture(const MapSnapshot& map) {
    gg::Surface picture = map.picture;
    // The view may be caught in any flash phase; a still picture shows the resting white.
    if (map.flashing) gg::WhitenNeutralRooms(picture, map.view, map.playerFilter);
    if (map.marks) gg::DrawThings(picture, map.view, *map.marks, map.playerFilter);
    return picture;
}

// A scale of 1 or less returns the picture at its own size. WriteMapPicture does not come through
// here: it hands the writer the unscaled picture and the scale separately.
gg::Surface ScaledStillPicture(const MapSnapshot& map) {
    gg::Surface picture = StillPicture(map);
    return map.scale > 1 ? picture.Scaled(map.scale) : picture;
}

QString ProposedPictureFile(const QString& levelFile, const QString& levelName, gg::PictureFormat format) {
    if (levelFile.isEmpty()) return QString();
    const QFileInfo level(levelFile);
    // A batch of one level, so that the proposed name follows the same naming rules as the
    // pictures of a batch.
    const std::vector<gg::BatchPictureName> names = gg::BatchPictureNames(
        {{ToPath(level.fileName()), levelName.toStdString()}}, gg::DefaultExtension(format));
    return level.dir().filePath(QString::fromStdString(names.front().Name));
}

std::optional<ChosenPictureFile> AskMapPictureFile(Desktop& desktop, QWidget* parent, const QString& proposed,
                                                   gg::PictureFormat format) {
    QStringList filters;
    QString selected;
    for (const PictureFilter& filter : PictureFilters) {
        filters << Tr(filter.Text);
        if (filter.Format == format) selected = filters.last();
    }
    // `selected` goes in as the file type for `format`; its value after the call decides the
    // extension added below.
    QString file = desktop.GetSaveFileName(parent, Tr(QT_TRANSLATE_NOOP("MapSaving", "Save")), proposed,
                                           filters.join(QLatin1String(";;")), &selected);
    if (file.isEmpty()) return std::nullopt;
    // A name typed without an extension takes the one of the file type chosen.
    if (QFileInfo(file).suffix().isEmpty()) {
        // A filter text not in the list gives -1, which becomes 0, the GIF entry. With the PNG
        // filter the index is 1 and the PNG extension is added. No dot is added here, so
        // DefaultExtension has to supply it.
        const qsizetype chosen = std::max<qsizetype>(filters.indexOf(selected), 0);
        file += QLatin1String(gg::DefaultExtension(PictureFilters[chosen].Format));
        // The dialog asked about the name as typed; the file now written may exist.
        if (QFileInfo::exists(file) &&
            !desktop.Question(parent, QDir::toNativeSeparators(file), OverwriteQuestion(file)))
            return std::nullopt;
    }
    // Letter case does not matter: "MAP.PNG" is a PNG.
    const auto written = gg::FormatForExtension(gg::LowerExtension(ToPath(file)));
    // The extension decides the format, not the file type chosen: "map.png" saved with the GIF
    // type selected is a PNG.
    if (!written) {
        desktop.Error(
            parent, QStringLiteral("Gloomglass"),
            Tr(QT_TRANSLATE_NOOP("MapSaving",
                                 "Nothing was saved to \"%1\": the file name needs one of the extensions "
                                 ".bmp, .png, .jpg, .jpeg, .jpe, .jfif, .gif or .webp."))
                .arg(QDir::toNativeSeparators(file)));
        // The caller gets the same empty result as for a cancelled dialog; the user has already
        // been told why.
        return std::nullopt;
    }
    return ChosenPictureFile{file, *written};
}

void WriteMapPicture(const ChosenPictureFile& file, const MapSnapshot& map) {
    gg::PictureWriter writer;
    const int scale = std::max(map.scale, 1);
    if (!gg::IsAnimatedFormat(file.Format)) {
        writer.Write(ToPath(file.File), StillPicture(map), file.Format, scale);
    } else if (map.flashing) {
        // Each frame gets the marks over the map without them.
        writer.WriteFrames(ToPath(file.File),
                           gg::FlashFrames(map.picture, map.view, map.playerFilter, map.marks), file.Format,
                           scale);
    } else {
        // An animated format without flashing gets a single frame. The span only refers to
        // `still`, which therefore has to be a named variable that outlives the call.
        const gg::Surface still = StillPicture(map);
        writer.WriteFrames(ToPath(file.File), std::span(&still, 1), file.Format, scale);
    }
}

std::vector<BatchEntry> BatchEntries(const LevelList& levels, const std::vector<int>& rows, bool byFileName,
                                     const char* extension) {
    std::vector<gg::BatchLevel> batch;
    for (int row : rows) {
        gg::BatchLevel level{ToPath(levels.FileName(row)), {}};
        if (!byFileName) level.LevelName = levels.KnownName(row).toStdString();
        batch.push_back(std::move(level));
    }
    // All levels are named in one call, and names[i] must belong to batch[i]. With byFileName the
    // level names stay empty, leaving the file names as the only source.
    const std::vector<gg::BatchPictureName> names = gg::BatchPictureNames(batch, extension);
    std::vector<BatchEntry> entries;
    for (std::size_t i = 0; i < batch.size(); ++i)
        entries.push_back({QDir(levels.Folder()).filePath(FromPath(batch[i].LevelFile)),
                           QString::fromStdString(names[i].Name)});
    return entries;
}

void SaveBatch(const BatchJob& job, Desktop& desktop, QWidget* parent) {
    // An empty job ends without a dialog or a summary.
    if (job.Entries.empty()) return;
    const QDir target(job.TargetFolder);
    // Companion files are looked up in one listing of the level folder for the whole batch.
    const gg::FolderIndex index(ToPath(job.LevelFolder));
    QProgressDialog progress(Tr(QT_TRANSLATE_NOOP("MapSaving", "Saving maps…")),
                             Tr(QT_TRANSLATE_NOOP("MapSaving", "Cancel")), 0,
                             static_cast<int>(job.Entries.size()), parent);
    progress.setObjectName(QStringLiteral("batchProgress"));
    auto* label = new QLabel(progress.labelText(), &progress);
    label->setTextFormat(Qt::PlainText); // picture names come from level names
    progress.setLabel(label);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Left on, these would make the dialog reset itself once the value reaches the number of
    // entries; it is closed after the loop instead.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    BatchTally tally;
    QString error;
    for (std::size_t i = 0; i < job.Entries.size(); ++i) {
        // A cancel stops between two pictures: every picture written stays whole.
        if (progress.wasCanceled()) {
            tally.Cancelled = true;
            break;
        }
        const BatchEntry& entry = job.Entries[i];
        const QString picture = target.filePath(entry.PictureName);
        progress.setLabelText(QDir::toNativeSeparators(picture));
        // The user is asked only if the job wants it and the file exists. Declining skips this
        // picture alone, and the batch goes on.
        if (job.AskBeforeOverwrite && QFileInfo::exists(picture) &&
            !desktop.Question(parent, QDir::toNativeSeparators(picture), OverwriteQuestion(picture))) {
            ++tally.Declined;
        } else {
            error = SaveBatchPicture(job, entry.LevelFile, picture, index, tally);
            if (!error.isEmpty()) break;
        }
        // Skipped and declined entries advance the bar too. In a window-modal dialog setValue()
        // also processes events, which lets a click on Cancel be seen before the next picture.
        // After the last entry nothing checks for it, since all the work is done.
        progress.setValue(static_cast<int>(i) + 1);
    }
    // Closing the dialog can itself mark it as cancelled, so the summary relies on
    // tally.Cancelled, set in the loop, and not on wasCanceled().
    progress.close();
    QString summary = Tr(QT_TRANSLATE_NOOP("MapSaving", "Pictures written to \"%1\": %2."))
                          .arg(QDir::toNativeSeparators(job.TargetFolder))
                          .arg(tally.Written);
    if (tally.Compressed > 0)
        summary += QLatin1Char('\n') +
                   Tr(QT_TRANSLATE_NOOP("MapSaving", "Compressed levels skipped: %1.")).arg(tally.Compressed);
    if (tally.Declined > 0)
        summary += QLatin1Char('\n') +
                   Tr(QT_TRANSLATE_NOOP("MapSaving", "Existing pictures kept: %1.")).arg(tally.Declined);
    if (tally.Failed > 0)
        summary += QLatin1Char('\n') + Tr(QT_TRANSLATE_NOOP("MapSaving", "Failed: %1.")).arg(tally.Failed);
    if (tally.Cancelled)
        summary += QLatin1Char('\n') + Tr(QT_TRANSLATE_NOOP("MapSaving", "Cancelled before the end."));
    // Only a failure is shown as an error, with the counts below it; a cancelled batch still ends
    // in plain information.
    if (!error.isEmpty())
        desktop.Error(parent, QStringLiteral("Gloomglass"), error + QLatin1String("\n\n") + summary);
    else
        desktop.Information(parent, QStringLiteral("Gloomglass"), summary);
}
