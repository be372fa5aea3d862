/*
 * Ties the menus, lists and map box of the main window to the level on screen, which is held in
 * state_. LoadLevel reads a file aside, takes it over, changes the folder if needed and ends in
 * ReDraw, which paints at once or leaves the work to the box's next paint event. Resizing and
 * reading names let events run, so LoadLevel and ChangeDirectory take a Generation ticket and skip
 * remaining work once a newer run has started. Rows set by the program are changed under
 * listUpdates_, so that they are not taken for a choice of the user.
 */
#include "large_prev_form.h"

#include "app_paths.h"
#include "command_line.h"
#include "desktop.h"
#include "elided_label.h"
#include "files.h"
#include "flash_pause.h"
#include "interface_language.h"
#include "level_files.h"
#include "list_update.h"
#include "map_area.h"
#include "name_language.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace {

// Side, in map pixels, of the square picture that carries the notice in place of a compressed
// level.
constexpr int CompressedBoxSize = 255;

// Works on the text of the path alone, so the file need not exist; a relative path is taken from
// the current folder.
QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

// The stored settings are not read here but in FormShow, so until the first show the controls have
// the state SetupUi gave them. ConnectHandlers must come after SetupUi, as it uses the widgets and
// actions made there.
TLargePrevForm::TLargePrevForm(const QString& programFolder, const QStringList& arguments, Desktop& desktop,
                               QWidget* parent)
    : QMainWindow(parent), desktop_(desktop),
      settings_(programFolder, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
      arguments_(arguments) {
    interfaceLanguage_ = std::make_unique<InterfaceLanguage>(arguments);
    SetupUi(*this);
    ConnectHandlers();
}

TLargePrevForm::~TLargePrevForm() = default;

void TLargePrevForm::ConnectHandlers() {
    // The checked flag that triggered() carries is dropped, so a handler asks its item instead. A
    // checkable item has already changed by the time the handler runs.
    auto on = [this](QAction* item, void (TLargePrevForm::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    on(ActionOpen, &TLargePrevForm::ActionOpenExecute);
    on(ActionSave, &TLargePrevForm::ActionSaveExecute);
    on(ActionSaveAll, &TLargePrevForm::ActionSaveAllExecute);
    on(ActionCopy, &TLargePrevForm::ActionCopyExecute);
    on(ExportGalleryMenuItem, &TLargePrevForm::ExportGalleryMenuItemClick);

    on(SetDirectoryMenuItem, &TLargePrevForm::SetDirectoryMenuItemClick);
    on(CycleMenuItem, &TLargePrevForm::CycleMenuItemClick);
    on(AllMenuItem, &TLargePrevForm::AllMenuItemClick);
    on(RedMenuItem, &TLargePrevForm::RedMenuItemClick);
    on(BlueMenuItem, &TLargePrevForm::BlueMenuItemClick);
    on(GreenMenuItem, &TLargePrevForm::GreenMenuItemClick);
    on(YellowMenuItem, &TLargePrevForm::YellowMenuItemClick);
    on(WhiteMenuItem, &TLargePrevForm::WhiteMenuItemClick);
    on(NeutralMenuItem, &TLargePrevForm::NeutralMenuItemClick);
    on(PurpleMenuItem, &TLargePrevForm::PurpleMenuItemClick);
    on(BlackMenuItem, &TLargePrevForm::BlackMenuItemClick);
    on(OrangeMenuItem, &TLargePrevForm::OrangeMenuItemClick);
    on(ByFileNameMenuItem, &TLargePrevForm::ByFileNameMenuItemClick);
    on(InGameOrderMenuItem, &TLargePrevForm::InGameOrderMenuItemClick);
    // The name-language items run ActionNewLang, which tells them apart by the item chosen.
    for (QAction* item : LangMenuItems)
        connect(item, &QAction::triggered, this, [this, item] { ActionNewLangExecute(item); });
    on(AutoDetectMenuItem, &TLargePrevForm::AutoDetectMenuItemClick);
    on(FastPaintMenuItem, &TLargePrevForm::FastPaintMenuItemClick);
    on(ShowFilenamesMenuItem, &TLargePrevForm::ShowFilenamesMenuItemClick);
    on(GIFMenuItem, &TLargePrevForm::GIFMenuItemClick);
    on(PNGMenuItem, &TLargePrevForm::PNGMenuItemClick);
    on(OverwriteMenuItem, &TLargePrevForm::OverwriteMenuItemClick);
    on(EnglishMenuItem, &TLargePrevForm::EnglishMenuItemClick);
    on(JapaneseMenuItem, &TLargePrevForm::JapaneseMenuItemClick);
    on(FrenchMenuItem, &TLargePrevForm::FrenchMenuItemClick);
    on(AboutMenuItem, &TLargePrevForm::AboutMenuItemClick);
    on(SaveSelectedButton, &TLargePrevForm::SaveSelectedButtonClick);
    on(ShowThingsMenuItem, &TLargePrevForm::ShowThingsMenuItemClick);
    on(OpenFolderMenuItem, &TLargePrevForm::OpenFolderMenuItemClick);
    on(RefreshMenuItem, &TLargePrevForm::RefreshMenuItemClick);
    on(ZoomInMenuItem, &TLargePrevForm::ZoomInMenuItemClick);
    on(ZoomOutMenuItem, &TLargePrevForm::ZoomOutMenuItemClick);
    on(ActualSizeMenuItem, &TLargePrevForm::ActualSizeMenuItemClick);
    on(FitToWindowMenuItem, &TLargePrevForm::FitToWindowMenuItemClick);
    on(PackOverviewMenuItem, &TLargePrevForm::PackOverviewMenuItemClick);
    connect(StartBarButton, &QPushButton::clicked, this, &TLargePrevForm::StartBarButtonClick);
    connect(StartBarClose, &QToolButton::clicked, StartBar, &QWidget::hide);
    // One zoom step for each unit: 2 zooms in twice, -2 zooms out twice. At most one of the loops
    // does anything, as the first leaves steps at zero when it has run.
    connect(MapArea, &TMapArea::ZoomWheel, this, [this](int steps) {
        for (; steps > 0; --steps)
            ZoomInMenuItemClick();
        for (; steps < 0; ++steps)
            ZoomOutMenuItemClick();
    });
    // The zoom follows the size of the map area only while Fit to Window is checked; a zoom chosen
    // by hand is left alone.
    connect(MapArea, &TMapArea::Resized, this, [this] {
        if (FitToWindowMenuItem->isChecked()) FitZoom();
    });
    LevelNameLabel->installEventFilter(this);

    watcher_ = new QFileSystemWatcher(this);
    // Starting a timer that already runs begins its 300 ms anew. A file written in several quick
    // steps therefore leads to one reaction after the last notice, not to one for each step.
    levelChanged_ = new QTimer(this);
    levelChanged_->setSingleShot(true);
    levelChanged_->setInterval(300);
    folderChanged_ = new QTimer(this);
    folderChanged_->setSingleShot(true);
    folderChanged_->setInterval(300);
    // The watcher's signals carry a path and start() has an overload that takes an interval, so
    // the one without arguments is named explicitly; the path is dropped.
    connect(watcher_, &QFileSystemWatcher::fileChanged, levelChanged_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, folderChanged_, qOverload<>(&QTimer::start));
    connect(levelChanged_, &QTimer::timeout, this, &TLargePrevForm::LevelFilesChanged);
    connect(folderChanged_, &QTimer::timeout, this, &TLargePrevForm::FolderChanged);

    connect(CycleTimer, &QTimer::timeout, this, &TLargePrevForm::CycleTimerTimer);
    connect(LevelBoxLarge, &TLevelBox::Painting, this, &TLargePrevForm::LevelBoxLargePaint);
    connect(LevelBoxLarge, &TLevelBox::MouseMoved, this, &TLargePrevForm::LevelBoxLargeMouseMove);
    connect(LevelBoxLarge, &TLevelBox::MouseLeft, this, &TLargePrevForm::LevelBoxLargeMouseLeave);
    connect(LevelBoxLarge, &TLevelBox::Clicked, this, &TLargePrevForm::LevelBoxLargeClick);
    // Tooltip events of a list arrive at its viewport, not at the list widget, so the filter has
    // to sit on the viewport.
    Panel->installEventFilter(this);
    FileListBox->viewport()->installEventFilter(this);
    NameListBox->viewport()->installEventFilter(this);

    for (QListWidget* list : {FileListBox, NameListBox})
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos) { SaveMenu->popup(list->viewport()->mapToGlobal(pos)); });
    // Mouse clicks arrive as clicked(); a change of row by keyboard counts as a click too.
    connect(FileListBox, &QListWidget::clicked, this, &TLargePrevForm::FileListBoxClick);
    connect(NameListBox, &QListWidget::clicked, this, &TLargePrevForm::NameListBoxClick);
    connect(FileListBox, &QListWidget::doubleClicked, this, &TLargePrevForm::FileListBoxDblClick);
    connect(NameListBox, &QListWidget::doubleClicked, this, &TLargePrevForm::NameListBoxDblClick);
    // With the left button down the row changes before clicked() arrives, so the work is left to
    // that signal; otherwise the handler would run twice for one click. A change made under a
    // ListUpdate comes from the program and is passed over.
    connect(FileListBox, &QListWidget::currentRowChanged, this, [this] {
        if (listUpdates_ == 0 && !(QApplication::mouseButtons() & Qt::LeftButton)) FileListBoxClick();
    });
    connect(NameListBox, &QListWidget::currentRowChanged, this, [this] {
        if (listUpdates_ == 0 && !(QApplication::mouseButtons() & Qt::LeftButton)) NameListBoxClick();
    });
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TLargePrevForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event also comes when the window is shown again after being hidden, but the start-up
    // work may run just once. The flag is set before the call, because FormShow lets events run
    // and a further show event must not begin it anew.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

// The order counts: the game folder, the name language and the display options are set before a
// level of the command line is loaded, as LoadLevel takes the terrain kinds from GameDir and
// starts the flashing by CycleMenuItem. startingUp_ stays set until all of it is done.
void TLargePrevForm::FormShow() {
    startingUp_ = true;
    try {
        settings_.Load();
    } catch (const std::exception& e) {
        // An unreadable file gives the defaults, as a missing one does.
        ReportError(QString::fromUtf8(e.what()));
    }

    // A language option on the command line sets the stored choice aside: the empty code stands
    // for the command line's language, as in InterfaceLanguage::Switch. With neither an option nor
    // a stored choice the code is empty as well, which leads on to the system's languages.
    if (HasLangOption(arguments_))
        SwitchLanguage(QString());
    else
        SwitchLanguage(settings_.ReadString("Language", QString()));

    FitToWindowMenuItem->setChecked(settings_.ReadBool("FitToWindow", false));
    // Text that is no number reads as 0. A value that is not among ZoomSteps, say after the file
    // was edited by hand, is dropped and the box keeps the zoom it has.
    const int zoom = settings_.ReadString("Zoom", QStringLiteral("1")).toInt();
    if (std::find(ZoomSteps.begin(), ZoomSteps.end(), zoom) != ZoomSteps.end()) LevelBoxLarge->SetZoom(zoom);
    thumbnailSize_ = settings_.ReadString("ThumbnailSize", QStringLiteral("128")).toInt();
    // A restored geometry is the user's: levels loaded later keep it.
    const QByteArray geometry =
        QByteArray::fromBase64(settings_.ReadString("WindowGeometry", QString()).toLatin1());
    if (!geometry.isEmpty() && restoreGeometry(geometry)) userSized_ = true;

    DoResizing();

    state_.GameDir = settings_.ReadString("GameDir", QDir::currentPath());
    openDialogDir_ = state_.GameDir;

    // A missing entry counts as AUTO. Any other value is taken as a language code, and an unknown
    // code changes neither the menu nor the state.
    const QString levelLanguage = settings_.ReadString("LevelLanguage", QStringLiteral("AUTO"));
    if (levelLanguage == QLatin1String("AUTO")) {
        // Latest() instead of Start(): the detection only wants to know whether a choice was made
        // meanwhile and must not count as one itself.
        const Generation::Ticket choices = languageChoices_.Latest();
        const bool detected = AutoDetectNameLanguage();
        // A language the user chose while the names were read stands.
        if (!languageChoices_.Overtaken(choices)) AutoDetectMenuItem->setChecked(detected);
    } else if (const auto n = gg::LanguageFromCode(levelLanguage.toStdString())) {
        LangMenuItems[*n]->setChecked(true);
        state_.NameLanguage = *n;
    }

    FastPaintMenuItem->setChecked(settings_.ReadBool("FastPaint", true));

    // Case does not matter, so "PNG" is read as png; any other word leaves the menu's current
    // choice alone.
    const QString format = settings_.ReadString("SaveAllFormat", QStringLiteral("gif")).toLower();
    if (format == QLatin1String("gif"))
        GIFMenuItem->setChecked(true);
    else if (format == QLatin1String("png"))
        PNGMenuItem->setChecked(true);

    const bool showFileNames = settings_.ReadBool("ShowFilenames", false);
    FileListBox->setVisible(showFileNames);
    NameListBox->setVisible(!showFileNames);
    ShowFilenamesMenuItem->setChecked(showFileNames);

    OverwriteMenuItem->setChecked(settings_.ReadBool("BatchOverwrite", true));
    CycleMenuItem->setChecked(settings_.ReadBool("RotateColours", true));
    ShowThingsMenuItem->setChecked(settings_.ReadBool("ShowThings", false));
    ReadSortLevelsSetting();

    // Shows the first argument that is a file and loads as a level. An option such as a language
    // code is normally no file, and LoadLevel refuses other kinds of file, so the search goes on
    // past both.
    for (const QString& argument : arguments_) {
        if (!QFileInfo(argument).isFile()) continue;
        if (LoadLevel(argument, true)) {
            openDialogDir_ = FolderOf(argument);
            break;
        }
    }
    UpdateCommandStates();
    // The start bar may have come up: the window makes room for it.
    SizeWindowToMap();
    startingUp_ = false;
    sizingWindow_ = false;
}

// ---------------------------------------------------------------------------------------------
// Level loading

bool TLargePrevForm::LoadLevel(const QString& fileName, bool select) {
    // Returns true once the level has been taken over, a compressed one included. False means
    // another extension, the level already on screen or a file that cannot be read. The extension
    // is compared in lower case, so "MAP00001.SLB" passes.
    if (gg::LowerExtension(ToPath(fileName)) != ".slb") return false;
    // Full paths, so that the status bar, the list entries and the level folder compare alike.
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    // A click on the level already shown does not read it again. A reload does, and so does a call
    // while no row is selected, which gives the lists their row back when select is set.
    if (FileListBox->currentRow() >= 0 && path == state_.LevelFile && !reloading_) return false;

    // Read into a level of its own first: a level that cannot be read changes nothing.
    gg::LevelData data;
    gg::ReadOutcome outcome;
    gg::ThingNames names = ThingNamesFor(path);
    try {
        outcome = gg::ReadLevel(ToPath(path), data, nullptr, &names);
        if (outcome == gg::ReadOutcome::Read)
            data.Terrain = gg::LoadTerrainKinds(ToPath(state_.GameDir), ToPath(path));
    } catch (const std::exception& e) {
        // quietErrors_ holds back the message only; the lists are still set back and the caller
        // still gets false.
        if (!quietErrors_) ReportError(QString::fromUtf8(e.what()));
        // The lists go back to the level still on screen.
        SetListRows(RowOfLevel(state_.LevelFile));
        return false;
    }

    // From here on the new level replaces the old one. The timer stays stopped until the end of
    // the load, because DoResizing runs events and a tick would then recolour the old picture with
    // the new grids.
    CycleTimer->stop();
    gg::LevelModel& model = state_.LevelModel;
    model.FlashCounter = 0;
    // A compressed level keeps the grids of the last readable one; nothing draws from them then.
    model.Compressed = outcome == gg::ReadOutcome::Compressed;
    if (!model.Compressed) {
        // Assigning through the LevelData part leaves alone whatever LevelModel adds to it.
        gg::LevelData& shown = model;
        shown = std::move(data);
        state_.ThingNames = std::move(names);
    }

    // Show step.
    const Generation::Ticket load = levelLoads_.Start();
    state_.LevelFile = path;
    TakeThingsOfLevel(path);
    StatusPanel0->SetFullText(path);
    UpdateCommandStates();
    const QString folder = FolderOf(path);
    // Another level may be loaded completely inside this call, as reading the names of a new
    // folder lets events run; the ticket taken above finds that out afterwards.
    if (folder != state_.LevelFolder) ChangeDirectory(folder);
    WatchLevelFiles();
    DoResizing();
    // Reading the names lets events run: a level loaded meanwhile has shown itself already.
    if (levelLoads_.Overtaken(load)) return true;
    // A folder dropped meanwhile has put other files in the list, so the row is looked up only if
    // the folder is still this level's. Without a match the row stays -1, which clears the
    // selection.
    if (select && folder == state_.LevelFolder) {
        const QString name = QFileInfo(path).fileName();
        int row = -1;
        for (int i = 0; i < FileListBox->count(); ++i) {
            if (FileListBox->item(i)->text() == name) {
                row = i;
                break;
            }
        }
        SetListRows(row);
    }
    // Both lists share their row numbers. If the name list has no such row, the level is shown
    // with an empty name.
    const int row = FileListBox->currentRow();
    ShowLevelName(row >= 0 && row < NameListBox->count() ? NameListBox->item(row)->text() : QString());
    ReDraw();
    // For a compressed level the grids, and with them width and height, are still those of an
    // earlier level, so neither the size is told nor the flashing started.
    if (model.Compressed) return true;
    if (CycleMenuItem->isChecked()) CycleTimer->start();
    StatusPanel1->setText(QStringLiteral("%1 x %2").arg(model.MapWidth).arg(model.MapHeight));
    return true;
}

// Selects the same row in both lists without loading anything, as the guard marks the change as
// the program's own. If the name list is shorter than the row asked for, it gets no selection; -1
// clears both.
void TLargePrevForm::SetListRows(int row) {
    ListUpdate guard(listUpdates_);
    FileListBox->setCurrentRow(row);
    NameListBox->setCurrentRow(row < NameListBox->count() ? row : -1);
}

// ---------------------------------------------------------------------------------------------
// Level folder and lists

void TLargePrevForm::FillFileList(QListWidget* list, const QString& dir, const char* extension) {
    // The guard keeps clear() and the new items from being taken for a choice by keyboard. Only
    // the level list is put into the chosen order; another list keeps the order in which the names
    // were listed.
    ListUpdate guard(listUpdates_);
    list->clear();
    std::vector<std::string> names = gg::ListFilesWithExtension(ToPath(dir), extension);
    if (list == FileListBox) names = OrderLevels(dir, std::move(names));
    for (const std::string& name : names) {
        const QString text = FromPath(gg::fs::path(name));
        auto* item = new QListWidgetItem(text, list);
        item->setToolTip(text);
    }
}

// The file lists are filled again only for another folder; a call with the same one just reads the
// pack and level names anew. LevelFolder is set before events can run, since
// FileListCurrentFileName joins it with the text of a row and both must belong to the same folder.
void TLargePrevForm::ChangeDirectory(const QString& dir) {
    const Generation::Ticket change = folderChanges_.Start();
    if (dir != state_.LevelFolder) {
        state_.LevelFolder = dir;
        FillFileList(FileListBox, dir, ".slb");
        FillFileList(LifFileListBox, dir, ".lif");
    }
    QString packError;
    ShowPackName(GetPackName(dir, &packError));
    WatchLevelFiles();
    FillLevelNames(packError);
    // Unless a folder dropped while the names were read took over.
    if (!folderChanges_.Overtaken(change)) saveAllDialogDir_ = dir;
}

bool TLargePrevForm::DirectoryHasSlbFile(const QString& dir) const {
    return !gg::ListFilesWithExtension(ToPath(dir), ".slb").empty();
}

// Empty when no row is selected. The click handlers pass that on to LoadLevel, which refuses a
// name that does not end in .slb.
QString TLargePrevForm::FileListCurrentFileName() const {
    const int row = FileListBox->currentRow();
    if (row < 0) return QString();
    return QDir(state_.LevelFolder).filePath(FileListBox->item(row)->text());
}

// Brings the name list to the same row first. The guard ends with its block, before LoadLevel, so
// that a key pressed in a list while the load runs events still counts as a choice.
void TLargePrevForm::FileListBoxClick() {
    {
        ListUpdate guard(listUpdates_);
        NameListBox->setCurrentRow(FileListBox->currentRow());
    }
    LoadLevel(FileListCurrentFileName(), false);
}

// The row has to be set in the file list before the load, because the path is built from there;
// the text of a name row is a title, not a file name.
void TLargePrevForm::NameListBoxClick() {
    {
        ListUpdate guard(listUpdates_);
        FileListBox->setCurrentRow(NameListBox->currentRow());
    }
    LoadLevel(FileListCurrentFileName(), false);
}

void TLargePrevForm::FileListBoxDblClick() {
    const QString file = FileListCurrentFileName();
    // Whether the desktop could open it is not reported.
    if (!file.isEmpty()) desktop_.OpenWithAssociatedProgram(file);
}

void TLargePrevForm::NameListBoxDblClick() {
    FileListBoxDblClick();
}

void TLargePrevForm::ActionOpenExecute() {
    // Lives until the end of the method, so it spans both the dialog and the load that may follow.
    FlashPause pause(*this);
    // Each letter is given in both cases, because some file dialogs compare patterns by case;
    // "A.SLB" and "a.slb" are both offered.
    const QString filter = LargePrevFormUi::tr("Dungeon Keeper level") + QStringLiteral(" (*.[sS][lL][bB])");
    const QString file = desktop_.GetOpenFileName(this, LargePrevFormUi::tr("Open"), openDialogDir_, filter);
    if (!file.isEmpty()) LoadLevel(file, true);
}

// Takes the first path that can be used and ignores the rest: a file has to load as a level, a
// folder has to differ from the current one and hold an .slb file. A text file followed by a
// folder of levels therefore ends in that folder. For a folder only the lists and names change
// here; no level is loaded.
void TLargePrevForm::FormDropFiles(const QStringList& paths) {
    for (const QString& dropped : paths) {
        const QFileInfo info(dropped);
        if (info.isFile()) {
            if (LoadLevel(dropped, true)) return;
        } else if (info.isDir()) {
            const QString dir = QDir::cleanPath(info.absoluteFilePath());
            if (dir != state_.LevelFolder && DirectoryHasSlbFile(dir)) {
                ChangeDirectory(dir);
                return;
            }
        }
    }
}

void TLargePrevForm::SetDirectoryMenuItemClick() {
    const QString dir =
        desktop_.GetExistingDirectory(this, LargePrevFormUi::tr("Set Game Directory"), state_.GameDir);
    if (dir.isEmpty()) return;
    state_.GameDir = dir;
    openDialogDir_ = dir;
    StoreSetting("GameDir", dir);
    if (PackOverview) PackOverview->Model->SetDrawing(OverviewDrawing()); // its slab kinds and thing names
}

bool TLargePrevForm::ShowingFileNames() const {
    return ShowFilenamesMenuItem->isChecked();
}

void TLargePrevForm::ShowFilenamesMenuItemClick() {
    const bool show = ShowingFileNames();
    NameListBox->setVisible(!show);
    FileListBox->setVisible(show);
    StoreSetting("ShowFilenames", show);
}

void TLargePrevForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TLargePrevForm::dropEvent(QDropEvent* event) {
    // A link dragged from a browser has a URL too and passes dragEnterEvent, so anything that is
    // not a local file is sorted out here.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    FormDropFiles(paths);
}

// Only a tooltip that ListToolTip has answered is kept from its receiver. The panel's click and
// the label's resize are acted on and then go their normal way.
bool TLargePrevForm::eventFilter(QObject* watched, QEvent* event) {
    // The panel behind the lists passes its clicks on to the name list.
    if (watched == Panel && event->type() == QEvent::MouseButtonRelease) NameListBoxClick();
    for (QListWidget* list : {FileListBox, NameListBox})
        if (watched == list->viewport() && event->type() == QEvent::ToolTip && ListToolTip(list, event))
            return true;
    if (watched == LevelNameLabel && event->type() == QEvent::Resize) FitLevelNameFont();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Painting

gg::LevelView TLargePrevForm::View() const {
    return gg::ViewOf(state_.LevelModel);
}

void TLargePrevForm::PaintLevel() {
    const gg::LevelModel& m = state_.LevelModel;
    gg::Surface& picture = LevelBoxLarge->Picture();
    // The picture has 3 pixels for each map tile in both directions: a level 85 tiles wide gives
    // 255 pixels. DoResizing sets the box to the same measure.
    picture.Resize(3 * m.MapWidth, 3 * m.MapHeight);
    const gg::DoorLookup doors = gg::DoorLookup::ForLevel(m.HasTngFx, m.TngFxFileName, m.ThingList);
    gg::LoadColours(picture, View(), doors, state_.PlayerFilter);
    if (ShowingThings()) {
        // The copy without things has to be taken before they are drawn. Each flash step recolours
        // this copy and lays the things over it again, so that colours under a thing stay right
        // and no thing is painted over.
        mapWithoutThings_ = picture;
        ShowMapWithThings();
    }
}

// With fast paint on, the drawing waits for the box's next paint event, so several requests before
// it cost one drawing. Otherwise the map is drawn now and repaint() shows it without waiting for
// the event loop. A compressed level always takes the waiting path, because ShowCompressed is
// called from there and PaintLevel would draw grids that are not its own.
void TLargePrevForm::ReDraw() {
    if (FastPaintMenuItem->isChecked() || state_.LevelModel.Compressed) {
        redrawPending_ = true;
        LevelBoxLarge->update();
        return;
    }
    redrawPending_ = false;
    PaintLevel();
    LevelBoxLarge->repaint();
}

// For changes that concern every picture, such as the player filter: an existing pack overview
// gets the new drawing options along with the map.
void TLargePrevForm::DrawLevelLarge() {
    if (PackOverview) PackOverview->Model->SetDrawing(OverviewDrawing());
    ReDraw();
}

void TLargePrevForm::LevelBoxLargePaint() {
    // The box keeps its picture between paints; only a requested redraw paints it afresh.
    if (!redrawPending_) return;
    // Cleared before the drawing starts, so that a redraw asked for during it stays pending for
    // the next paint.
    redrawPending_ = false;
    if (state_.LevelModel.Compressed)
        ShowCompressed();
    else
        PaintLevel();
}

void TLargePrevForm::ShowCompressed() {
    CycleTimer->stop();
    LevelBoxLarge->SetMapSize(CompressedBoxSize, CompressedBoxSize);
    MapArea->updateGeometry();
    gg::Surface& picture = LevelBoxLarge->Picture();
    picture.Resize(CompressedBoxSize, CompressedBoxSize, gg::RockColour);
    {
        // The image is a view on the picture's own memory, not a copy, so the text lands directly
        // in the picture. The picture must not be resized while it exists; the block ends the
        // painter first and then the image.
        QImage image(picture.Data(), picture.Width(), picture.Height(), picture.BytesPerLine(),
                     QImage::Format_RGB888);
        QPainter painter(&image);
        QFont font = painter.font();
        // 18 pt at the 96 dpi of the map's one pixel per subtile. Without antialiasing the
        // notice keeps exactly two colours.
        font.setPixelSize(24);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(QColor(255, 0, 0));
        // The text area begins at 60, 100 and is 195 wide and 155 high. TextDontClip lets a longer
        // translation run beyond it instead of being cut at its edge.
        painter.drawText(QRect(60, 100, CompressedBoxSize - 60, CompressedBoxSize - 100),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, LargePrevFormUi::tr("Compressed!"));
    }
    StatusPanel1->clear();
}

// The map size comes first, as the fitting zoom depends on it, and the window is sized last.
// processEvents lets the new layout take effect but also lets other handlers run, so a caller must
// expect that another level may have been loaded when this returns.
void TLargePrevForm::DoResizing() {
    const gg::LevelModel& m = state_.LevelModel;
    LevelBoxLarge->SetMapSize(3 * m.MapWidth, 3 * m.MapHeight);
    MapArea->updateGeometry();
    if (FitToWindowMenuItem->isChecked()) FitZoom();
    SizeWindowToMap();
    QCoreApplication::processEvents();
}

void TLargePrevForm::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    FormPaint();
}

void TLargePrevForm::FormPaint() {
    // Nothing to do: Qt returns to the event loop after every paint, and handling events from
    // inside a paint event would nest paints.
}

void TLargePrevForm::FastPaintMenuItemClick() {
    StoreSetting("FastPaint", FastPaintMenuItem->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Flashing

void TLargePrevForm::CycleTimerTimer() {
    gg::LevelModel& m = state_.LevelModel;
    if (ShowingThings()) {
        gg::UpdateColours(mapWithoutThings_, View(), m.FlashCounter, state_.PlayerFilter);
        ShowMapWithThings();
    } else {
        gg::UpdateColours(LevelBoxLarge->Picture(), View(), m.FlashCounter, state_.PlayerFilter);
    }
    // Wraps instead of overflowing after a very long run; only the lowest two bits matter.
    m.FlashCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.FlashCounter) + 1u);
    // Only asks the box to show its picture again. As redrawPending_ is not set here, the paint
    // handler does not draw the level anew and the recoloured picture stays.
    LevelBoxLarge->update();
}

// Does nothing when flashing is switched off or the level is compressed, so a caller that has
// stopped the timer need not check either.
void TLargePrevForm::RestartFlashing() {
    if (CycleMenuItem->isChecked() && !state_.LevelModel.Compressed) CycleTimer->start();
}

void TLargePrevForm::CycleMenuItemClick() {
    if (CycleMenuItem->isChecked()) {
        if (!state_.LevelModel.Compressed) CycleTimer->start();
    } else {
        CycleTimer->stop();
        // The picture still has the colours of the last tick; drawing it afresh replaces them with
        // the ones LoadColours gives.
        ReDraw();
    }
    StoreSetting("RotateColours", CycleMenuItem->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Player filter

void TLargePrevForm::AllMenuItemClick() {
    // This handler and the ones below set the filter and draw map and overview again. Players go
    // by their owner number, while "all" and "neutral" have constants of their own. The choice is
    // not stored, so it lasts for this run.
    state_.PlayerFilter = gg::AllPlayers;
    DrawLevelLarge();
}
void TLargePrevForm::RedMenuItemClick() {
    state_.PlayerFilter = 0;
    DrawLevelLarge();
}
void TLargePrevForm::BlueMenuItemClick() {
    state_.PlayerFilter = 1;
    DrawLevelLarge();
}
void TLargePrevForm::GreenMenuItemClick() {
    state_.PlayerFilter = 2;
    DrawLevelLarge();
}
void TLargePrevForm::YellowMenuItemClick() {
    state_.PlayerFilter = 3;
    DrawLevelLarge();
}
void TLargePrevForm::WhiteMenuItemClick() {
    state_.PlayerFilter = 4;
    DrawLevelLarge();
}
void TLargePrevForm::NeutralMenuItemClick() {
    state_.PlayerFilter = gg::NeutralPlayer;
    DrawLevelLarge();
}
void TLargePrevForm::PurpleMenuItemClick() {
    state_.PlayerFilter = 6;
    DrawLevelLarge();
}
void TLargePrevForm::BlackMenuItemClick() {
    state_.PlayerFilter = 7;
    DrawLevelLarge();
}
void TLargePrevForm::OrangeMenuItemClick() {
    state_.PlayerFilter = 8;
    DrawLevelLarge();
}

// ---------------------------------------------------------------------------------------------
// Hover and click

void TLargePrevForm::LevelBoxLargeMouseMove(int x, int y) {
    // Before the first level there is nothing to look up, and under the notice for a compressed
    // level lie the grids of an earlier one, which would give a wrong answer.
    if (state_.LevelFile.isEmpty() || state_.LevelModel.Compressed) return;
    const auto readout = gg::ReadSlabAt(View(), x, y);
    if (!readout) {
        // Reported while a button is held outside the map: nothing lies there.
        InfoLabel->clear();
        return;
    }
    // The subtile comes first, then its slab in brackets. With three subtiles to a slab this reads
    // "37, 40 (12, 13): ", followed by the slab's kind and its owner.
    QString text = QStringLiteral("%1, %2 (%3, %4): ")
                       .arg(readout->SubtileX)
                       .arg(readout->SubtileY)
                       .arg(readout->SlabX)
                       .arg(readout->SlabY) +
                   SlabKindText(readout->Kind) + QStringLiteral(", ") +
                   LargePrevFormUi::tr(gg::PlayerName(readout->Owner));
    // The things on the slab follow; the label shows the first few, a click shows them all.
    readoutThings_ = ThingsOnSlab(readout->SlabX, readout->SlabY);
    // With five things on the slab the label names three and adds "and 2 more"; with three or
    // fewer nothing is added.
    constexpr int Shown = 3;
    if (!readoutThings_.isEmpty()) {
        text += QStringLiteral("; ") + QStringList(readoutThings_.mid(0, Shown)).join(QStringLiteral(", "));
        if (readoutThings_.size() > Shown)
            text +=
                QStringLiteral(" ") + LargePrevFormUi::tr("and %1 more").arg(readoutThings_.size() - Shown);
    }
    InfoLabel->setText(text);
}

void TLargePrevForm::LevelBoxLargeMouseLeave() {
    InfoLabel->clear();
    // A click builds its message from the label and this list together, so both are emptied at
    // once.
    readoutThings_.clear();
}

void TLargePrevForm::LevelBoxLargeClick() {
    // The label is cut at its first "; ", where the shortened list of things begins, and the full
    // list takes its place. A label that names three things "and 2 more" thus becomes the slab's
    // text, an empty line and five lines. An empty label means that the pointer is over no slab,
    // and the click then does nothing.
    QString text = InfoLabel->text();
    if (text.isEmpty()) return;
    // The whole list of things, one a line, below the slab's own text.
    if (!readoutThings_.isEmpty())
        text = text.left(text.indexOf(QStringLiteral("; "))) + QStringLiteral("\n\n") +
               readoutThings_.join(QLatin1Char('\n'));
    desktop_.Information(this, QString(), text);
}

// ---------------------------------------------------------------------------------------------
// Batch save options

void TLargePrevForm::GIFMenuItemClick() {
    // FormShow reads this word back and knows only "gif" and "png", so the two places must agree.
    StoreSetting("SaveAllFormat", QStringLiteral("gif"));
}
void TLargePrevForm::PNGMenuItemClick() {
    StoreSetting("SaveAllFormat", QStringLiteral("png"));
}
void TLargePrevForm::OverwriteMenuItemClick() {
    StoreSetting("BatchOverwrite", OverwriteMenuItem->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Application events and errors

void TLargePrevForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only the step out of the minimised state counts; going from maximised to normal leaves
        // this bit unset on both sides.
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            ApplicationPropertiesRestore();
        // Counts as a size chosen by the user, just like a restored geometry.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) userSized_ = true;
    }
}

void TLargePrevForm::ApplicationPropertiesRestore() {
    // Repaint at once after being restored.
    QCoreApplication::processEvents();
}

void TLargePrevForm::ReportError(const QString& message) {
    desktop_.Error(this, QStringLiteral("Gloomglass"), message);
}

// A failed write is reported here and goes no further, because the callers are mostly slots and an
// exception must not escape from a slot into Qt's event loop.
void TLargePrevForm::StoreSetting(const char* key, const QString& value) {
    try {
        settings_.WriteString(key, value);
    } catch (const std::exception& e) {
        // The option keeps its new state for this run.
        ReportError(QString::fromUtf8(e.what()));
    }
}

// A plain string literal as value would choose this overload, since C++ prefers turning a pointer
// into bool over building a QString. Text must therefore be passed as a QString, as the callers do
// with QStringLiteral.
void TLargePrevForm::StoreSetting(const char* key, bool value) {
    try {
        settings_.WriteBool(key, value);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
}
