#include "large_prev_form.h"

#include "app_paths.h"
#include "command_line.h"
#include "desktop.h"
#include "files.h"
#include "interface_language.h"
#include "level_files.h"
#include "list_update.h"
#include "name_language.h"
#include "tool_icons.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

const char* const Context = "largeprevunit";

QString Tr(const char* text) {
    return QCoreApplication::translate(Context, text);
}

constexpr const char* NameLanguageItemNames[17] = {
    "LangEngMenuItem", "LangFreMenuItem", "LangGerMenuItem", "LangItaMenuItem", "LangSpaMenuItem",
    "LangSweMenuItem", "LangPolMenuItem", "LangDutMenuItem", "LangJapMenuItem", "LangChiMenuItem",
    "LangChtMenuItem", "LangRusMenuItem", "LangCzeMenuItem", "LangKorMenuItem", "LangUkrMenuItem",
    "LangPorMenuItem", "LangLatMenuItem"};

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
constexpr int LevelNameHeight = 30;
constexpr int InfoHeight = 16;
constexpr int Margin = 8;
constexpr int PanelGap = 5;
constexpr int CompressedBoxSize = 255;

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// The desktop theme's picture, else one of our own: the style's standard icons would be read
// from files at every size when the window starts.
QIcon ThemeIcon(const char* name, const char* secondName, ToolPicture fallback) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull() && secondName) icon = QIcon::fromTheme(QString::fromLatin1(secondName));
    return icon.isNull() ? ToolIcon(fallback) : icon;
}

} // namespace

TLargePrevForm::TLargePrevForm(const QString& programFolder, const QStringList& arguments, Desktop& desktop,
                               QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), settings_(programFolder), arguments_(arguments) {
    setObjectName(QStringLiteral("LargePrevForm"));
    setWindowTitle(QStringLiteral("Gloomglass"));
    // Fixed size, no maximise: DoResizing sizes the window to the level.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::PreventContextMenu);

    CycleTimer = new QTimer(this);
    CycleTimer->setObjectName(QStringLiteral("CycleTimer"));
    CycleTimer->setInterval(50);
    connect(CycleTimer, &QTimer::timeout, this, &TLargePrevForm::CycleTimerTimer);

    interfaceLanguage_ = std::make_unique<InterfaceLanguage>(arguments);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateControls();
    RetranslateUi();
    LayoutControls();
}

TLargePrevForm::~TLargePrevForm() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

QAction* TLargePrevForm::AddMenuItem(QMenu* menu, const char* name, void (TLargePrevForm::*handler)()) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    if (handler) connect(item, &QAction::triggered, this, handler);
    return item;
}

QAction* TLargePrevForm::AddCheckItem(QMenu* menu, const char* name, bool checked,
                                      void (TLargePrevForm::*handler)()) {
    QAction* item = AddMenuItem(menu, name, handler);
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}

QAction* TLargePrevForm::AddMirrorItem(QMenu* menu, const char* name, QAction* action) {
    // The menu entry shows the action's caption and runs it; the shortcut belongs to the action.
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setIcon(action->icon());
    connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

void TLargePrevForm::CreateActions() {
    auto make = [this](const char* name, QKeySequence shortcut, void (TLargePrevForm::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (handler) connect(action, &QAction::triggered, this, handler);
        addAction(action); // shortcuts work without the tool bar
        return action;
    };
    ActionOpen = make("ActionOpen", QKeySequence(Qt::CTRL | Qt::Key_O), &TLargePrevForm::ActionOpenExecute);
    ActionSave = make("ActionSave", QKeySequence(Qt::CTRL | Qt::Key_S), &TLargePrevForm::ActionSaveExecute);
    ActionSaveAll = make("ActionSaveAll", QKeySequence(), &TLargePrevForm::ActionSaveAllExecute);
    ActionCopy = make("ActionCopy", QKeySequence(Qt::CTRL | Qt::Key_C), &TLargePrevForm::ActionCopyExecute);
    ActionNewLang = make("ActionNewLang", QKeySequence(), nullptr);

    ActionOpen->setIcon(ThemeIcon("document-open", nullptr, ToolPicture::Open));
    ActionSave->setIcon(ThemeIcon("document-save", nullptr, ToolPicture::Save));
    ActionSaveAll->setIcon(ThemeIcon("document-save-all", "document-save-as", ToolPicture::SaveAll));
    ActionCopy->setIcon(ThemeIcon("edit-copy", nullptr, ToolPicture::Copy));
}

void TLargePrevForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    FileMenuItem = bar->addMenu(QString());
    FileMenuItem->setObjectName(QStringLiteral("FileMenuItem"));
    SetDirectoryMenuItem =
        AddMenuItem(FileMenuItem, "SetDirectoryMenuItem", &TLargePrevForm::SetDirectoryMenuItemClick);
    Separator1 = FileMenuItem->addSeparator();
    Separator1->setObjectName(QStringLiteral("Separator1"));
    OpenMenuItem = AddMirrorItem(FileMenuItem, "OpenMenuItem", ActionOpen);
    SaveMenuItem = AddMirrorItem(FileMenuItem, "SaveMenuItem", ActionSave);
    SaveAllMenuItem = AddMirrorItem(FileMenuItem, "SaveAllMenuItem", ActionSaveAll);

    OptionsMenuItem = bar->addMenu(QString());
    OptionsMenuItem->setObjectName(QStringLiteral("OptionsMenuItem"));
    CycleMenuItem = AddCheckItem(OptionsMenuItem, "CycleMenuItem", true, &TLargePrevForm::CycleMenuItemClick);

    PlayerMenu = OptionsMenuItem->addMenu(QString());
    PlayerMenu->setObjectName(QStringLiteral("PlayerMenu"));
    playerGroup_ = new QActionGroup(this);
    auto player = [this](const char* name, void (TLargePrevForm::*handler)()) {
        QAction* item = AddCheckItem(PlayerMenu, name, false, handler);
        playerGroup_->addAction(item);
        return item;
    };
    AllMenuItem = player("AllMenuItem", &TLargePrevForm::AllMenuItemClick);
    RedMenuItem = player("RedMenuItem", &TLargePrevForm::RedMenuItemClick);
    BlueMenuItem = player("BlueMenuItem", &TLargePrevForm::BlueMenuItemClick);
    GreenMenuItem = player("GreenMenuItem", &TLargePrevForm::GreenMenuItemClick);
    YellowMenuItem = player("YellowMenuItem", &TLargePrevForm::YellowMenuItemClick);
    WhiteMenuItem = player("WhiteMenuItem", &TLargePrevForm::WhiteMenuItemClick);
    NeutralMenuItem = player("NeutralMenuItem", &TLargePrevForm::NeutralMenuItemClick);
    AllMenuItem->setChecked(true);

    NameLangMenuItem = OptionsMenuItem->addMenu(QString());
    NameLangMenuItem->setObjectName(QStringLiteral("NameLangMenuItem"));
    nameLangGroup_ = new QActionGroup(this);
    for (std::size_t i = 0; i < LangMenuItems.size(); ++i) {
        QAction* item = AddCheckItem(NameLangMenuItem, NameLanguageItemNames[i], i == 0, nullptr);
        nameLangGroup_->addAction(item);
        // The items run ActionNewLang, which tells them apart by the item chosen.
        connect(item, &QAction::triggered, this, [this, item] { ActionNewLangExecute(item); });
        LangMenuItems[i] = item;
    }
    Separator3 = NameLangMenuItem->addSeparator();
    Separator3->setObjectName(QStringLiteral("Separator3"));
    AutoDetectMenuItem =
        AddCheckItem(NameLangMenuItem, "AutoDetectMenuItem", false, &TLargePrevForm::AutoDetectMenuItemClick);

    FastPaintMenuItem =
        AddCheckItem(OptionsMenuItem, "FastPaintMenuItem", true, &TLargePrevForm::FastPaintMenuItemClick);
    ShowFilenamesMenuItem = AddCheckItem(OptionsMenuItem, "ShowFilenamesMenuItem", false,
                                         &TLargePrevForm::ShowFilenamesMenuItemClick);

    BatchSaveMenuItem = OptionsMenuItem->addMenu(QString());
    BatchSaveMenuItem->setObjectName(QStringLiteral("BatchSaveMenuItem"));
    batchFormatGroup_ = new QActionGroup(this);
    GIFMenuItem = AddCheckItem(BatchSaveMenuItem, "GIFMenuItem", true, &TLargePrevForm::GIFMenuItemClick);
    PNGMenuItem = AddCheckItem(BatchSaveMenuItem, "PNGMenuItem", false, &TLargePrevForm::PNGMenuItemClick);
    batchFormatGroup_->addAction(GIFMenuItem);
    batchFormatGroup_->addAction(PNGMenuItem);
    Separator2 = BatchSaveMenuItem->addSeparator();
    Separator2->setObjectName(QStringLiteral("Separator2"));
    OverwriteMenuItem =
        AddCheckItem(BatchSaveMenuItem, "OverwriteMenuItem", true, &TLargePrevForm::OverwriteMenuItemClick);

    LanguageMenuItem = OptionsMenuItem->addMenu(QString());
    LanguageMenuItem->setObjectName(QStringLiteral("LanguageMenuItem"));
    languageGroup_ = new QActionGroup(this);
    EnglishMenuItem =
        AddCheckItem(LanguageMenuItem, "EnglishMenuItem", false, &TLargePrevForm::EnglishMenuItemClick);
    JapaneseMenuItem =
        AddCheckItem(LanguageMenuItem, "JapaneseMenuItem", false, &TLargePrevForm::JapaneseMenuItemClick);
    FrenchMenuItem =
        AddCheckItem(LanguageMenuItem, "FrenchMenuItem", false, &TLargePrevForm::FrenchMenuItemClick);
    for (QAction* item : {EnglishMenuItem, JapaneseMenuItem, FrenchMenuItem})
        languageGroup_->addAction(item);

    AboutMenuItem = bar->addAction(QString());
    AboutMenuItem->setObjectName(QStringLiteral("AboutMenuItem"));
    connect(AboutMenuItem, &QAction::triggered, this, &TLargePrevForm::AboutMenuItemClick);

    SaveMenu = new QMenu(this);
    SaveMenu->setObjectName(QStringLiteral("SaveMenu"));
    SaveSelectedButton =
        AddMenuItem(SaveMenu, "SaveSelectedButton", &TLargePrevForm::SaveSelectedButtonClick);
}

void TLargePrevForm::CreateToolBar() {
    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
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
}

void TLargePrevForm::CreateControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralArea"));
    setCentralWidget(central);

    LevelNameLabel = new QLabel(central);
    LevelNameLabel->setObjectName(QStringLiteral("LevelNameLabel"));
    LevelNameLabel->setAlignment(Qt::AlignCenter);
    LevelNameLabel->setWordWrap(true);

    LevelBoxLarge = new TLevelBox(central);
    LevelBoxLarge->setObjectName(QStringLiteral("LevelBoxLarge"));
    LevelBoxLarge->setFixedSize(3 * gg::MaxMapSize, 3 * gg::MaxMapSize);
    connect(LevelBoxLarge, &TLevelBox::Painting, this, &TLargePrevForm::LevelBoxLargePaint);
    connect(LevelBoxLarge, &TLevelBox::MouseMoved, this, &TLargePrevForm::LevelBoxLargeMouseMove);
    connect(LevelBoxLarge, &TLevelBox::MouseLeft, this, &TLargePrevForm::LevelBoxLargeMouseLeave);
    connect(LevelBoxLarge, &TLevelBox::Clicked, this, &TLargePrevForm::LevelBoxLargeClick);

    InfoLabel = new QLabel(central);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setAlignment(Qt::AlignCenter);
    QFont infoFont = InfoLabel->font();
    infoFont.setPixelSize(11);
    InfoLabel->setFont(infoFont);

    PackNameLabel = new QLabel(central);
    PackNameLabel->setObjectName(QStringLiteral("PackNameLabel"));
    PackNameLabel->setAlignment(Qt::AlignCenter);

    Panel = new QFrame(central);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->installEventFilter(this);

    auto makeList = [this](const char* name, QWidget* parent) {
        auto* list = new QListWidget(parent);
        list->setObjectName(QString::fromLatin1(name));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // One line per entry. Otherwise every name added during a fill measures the text of
        // every entry again: most of a minute for a folder of 5000 levels.
        list->setUniformItemSizes(true);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos) { SaveMenu->popup(list->viewport()->mapToGlobal(pos)); });
        return list;
    };
    FileListBox = makeList("FileListBox", Panel);
    NameListBox = makeList("NameListBox", Panel);
    FileListBox->hide();
    LifFileListBox = new QListWidget(central);
    LifFileListBox->setObjectName(QStringLiteral("LifFileListBox"));
    LifFileListBox->hide();

    // Mouse clicks arrive as clicked(); a change of row by keyboard counts as a click too.
    connect(FileListBox, &QListWidget::clicked, this, &TLargePrevForm::FileListBoxClick);
    connect(NameListBox, &QListWidget::clicked, this, &TLargePrevForm::NameListBoxClick);
    connect(FileListBox, &QListWidget::doubleClicked, this, &TLargePrevForm::FileListBoxDblClick);
    connect(NameListBox, &QListWidget::doubleClicked, this, &TLargePrevForm::NameListBoxDblClick);
    connect(FileListBox, &QListWidget::currentRowChanged, this, [this] {
        if (listUpdates_ == 0 && !(QApplication::mouseButtons() & Qt::LeftButton)) FileListBoxClick();
    });
    connect(NameListBox, &QListWidget::currentRowChanged, this, [this] {
        if (listUpdates_ == 0 && !(QApplication::mouseButtons() & Qt::LeftButton)) NameListBoxClick();
    });

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(320);
    StatusPanel1 = new QLabel(bar);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // 50 pixels as designed, or more when the font needs it for the largest size, "170 x 170".
    StatusPanel1->setFixedWidth(
        std::max(50, StatusPanel1->fontMetrics().horizontalAdvance(QStringLiteral("170 x 170")) + 6));
    bar->addWidget(StatusPanel0);
    bar->addWidget(StatusPanel1);
}

void TLargePrevForm::LayoutControls() {
    const int boxW = LevelBoxLarge->width(), boxH = LevelBoxLarge->height();
    const int listX = Margin + boxW + PanelGap;
    LevelNameLabel->setGeometry(Margin, Margin, boxW, LevelNameHeight);
    PackNameLabel->setGeometry(listX, Margin, ListWidth, LevelNameHeight);
    const int boxY = Margin + LevelNameHeight + 6;
    LevelBoxLarge->move(Margin, boxY);
    Panel->setGeometry(listX, boxY, ListWidth, boxH);
    FileListBox->setGeometry(0, 0, ListWidth, boxH);
    NameListBox->setGeometry(0, 0, ListWidth, boxH);
    InfoLabel->setGeometry(Margin, boxY + boxH + 4, boxW, InfoHeight);
    FitLevelNameFont();
}

void TLargePrevForm::FitLevelNameFont() {
    // Character height 21, made smaller until the wrapped name fits the label.
    QFont font = LevelNameLabel->font();
    const QRect area(0, 0, LevelNameLabel->width(), LevelNameLabel->height());
    for (int size = 21; size >= 6; --size) {
        font.setPixelSize(size);
        QRect needed =
            QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, LevelNameLabel->text());
        if (needed.height() <= area.height() && needed.width() <= area.width()) break;
    }
    LevelNameLabel->setFont(font);
}

void TLargePrevForm::RetranslateUi() {
    ActionOpen->setText(QCoreApplication::translate("largeprevunit", "Open"));
    ActionOpen->setToolTip(QCoreApplication::translate("largeprevunit", "Open"));
    ActionSave->setText(QCoreApplication::translate("largeprevunit", "Save"));
    ActionSave->setToolTip(QCoreApplication::translate("largeprevunit", "Save"));
    ActionSaveAll->setText(QCoreApplication::translate("largeprevunit", "Save All"));
    ActionSaveAll->setToolTip(QCoreApplication::translate("largeprevunit", "Save All"));
    ActionCopy->setText(QCoreApplication::translate("largeprevunit", "Copy"));
    ActionCopy->setToolTip(QCoreApplication::translate("largeprevunit", "Copy"));

    auto mirror = [](QAction* item, QAction* action) {
        QString text = action->text();
        if (!action->shortcut().isEmpty())
            text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
        item->setText(text);
        item->setToolTip(action->toolTip());
    };
    FileMenuItem->setTitle(QCoreApplication::translate("largeprevunit", "File"));
    SetDirectoryMenuItem->setText(QCoreApplication::translate("largeprevunit", "Set Game Directory"));
    mirror(OpenMenuItem, ActionOpen);
    mirror(SaveMenuItem, ActionSave);
    mirror(SaveAllMenuItem, ActionSaveAll);

    OptionsMenuItem->setTitle(QCoreApplication::translate("largeprevunit", "Options"));
    CycleMenuItem->setText(QCoreApplication::translate("largeprevunit", "Flash Neutral Rooms"));
    PlayerMenu->setTitle(QCoreApplication::translate("largeprevunit", "Player"));
    AllMenuItem->setText(QCoreApplication::translate("largeprevunit", "All"));
    RedMenuItem->setText(QCoreApplication::translate("largeprevunit", "Red"));
    BlueMenuItem->setText(QCoreApplication::translate("largeprevunit", "Blue"));
    GreenMenuItem->setText(QCoreApplication::translate("largeprevunit", "Green"));
    YellowMenuItem->setText(QCoreApplication::translate("largeprevunit", "Yellow"));
    WhiteMenuItem->setText(QCoreApplication::translate("largeprevunit", "White"));
    NeutralMenuItem->setText(QCoreApplication::translate("largeprevunit", "Neutral"));
    NameLangMenuItem->setTitle(QCoreApplication::translate("largeprevunit", "Name Language"));
    for (std::size_t i = 0; i < LangMenuItems.size(); ++i)
        LangMenuItems[i]->setText(Tr(NameLanguageCaptions[i]));
    AutoDetectMenuItem->setText(QCoreApplication::translate("largeprevunit", "Auto Detect"));
    FastPaintMenuItem->setText(QCoreApplication::translate("largeprevunit", "Fast Paint"));
    ShowFilenamesMenuItem->setText(QCoreApplication::translate("largeprevunit", "Show File Names"));
    BatchSaveMenuItem->setTitle(QCoreApplication::translate("largeprevunit", "Batch Save"));
    GIFMenuItem->setText(QCoreApplication::translate("largeprevunit", "GIF"));
    PNGMenuItem->setText(QCoreApplication::translate("largeprevunit", "PNG"));
    OverwriteMenuItem->setText(QCoreApplication::translate("largeprevunit", "Automatically Overwrite"));
    LanguageMenuItem->setTitle(QCoreApplication::translate("largeprevunit", "Language"));
    EnglishMenuItem->setText(QCoreApplication::translate("largeprevunit", "English"));
    JapaneseMenuItem->setText(QCoreApplication::translate("largeprevunit", "Japanese"));
    FrenchMenuItem->setText(QCoreApplication::translate("largeprevunit", "French"));
    AboutMenuItem->setText(QCoreApplication::translate("largeprevunit", "About"));
    SaveSelectedButton->setText(QCoreApplication::translate("largeprevunit", "Save Selected Maps"));
    ToolBar1->setWindowTitle(QCoreApplication::translate("largeprevunit", "Tool Bar"));
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TLargePrevForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TLargePrevForm::FormShow() {
    try {
        settings_.Load();
    } catch (const std::exception& e) {
        // An unreadable file gives the defaults, as a missing one does.
        ReportError(QString::fromUtf8(e.what()));
    }

    if (HasLangOption(arguments_))
        SwitchLanguage(QString());
    else
        SwitchLanguage(settings_.ReadString("Language", QString()));

    DoResizing();

    state_.GameDir = settings_.ReadString("GameDir", QDir::currentPath());
    openDialogDir_ = state_.GameDir;

    const QString levelLanguage = settings_.ReadString("LevelLanguage", QStringLiteral("AUTO"));
    if (levelLanguage == QLatin1String("AUTO")) {
        const int choices = languageChoices_;
        const bool detected = AutoDetectNameLanguage();
        // A language the user chose while the names were read stands.
        if (choices == languageChoices_) AutoDetectMenuItem->setChecked(detected);
    } else if (const auto n = gg::LanguageFromCode(levelLanguage.toStdString())) {
        LangMenuItems[*n]->setChecked(true);
        state_.NameLanguage = *n;
    }

    FastPaintMenuItem->setChecked(settings_.ReadBool("FastPaint", true));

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

    for (const QString& argument : arguments_) {
        if (!QFileInfo(argument).isFile()) continue;
        if (LoadLevel(argument, true)) {
            openDialogDir_ = FolderOf(argument);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Level loading

bool TLargePrevForm::LoadLevel(const QString& fileName, bool select) {
    if (gg::LowerExtension(ToPath(fileName)) != ".slb") return false;
    // Full paths, so that the status bar, the list entries and the level folder compare alike.
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (FileListBox->currentRow() >= 0 && path == StatusPanel0->text()) return false;

    // Read into a level of its own first: a level that cannot be read changes nothing.
    gg::LevelData data;
    gg::ReadOutcome outcome;
    try {
        outcome = gg::ReadLevel(ToPath(path), data);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
        return false;
    }

    CycleTimer->stop();
    gg::LevelModel& model = state_.LevelModel;
    model.FlashCounter = 0;
    if (outcome == gg::ReadOutcome::Compressed) {
        // The grids keep the last readable level; nothing draws from them while compressed.
        model.Compressed = true;
    } else {
        model.SlabMap = data.SlabMap;
        model.OwnerMap = data.OwnerMap;
        model.MapWidth = data.Width;
        model.MapHeight = data.Height;
        model.ThingList = std::move(data.ThingList);
        model.HasTngFx = data.HasTngFx;
        model.TngFxFileName = data.TngFxFileName;
        model.Compressed = false;
    }

    // Show step.
    StatusPanel0->setText(path);
    const QString folder = FolderOf(path);
    if (folder != levelFolder_) ChangeDirectory(folder);
    DoResizing();
    // Reading the names lets events run: a level loaded meanwhile has shown itself already.
    if (StatusPanel0->text() != path) return true;
    if (select && folder == levelFolder_) {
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
    const int row = FileListBox->currentRow();
    LevelNameLabel->setText(row >= 0 && row < NameListBox->count() ? NameListBox->item(row)->text()
                                                                   : QString());
    FitLevelNameFont();
    ReDraw();
    if (model.Compressed) return true;
    if (CycleMenuItem->isChecked()) CycleTimer->start();
    StatusPanel1->setText(QStringLiteral("%1 x %2").arg(model.MapWidth).arg(model.MapHeight));
    return true;
}

void TLargePrevForm::SetListRows(int row) {
    ListUpdate guard(listUpdates_);
    FileListBox->setCurrentRow(row);
    NameListBox->setCurrentRow(row < NameListBox->count() ? row : -1);
}

// ---------------------------------------------------------------------------------------------
// Level folder and lists

void TLargePrevForm::FillFileList(QListWidget* list, const QString& dir, const char* extension) {
    ListUpdate guard(listUpdates_);
    list->clear();
    for (const std::string& name : gg::ListFilesWithExtension(ToPath(dir), extension))
        list->addItem(FromPath(gg::fs::path(name)));
}

void TLargePrevForm::ChangeDirectory(const QString& dir) {
    if (dir != levelFolder_) {
        levelFolder_ = dir;
        FillFileList(FileListBox, dir, ".slb");
        FillFileList(LifFileListBox, dir, ".lif");
    }
    QString packError;
    PackNameLabel->setText(GetPackName(dir, &packError));
    FillLevelNames(packError);
    // Unless a folder dropped while the names were read took over.
    if (levelFolder_ == dir) saveAllDialogDir_ = dir;
}

bool TLargePrevForm::DirectoryHasSlbFile(const QString& dir) const {
    return !gg::ListFilesWithExtension(ToPath(dir), ".slb").empty();
}

QString TLargePrevForm::FileListCurrentFileName() const {
    const int row = FileListBox->currentRow();
    if (row < 0) return QString();
    return QDir(levelFolder_).filePath(FileListBox->item(row)->text());
}

void TLargePrevForm::FileListBoxClick() {
    {
        ListUpdate guard(listUpdates_);
        NameListBox->setCurrentRow(FileListBox->currentRow());
    }
    LoadLevel(FileListCurrentFileName(), false);
}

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
    CycleTimer->stop();
    const QString filter = QCoreApplication::translate("largeprevunit", "Dungeon Keeper level") +
                           QStringLiteral(" (*.[sS][lL][bB])");
    const QString file = desktop_.GetOpenFileName(this, QCoreApplication::translate("largeprevunit", "Open"),
                                                  openDialogDir_, filter);
    if (!file.isEmpty()) LoadLevel(file, true);
    RestartFlashing();
}

void TLargePrevForm::FormDropFiles(const QStringList& paths) {
    for (const QString& dropped : paths) {
        const QFileInfo info(dropped);
        if (info.isFile()) {
            if (LoadLevel(dropped, true)) return;
        } else if (info.isDir()) {
            const QString dir = QDir::cleanPath(info.absoluteFilePath());
            if (dir != levelFolder_ && DirectoryHasSlbFile(dir)) {
                ChangeDirectory(dir);
                return;
            }
        }
    }
}

void TLargePrevForm::SetDirectoryMenuItemClick() {
    const QString dir = desktop_.GetExistingDirectory(
        this, QCoreApplication::translate("largeprevunit", "Set Game Directory"), state_.GameDir);
    if (dir.isEmpty()) return;
    state_.GameDir = dir;
    openDialogDir_ = dir;
    StoreSetting("GameDir", dir);
}

void TLargePrevForm::ShowFilenamesMenuItemClick() {
    const bool show = ShowFilenamesMenuItem->isChecked();
    NameListBox->setVisible(!show);
    FileListBox->setVisible(show);
    StoreSetting("ShowFilenames", show);
}

void TLargePrevForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TLargePrevForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    FormDropFiles(paths);
}

bool TLargePrevForm::eventFilter(QObject* watched, QEvent* event) {
    // The panel behind the lists passes its clicks on to the name list.
    if (watched == Panel && event->type() == QEvent::MouseButtonRelease) NameListBoxClick();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Painting

gg::LevelView TLargePrevForm::View() const {
    const gg::LevelModel& m = state_.LevelModel;
    return gg::LevelView{m.SlabMap, m.OwnerMap, m.MapWidth, m.MapHeight};
}

void TLargePrevForm::PaintLevel() {
    const gg::LevelModel& m = state_.LevelModel;
    gg::Surface& picture = LevelBoxLarge->Picture();
    picture.Resize(3 * m.MapWidth, 3 * m.MapHeight);
    const gg::DoorLookup doors = gg::DoorLookup::ForLevel(m.HasTngFx, m.TngFxFileName, m.ThingList);
    gg::LoadColours(picture, View(), doors, state_.PlayerFilter);
}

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

void TLargePrevForm::DrawLevelLarge() {
    ReDraw();
}

void TLargePrevForm::LevelBoxLargePaint() {
    // The box keeps its picture between paints; only a requested redraw paints it afresh.
    if (!redrawPending_) return;
    redrawPending_ = false;
    if (state_.LevelModel.Compressed)
        ShowCompressed();
    else
        PaintLevel();
}

void TLargePrevForm::ShowCompressed() {
    CycleTimer->stop();
    LevelBoxLarge->setFixedSize(CompressedBoxSize, CompressedBoxSize);
    gg::Surface& picture = LevelBoxLarge->Picture();
    picture.Resize(CompressedBoxSize, CompressedBoxSize, gg::RockColour);
    {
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
        painter.drawText(QRect(60, 100, CompressedBoxSize - 60, CompressedBoxSize - 100),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QCoreApplication::translate("largeprevunit", "Compressed!"));
    }
    StatusPanel1->clear();
}

void TLargePrevForm::DoResizing() {
    const gg::LevelModel& m = state_.LevelModel;
    LevelBoxLarge->setFixedSize(3 * m.MapWidth, 3 * m.MapHeight);
    LayoutControls(); // the panel and both lists take the map's height
    const int height = ToolBar1->sizeHint().height() + LevelNameLabel->height() + LevelBoxLarge->height() +
                       InfoLabel->height() + statusBar()->sizeHint().height() + 40;
    const int width = LevelBoxLarge->width() + FileListBox->width() + 25;
    // The menu bar sits outside the client area the sizes above describe.
    setFixedSize(width, height + menuBar()->sizeHint().height());
    // The size panel's width beyond its designed 50 pixels comes off the path panel.
    StatusPanel0->setFixedWidth(width - 60 - (StatusPanel1->width() - 50));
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
    gg::UpdateColours(LevelBoxLarge->Picture(), View(), m.FlashCounter, state_.PlayerFilter);
    // Wraps instead of overflowing after a very long run; only the lowest two bits matter.
    m.FlashCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.FlashCounter) + 1u);
    LevelBoxLarge->update();
}

void TLargePrevForm::RestartFlashing() {
    if (CycleMenuItem->isChecked() && !state_.LevelModel.Compressed) CycleTimer->start();
}

void TLargePrevForm::CycleMenuItemClick() {
    if (CycleMenuItem->isChecked()) {
        if (!state_.LevelModel.Compressed) CycleTimer->start();
    } else {
        CycleTimer->stop();
        ReDraw();
    }
    StoreSetting("RotateColours", CycleMenuItem->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Player filter

void TLargePrevForm::AllMenuItemClick() {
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

// ---------------------------------------------------------------------------------------------
// Hover and click

void TLargePrevForm::LevelBoxLargeMouseMove(int x, int y) {
    if (StatusPanel0->text().isEmpty() || state_.LevelModel.Compressed) return;
    const auto readout = gg::ReadSlabAt(View(), x, y);
    if (!readout) {
        // Reported while a button is held outside the map: nothing lies there.
        InfoLabel->clear();
        return;
    }
    InfoLabel->setText(QStringLiteral("%1, %2 (%3, %4): ")
                           .arg(readout->SubtileX)
                           .arg(readout->SubtileY)
                           .arg(readout->SlabX)
                           .arg(readout->SlabY) +
                       Tr(gg::SlabKindName(readout->Kind)) + QStringLiteral(", ") +
                       Tr(gg::PlayerName(readout->Owner)));
}

void TLargePrevForm::LevelBoxLargeMouseLeave() {
    InfoLabel->clear();
}

void TLargePrevForm::LevelBoxLargeClick() {
    const QString text = InfoLabel->text();
    if (!text.isEmpty()) desktop_.Information(this, QString(), text);
}

// ---------------------------------------------------------------------------------------------
// Batch save options

void TLargePrevForm::GIFMenuItemClick() {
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
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            ApplicationPropertiesRestore();
    }
}

void TLargePrevForm::ApplicationPropertiesRestore() {
    // Repaint at once after being restored.
    QCoreApplication::processEvents();
}

void TLargePrevForm::ReportError(const QString& message) {
    desktop_.Error(this, QStringLiteral("Gloomglass"), message);
}

void TLargePrevForm::StoreSetting(const char* key, const QString& value) {
    try {
        settings_.WriteString(key, value);
    } catch (const std::exception& e) {
        // The option keeps its new state for this run.
        ReportError(QString::fromUtf8(e.what()));
    }
}

void TLargePrevForm::StoreSetting(const char* key, bool value) {
    try {
        settings_.WriteBool(key, value);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
}
