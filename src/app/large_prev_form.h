#pragma once
// The main window: menus, tool bar, map box, level lists and status bar, and the handlers
// that tie them to the level model and the painter.
#include "level_box.h"
#include "level_model.h"
#include "painter.h"
#include "picture_writers.h"
#include "settings_file.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>

class Desktop;
class InterfaceLanguage;
class TAboutForm;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

// State that lives beside the window for the whole run.
struct AppState {
    gg::LevelModel LevelModel;
    int PlayerFilter = gg::AllPlayers; // -1 all players, 0..5 one player
    QString GameDir;
    int NameLanguage = 0; // position in the Name Language menu, 0..16
};

class TLargePrevForm : public QMainWindow {
    Q_OBJECT
public:
    // `programFolder` holds Murkmaps.ini; `arguments` is the command line without the program name.
    TLargePrevForm(const QString& programFolder, const QStringList& arguments, Desktop& desktop,
                   QWidget* parent = nullptr);
    ~TLargePrevForm() override;

    AppState& State() { return state_; }
    const AppState& State() const { return state_; }
    SettingsFile& Settings() { return settings_; }

    // Controls. The option items' check marks are the program's option store.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* OpenButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* SaveAllButton = nullptr;
    QToolButton* CopyButton = nullptr;
    QLabel* LevelNameLabel = nullptr;
    TLevelBox* LevelBoxLarge = nullptr;
    QLabel* InfoLabel = nullptr;
    QFrame* Panel = nullptr;
    QListWidget* FileListBox = nullptr;
    QListWidget* NameListBox = nullptr;
    QListWidget* LifFileListBox = nullptr;
    QLabel* PackNameLabel = nullptr;
    QLabel* StatusPanel0 = nullptr; // path of the level on screen
    QLabel* StatusPanel1 = nullptr; // its size
    QTimer* CycleTimer = nullptr;

    QAction* ActionOpen = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAll = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionNewLang = nullptr;

    QMenu* FileMenuItem = nullptr;
    QAction* SetDirectoryMenuItem = nullptr;
    QAction* Separator1 = nullptr;
    QAction* OpenMenuItem = nullptr;
    QAction* SaveMenuItem = nullptr;
    QAction* SaveAllMenuItem = nullptr;
    QMenu* OptionsMenuItem = nullptr;
    QAction* CycleMenuItem = nullptr;
    QMenu* PlayerMenu = nullptr;
    QAction* AllMenuItem = nullptr;
    QAction* RedMenuItem = nullptr;
    QAction* BlueMenuItem = nullptr;
    QAction* GreenMenuItem = nullptr;
    QAction* YellowMenuItem = nullptr;
    QAction* WhiteMenuItem = nullptr;
    QAction* NeutralMenuItem = nullptr;
    QMenu* NameLangMenuItem = nullptr;
    std::array<QAction*, 17> LangMenuItems{}; // LangEngMenuItem ... LangLatMenuItem
    QAction* Separator3 = nullptr;
    QAction* AutoDetectMenuItem = nullptr;
    QAction* FastPaintMenuItem = nullptr;
    QAction* ShowFilenamesMenuItem = nullptr;
    QMenu* BatchSaveMenuItem = nullptr;
    QAction* GIFMenuItem = nullptr;
    QAction* PNGMenuItem = nullptr;
    QAction* Separator2 = nullptr;
    QAction* OverwriteMenuItem = nullptr;
    QMenu* LanguageMenuItem = nullptr;
    QAction* EnglishMenuItem = nullptr;
    QAction* JapaneseMenuItem = nullptr;
    QAction* FrenchMenuItem = nullptr;
    QAction* AboutMenuItem = nullptr;
    QMenu* SaveMenu = nullptr;
    QAction* SaveSelectedButton = nullptr;
    // The About window, made once at start; it follows the interface language.
    TAboutForm* AboutForm = nullptr;

    // Start-up, run once when the window is first shown.
    void FormShow();
    // Every caption and hint; run again after an interface-language switch.
    void RetranslateUi();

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
    QString LevelFolder() const { return levelFolder_; }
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
    void GIFMenuItemClick();
    void PNGMenuItemClick();
    void OverwriteMenuItemClick();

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

    void ApplicationPropertiesRestore();

    // Shows an error in a message box with the program's title.
    void ReportError(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateControls();
    void LayoutControls();
    QAction* AddMenuItem(QMenu* menu, const char* name, void (TLargePrevForm::*handler)());
    QAction* AddCheckItem(QMenu* menu, const char* name, bool checked, void (TLargePrevForm::*handler)());
    QAction* AddMirrorItem(QMenu* menu, const char* name, QAction* action);
    void PaintLevel();
    void FillFileList(QListWidget* list, const QString& dir, const char* extension);
    void SetListRows(int row);
    void FitLevelNameFont();
    void StoreSetting(const char* key, const QString& value);
    void StoreSetting(const char* key, bool value);
    // One picture of a batch; false when an error (already reported) ends the batch.
    void SaveAnimation(const QString& fileName, gg::PictureFormat format);
    bool SaveBatchPicture(const QString& levelFile, const QString& pictureFile, gg::PictureFormat format,
                          const gg::FolderIndex& levelFolder);

    Desktop& desktop_;
    SettingsFile settings_;
    std::unique_ptr<InterfaceLanguage> interfaceLanguage_;
    QStringList arguments_;
    AppState state_;
    QString levelFolder_;
    QString openDialogDir_;
    QString saveAllDialogDir_;
    QActionGroup* playerGroup_ = nullptr;
    QActionGroup* nameLangGroup_ = nullptr;
    QActionGroup* batchFormatGroup_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;
    bool formShown_ = false;
    bool redrawPending_ = true; // the first paint draws the start level
    int listUpdates_ = 0;       // > 0 while the program itself moves the lists
    // Name list fills and name-language choices so far: a handler that let events run sees
    // whether a newer one took over meanwhile.
    int nameFills_ = 0;
    int languageChoices_ = 0;
    bool FillLevelNames(const QString& earlierError);
};
