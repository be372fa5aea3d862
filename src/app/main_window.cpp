#include "main_window.h"

#include "about_dialog.h"
#include "command_line.h"
#include "desktop.h"
#include "elided_label.h"
#include "empty_map_hint.h"
#include "files.h"
#include "gallery_export.h"
#include "interface_language.h"
#include "keyboard_shortcuts_dialog.h"
#include "legend_panel.h"
#include "map_canvas.h"
#include "map_list_splitter.h"
#include "map_scroll_area.h"
#include "script_panel.h"
#include "slab_kinds.h"
#include "window_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

MainWindow::MainWindow(const QString& programFolder, const QStringList& arguments, Desktop& desktop,
                       QWidget* parent)
    : QMainWindow(parent), desktop_(desktop),
      options_(programFolder, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
      arguments_(arguments) {
    interfaceLanguage_ = std::make_unique<InterfaceLanguage>(arguments);
    CreateWidgets();
    ConnectActions();
    SetUpLegend();
    connect(&options_, &OptionsStore::Changed, this, &MainWindow::ShowOption);
    connect(&options_, &OptionsStore::WriteFailed, this, &MainWindow::ReportError);
    connect(&watcher_, &FolderWatcher::LevelFilesChanged, this, &MainWindow::ReloadChangedLevel);
    connect(&watcher_, &FolderWatcher::FolderChanged, this, &MainWindow::RelistChangedFolder);
    connect(&watcher_, &FolderWatcher::LevelFileGone, this, &MainWindow::ClearDeletedLevel);
    connect(&watcher_, &FolderWatcher::NameFilesChanged, this, &MainWindow::ReadChangedNames);
    connect(&watcher_, &FolderWatcher::ArchiveChanged, this, &MainWindow::ReloadChangedArchive);
    for (Option option :
         {Option::FlashNeutralRooms, Option::FastPaint, Option::ShowFileNames, Option::ShowThings,
          Option::ShowScript, Option::InGameOrder, Option::FitToWindow, Option::BatchOverwrite,
          Option::BatchFormat, Option::SaveAtActualSize, Option::FollowLinks, Option::PlayerFilter,
          Option::NameLanguage, Option::AutoDetectNameLanguage, Option::ShowLegend})
        ShowOption(option);
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::Action(const char* name) const {
    return actions_->Action(name);
}

void MainWindow::ShowOption(Option option) {
    const Options& o = options_.Current();
    switch (option) {
    case Option::FlashNeutralRooms:
        Action("flashNeutralRoomsAction")->setChecked(o.flashNeutralRooms);
        break;
    case Option::FastPaint:
        Action("fastPaintAction")->setChecked(o.fastPaint);
        break;
    case Option::ShowFileNames:
        Action("showFileNamesAction")->setChecked(o.showFileNames);
        break;
    case Option::ShowThings:
        Action("showThingsAction")->setChecked(o.showThings);
        break;
    case Option::ShowScript:
        Action("scriptPanelAction")->setChecked(o.showScript);
        scriptPanel_->setVisible(o.showScript);
        break;
    case Option::ShowLegend:
        Action("legendAction")->setChecked(o.showLegend);
        legendPanel_->setVisible(o.showLegend);
        break;
    case Option::InGameOrder:
        actions_->CheckInGroup("sortLevels", o.inGameOrder ? 1 : 0);
        break;
    case Option::FitToWindow:
        Action("fitToWindowAction")->setChecked(o.fitToWindow);
        break;
    case Option::BatchOverwrite:
        Action("batchOverwriteAction")->setChecked(o.batchOverwrite);
        break;
    case Option::BatchFormat:
        actions_->CheckInGroup("batchFormat", static_cast<int>(o.batchFormat));
        break;
    case Option::SaveAtActualSize:
        Action("saveAtActualSizeAction")->setChecked(o.saveAtActualSize);
        break;
    case Option::FollowLinks:
        Action("followLinksAction")->setChecked(o.followLinks);
        gg::SetFollowLinks(o.followLinks);
        break;
    case Option::PlayerFilter:
        actions_->CheckInGroup("player", o.playerFilter);
        ShowPlayerFilter();
        break;
    case Option::NameLanguage:
        actions_->CheckInGroup("nameLanguage", o.nameLanguage);
        break;
    case Option::AutoDetectNameLanguage:
        Action("autoDetectNameLanguageAction")->setChecked(o.autoDetectNameLanguage);
        break;
    case Option::SplitterSizes: {
        // The list as wide as the user left it, also when the window is sized to a map; the map
        // takes the rest of the width.
        if (!o.splitterSizes.isEmpty()) listPane_->SetPreferredWidth(o.splitterSizes.last());
        const int list = listPane_->sizeHint().width();
        splitter_->setSizes({std::max(1, splitter_->width() - splitter_->handleWidth() - list), list});
        break;
    }
    case Option::Zoom:
    case Option::ThumbnailSize:
    case Option::GameDir:
    case Option::LevelLanguage:
    case Option::InterfaceLanguage:
    case Option::WindowGeometry:
    case Option::StartBarClosedFor:
    case Option::LastLevel:
    case Option::LastFolder:
    case Option::ArchiveLimit:
    case Option::ArchiveFolders:
    case Option::SaveFormat:
        break; // no check mark shows them
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!windowShown_) {
        windowShown_ = true;
        StartUp();
    }
}

void MainWindow::StartUp() {
    startingUp_ = true;
    // An unreadable file gives the defaults, as a missing one does.
    if (const QString error = options_.Load(QDir::currentPath()); !error.isEmpty()) ReportError(error);
    const Options& o = options_.Current();

    SwitchLanguage(HasLangOption(arguments_) ? QString() : o.interfaceLanguage);
    ShowOption(Option::FitToWindow);
    mapCanvas_->SetZoom(o.zoom);
    ShowZoom();
    // A restored geometry is the user's: levels loaded later keep it.
    if (!o.windowGeometry.isEmpty() && restoreGeometry(o.windowGeometry)) userSized_ = true;
    ShowOption(Option::SplitterSizes);

    DoResizing();

    openDialogDir_ = o.gameDir;
    if (o.levelLanguage == QLatin1String("AUTO")) {
        const Generation::Ticket choices = languageChoices_.Latest();
        const bool detected = DetectNameLanguage();
        // A language the user chose while the names were read stands.
        if (!languageChoices_.Overtaken(choices)) options_.Set(Option::AutoDetectNameLanguage, detected);
    }
    for (Option option :
         {Option::NameLanguage, Option::FastPaint, Option::BatchFormat, Option::BatchOverwrite,
          Option::SaveAtActualSize, Option::FollowLinks, Option::FlashNeutralRooms, Option::ShowThings,
          Option::ShowScript, Option::ShowLegend, Option::InGameOrder, Option::ShowFileNames})
        ShowOption(option);
    ShowFileNames(o.showFileNames);

    OpenStartLevel();
    UpdateCommandStates();
    ShowMapOrHint();
    // The start bar may have come up: the window makes room for it.
    SizeWindowToMap();
    startingUp_ = false;
    sizingWindow_ = false;
}

// ---------------------------------------------------------------------------------------------
// Helpers of every command

void MainWindow::ReportError(const QString& message) {
    if (errorBatch_) {
        if (!errorBatch_->contains(message)) *errorBatch_ << message;
        return;
    }
    desktop_.Error(this, QStringLiteral("Gloomglass"), message);
}

FlashPause MainWindow::PauseFlashing() {
    return FlashPause(*flashTimer_, [this] { RestartFlashing(); });
}

void MainWindow::RestartFlashing() {
    if (options_.Current().flashNeutralRooms && shown_.Drawable()) flashTimer_->start();
}

void MainWindow::UpdateCommandStates() {
    // Save and Copy need a level on screen; the batch saves need levels in the list.
    const bool level = !shown_.IsEmpty();
    const bool levels = level || levels_.Count() > 0;
    for (const char* name : {"saveAction", "copyAction"})
        Action(name)->setEnabled(level);
    for (const char* name : {"saveAllAction", "saveSelectedAction"})
        Action(name)->setEnabled(levels);
}

// ---------------------------------------------------------------------------------------------
// Options that change what is shown

void MainWindow::ShowFlashing(bool on) {
    options_.Set(Option::FlashNeutralRooms, on);
    if (on) {
        if (shown_.Drawable()) flashTimer_->start();
    } else {
        flashTimer_->stop();
        ReDraw();
    }
}

void MainWindow::ShowThings(bool on) {
    options_.Set(Option::ShowThings, on);
    ShowMapLabels();
    RedrawEverywhere();
}

void MainWindow::FollowLinksOutOfFolders(bool on) {
    // Links out of a pack are refused unless the user trusts them. The lists and the level are
    // read again either way, also a level that was refused for such a link.
    options_.Set(Option::FollowLinks, on);
    const QString refused = shown_.IsEmpty() ? levels_.FilePath(CurrentRow()) : QString();
    ReportEachErrorOnce([&] {
        RefreshLists();
        if (!shown_.IsEmpty())
            ReloadLevel(true);
        else if (!refused.isEmpty() && levels_.RowOf(refused) >= 0)
            LoadLevel(refused, true);
    });
}

void MainWindow::ShowScriptPanel(bool on) {
    options_.Set(Option::ShowScript, on);
}

void MainWindow::SetUpLegend() {
    legendPanel_ = new LegendPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, legendPanel_);
    legendPanel_->hide();
    connect(Action("legendAction"), &QAction::toggled, this,
            [this](bool on) { options_.Set(Option::ShowLegend, on); });
}

void MainWindow::ShowPlayerFilter() {
    const int player = options_.Current().playerFilter;
    filterLabel_->setVisible(player >= 0);
    if (player >= 0)
        filterLabel_->setText(tr("Seen by %1")
                                  .arg(QCoreApplication::translate(
                                      "CoreTexts", gg::PlayerName(static_cast<std::uint8_t>(player)))));
}

void MainWindow::ChoosePlayer(QAction* item) {
    options_.Set(Option::PlayerFilter, item->data().toInt());
    RedrawEverywhere();
}

// ---------------------------------------------------------------------------------------------
// Interface language and About

void MainWindow::SwitchLanguage(const QString& code) {
    const QString found = interfaceLanguage_->Switch(code);
    // Nothing found: the texts stay in the language shown before. The same language again (the
    // built-in English at start-up, most often) needs no new texts.
    if (!found.isEmpty() && found != textsLanguage_) {
        textsLanguage_ = found;
        RetranslateUi();
        legendPanel_->RetranslateUi();
        if (aboutDialog_) aboutDialog_->RetranslateUi();
        if (shortcutsDialog_) shortcutsDialog_->Fill();
        ShowFacts();
        // Texts of another length: the least size and, unless it is the user's, the size follow.
        if (windowShown_) SizeWindowToMap();
    }
    actions_->CheckInGroup("interfaceLanguage", found.isEmpty() ? QVariant() : QVariant(found));
    if (shown_.Compressed()) {
        // The notice in the new language, drawn before this returns.
        redrawPending_ = true;
        mapCanvas_->repaint();
    }
    if (!code.isEmpty()) options_.Set(Option::InterfaceLanguage, code);
}

void MainWindow::ShowKeyboardShortcuts() {
    // A window of its own beside the main one, not in its way.
    if (!shortcutsDialog_) shortcutsDialog_ = new KeyboardShortcutsDialog(*actions_, this);
    shortcutsDialog_->Fill();
    shortcutsDialog_->show();
    shortcutsDialog_->raise();
}

void MainWindow::ShowAbout() {
    // Made at its first use rather than at start, which it would slow down; kept from then on.
    if (!aboutDialog_) aboutDialog_ = new AboutDialog(*this);
    // The map stands still while the window is open; closing it restarts the flashing.
    const FlashPause pause = PauseFlashing();
    aboutDialog_->exec();
}

// ---------------------------------------------------------------------------------------------
// Files, folders and the game folder

void MainWindow::OpenLevelFile() {
    const FlashPause pause = PauseFlashing();
    // A pack's archive may be opened here too.
    const QString filter =
        tr("Dungeon Keeper level") + QStringLiteral(" (*.[sS][lL][bB]);;") + ArchiveFilter();
    const QString file = desktop_.GetOpenFileName(this, tr("Open"), openDialogDir_, filter);
    if (file.isEmpty()) return;
    if (IsArchive(file))
        OpenArchiveFile(file);
    else
        LoadLevel(file, true);
}

void MainWindow::OpenDropped(const QStringList& paths) {
    for (const QString& dropped : paths) {
        const QFileInfo info(dropped);
        if (IsArchive(dropped)) {
            if (OpenArchiveFile(dropped)) return;
        } else if (info.isFile()) {
            if (LoadLevel(dropped, true)) return;
        } else if (info.isDir()) {
            const QString dir = QDir::cleanPath(info.absoluteFilePath());
            if (dir != levels_.Folder() && !LevelList::ListLevels(dir, false).isEmpty()) {
                ChangeDirectory(dir);
                return;
            }
        }
    }
}

void MainWindow::OpenLevelFolder(const QString& dir) {
    ChangeDirectory(dir);
}

void MainWindow::OpenFolder() {
    const FlashPause pause = PauseFlashing();
    const QString start = levels_.Folder().isEmpty() ? openDialogDir_ : levels_.Folder();
    const QString chosen = desktop_.GetExistingDirectory(this, tr("Open Folder"), start);
    if (!chosen.isEmpty()) OpenFolderAt(chosen);
}

void MainWindow::ReportEachErrorOnce(const std::function<void()>& work) {
    QStringList errors;
    {
        const QScopedValueRollback<QStringList*> batch(errorBatch_, &errors);
        work();
    }
    for (const QString& error : errors)
        ReportError(error);
}

void MainWindow::OpenFolderAt(const QString& chosen) {
    // The names and the first level may fail for one reason (a broken .lof): one message.
    ReportEachErrorOnce([&] { ListFolderAndLoadFirst(chosen); });
}

void MainWindow::ListFolderAndLoadFirst(const QString& chosen) {
    const QString dir = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    if (dir == levels_.Folder())
        RefreshLists();
    else
        ChangeDirectory(dir);
    UpdateCommandStates();
    if (levels_.Folder() != dir) return; // another folder was dropped meanwhile
    if (levels_.Count() > 0) {
        // Also a level that failed is the current row, so that the list taking the focus does
        // not choose it, and read it, again.
        if (!LoadLevel(levels_.FilePath(0), true)) SetCurrentRow(0);
        // The arrow keys go on through the folder from here.
        if (!overviewShown_) levelListView_->setFocus(Qt::OtherFocusReason);
    } else
        ClearShownLevel(tr("There are no levels (.slb files) in \"%1\".").arg(QDir::toNativeSeparators(dir)));
}

void MainWindow::OpenStartLevel() {
    // A level or folder on the command line wins over the one of the last run: the first level
    // that loads, else the first folder.
    bool named = false;
    for (const QString& argument : arguments_) {
        const QFileInfo info(argument);
        named = named || info.exists();
        if (info.isFile() && IsArchive(argument)) {
            if (OpenArchiveFile(argument)) return;
            continue;
        }
        if (info.isFile() && LoadLevel(argument, true)) {
            openDialogDir_ = info.absolutePath();
            return;
        }
    }
    for (const QString& argument : arguments_) {
        if (QFileInfo(argument).isDir()) {
            OpenFolderAt(argument);
            return;
        }
    }
    if (named) return;
    const Options& o = options_.Current();
    if (!o.lastLevel.isEmpty() && QFileInfo(o.lastLevel).isFile()) {
        // Quietly: a level that has become unreadable since leaves the start screen.
        const QScopedValueRollback<bool> quiet(quietErrors_, true);
        if (LoadLevel(o.lastLevel, true)) return;
    }
    if (!o.lastFolder.isEmpty() && QFileInfo(o.lastFolder).isDir()) OpenFolderAt(o.lastFolder);
}

void MainWindow::ClearShownLevel(const QString& reason) {
    flashTimer_->stop();
    UnpinReadout();
    ClearReadout();
    shown_.Clear();
    mapCanvas_->SetThingGlyphs(nullptr, {});
    ShowFacts();
    ShowLevelName(QString());
    levelPathLabel_->SetFullText(QString());
    mapSizeLabel_->clear();
    emptyMapHint_->SetReason(reason);
    UpdateCommandStates();
    ShowMapOrHint();
    WatchLevelFiles();
}

void MainWindow::ShowMapOrHint() {
    const bool empty = shown_.IsEmpty();
    // The hint takes the map's least room, so that the window keeps its size when one replaces the other.
    emptyMapHint_->setMinimumSize(mapScrollArea_->minimumSizeHint());
    mapScrollArea_->setVisible(!empty && !overviewShown_);
    emptyMapHint_->setVisible(empty && !overviewShown_);
    if (!empty) emptyMapHint_->SetReason(QString());
}

void MainWindow::SetGameDirectory() {
    const QString dir =
        desktop_.GetExistingDirectory(this, tr("Set Game Directory"), options_.Current().gameDir);
    if (dir.isEmpty()) return;
    openDialogDir_ = dir;
    options_.Set(Option::GameDir, dir);
    if (packOverview_) packOverview_->Model().SetDrawing(OverviewDrawing()); // its slab kinds and thing names
}

void MainWindow::SetGameDirectoryFromStartBar() {
    const QString before = options_.Current().gameDir;
    SetGameDirectory();
    if (options_.Current().gameDir == before) return;
    startBar_->hide();
    // The language is detected again in the new game folder, as Auto Detect does.
    AutoDetectNameLanguage(true);
}

// ---------------------------------------------------------------------------------------------
// Saving, the clipboard and the gallery

void MainWindow::SaveMap() {
    // With several levels selected, Save saves each of them.
    if (SelectedRows().size() > 1) {
        SaveSelectedMaps();
        return;
    }
    const FlashPause pause = PauseFlashing();
    const Options& o = options_.Current();
    const int row = levels_.RowOf(shown_.Path());
    const QString name = o.showFileNames ? QString() : levels_.KnownName(row);
    const auto file = AskMapPictureFile(desktop_, this,
                                        ProposedPictureFile(shown_.Path(), name, o.saveFormat), o.saveFormat);
    if (!file) return;
    options_.Set(Option::SaveFormat, static_cast<int>(file->Format));
    try {
        WriteMapPicture(*file, MapNow());
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
}

std::vector<int> MainWindow::SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < levels_.Count(); ++row)
        if (levelListView_->selectionModel()->isSelected(levels_.index(row, levelListView_->modelColumn())))
            rows.push_back(row);
    return rows;
}

void MainWindow::SaveMaps(const QString& title, const std::vector<int>& rows) {
    const FlashPause pause = PauseFlashing();
    const QString folder = desktop_.GetExistingDirectory(this, title, saveAllDialogDir_);
    const Options& o = options_.Current();
    if (folder.isEmpty()) return;
    BatchJob job{BatchEntries(levels_, rows, o.showFileNames, gg::DefaultExtension(o.batchFormat)),
                 levels_.Folder(),
                 folder,
                 o.batchFormat,
                 !o.batchOverwrite,
                 o.playerFilter,
                 o.showThings,
                 o.gameDir};
    SaveBatch(job, desktop_, this);
}

void MainWindow::SaveAllMaps() {
    std::vector<int> rows;
    for (int row = 0; row < levels_.Count(); ++row)
        rows.push_back(row);
    SaveMaps(tr("Save All"), rows);
}

void MainWindow::SaveSelectedMaps() {
    SaveMaps(tr("Save Selected Maps"), SelectedRows());
}

void MainWindow::CopyMap() {
    QGuiApplication::clipboard()->setImage(gg::ToQImage(ScaledStillPicture(MapNow())));
}

void MainWindow::ExportGalleryOfFolder() {
    const FlashPause pause = PauseFlashing();
    const QString folder = desktop_.GetExistingDirectory(this, tr("Export Gallery"), saveAllDialogDir_);
    if (folder.isEmpty()) return;
    const Options& o = options_.Current();
    GalleryJob job;
    for (int row = 0; row < levels_.Count(); ++row)
        job.Levels << levels_.FilePath(row);
    job.Folder = folder;
    // The pictures as a batch save makes them, seen by the player chosen.
    job.Format = o.batchFormat;
    job.PlayerFilter = o.playerFilter;
    job.Things = o.showThings;
    job.GameDir = o.gameDir;
    job.NameLanguage = o.nameLanguage;
    // The captions come from the catalogue of the interface language, so the page states that one.
    job.PageLanguage = textsLanguage_;
    ExportGallery(job, desktop_, this);
}

// ---------------------------------------------------------------------------------------------
// Window events

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Repaint at once after being restored.
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            QCoreApplication::processEvents();
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) userSized_ = true;
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    OpenDropped(paths);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The panel behind the list passes its clicks on to the list.
    if (watched == listPanel_ && event->type() == QEvent::MouseButtonRelease) LoadRow(CurrentRow());
    if (watched == levelListView_->viewport() && event->type() == QEvent::ToolTip && ListToolTip(event))
        return true;
    if (watched == levelNameLabel_ && event->type() == QEvent::Resize) FitLevelNameFont();
    if (watched == splitter_->handle(1) && event->type() == QEvent::MouseButtonPress) splitterHeld_ = true;
    if (watched == splitter_->handle(1) && event->type() == QEvent::MouseButtonRelease && splitterHeld_) {
        splitterHeld_ = false;
        options_.Set(Option::SplitterSizes, QVariant::fromValue(splitter_->sizes()));
    }
    return QMainWindow::eventFilter(watched, event);
}
