/*
 * Builds the main window's actions, menus, tool bar, notice bar, map view, lists and status bar as
 * children of a given QMainWindow, and keeps pointers to them in LargePrevFormUi. SetupUi runs the
 * Create steps in dependency order: the actions come first because menus and tool buttons are made
 * from them. Captions are left empty while building; RetranslateUi fills them in afterwards and
 * can run again for another language. SetReadoutWidth and FitLevelNameFont then adapt one label's
 * width and another's font to the texts those labels have to hold.
 */
#include "large_prev_form_ui.h"

#include "core_texts.h"
#include "elided_label.h"
#include "level_box.h"
#include "level_model.h"
#include "map_area.h"
#include "tool_icons.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Object names for the name-language items. The index ties three arrays together: entry i here,
// entry i of NameLanguageCaptions and LangMenuItems[i] are one language, so an insertion or a
// reordering must be made in all of them. An array left one entry short would still compile and
// end in a null pointer.
constexpr const char* NameLanguageItemNames[17] = {
    "LangEngMenuItem", "LangFreMenuItem", "LangGerMenuItem", "LangItaMenuItem", "LangSpaMenuItem",
    "LangSweMenuItem", "LangPolMenuItem", "LangDutMenuItem", "LangJapMenuItem", "LangChiMenuItem",
    "LangChtMenuItem", "LangRusMenuItem", "LangCzeMenuItem", "LangKorMenuItem", "LangUkrMenuItem",
    "LangPorMenuItem", "LangLatMenuItem"};

// The macro only marks the captions for the translation tools; the strings stay English here and
// are looked up by tr() in RetranslateUi. The context must be the one named in
// Q_DECLARE_TR_FUNCTIONS, or the lookup finds nothing and the English text is shown.
constexpr const char* NameLanguageCaptions[17] = {
    QT_TRANSLATE_NOOP("largeprevunit", "English"),
    QT_TRANSLATE_NOOP("largeprevunit", "French"),
    QT_TRANSLATE_NOOP("largeprevunit", "German"),
    QT_TRANSLATE_NOOP("largeprevunit", "Italian"),
    QT_TRANSLATE_NOOP("largeprevunit", "Spanish"),
    QT_TRANSLATE_NOOP("largeprevunit", "Swedish"),
    QT_TRANSLATE_NOOP("largeprevunit", "Polish"),
    QT_TRANSLATE_NOOP("largeprevunit", "Dutch"),
    QT_TRANSLATE_NOOP("largeprevunit", "Japanese"),
    QT_TRANSLATE_NOOP("largeprevunit", "Chinese (Simplified)"),
    QT_TRANSLATE_NOOP("largeprevunit", "Chinese (Traditional)"),
    QT_TRANSLATE_NOOP("largeprevunit", "Russian"),
    QT_TRANSLATE_NOOP("largeprevunit", "Czech"),
    QT_TRANSLATE_NOOP("largeprevunit", "Korean"),
    QT_TRANSLATE_NOOP("largeprevunit", "Ukrainian"),
    QT_TRANSLATE_NOOP("largeprevunit", "Portuguese (Brazil)"),
    QT_TRANSLATE_NOOP("largeprevunit", "Latin"),
};

// Design sizes of the controls beside and around the map.
constexpr int ListWidth = 173;
// Shared by the level name and the pack name, which sit side by side in the grid's first row.
constexpr int LevelNameHeight = 30;
// Height of one line of small print: the least height of the read-out, and half the fixed height
// of the facts label (2 * 16 = 32).
constexpr int InfoHeight = 16;
// Used for the left, top and right edges; the bottom edge has its own smaller value in
// CreateControls.
constexpr int Margin = 8;
constexpr int PanelGap = 5;
constexpr int ListRows = 12; // the least number of entries a list shows

// The desktop theme's picture, else one of our own: the style's standard icons would be read
// from files at every size when the window starts.
QIcon ThemeIcon(const char* name, const char* secondName, ToolPicture fallback) {
    // fromTheme gives a null icon when the theme lacks the name, and that is what moves the search
    // on: first name, then the optional second name, then the built-in picture. secondName may be
    // null, fallback is always needed.
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull() && secondName) icon = QIcon::fromTheme(QString::fromLatin1(secondName));
    return icon.isNull() ? ToolIcon(fallback) : icon;
}

// The item is created without a caption, so it shows as a blank line until RetranslateUi gives it
// one. A new item therefore needs a line there too.
QAction* AddMenuItem(QMenu* menu, const char* name) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// The check mark is set before the item joins its group, so the group takes a checked item as its
// current one. QActionGroup is exclusive by default: checking one member unchecks the previous
// one, and clicking the checked member leaves it checked. Without a group the item toggles by
// itself.
QAction* AddCheckItem(QMenu* menu, const char* name, bool checked, QActionGroup* group = nullptr) {
    QAction* item = AddMenuItem(menu, name);
    item->setCheckable(true);
    item->setChecked(checked);
    if (group) group->addAction(item);
    return item;
}

QAction* AddMirrorItem(QMenu* menu, const char* name, QAction* action) {
    // The menu entry shows the action's caption and runs it; the shortcut belongs to the action.
    QAction* item = AddMenuItem(menu, name);
    // The icon is copied once, at this moment, so the action must already have its icon when the
    // menus are built. A later change of the action's icon does not reach the menu entry.
    item->setIcon(action->icon());
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

QMenu* AddSubmenu(QMenu* menu, const char* name) {
    QMenu* sub = menu->addMenu(QString());
    sub->setObjectName(QString::fromLatin1(name));
    return sub;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

} // namespace

// The order of the steps matters. CreateMenus and CreateToolBar use the actions and their icons,
// and RetranslateUi dereferences objects from all four Create steps, so it can only come last.
// Call it once per window: a second call would build a second set of widgets and overwrite the
// pointers to the first.
void LargePrevFormUi::SetupUi(QMainWindow& form) {
    form.setObjectName(QStringLiteral("LargePrevForm"));
    form.setWindowTitle(QStringLiteral("Gloomglass"));
    form.setAcceptDrops(true);
    // Also keeps QMainWindow's own right-click menu, which lists tool bars to show or hide, from
    // appearing.
    form.setContextMenuPolicy(Qt::PreventContextMenu);

    // Only prepared here, not started. At an interval of 50 ms it ticks about 20 times a second
    // once it runs.
    CycleTimer = new QTimer(&form);
    CycleTimer->setObjectName(QStringLiteral("CycleTimer"));
    CycleTimer->setInterval(50);

    CreateActions(form);
    CreateMenus(form);
    CreateToolBar(form);
    CreateControls(form);
    RetranslateUi();
}

void LargePrevFormUi::CreateActions(QMainWindow& form) {
    // Makes an action owned by the window. An empty QKeySequence means no shortcut. The caption
    // stays empty here, as for the menu items.
    auto make = [&form](const char* name, QKeySequence shortcut) {
        auto* action = new QAction(&form);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action); // shortcuts work without the tool bar
        return action;
    };
    ActionOpen = make("ActionOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionSave = make("ActionSave", QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionSaveAll = make("ActionSaveAll", QKeySequence());
    ActionCopy = make("ActionCopy", QKeySequence(Qt::CTRL | Qt::Key_C));
    ActionNewLang = make("ActionNewLang", QKeySequence());
    OpenFolderMenuItem = make("OpenFolderMenuItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    RefreshMenuItem = make("RefreshMenuItem", QKeySequence(Qt::Key_F5));
    ZoomInMenuItem = make("ZoomInMenuItem", QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // setShortcuts replaces the single key given to make() by a list. The first entry stays the
    // primary shortcut, the one shown in the menu; the second lets the key work without Shift on
    // layouts where plus is the shifted equals sign.
    ZoomInMenuItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutMenuItem = make("ZoomOutMenuItem", QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ActualSizeMenuItem = make("ActualSizeMenuItem", QKeySequence(Qt::CTRL | Qt::Key_0));
    FitToWindowMenuItem = make("FitToWindowMenuItem", QKeySequence());
    // Belongs to no group, so its check mark is independent of the other view items.
    FitToWindowMenuItem->setCheckable(true);
    PackOverviewMenuItem = make("PackOverviewMenuItem", QKeySequence(Qt::CTRL | Qt::Key_G));
    PackOverviewMenuItem->setCheckable(true);

    ActionOpen->setIcon(ThemeIcon("document-open", nullptr, ToolPicture::Open));
    ActionSave->setIcon(ThemeIcon("document-save", nullptr, ToolPicture::Save));
    // The only action with a second theme name: a theme without "document-save-all" may still
    // offer "document-save-as" before the built-in picture is used.
    ActionSaveAll->setIcon(ThemeIcon("document-save-all", "document-save-as", ToolPicture::SaveAll));
    ActionCopy->setIcon(ThemeIcon("edit-copy", nullptr, ToolPicture::Copy));

    // One and the same action is put into the View menu and on the tool bar, so both places share
    // a single check mark and need no synchronising. It starts unchecked.
    ShowThingsMenuItem = make("ShowThingsMenuItem", QKeySequence());
    ShowThingsMenuItem->setCheckable(true);
    ShowThingsMenuItem->setIcon(ToolIcon(ToolPicture::Things));
}

// Actions reach the menus in two ways. Open, Save and Save All get separate mirror items that
// trigger the action, while Open Folder, Refresh and the View actions are added themselves and
// bring their own caption, shortcut and check mark. The true and false arguments below are the
// options' starting values.
void LargePrevFormUi::CreateMenus(QMainWindow& form) {
    QMenuBar* bar = form.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    FileMenuItem = bar->addMenu(QString());
    FileMenuItem->setObjectName(QStringLiteral("FileMenuItem"));
    SetDirectoryMenuItem = AddMenuItem(FileMenuItem, "SetDirectoryMenuItem");
    Separator1 = AddSeparator(FileMenuItem, "Separator1");
    OpenMenuItem = AddMirrorItem(FileMenuItem, "OpenMenuItem", ActionOpen);
    FileMenuItem->addAction(OpenFolderMenuItem);
    SaveMenuItem = AddMirrorItem(FileMenuItem, "SaveMenuItem", ActionSave);
    SaveAllMenuItem = AddMirrorItem(FileMenuItem, "SaveAllMenuItem", ActionSaveAll);
    ExportGalleryMenuItem = AddMenuItem(FileMenuItem, "ExportGalleryMenuItem");
    Separator4 = AddSeparator(FileMenuItem, "Separator4");
    FileMenuItem->addAction(RefreshMenuItem);

    ViewMenuItem = bar->addMenu(QString());
    ViewMenuItem->setObjectName(QStringLiteral("ViewMenuItem"));
    ViewMenuItem->addAction(ZoomInMenuItem);
    ViewMenuItem->addAction(ZoomOutMenuItem);
    ViewMenuItem->addAction(ActualSizeMenuItem);
    ViewMenuItem->addAction(FitToWindowMenuItem);
    Separator5 = AddSeparator(ViewMenuItem, "Separator5");
    ViewMenuItem->addAction(ShowThingsMenuItem);
    ViewMenuItem->addAction(PackOverviewMenuItem);
    Separator5 = AddSeparator(ViewMenuItem, "Separator5");
    SortLevelsMenuItem = AddSubmenu(ViewMenuItem, "SortLevelsMenuItem");
    // The window owns the group, not the submenu; the group only links the check marks and does
    // not affect where the items appear.
    SortLevelsGroup = new QActionGroup(&form);
    ByFileNameMenuItem = AddCheckItem(SortLevelsMenuItem, "ByFileNameMenuItem", true, SortLevelsGroup);
    InGameOrderMenuItem = AddCheckItem(SortLevelsMenuItem, "InGameOrderMenuItem", false, SortLevelsGroup);

    OptionsMenuItem = bar->addMenu(QString());
    OptionsMenuItem->setObjectName(QStringLiteral("OptionsMenuItem"));
    CycleMenuItem = AddCheckItem(OptionsMenuItem, "CycleMenuItem", true);

    PlayerMenu = AddSubmenu(OptionsMenuItem, "PlayerMenu");
    PlayerGroup = new QActionGroup(&form);
    AllMenuItem = AddCheckItem(PlayerMenu, "AllMenuItem", true, PlayerGroup);
    RedMenuItem = AddCheckItem(PlayerMenu, "RedMenuItem", false, PlayerGroup);
    BlueMenuItem = AddCheckItem(PlayerMenu, "BlueMenuItem", false, PlayerGroup);
    GreenMenuItem = AddCheckItem(PlayerMenu, "GreenMenuItem", false, PlayerGroup);
    YellowMenuItem = AddCheckItem(PlayerMenu, "YellowMenuItem", false, PlayerGroup);
    WhiteMenuItem = AddCheckItem(PlayerMenu, "WhiteMenuItem", false, PlayerGroup);
    NeutralMenuItem = AddCheckItem(PlayerMenu, "NeutralMenuItem", false, PlayerGroup);
    PurpleMenuItem = AddCheckItem(PlayerMenu, "PurpleMenuItem", false, PlayerGroup);
    BlackMenuItem = AddCheckItem(PlayerMenu, "BlackMenuItem", false, PlayerGroup);
    OrangeMenuItem = AddCheckItem(PlayerMenu, "OrangeMenuItem", false, PlayerGroup);

    NameLangMenuItem = AddSubmenu(OptionsMenuItem, "NameLangMenuItem");
    NameLangGroup = new QActionGroup(&form);
    // Index 0, English, starts checked. The bound comes from LangMenuItems, so the name array must
    // have at least as many entries.
    for (std::size_t i = 0; i < LangMenuItems.size(); ++i)
        LangMenuItems[i] = AddCheckItem(NameLangMenuItem, NameLanguageItemNames[i], i == 0, NameLangGroup);
    Separator3 = AddSeparator(NameLangMenuItem, "Separator3");
    // Deliberately outside NameLangGroup: it can be checked while one of the languages above keeps
    // its own check mark.
    AutoDetectMenuItem = AddCheckItem(NameLangMenuItem, "AutoDetectMenuItem", false);

    FastPaintMenuItem = AddCheckItem(OptionsMenuItem, "FastPaintMenuItem", true);
    ShowFilenamesMenuItem = AddCheckItem(OptionsMenuItem, "ShowFilenamesMenuItem", false);

    BatchSaveMenuItem = AddSubmenu(OptionsMenuItem, "BatchSaveMenuItem");
    BatchFormatGroup = new QActionGroup(&form);
    GIFMenuItem = AddCheckItem(BatchSaveMenuItem, "GIFMenuItem", true, BatchFormatGroup);
    PNGMenuItem = AddCheckItem(BatchSaveMenuItem, "PNGMenuItem", false, BatchFormatGroup);
    Separator2 = AddSeparator(BatchSaveMenuItem, "Separator2");
    // Not part of BatchFormatGroup, so it can be combined with either format.
    OverwriteMenuItem = AddCheckItem(BatchSaveMenuItem, "OverwriteMenuItem", true);

    LanguageMenuItem = AddSubmenu(OptionsMenuItem, "LanguageMenuItem");
    LanguageGroup = new QActionGroup(&form);
    // None of the three starts checked. An exclusive group allows that until the first item is
    // checked; from then on one of them stays checked.
    EnglishMenuItem = AddCheckItem(LanguageMenuItem, "EnglishMenuItem", false, LanguageGroup);
    JapaneseMenuItem = AddCheckItem(LanguageMenuItem, "JapaneseMenuItem", false, LanguageGroup);
    FrenchMenuItem = AddCheckItem(LanguageMenuItem, "FrenchMenuItem", false, LanguageGroup);

    // An action placed directly on the bar instead of a menu: a click triggers it at once and
    // nothing drops down.
    AboutMenuItem = bar->addAction(QString());
    AboutMenuItem->setObjectName(QStringLiteral("AboutMenuItem"));

    // A free-standing popup menu, owned by the window but not attached to the menu bar. It stays
    // invisible until some code pops it up.
    SaveMenu = new QMenu(&form);
    SaveMenu->setObjectName(QStringLiteral("SaveMenu"));
    SaveSelectedButton = AddMenuItem(SaveMenu, "SaveSelectedButton");
}

void LargePrevFormUi::CreateToolBar(QMainWindow& form) {
    ToolBar1 = form.addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // addAction makes the tool bar create a QToolButton for the action, and widgetForAction
    // fetches it, so the two calls must stay in this order. The button follows the action's icon,
    // tooltip and check state. The cast is used without a null check, which holds for plain
    // actions like the ones passed here.
    auto button = [this](QAction* action, const char* name) {
        ToolBar1->addAction(action);
        auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(48, 48);
        b->setAutoRaise(true);
        return b;
    };
    ToolBar1->addSeparator();
    OpenButton = button(ActionOpen, "OpenButton");
    SaveButton = button(ActionSave, "SaveButton");
    SaveAllButton = button(ActionSaveAll, "SaveAllButton");
    ToolBar1->addSeparator();
    CopyButton = button(ActionCopy, "CopyButton");
    ToolBar1->addSeparator();
    ShowThingsButton = button(ShowThingsMenuItem, "ShowThingsButton");
}

// The central area is a column with the notice bar above a grid. Grid column 0 holds the level
// name, the map and the read-out in rows 0 to 2; column 1 holds the pack name in row 0 and the
// list panel across rows 1 and 2; the facts span both columns in row 3.
void LargePrevFormUi::CreateControls(QMainWindow& form) {
    auto* central = new QWidget(&form);
    central->setObjectName(QStringLiteral("CentralArea"));
    form.setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(Margin, Margin, Margin, 4);
    outer->setSpacing(4);

    StartBar = new QFrame(central);
    StartBar->setObjectName(QStringLiteral("StartBar"));
    StartBar->setFrameShape(QFrame::StyledPanel);
    StartBar->setAutoFillBackground(true);
    // The background role only shows because autoFillBackground is on; label text and bar use the
    // matching pair of tooltip colours, so the text stays readable under any palette.
    StartBar->setBackgroundRole(QPalette::ToolTipBase);
    StartBarLabel = new QLabel(StartBar);
    StartBarLabel->setObjectName(QStringLiteral("StartBarLabel"));
    StartBarLabel->setWordWrap(true);
    StartBarLabel->setForegroundRole(QPalette::ToolTipText);
    StartBarButton = new QPushButton(StartBar);
    StartBarButton->setObjectName(QStringLiteral("StartBarButton"));
    StartBarClose = new QToolButton(StartBar);
    StartBarClose->setObjectName(QStringLiteral("StartBarClose"));
    StartBarClose->setText(QStringLiteral("\u00D7"));
    StartBarClose->setAutoRaise(true);
    auto* barRow = new QHBoxLayout(StartBar);
    barRow->addWidget(StartBarLabel, 1);
    barRow->addWidget(StartBarButton);
    barRow->addWidget(StartBarClose);
    // A hidden widget takes no room in its layout, so the grid moves up to the top until the
    // notice is shown.
    StartBar->hide();
    outer->addWidget(StartBar);

    // Kept in a member as well, so that a widget can later be put into a cell of the grid.
    auto* grid = ControlsGrid = new QGridLayout;
    grid->setHorizontalSpacing(PanelGap);
    grid->setVerticalSpacing(4);
    outer->addLayout(grid, 1);

    LevelNameLabel = new QLabel(central);
    LevelNameLabel->setObjectName(QStringLiteral("LevelNameLabel"));
    LevelNameLabel->setAlignment(Qt::AlignCenter);
    LevelNameLabel->setWordWrap(true);
    // The name's font shrinks to fit the label; the label never grows for the name.
    LevelNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // This fixed height is the limit FitLevelNameFont works against. If the label could grow, any
    // font size would fit and the row would jump from level to level.
    LevelNameLabel->setFixedHeight(LevelNameHeight);
    grid->addWidget(LevelNameLabel, 0, 0);

    MapArea = new TMapArea(central);
    MapArea->setObjectName(QStringLiteral("MapArea"));
    LevelBoxLarge = new TLevelBox;
    LevelBoxLarge->setObjectName(QStringLiteral("LevelBoxLarge"));
    // Gives the box its full size from the start: 3 units per map square, so with 170 squares a
    // side it is 510 and the highest coordinate is 509, the number used in SetReadoutWidth.
    LevelBoxLarge->SetMapSize(3 * gg::MaxMapSize, 3 * gg::MaxMapSize);
    MapArea->setWidget(LevelBoxLarge);
    grid->addWidget(MapArea, 1, 0);

    InfoLabel = new QLabel(central);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setAlignment(Qt::AlignCenter);
    QFont infoFont = InfoLabel->font();
    infoFont.setPixelSize(11);
    InfoLabel->setFont(infoFont);
    // Keeps the row from collapsing while the label has no text.
    InfoLabel->setMinimumHeight(InfoHeight);
    // Its width comes from the longest read-out (SetReadoutWidth), not from the text of the moment.
    InfoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(InfoLabel, 2, 0);

    FactsLabel = new QLabel(central);
    FactsLabel->setObjectName(QStringLiteral("FactsLabel"));
    FactsLabel->setFont(infoFont);
    FactsLabel->setWordWrap(true);
    FactsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines whatever the facts; the whole of them is in its tooltip.
    FactsLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FactsLabel->setFixedHeight(2 * InfoHeight);
    // Spans both columns, so the facts can use the width below the lists as well.
    grid->addWidget(FactsLabel, 3, 0, 1, 2);

    PackNameLabel = new QLabel(central);
    PackNameLabel->setObjectName(QStringLiteral("PackNameLabel"));
    PackNameLabel->setAlignment(Qt::AlignCenter);
    PackNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PackNameLabel->setFixedHeight(LevelNameHeight);
    grid->addWidget(PackNameLabel, 0, 1);

    Panel = new QFrame(central);
    Panel->setObjectName(QStringLiteral("Panel"));
    // With column 0 as the only stretching column, widening the window gives the extra room to the
    // map and the lists keep this width.
    Panel->setFixedWidth(ListWidth);
    grid->addWidget(Panel, 1, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    // Row 1 takes all extra height, so the map and the list panel beside it grow together while
    // the captions keep theirs.
    grid->setRowStretch(1, 1);

    auto makeList = [](const char* name, QWidget* parent) {
        auto* list = new QListWidget(parent);
        list->setObjectName(QString::fromLatin1(name));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // One line per entry. Otherwise every name added during a fill measures the text of
        // every entry again: most of a minute for a folder of 5000 levels.
        list->setUniformItemSizes(true);
        // A right click emits customContextMenuRequested instead of opening a menu; the receiver
        // has to be connected elsewhere.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // Room for ListRows entries at the least.
        list->addItem(QStringLiteral("X"));
        // sizeHintForRow needs an existing row and returns -1 for an empty list, hence the
        // temporary entry, which clear() removes again. For example, a row of 17 pixels and a
        // frame of 1 give 12 * 17 + 2 * 1 = 206 pixels.
        list->setMinimumHeight(ListRows * list->sizeHintForRow(0) + 2 * list->frameWidth());
        list->clear();
        return list;
    };
    FileListBox = makeList("FileListBox", Panel);
    NameListBox = makeList("NameListBox", Panel);
    // Both lists share the panel's layout. With this one hidden, the name list fills the whole
    // panel at the start.
    FileListBox->hide();
    auto* lists = new QVBoxLayout(Panel);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addWidget(FileListBox);
    lists->addWidget(NameListBox);
    // Hidden and in no layout, so it takes no room in the window and serves only as a container of
    // entries.
    LifFileListBox = new QListWidget(central);
    LifFileListBox->setObjectName(QStringLiteral("LifFileListBox"));
    LifFileListBox->hide();

    QStatusBar* bar = form.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    StatusPanel0 = new TElidedLabel(bar);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1 = new QLabel(bar);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // 50 pixels as designed, or more when the font needs it for the largest size, "170 x 170".
    StatusPanel1->setFixedWidth(
        std::max(50, StatusPanel1->fontMetrics().horizontalAdvance(QStringLiteral("170 x 170")) + 6));
    // The stretch factor gives the path all the width that the fixed size panel leaves over.
    bar->addWidget(StatusPanel0, 1);
    bar->addWidget(StatusPanel1);
}

// Must run after InfoLabel exists with its final font, and again whenever the language changes,
// because it measures translated words. setMinimumWidth replaces the earlier value, so a language
// with shorter words makes the minimum smaller again.
void LargePrevFormUi::SetReadoutWidth() {
    // The longest read-out: the largest numbers, the longest kind name and the longest owner
    // name. The core's texts list the owners (and "Unknown") first, then the kinds.
    constexpr std::size_t Owners = 10;
    int owner = 0, kind = 0;
    const QFontMetrics metrics(InfoLabel->font());
    const auto texts = CoreTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Picks which maximum this text competes for: indexes 0 to 9 count as owners, the rest as
        // kinds. If the order of CoreTexts or the number of owners changes, Owners must follow.
        int& longest = i < Owners ? owner : kind;
        longest = std::max(longest, metrics.horizontalAdvance(tr(texts[i])));
    }
    kind = std::max(kind, owner); // "Unknown" names kinds too
    // The sample string holds the widest numbers and the punctuation; the two names and 8 spare
    // pixels are added. With a longest owner of 40 pixels and a longest kind of 90, the label gets
    // the sample's width + 90 + 40 + 8.
    InfoLabel->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("509, 509 (169, 169): , ")) + kind +
                               owner + 8);
}

// Run it after the name is set and the label has its real width, and again when either changes,
// since it reads both from the label.
void LargePrevFormUi::FitLevelNameFont() {
    // Character height 21, made smaller until the wrapped name fits the label.
    QFont font = LevelNameLabel->font();
    const QRect area(0, 0, LevelNameLabel->width(), LevelNameLabel->height());
    // Starts from the top each time, not from the current size, so a short name after a long one
    // gets large type again. Two wrapped lines fit the 30 pixel label once a line is at most 15
    // pixels high. If nothing fits, the loop ends with size 6 in the font, and the name is cut off
    // at that size.
    for (int size = 21; size >= 6; --size) {
        font.setPixelSize(size);
        QRect needed =
            QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, LevelNameLabel->text());
        // The width needs its own test: wrapping breaks between words only, so a single long word
        // can be too wide although its one line is low enough.
        if (needed.height() <= area.height() && needed.width() <= area.width()) break;
    }
    LevelNameLabel->setFont(font);
}

// Safe to repeat, as it only overwrites texts, but it needs the whole window to be built. tr()
// reads the translators installed at the moment of the call, so the new language must be installed
// first.
void LargePrevFormUi::RetranslateUi() {
    ActionOpen->setText(tr("Open"));
    ActionOpen->setToolTip(tr("Open"));
    ActionSave->setText(tr("Save"));
    ActionSave->setToolTip(tr("Save"));
    ActionSaveAll->setText(tr("Save All"));
    ActionSaveAll->setToolTip(tr("Save All"));
    ActionCopy->setText(tr("Copy"));
    ActionCopy->setToolTip(tr("Copy"));
    ShowThingsMenuItem->setText(tr("Show Things"));
    ShowThingsMenuItem->setToolTip(tr("Show Things"));

    // Copies the caption from the action, so the actions' texts must already be set, as they are
    // above. The shortcut is added as plain text after a tab, which the menu shows in its shortcut
    // column: "Open" becomes "Open", tab, "Ctrl+O". A real shortcut on the item would make the key
    // ambiguous with the action's. Save All has none and stays bare.
    auto mirror = [](QAction* item, QAction* action) {
        QString text = action->text();
        if (!action->shortcut().isEmpty())
            text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
        item->setText(text);
        item->setToolTip(action->toolTip());
    };
    FileMenuItem->setTitle(tr("File"));
    SetDirectoryMenuItem->setText(tr("Set Game Directory"));
    mirror(OpenMenuItem, ActionOpen);
    mirror(SaveMenuItem, ActionSave);
    mirror(SaveAllMenuItem, ActionSaveAll);
    ExportGalleryMenuItem->setText(tr("Export Gallery…"));

    SortLevelsMenuItem->setTitle(tr("Sort Levels"));
    ByFileNameMenuItem->setText(tr("By File Name"));
    InGameOrderMenuItem->setText(tr("In Game Order"));
    OptionsMenuItem->setTitle(tr("Options"));
    CycleMenuItem->setText(tr("Flash Neutral Rooms"));
    PlayerMenu->setTitle(tr("Player"));
    AllMenuItem->setText(tr("All"));
    RedMenuItem->setText(tr("Red"));
    BlueMenuItem->setText(tr("Blue"));
    GreenMenuItem->setText(tr("Green"));
    YellowMenuItem->setText(tr("Yellow"));
    WhiteMenuItem->setText(tr("White"));
    NeutralMenuItem->setText(tr("Neutral"));
    PurpleMenuItem->setText(tr("Purple"));
    BlackMenuItem->setText(tr("Black"));
    OrangeMenuItem->setText(tr("Orange"));
    NameLangMenuItem->setTitle(tr("Name Language"));
    // The captions are looked up at run time through their English text; a caption missing from
    // the catalogue appears in English.
    for (std::size_t i = 0; i < LangMenuItems.size(); ++i)
        LangMenuItems[i]->setText(tr(NameLanguageCaptions[i]));
    AutoDetectMenuItem->setText(tr("Auto Detect"));
    FastPaintMenuItem->setText(tr("Fast Paint"));
    ShowFilenamesMenuItem->setText(tr("Show File Names"));
    BatchSaveMenuItem->setTitle(tr("Batch Save"));
    GIFMenuItem->setText(tr("GIF"));
    PNGMenuItem->setText(tr("PNG"));
    OverwriteMenuItem->setText(tr("Automatically Overwrite"));
    LanguageMenuItem->setTitle(tr("Language"));
    // Same context and source text as the first entry of NameLanguageCaptions, so both items share
    // one translation.
    EnglishMenuItem->setText(tr("English"));
    JapaneseMenuItem->setText(tr("Japanese"));
    FrenchMenuItem->setText(tr("French"));
    AboutMenuItem->setText(tr("About"));
    SaveSelectedButton->setText(tr("Save Selected Maps"));
    ToolBar1->setWindowTitle(tr("Tool Bar"));
    OpenFolderMenuItem->setText(tr("Open Folder…"));
    RefreshMenuItem->setText(tr("Refresh"));
    ViewMenuItem->setTitle(tr("View"));
    ZoomInMenuItem->setText(tr("Zoom In"));
    ZoomOutMenuItem->setText(tr("Zoom Out"));
    ActualSizeMenuItem->setText(tr("Actual Size"));
    FitToWindowMenuItem->setText(tr("Fit to Window"));
    PackOverviewMenuItem->setText(tr("Pack Overview"));
    // Null until the overview is first turned on, so a language switch before that has nothing to
    // update here.
    if (PackOverview) PackOverview->RetranslateUi();
    StartBarLabel->setText(tr("Unable to detect language, because keeperfx.cfg cannot be found."));
    StartBarButton->setText(tr("Set Game Directory…"));
    StartBarClose->setToolTip(tr("Close"));
    // Translated names differ in length, so the read-out's minimum width is measured anew with
    // each language.
    SetReadoutWidth();
}
