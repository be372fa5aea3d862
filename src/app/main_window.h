#pragma once
// The main window: the map of the level on screen, the list of its folder's levels, their names
// and facts. It joins the models (the options, the level list, the level on screen) to the
// widgets that show them; the widgets only display, they are never read back as state.
#include "flash_pause.h"
#include "folder_watcher.h"
#include "generation.h"
#include "level_list.h"
#include "map_saving.h"
#include "options.h"
#include "pack_overview.h"
#include "shown_level.h"
#include "surface.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AboutDialog;
class Desktop;
class ElidedLabel;
class EmptyMapHint;
class InterfaceLanguage;
class ListPane;
class KeyboardShortcutsDialog;
class MapCanvas;
class MapScrollArea;
class PinnedReadoutPanel;
class PlayerFilterBox;
class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QListView;
class QPushButton;
class MapListSplitter;
class QTimer;
class QToolButton;
class ScriptPanel;
class LegendPanel;
class WindowActions;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The map's zoom (screen pixels per picture pixel) takes every whole step up to this one:
    // pixels stay crisp squares.
    static constexpr int MaxZoom = Options::MaxZoom;

    // `programFolder` holds the settings file (or, when it takes no files, the user's
    // configuration folder does: Settings().SetUserFolder changes that folder before the window
    // is shown); `arguments` is the command line without the program name.
    MainWindow(const QString& programFolder, const QStringList& arguments, Desktop& desktop,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    SettingsFile& Settings() { return options_.File(); }
    InterfaceLanguage& Language() { return *interfaceLanguage_; }

    // What the window shows, read-only.
    const Options& CurrentOptions() const { return options_.Current(); }
    const LevelList& Levels() const { return levels_; }
    const ShownLevel& Shown() const { return shown_; }
    // The language the window's texts are in ("en", "ja", "fr").
    const QString& TextsLanguage() const { return textsLanguage_; }
    int Zoom() const;
    // Once the user has resized, maximised or restored the window, loading a level keeps its size.
    bool UserSizedWindow() const { return userSized_; }
    const QString& OpenDialogFolder() const { return openDialogDir_; }
    const QString& SaveAllDialogFolder() const { return saveAllDialogDir_; }

    // Shows the level `fileName`; `select` selects it in the level list. False when it is not
    // a level, is on screen already, or cannot be read (which is reported).
    bool LoadLevel(const QString& fileName, bool select);
    // Lists the levels of `dir`, with their names and the pack name.
    void OpenLevelFolder(const QString& dir);
    // Files and folders dropped on the window: the first level or archive that opens, or the
    // first other folder with levels.
    void OpenDropped(const QStringList& paths);
    // Reads the archive into memory and lists the levels of a level folder inside it: the only
    // one, or the one the user picks (offered first: the one picked last time). False when it
    // holds no level or the user cancels; what could not be read is reported.
    bool OpenArchiveFile(const QString& file);
    // Reads the level names again in the name language.
    void ReadLevelNamesAgain();
    // Switches the interface language: the check mark follows the language found, the setting
    // keeps the code asked for (an empty code stores nothing).
    void SwitchLanguage(const QString& code);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Commands.
    void OpenLevelFile();
    void OpenFolder();
    void OpenArchive();
    void SetGameDirectory();
    void SetGameDirectoryFromStartBar();
    void SaveMap();
    void SaveAllMaps();
    void SaveSelectedMaps();
    void CopyMap();
    void ExportGalleryOfFolder();
    void Refresh();
    void ZoomIn();
    void ZoomOut();
    void ZoomAbout(int steps, QPoint viewportPoint);
    void ShowActualSize();
    void FitToWindow(bool on);
    void ShowPackOverview(bool on);
    void ShowAbout();
    void ShowKeyboardShortcuts();
    void ChooseNameLanguage(QAction* item);
    void AutoDetectNameLanguage(bool on);
    void FollowLinksOutOfFolders(bool on);
    // Options whose change redraws or rearranges what is shown.
    void ShowFlashing(bool on);
    void ShowThings(bool on);
    void ShowScriptPanel(bool on);
    void SetUpLegend();
    // A line of the script was chosen in its panel: what arrives there is marked on the map.
    void ShowScriptLine(int line);
    void ShowFileNames(bool on);
    void SortLevels(bool inGameOrder);
    void ChoosePlayer(QAction* item);
    // The check marks follow the options.
    void ShowOption(Option option);

    // The map.
    void FlashStep();
    void PaintPending();
    void ShowReadout(int x, int y);
    void ClearReadout();
    // A click on the map pins the slab under the pointer in the side panel; Escape unpins it.
    void PinReadout(int x, int y);
    void UnpinReadout();

    // The level list.
    void LoadRow(int row);
    void OpenRowWithDesktop();
    // Files changed on disk: the level on screen and the folder's list are read again.
    void ReloadChangedLevel();
    void ClearDeletedLevel();
    void ReadChangedNames();
    void RelistChangedFolder();
    void ReloadChangedArchive();
    void OpenOverviewRow(int row);

private:
    // Building (main_window_widgets.cpp).
    void CreateWidgets();
    void ConnectActions();
    void RetranslateUi();
    void SetReadoutWidth();
    void FitLevelNameFont();

    // Start-up, run once when the window is first shown.
    void StartUp();
    // The level or folder of the command line, else the one on screen when the window last closed.
    void OpenStartLevel();
    // Lists the levels of `dir` and shows the first, or says that it has none.
    void OpenFolderAt(const QString& dir);
    // No level on screen: the map, its name and facts go, and the map's place says `reason`.
    void ClearShownLevel(const QString& reason);
    // The map, or while no level is on screen the hint how to open one.
    void ShowMapOrHint();
    QAction* Action(const char* name) const;
    void ReportError(const QString& message);
    void ListFolderAndLoadFirst(const QString& folder);
    // Runs `work`, then shows each different error it met once.
    void ReportEachErrorOnce(const std::function<void()>& work);
    FlashPause PauseFlashing();
    void RestartFlashing();
    void UpdateCommandStates();

    // Saving: the batch of the list's `rows`, into a folder asked for under `title`.
    void SaveMaps(const QString& title, const std::vector<int>& rows);
    std::vector<int> SelectedRows() const;

    // Levels and lists (main_window_levels.cpp).
    void ChangeDirectory(const QString& dir);
    bool FillLevelNames(const QString& earlierError);
    bool DetectNameLanguage();
    void ShowLevelName(const QString& name);
    void ShowPackName(const QString& name);
    void ShowFacts();
    // The script's panel, and the numbers of action points and hero gates over the map.
    void ShowScript();
    void ShowMapLabels();
    void RefreshLists();
    bool ReloadLevel(bool reportErrors);
    void WatchLevelFiles();
    int CurrentRow() const;
    void SetCurrentRow(int row);
    bool ListToolTip(QEvent* event);
    // The overview's levels: the list's entries, in their order.
    void UpdateOverview();
    PackOverview& Overview(); // made on first use
    ThumbnailModel::Drawing OverviewDrawing() const;

    // Archives (main_window_archives.cpp).
    static bool IsArchive(const QString& file);
    static QString ArchiveFilter(); // for the open dialogs
    // A path as the window shows it: inside an archive "pack.zip › levels/map00001.slb".
    QString ShownPath(const QString& path) const;
    void ShowTitle();
    // Leaves the archive open when `dir` lies outside it.
    void CloseArchiveOutside(const QString& dir);

    // The map (main_window_map.cpp).
    void ReDraw();
    void RedrawEverywhere(); // the map and the overview's thumbnails
    void PaintLevel();
    void ShowCompressed();
    void DoResizing();
    // The map without things is kept apart while things are shown, so that the marks always
    // frame the map as it is beneath them: the picture = the map + the marks.
    void ShowMapWithThings();
    QString SlabKindText(std::uint8_t kind) const;
    // The read-out of subtile (x, y): its slab in one line and each thing on that slab.
    struct SlabReadout {
        QPoint Subtile;
        QString Slab;
        QStringList Things;
    };
    std::optional<SlabReadout> ReadOutAt(int x, int y) const;
    // The pinned slab as it is after a reload; unpinned when another level is shown.
    void RefreshPinnedReadout();
    MapSnapshot MapNow();
    void ApplyZoom(int zoom);
    void ShowZoom();
    void ShowPlayerFilter();
    void StoreZoom();
    void KeepMapRoom();
    void FitZoom();
    // Sizes the window to the map, unless the window's size is the user's.
    void SizeWindowToMap();

    Desktop& desktop_;
    OptionsStore options_;
    LevelList levels_;
    ShownLevel shown_;
    FolderWatcher watcher_;
    std::unique_ptr<InterfaceLanguage> interfaceLanguage_;
    QStringList arguments_;

    // Widgets.
    WindowActions* actions_ = nullptr;
    QFrame* startBar_ = nullptr; // shown when the game's configuration is missing at start
    QLabel* startBarLabel_ = nullptr;
    QPushButton* startBarButton_ = nullptr;
    QToolButton* startBarClose_ = nullptr;
    MapListSplitter* splitter_ = nullptr; // the map's side and the level list's side
    ListPane* listPane_ = nullptr;
    QGridLayout* controlsGrid_ = nullptr; // the map's side
    QLabel* levelNameLabel_ = nullptr;
    QLabel* packNameLabel_ = nullptr;
    MapScrollArea* mapScrollArea_ = nullptr;
    MapCanvas* mapCanvas_ = nullptr;
    EmptyMapHint* emptyMapHint_ = nullptr; // in the map's place while no level is on screen
    PackOverview* packOverview_ = nullptr; // in the map's place while on; made when first shown
    QLabel* slabReadout_ = nullptr;
    QLabel* factsLabel_ = nullptr;
    ScriptPanel* scriptPanel_ = nullptr;
    LegendPanel* legendPanel_ = nullptr;
    QFrame* listPanel_ = nullptr;
    QListView* levelListView_ = nullptr;
    ElidedLabel* levelPathLabel_ = nullptr;
    QLabel* mapSizeLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr; // the zoom on screen, "Zoom 3x"
    PlayerFilterBox* playerFilterBox_ = nullptr;
    QLabel* filterLabel_ = nullptr; // in the status line while one player's view is shown
    QTimer* flashTimer_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;                 // made at its first use
    KeyboardShortcutsDialog* shortcutsDialog_ = nullptr; // made at its first use

    QString archiveFile_; // the archive the level folder lies in, mounted at its own path
    QString openDialogDir_;
    QString saveAllDialogDir_;
    QString levelNameShown_;
    bool windowShown_ = false;
    bool overviewShown_ = false;
    bool redrawPending_ = true;    // the first paint draws the start level
    gg::Surface mapWithoutThings_; // while things are shown
    // The read-out under the pointer, and the slab pinned in the side panel.
    std::optional<SlabReadout> readout_;
    PinnedReadoutPanel* pinnedReadout_ = nullptr;
    QString pinnedLevel_;
    QPoint pinnedSubtile_;

    // Nested event handling. These handlers let events run, so that any handler may run inside
    // them: the name fill (under ChangeDirectory, DetectNameLanguage and ChooseNameLanguage),
    // DoResizing (under LoadLevel and StartUp), and every command that opens a dialog or message
    // box. Underneath them the user may load another level, drop another folder (which refills
    // the list), choose another name language or start another name fill. Each such handler
    // takes a ticket before it lets events run and, when it was overtaken, leaves the rest to
    // the newer run.
    Generation levelLoads_;        // LoadLevel's show step
    Generation folderChanges_;     // ChangeDirectory
    Generation languageChoices_;   // name-language items and Auto Detect
    bool movingSelection_ = false; // the program itself moves the list's selection

    QString textsLanguage_ = QStringLiteral("en"); // the language the window's texts are in
    bool userSized_ = false;                       // the window's size is the user's
    bool sizingWindow_ = true;                     // the program sizes the window (until start-up is over)
    QList<QSize> sizesAsked_;           // window sizes SizeWindowToMap asked for, not yet reported back
    bool fitting_ = false;              // FitZoom is running
    bool splitterHeld_ = false;         // the line between map and list is being dragged
    QStringList* errorBatch_ = nullptr; // while set, errors are gathered here and shown after
    bool reloading_ = false;            // LoadLevel reads the level on screen again
    bool quietErrors_ = false;          // errors of an automatic refresh are not shown
    bool startingUp_ = false;           // StartUp is running
};
