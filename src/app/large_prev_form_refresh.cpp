// Reading the level on screen and its folder again when their files change on disk, and the
// commands around it: Refresh, Open Folder… and the start bar's Set Game Directory….
#include "app_paths.h"
#include "desktop.h"
#include "files.h"
#include "flash_pause.h"
#include "large_prev_form.h"
#include "level_files.h"
#include "list_update.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGridLayout>
#include <QListWidget>
#include <QTimer>

namespace {

// The files a level is read from, as far as they exist.
QStringList LevelFiles(const QString& slbFile) {
    QStringList files{slbFile};
    for (const char* extension : {".own", ".lof", ".tng", ".tngfx"}) {
        const QString companion = FromPath(gg::CompanionFile(ToPath(slbFile), extension));
        if (QFileInfo(companion).isFile()) files << companion;
    }
    return files;
}

QStringList Texts(const std::vector<std::string>& names) {
    QStringList texts;
    for (const std::string& name : names)
        texts << FromPath(gg::fs::path(name));
    return texts;
}

// A save by renaming a new file over the old one takes a moment; this long it is waited for.
constexpr int MissingRetries = 10;

} // namespace

int TLargePrevForm::RowOfLevel(const QString& levelFile) const {
    if (levelFile.isEmpty() || QFileInfo(levelFile).absolutePath() != state_.LevelFolder) return -1;
    const QString name = QFileInfo(levelFile).fileName();
    for (int i = 0; i < FileListBox->count(); ++i)
        if (FileListBox->item(i)->text() == name) return i;
    return -1;
}

void TLargePrevForm::UpdateCommandStates() {
    // Save and Copy need a level on screen; the batch saves need levels in the lists.
    const bool level = !state_.LevelFile.isEmpty();
    const bool levels = level || FileListBox->count() > 0;
    for (QAction* action : {ActionSave, SaveMenuItem, ActionCopy})
        action->setEnabled(level);
    for (QAction* action : {ActionSaveAll, SaveAllMenuItem, SaveSelectedButton})
        action->setEnabled(levels);
}

void TLargePrevForm::WatchLevelFiles() {
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty()) watcher_->removePaths(watched);
    QStringList wanted;
    if (!state_.LevelFile.isEmpty() && QFileInfo(state_.LevelFile).isFile())
        wanted = LevelFiles(state_.LevelFile);
    if (!state_.LevelFolder.isEmpty() && QFileInfo(state_.LevelFolder).isDir()) {
        wanted << state_.LevelFolder;
        // With the overview open, an editor's save of any level of the folder redraws its cell.
        if (PackOverviewMenuItem->isChecked())
            for (int i = 0; i < FileListBox->count(); ++i)
                wanted << QDir(state_.LevelFolder).filePath(FileListBox->item(i)->text());
    }
    wanted.removeDuplicates();
    if (!wanted.isEmpty()) watcher_->addPaths(wanted);
}

bool TLargePrevForm::ReloadLevel(bool reportErrors) {
    if (state_.LevelFile.isEmpty()) return false;
    reloading_ = true;
    quietErrors_ = !reportErrors;
    const bool loaded = LoadLevel(state_.LevelFile, true);
    reloading_ = false;
    quietErrors_ = false;
    return loaded;
}

void TLargePrevForm::LevelFilesChanged() {
    if (state_.LevelFile.isEmpty()) return;
    // Renamed away and not yet back: the editor's new file is on its way.
    if (!QFileInfo(state_.LevelFile).isFile()) {
        if (++missingRetries_ <= MissingRetries) levelChanged_->start();
        return;
    }
    missingRetries_ = 0;
    if (PackOverviewMenuItem->isChecked()) PackOverview->Model->Recheck();
    // An error of a half-written save is not shown: the next change reads the level again.
    ReloadLevel(false);
    // A file replaced by renaming is no longer watched: watch the new one.
    WatchLevelFiles();
}

void TLargePrevForm::FolderChanged() {
    if (state_.LevelFolder.isEmpty()) return;
    QStringList listed;
    for (int i = 0; i < FileListBox->count(); ++i)
        listed << FileListBox->item(i)->text();
    // Compared in the list's order, so that levels in the game's order do not count as a change.
    const QString& folder = state_.LevelFolder;
    if (Texts(OrderLevels(folder, gg::ListFilesWithExtension(ToPath(folder), ".slb"))) != listed)
        RefreshLists();
    else if (PackOverviewMenuItem->isChecked())
        PackOverview->Model->Recheck();
    // A level file renamed over shows here too: its watch was lost with the old file.
    const QStringList watched = watcher_->files();
    if (!state_.LevelFile.isEmpty()) {
        for (const QString& file : LevelFiles(state_.LevelFile)) {
            if (!watched.contains(file)) {
                levelChanged_->start();
                break;
            }
        }
    }
}

void TLargePrevForm::RefreshLists() {
    const QString folder = state_.LevelFolder;
    if (folder.isEmpty()) return;
    FillFileList(FileListBox, folder, ".slb");
    FillFileList(LifFileListBox, folder, ".lif");
    QString packError;
    ShowPackName(GetPackName(folder, &packError));
    SetListRows(RowOfLevel(state_.LevelFile));
    FillLevelNames(packError);
    UpdateCommandStates();
    WatchLevelFiles();
}

void TLargePrevForm::RefreshMenuItemClick() {
    RefreshLists();
    ReloadLevel(true);
}

void TLargePrevForm::OpenFolderMenuItemClick() {
    FlashPause pause(*this);
    const QString start = state_.LevelFolder.isEmpty() ? openDialogDir_ : state_.LevelFolder;
    const QString chosen = desktop_.GetExistingDirectory(this, LargePrevFormUi::tr("Open Folder"), start);
    if (chosen.isEmpty()) return;
    const QString dir = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    if (dir == state_.LevelFolder)
        RefreshLists();
    else
        ChangeDirectory(dir);
    UpdateCommandStates();
    if (state_.LevelFolder == dir && FileListBox->count() > 0)
        LoadLevel(QDir(dir).filePath(FileListBox->item(0)->text()), true);
}

void TLargePrevForm::StartBarButtonClick() {
    const QString before = state_.GameDir;
    SetDirectoryMenuItemClick();
    if (state_.GameDir == before) return;
    StartBar->hide();
    // The language is detected again in the new game folder, as Auto Detect does.
    AutoDetectMenuItem->setChecked(true);
    AutoDetectMenuItemClick();
}

// ---------------------------------------------------------------------------------------------
// Pack overview

TOverviewModel::Drawing TLargePrevForm::OverviewDrawing() const {
    return {state_.PlayerFilter, ShowingThings(), state_.GameDir};
}

TPackOverview& TLargePrevForm::Overview() {
    if (!PackOverview) {
        // Made on first use: a window that never shows it starts without it.
        PackOverview = new TPackOverview(centralWidget());
        PackOverview->setVisible(false);
        ControlsGrid->addWidget(PackOverview, 1, 0, 2, 1);
        {
            const QSignalBlocker quiet(PackOverview); // the stored size is not stored again
            PackOverview->SetThumbnailSize(thumbnailSize_);
        }
        connect(PackOverview, &TPackOverview::RowChosen, this, [this](int row) { SetListRows(row); });
        connect(PackOverview, &TPackOverview::RowOpened, this, &TLargePrevForm::PackOverviewRowOpened);
        connect(PackOverview, &TPackOverview::SizeChanged, this, [this](int size) {
            thumbnailSize_ = size;
            StoreSetting("ThumbnailSize", QString::number(size));
        });
    }
    return *PackOverview;
}

void TLargePrevForm::UpdateOverview() {
    if (!PackOverviewMenuItem->isChecked()) return;
    Overview();
    QStringList files, names;
    for (int i = 0; i < FileListBox->count(); ++i) {
        files << QDir(state_.LevelFolder).filePath(FileListBox->item(i)->text());
        names << (i < NameListBox->count() ? NameListBox->item(i)->text() : FileListBox->item(i)->text());
    }
    PackOverview->Model->SetDrawing(OverviewDrawing());
    PackOverview->Model->SetLevels(files, names);
    PackOverview->SetCurrentRow(FileListBox->currentRow());
}

void TLargePrevForm::PackOverviewMenuItemClick() {
    const bool on = PackOverviewMenuItem->isChecked();
    MapArea->setVisible(!on);
    InfoLabel->setVisible(!on);
    Overview().setVisible(on);
    if (on) {
        UpdateOverview();
        PackOverview->OverviewGrid->setFocus();
    } else {
        PackOverview->Model->SetLevels({}, {});
    }
    WatchLevelFiles();
}

void TLargePrevForm::PackOverviewRowOpened(int row) {
    if (row < 0 || row >= FileListBox->count()) return;
    const QString file = QDir(state_.LevelFolder).filePath(FileListBox->item(row)->text());
    PackOverviewMenuItem->setChecked(false);
    PackOverviewMenuItemClick();
    // The lists may already show it selected: the map view shows it in any case.
    reloading_ = true;
    LoadLevel(file, true);
    reloading_ = false;
}
