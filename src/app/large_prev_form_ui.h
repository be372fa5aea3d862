#pragma once
// The main window's widgets: built once, laid out, and given their texts in the current interface
// language. Behaviour lives in TLargePrevForm, which inherits these members under their own names.
//
// Every text of the main window is translated in the one context "largeprevunit". Inside this
// class write tr("..."); in the window's handlers write LargePrevFormUi::tr("..."): a plain tr()
// there would take the window class's own context, which the catalogues do not have.
#include "elided_label.h"
#include "level_box.h"
#include "map_area.h"
#include "pack_overview.h"

#include <QCoreApplication>
#include <QString>
#include <array>

class QAction;
class QActionGroup;
class QFrame;
class QGridLayout;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;

class LargePrevFormUi {
    Q_DECLARE_TR_FUNCTIONS(largeprevunit)

public:
    // Controls. The option items' check marks are the program's option store.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* OpenButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* SaveAllButton = nullptr;
    QToolButton* CopyButton = nullptr;
    QToolButton* ShowThingsButton = nullptr;
    QLabel* LevelNameLabel = nullptr;
    TMapArea* MapArea = nullptr; // scrolls and centres the map box
    TLevelBox* LevelBoxLarge = nullptr;
    // In the map's place while "Pack Overview" is on; made when it is first turned on.
    TPackOverview* PackOverview = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* FactsLabel = nullptr; // the facts of the level on screen, under the read-out
    QFrame* Panel = nullptr;
    QListWidget* FileListBox = nullptr;
    QListWidget* NameListBox = nullptr;
    QListWidget* LifFileListBox = nullptr;
    QLabel* PackNameLabel = nullptr;
    TElidedLabel* StatusPanel0 = nullptr; // shows the path of the level on screen
    QLabel* StatusPanel1 = nullptr;       // shows its size
    QTimer* CycleTimer = nullptr;
    // A notice across the top of the window, shown when the game's configuration is missing at start.
    QFrame* StartBar = nullptr;
    QLabel* StartBarLabel = nullptr;
    QPushButton* StartBarButton = nullptr; // "Set Game Directory…"
    QToolButton* StartBarClose = nullptr;

    QAction* ActionOpen = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAll = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionNewLang = nullptr;
    QAction* ShowThingsMenuItem = nullptr; // View > Show Things, and its tool button

    QMenu* FileMenuItem = nullptr;
    QAction* SetDirectoryMenuItem = nullptr;
    QAction* Separator1 = nullptr;
    QAction* OpenMenuItem = nullptr;
    QAction* SaveMenuItem = nullptr;
    QAction* SaveAllMenuItem = nullptr;
    QAction* ExportGalleryMenuItem = nullptr;
    QAction* OpenFolderMenuItem = nullptr; // Ctrl+Shift+O
    QAction* Separator4 = nullptr;
    QAction* RefreshMenuItem = nullptr; // F5
    QMenu* ViewMenuItem = nullptr;
    QAction* ZoomInMenuItem = nullptr;     // Ctrl++ and Ctrl+=
    QAction* ZoomOutMenuItem = nullptr;    // Ctrl+-
    QAction* ActualSizeMenuItem = nullptr; // Ctrl+0
    QAction* FitToWindowMenuItem = nullptr;
    QAction* Separator5 = nullptr;
    QMenu* SortLevelsMenuItem = nullptr;
    QAction* ByFileNameMenuItem = nullptr;
    QAction* InGameOrderMenuItem = nullptr;
    QAction* PackOverviewMenuItem = nullptr; // Ctrl+G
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
    QAction* PurpleMenuItem = nullptr;
    QAction* BlackMenuItem = nullptr;
    QAction* OrangeMenuItem = nullptr;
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

    // Every caption and hint; run again after an interface-language switch.
    void RetranslateUi();

protected:
    LargePrevFormUi() = default;
    ~LargePrevFormUi() = default;
    LargePrevFormUi(const LargePrevFormUi&) = delete;
    LargePrevFormUi& operator=(const LargePrevFormUi&) = delete;

    // Builds every widget of `form` with its object name, then its texts and layout. Connects
    // nothing to the window's handlers.
    void SetupUi(QMainWindow& form);
    // The least room the read-out needs for its longest text in the current language.
    void SetReadoutWidth();
    // Shrinks the level name's font until the name fits its label.
    void FitLevelNameFont();

    // The grid of the map, the lists and their captions.
    QGridLayout* ControlsGrid = nullptr;

    // Exclusive check marks within one submenu.
    QActionGroup* PlayerGroup = nullptr;
    QActionGroup* SortLevelsGroup = nullptr;
    QActionGroup* NameLangGroup = nullptr;
    QActionGroup* BatchFormatGroup = nullptr;
    QActionGroup* LanguageGroup = nullptr;

private:
    void CreateActions(QMainWindow& form);
    void CreateMenus(QMainWindow& form);
    void CreateToolBar(QMainWindow& form);
    void CreateControls(QMainWindow& form);
};
