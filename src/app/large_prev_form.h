#pragma once
// The main window's behaviour: the handlers that tie its widgets (LargePrevFormUi) to the level
// model and the painter.
#include "generation.h"
#include "large_prev_form_ui.h"
#include "level_facts.h"
#include "level_model.h"
#include "pack_overview.h"
#include "painter.h"
#include "picture_writers.h"
#include "settings_file.h"
#include "thing_marks.h"

#include <QList>
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class Desktop;
class InterfaceLanguage;
class TAboutForm;
class QAction;
class QFileSystemWatcher;
class QListWidget;
class QTimer;

// State that lives beside the window for the whole run. The widgets display it and are never
// read back as state.
struct AppState {
    gg::LevelModel LevelModel;         // the level on screen
    QString LevelFile;                 // its full path; empty before the first load
    QString LevelFolder;               // the folder whose levels the lists show
    int PlayerFilter = gg::AllPlayers; // -1 all players, 0..5 one player
    QString GameDir;
    int NameLanguage = 0; // position in the Name Language menu, 0..16
    // What the things of the level on screen are called, their marks and the level's facts.
    gg::ThingNames ThingNames = gg::ThingNames::BuiltIn();
    std::vector<gg::ThingMark> ThingMarks;
    gg::LevelFacts Facts;
};

// One level of a batch save: its file and the picture name to give it.
struct BatchEntry {
    QString LevelFile;
    QString PictureName;
};

// What a batch save did, for its closing summary.
struct BatchTally {
    int Written = 0;
    int Compressed = 0;
    int Declined = 0; // an existing picture the user kept
    int Failed = 0;
    bool Cancelled = false;
};

class TLargePrevForm : public QMainWindow, public LargePrevFormUi {
    Q_OBJECT
public:
    // `programFolder` holds Murkmaps.ini (or, when it takes no files, the user's configuration
    // folder does: Settings().SetUserFolder changes that folder before the window is shown);
    // `arguments` is the command line without the program name.
    TLargePrevForm(const QString& programFolder, const QStringList& arguments, Desktop& desktop,
                   QWidget* parent = nullptr);
    ~TLargePrevForm() override;

    AppState& State() { return state_; }
    const AppState& State() const { return state_; }
    SettingsFile& Settings() { return settings_; }

    // The About window, made at its first use; it follows the interface language.
    TAboutForm* AboutForm = nullptr;

    // Start-up, run once when the window is first shown.
    void FormShow();

    // Level loading.
    bool LoadLevel(const QString& fileName, bool select);

    // Level folder and lists.
    void ChangeDirectory(const QString& dir);
    bool DirectoryHasSlbFile(const QString& dir) const;
    // Refills the name list, one name per file list entry, letting events run between names.
    void LoadLevelNames();
    // Names in the name language; a file that cannot be read gives "Unknown name" (empty pack
    // name) and its message in `error`.
    QString GetLevelName(const QString& levelFile, QString* error = nullptr) const;
    QString GetPackName(const QString& dir, QString* error = nullptr) const;
    // The position of the checked Name Language item.
    int GetLanguage() const;
    QString LevelFolder() const { return state_.LevelFolder; }
    // The level folder joined with the file list's current entry; empty without one.
    QString FileListCurrentFileName() const;
    QString OpenDialogInitialDir() const { return openDialogDir_; }
    QString SaveAllInitialDir() const { return saveAllDialogDir_; }

    // Painting.
    void ReDraw();
    void DrawLevelLarge();
    void LevelBoxLargePaint();
    void DoResizing();
    void ShowCompressed();
    void FormPaint();
    gg::LevelView View() const;

    // Flashing.
    void CycleTimerTimer();
    // After a modal dialog: flash again when the option is on and the level can be shown.
    void RestartFlashing();

    // Things: View > Show Things draws them over the map; the read-out lists them.
    void ShowThingsMenuItemClick();
    bool ShowingThings() const;
    // The names of a level's things, from the game folder's, the campaign's and the level's files.
    gg::ThingNames ThingNamesFor(const QString& levelFile) const;
    // The facts of the level on screen in one line, and of any level in a few lines.
    QString FactsLine(const gg::LevelFacts& facts) const;
    QString FactsText(const gg::LevelFacts& facts) const;
    // The entries of the things on slab (sx, sy) of the level on screen.
    QStringList ThingsOnSlab(int sx, int sy) const;

    // Hover and click on the map.
    void LevelBoxLargeMouseMove(int x, int y);
    void LevelBoxLargeMouseLeave();
    void LevelBoxLargeClick();

    // List events and commands.
    void FileListBoxClick();
    void NameListBoxClick();
    void FileListBoxDblClick();
    void NameListBoxDblClick();
    void ActionOpenExecute();
    void FormDropFiles(const QStringList& paths);
    void SetDirectoryMenuItemClick();
    void ShowFilenamesMenuItemClick();
    // View: the level lists by file name or in the game's order.
    void ByFileNameMenuItemClick();
    void InGameOrderMenuItemClick();

    // Options.
    void FastPaintMenuItemClick();
    void CycleMenuItemClick();
    void AllMenuItemClick();
    void RedMenuItemClick();
    void BlueMenuItemClick();
    void GreenMenuItemClick();
    void YellowMenuItemClick();
    void WhiteMenuItemClick();
    void NeutralMenuItemClick();
    void PurpleMenuItemClick();
    void BlackMenuItemClick();
    void OrangeMenuItemClick();
    void GIFMenuItemClick();
    void PNGMenuItemClick();
    void OverwriteMenuItemClick();

    // Whether the lists show file names rather than level names.
    bool ShowingFileNames() const;

    // Interface language: the check mark follows the language found, "Language" keeps the code asked for.
    void SwitchLanguage(const QString& code);
    InterfaceLanguage& Language() { return *interfaceLanguage_; }
    void EnglishMenuItemClick();
    void JapaneseMenuItemClick();
    void FrenchMenuItemClick();

    // Handlers whose work arrives with the saving, name-language and About commands.
    void ActionSaveExecute();
    void ActionSaveAllExecute();
    void ActionCopyExecute();
    void SaveSelectedButtonClick();
    void ActionNewLangExecute(QAction* item);
    void AutoDetectMenuItemClick();
    bool AutoDetectNameLanguage();
    void AboutMenuItemClick();

    // Saving and the clipboard. The view picture is what the map box shows; a still one has
    // its flashing neutral rooms back in white.
    gg::Surface ViewPicture(bool still);
    void SaveBMP(const QString& fileName);
    void SavePNG(const QString& fileName);
    void SaveJPG(const QString& fileName);
    void SaveGIF(const QString& fileName);
    void SaveWebP(const QString& fileName); // animated like the GIF
    void SaveAll(const QString& folder);
    void BatchSave(QListWidget* list);

    // The web gallery of the level folder (index.html, maps and thumbnails) in `folder`, with a
    // progress dialog that can cancel it.
    void ExportGalleryMenuItemClick();
    void ExportGallery(const QString& folder);

    void ApplicationPropertiesRestore();

    // Shows an error in a message box with the program's title.
    void ReportError(const QString& message);

    // View: the map's zoom, one of ZoomSteps (screen pixels per picture pixel).
    static constexpr std::array<int, 6> ZoomSteps{1, 2, 3, 4, 6, 8};
    int Zoom() const;
    void ZoomInMenuItemClick();
    void ZoomOutMenuItemClick();
    void ActualSizeMenuItemClick();
    void FitToWindowMenuItemClick();
    // Once the user has resized, maximised or restored the window, loading a level keeps its size.
    bool UserSizedWindow() const { return userSized_; }

    // Files changed on disk: the level on screen and the level folder are read again.
    void RefreshMenuItemClick();
    void OpenFolderMenuItemClick();
    // The start bar's "Set Game Directory…".
    void StartBarButtonClick();

    // The pack overview in the map's place: a click selects, a double click or Enter opens.
    void PackOverviewMenuItemClick();
    void PackOverviewRowOpened(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void PaintLevel();
    // After a level is taken on screen: its marks, its facts and the facts line.
    void TakeThingsOfLevel(const QString& path);
    void ShowFacts(); // the facts line and its tooltip, in the interface language
    // The map without things is kept apart while things are shown, so that the marks always
    // frame the map as it is beneath them: the picture = the map + the marks.
    void ShowMapWithThings();
    bool ListToolTip(QListWidget* list, QEvent* event);
    void FillFileList(QListWidget* list, const QString& dir, const char* extension);
    // The .slb files of a folder in the order View -> Sort Levels asks for.
    std::vector<std::string> OrderLevels(const QString& dir, std::vector<std::string> names) const;
    void ReadSortLevelsSetting();
    void SortLevels(bool inGameOrder);
    // The read-out name of a slab kind of the level on screen.
    QString SlabKindText(std::uint8_t kind) const;
    void SetListRows(int row);
    void StoreSetting(const char* key, const QString& value);
    void StoreSetting(const char* key, bool value);
    void SaveAnimation(const QString& fileName, gg::PictureFormat format);
    // Saves the pictures of a batch with a progress dialog, and says what was not written.
    void SaveBatch(const std::vector<BatchEntry>& entries, const QString& folder, gg::PictureFormat format,
                   bool askBeforeOverwrite);
    // One picture of a batch, counted in `tally`; the message of an error, which ends the batch.
    QString SaveBatchPicture(const QString& levelFile, const QString& pictureFile, gg::PictureFormat format,
                             const gg::FolderIndex& levelFolder, BatchTally& tally);
    bool FillLevelNames(const QString& earlierError);
    void ShowLevelName(const QString& name);
    void ShowPackName(const QString& name);
    // The file list row of `levelFile`, -1 when the lists do not hold it.
    int RowOfLevel(const QString& levelFile) const;
    void UpdateCommandStates();

    // View.
    void ApplyZoom(int zoom);
    void StoreZoom();
    void FitZoom();
    // Sizes the window to the map, unless the window's size is the user's.
    void SizeWindowToMap();

    // Refresh.
    void WatchLevelFiles();
    void LevelFilesChanged();
    void FolderChanged();
    void RefreshLists();
    bool ReloadLevel(bool reportErrors);
    // The overview's levels: the lists' entries, in their order.
    void UpdateOverview();
    TPackOverview& Overview();                       // made on first use
    TOverviewModel::Drawing OverviewDrawing() const; // the thumbnails as the map view draws

    Desktop& desktop_;
    SettingsFile settings_;
    std::unique_ptr<InterfaceLanguage> interfaceLanguage_;
    QStringList arguments_;
    AppState state_;
    QString openDialogDir_;
    QString saveAllDialogDir_;
    bool formShown_ = false;
    bool redrawPending_ = true;    // the first paint draws the start level
    gg::Surface mapWithoutThings_; // while things are shown
    QStringList readoutThings_;    // every thing under the pointer, for the click

    // Nested event handling. These handlers let events run, so that any handler may run inside
    // them: FillLevelNames (between two names, under ChangeDirectory, AutoDetectNameLanguage and
    // ActionNewLangExecute), DoResizing (under LoadLevel and FormShow), and every command that
    // opens a dialog or message box. Underneath them the user may load another level, drop
    // another folder (which refills the lists), choose another name language or start another
    // name fill. Each such handler takes a ticket before it lets events run and, when it was
    // overtaken, leaves the rest to the newer run.
    Generation levelLoads_;      // LoadLevel's show step
    Generation folderChanges_;   // ChangeDirectory
    Generation nameFills_;       // FillLevelNames
    Generation languageChoices_; // name-language items and Auto Detect
    int listUpdates_ = 0;        // > 0 while the program itself moves the lists (ListUpdate)

    QString textsLanguage_ = QStringLiteral("en"); // the language the window's texts are in
    int thumbnailSize_ = 128;                      // of the pack overview, as stored
    bool userSized_ = false;                       // the window's size is the user's
    bool sizingWindow_ = true;                     // the program sizes the window (until start-up is over)
    QList<QSize> sizesAsked_;  // window sizes SizeWindowToMap asked for, not yet reported back
    bool fitting_ = false;     // FitZoom is running
    bool reloading_ = false;   // LoadLevel reads the level on screen again
    bool quietErrors_ = false; // errors of an automatic refresh are not shown
    bool startingUp_ = false;  // FormShow is running
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* levelChanged_ = nullptr; // a short delay, so that a half-written save is not read
    QTimer* folderChanged_ = nullptr;
    int missingRetries_ = 0; // waits for a level file being renamed into place
};
