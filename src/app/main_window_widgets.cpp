// The main window's widgets: built once, laid out, joined to the actions and given their texts
// in the current interface language.
#include "core_texts.h"
#include "elided_label.h"
#include "empty_map_hint.h"
#include "main_window.h"
#include "map_canvas.h"
#include "map_list_splitter.h"
#include "map_scroll_area.h"
#include "pinned_readout_panel.h"
#include "player_filter_box.h"
#include "script_panel.h"
#include "window_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStringListModel>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Design sizes of the controls beside and around the map.
constexpr int ListWidth = 173;
constexpr int LevelNameHeight = 30;
constexpr int InfoHeight = 16;
constexpr int Margin = 8;
constexpr int PanelGap = 5;
constexpr int ListRows = 12; // the least number of entries the list shows
constexpr int FlashMilliseconds = 50;

// A label for texts from levels, packs, configuration files and file names: shown as they are,
// never read as markup.
QLabel* PlainLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

void MainWindow::CreateWidgets() {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Gloomglass"));
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::PreventContextMenu);

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("flashTimer"));
    flashTimer_->setInterval(FlashMilliseconds);

    actions_ = new WindowActions(*this);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(Margin, Margin, Margin, 4);
    outer->setSpacing(4);

    startBar_ = new QFrame(central);
    startBar_->setObjectName(QStringLiteral("startBar"));
    startBar_->setFrameShape(QFrame::StyledPanel);
    startBar_->setAutoFillBackground(true);
    startBar_->setBackgroundRole(QPalette::ToolTipBase);
    startBarLabel_ = new QLabel(startBar_);
    startBarLabel_->setObjectName(QStringLiteral("startBarLabel"));
    startBarLabel_->setWordWrap(true);
    startBarLabel_->setForegroundRole(QPalette::ToolTipText);
    startBarButton_ = new QPushButton(startBar_);
    startBarButton_->setObjectName(QStringLiteral("setGameDirectoryButton"));
    startBarClose_ = new QToolButton(startBar_);
    startBarClose_->setObjectName(QStringLiteral("closeStartBarButton"));
    startBarClose_->setText(QStringLiteral("\u00D7"));
    startBarClose_->setAutoRaise(true);
    auto* barRow = new QHBoxLayout(startBar_);
    barRow->addWidget(startBarLabel_, 1);
    barRow->addWidget(startBarButton_);
    barRow->addWidget(startBarClose_);
    startBar_->hide();
    outer->addWidget(startBar_);

    // The map's side and the list's side share the width; the user moves the line between them.
    splitter_ = new MapListSplitter(central);
    splitter_->setObjectName(QStringLiteral("mapListSplitter"));
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(PanelGap);
    outer->addWidget(splitter_, 1);

    auto* mapPane = new QWidget(splitter_);
    mapPane->setObjectName(QStringLiteral("mapPane"));
    auto* grid = controlsGrid_ = new QGridLayout(mapPane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);

    levelNameLabel_ = PlainLabel("levelNameLabel", mapPane);
    levelNameLabel_->setAlignment(Qt::AlignCenter);
    levelNameLabel_->setWordWrap(true);
    // The name's font shrinks to fit the label; the label never grows for the name.
    levelNameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    levelNameLabel_->setFixedHeight(LevelNameHeight);
    grid->addWidget(levelNameLabel_, 0, 0);

    mapScrollArea_ = new MapScrollArea(mapPane);
    mapScrollArea_->setObjectName(QStringLiteral("mapScrollArea"));
    mapCanvas_ = new MapCanvas;
    mapCanvas_->setObjectName(QStringLiteral("mapCanvas"));
    mapCanvas_->SetMapSize(3 * gg::MaxMapSize, 3 * gg::MaxMapSize);
    mapScrollArea_->setWidget(mapCanvas_);
    grid->addWidget(mapScrollArea_, 1, 0);
    emptyMapHint_ = new EmptyMapHint(mapPane);
    grid->addWidget(emptyMapHint_, 1, 0);
    emptyMapHint_->hide();

    slabReadout_ = PlainLabel("slabReadout", mapPane);
    slabReadout_->setAlignment(Qt::AlignCenter);
    QFont infoFont = slabReadout_->font();
    infoFont.setPixelSize(11);
    slabReadout_->setFont(infoFont);
    slabReadout_->setMinimumHeight(InfoHeight);
    // Its width comes from the longest read-out (SetReadoutWidth), not from the text of the moment.
    slabReadout_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(slabReadout_, 2, 0);
    grid->setRowStretch(1, 1);

    listPane_ = new ListPane(ListWidth, splitter_);
    listPane_->setObjectName(QStringLiteral("listPane"));
    listPane_->setMinimumWidth(ListWidth);
    // The list's top meets the map's: the map's side leaves no gap under the word-wrapped name.
    auto* listColumn = new QVBoxLayout(listPane_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);

    packNameLabel_ = PlainLabel("packNameLabel", listPane_);
    packNameLabel_->setAlignment(Qt::AlignCenter);
    packNameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    packNameLabel_->setFixedHeight(LevelNameHeight);
    listColumn->addWidget(packNameLabel_);

    listPanel_ = new QFrame(listPane_);
    listPanel_->setObjectName(QStringLiteral("listPanel"));
    listColumn->addWidget(listPanel_, 1);

    // A wider window widens the map; the list keeps its width.
    splitter_->addWidget(mapPane);
    splitter_->addWidget(listPane_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);

    factsLabel_ = PlainLabel("factsLabel", central);
    factsLabel_->setFont(infoFont);
    factsLabel_->setWordWrap(true);
    factsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines whatever the facts; the whole of them is in its tooltip.
    factsLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    factsLabel_->setFixedHeight(2 * InfoHeight);
    outer->addWidget(factsLabel_);

    levelListView_ = new QListView(listPanel_);
    levelListView_->setObjectName(QStringLiteral("levelList"));
    levelListView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One line per entry. Otherwise every name added during a fill measures the text of every
    // entry again: most of a minute for a folder of 5000 levels.
    levelListView_->setUniformItemSizes(true);
    levelListView_->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        // Room for ListRows entries at the least.
        QStringListModel sample(QStringList{QStringLiteral("X")});
        levelListView_->setModel(&sample);
        levelListView_->setMinimumHeight(ListRows * levelListView_->sizeHintForRow(0) +
                                         2 * levelListView_->frameWidth());
        levelListView_->setModel(&levels_);
    }
    levelListView_->setModelColumn(LevelList::NameColumn);
    auto* lists = new QVBoxLayout(listPanel_);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addWidget(levelListView_);

    pinnedReadout_ = new PinnedReadoutPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, pinnedReadout_);
    pinnedReadout_->hide();

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    levelPathLabel_ = new ElidedLabel(bar);
    levelPathLabel_->setObjectName(QStringLiteral("levelPathLabel"));
    levelPathLabel_->setTextFormat(Qt::PlainText);
    mapSizeLabel_ = new QLabel(bar);
    mapSizeLabel_->setObjectName(QStringLiteral("mapSizeLabel"));
    // 50 pixels as designed, or more when the font needs it for the largest size, "170 x 170".
    mapSizeLabel_->setFixedWidth(
        std::max(50, mapSizeLabel_->fontMetrics().horizontalAdvance(QStringLiteral("170 x 170")) + 6));
    filterLabel_ = new QLabel(bar);
    filterLabel_->setObjectName(QStringLiteral("filterLabel"));
    filterLabel_->hide();
    zoomLabel_ = new QLabel(bar);
    zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
    bar->addWidget(levelPathLabel_, 1);
    bar->addWidget(filterLabel_);
    bar->addWidget(zoomLabel_);
    bar->addWidget(mapSizeLabel_);

    scriptPanel_ = new ScriptPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, scriptPanel_);
    scriptPanel_->hide();
    connect(scriptPanel_, &ScriptPanel::LineChosen, this, &MainWindow::ShowScriptLine);

    // The player filter on the tool bar, after its buttons; made after the panels, so that Tab
    // goes from the map to the panels.
    playerFilterBox_ = new PlayerFilterBox(*actions_->Group("player"), this);
    actions_->ToolBar()->addSeparator();
    actions_->ToolBar()->addWidget(playerFilterBox_);

    // Tab goes from the list to the map, then on to what follows the list: the panels.
    setTabOrder(levelListView_, mapScrollArea_);

    RetranslateUi();
}

void MainWindow::ConnectActions() {
    auto on = [this](const char* name, void (MainWindow::*handler)()) {
        connect(Action(name), &QAction::triggered, this, handler);
    };
    auto toggles = [this](const char* name, void (MainWindow::*handler)(bool)) {
        connect(Action(name), &QAction::triggered, this, handler);
    };
    auto flag = [this](const char* name, Option option) {
        connect(Action(name), &QAction::triggered, this,
                [this, option](bool on) { options_.Set(option, on); });
    };
    on("openAction", &MainWindow::OpenLevelFile);
    on("openFolderAction", &MainWindow::OpenFolder);
    on("openArchiveAction", &MainWindow::OpenArchive);
    on("saveAction", &MainWindow::SaveMap);
    on("saveAllAction", &MainWindow::SaveAllMaps);
    on("saveSelectedAction", &MainWindow::SaveSelectedMaps);
    on("copyAction", &MainWindow::CopyMap);
    on("exportGalleryAction", &MainWindow::ExportGalleryOfFolder);
    on("setGameDirectoryAction", &MainWindow::SetGameDirectory);
    on("refreshAction", &MainWindow::Refresh);
    on("zoomInAction", &MainWindow::ZoomIn);
    on("zoomOutAction", &MainWindow::ZoomOut);
    on("actualSizeAction", &MainWindow::ShowActualSize);
    on("aboutAction", &MainWindow::ShowAbout);
    on("keyboardShortcutsAction", &MainWindow::ShowKeyboardShortcuts);
    connect(Action("quitAction"), &QAction::triggered, this, &QWidget::close);
    toggles("fitToWindowAction", &MainWindow::FitToWindow);
    toggles("packOverviewAction", &MainWindow::ShowPackOverview);
    toggles("scriptPanelAction", &MainWindow::ShowScriptPanel);
    toggles("autoDetectNameLanguageAction", &MainWindow::AutoDetectNameLanguage);
    toggles("flashNeutralRoomsAction", &MainWindow::ShowFlashing);
    toggles("showThingsAction", &MainWindow::ShowThings);
    toggles("showFileNamesAction", &MainWindow::ShowFileNames);
    flag("fastPaintAction", Option::FastPaint);
    flag("batchOverwriteAction", Option::BatchOverwrite);
    flag("saveAtActualSizeAction", Option::SaveAtActualSize);
    connect(actions_->Group("player"), &QActionGroup::triggered, this, &MainWindow::ChoosePlayer);
    connect(actions_->Group("nameLanguage"), &QActionGroup::triggered, this, &MainWindow::ChooseNameLanguage);
    connect(actions_->Group("sortLevels"), &QActionGroup::triggered, this,
            [this](QAction* item) { SortLevels(item->data().toInt() == 1); });
    connect(actions_->Group("batchFormat"), &QActionGroup::triggered, this,
            [this](QAction* item) { options_.Set(Option::BatchFormat, item->data()); });
    connect(actions_->Group("interfaceLanguage"), &QActionGroup::triggered, this,
            [this](QAction* item) { SwitchLanguage(item->data().toString()); });

    connect(emptyMapHint_, &EmptyMapHint::OpenFolderClicked, this, &MainWindow::OpenFolder);
    connect(startBarButton_, &QPushButton::clicked, this, &MainWindow::SetGameDirectoryFromStartBar);
    connect(startBarClose_, &QToolButton::clicked, this, [this] {
        startBar_->hide();
        options_.Set(Option::StartBarClosedFor, options_.Current().gameDir);
    });
    connect(mapScrollArea_, &MapScrollArea::ZoomWheel, this, &MainWindow::ZoomAbout);
    connect(mapCanvas_, &MapCanvas::Dragged, mapScrollArea_, &MapScrollArea::ScrollBy);
    // After the layout pass that resized the room: a new zoom inside it would lay out the window
    // again half-way, leaving the list and facts where the smaller window had them.
    connect(
        mapScrollArea_, &MapScrollArea::Resized, this,
        [this] {
            KeepMapRoom();
            if (options_.Current().fitToWindow) FitZoom();
        },
        Qt::QueuedConnection);
    // The user moved the line between the map and the list. The map's room changed, which re-fits
    // the zoom as any resize does. A drag is stored once, when the line is let go.
    splitter_->handle(1)->installEventFilter(this);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        if (!splitterHeld_) options_.Set(Option::SplitterSizes, QVariant::fromValue(splitter_->sizes()));
    });
    levelNameLabel_->installEventFilter(this);

    connect(flashTimer_, &QTimer::timeout, this, &MainWindow::FlashStep);
    connect(mapCanvas_, &MapCanvas::Painting, this, &MainWindow::PaintPending);
    connect(mapCanvas_, &MapCanvas::MouseMoved, this, &MainWindow::ShowReadout);
    connect(mapCanvas_, &MapCanvas::MouseLeft, this, &MainWindow::ClearReadout);
    connect(mapCanvas_, &MapCanvas::Clicked, this, &MainWindow::PinReadout);
    on("unpinReadoutAction", &MainWindow::UnpinReadout);
    Action("unpinReadoutAction")->setEnabled(false);
    connect(pinnedReadout_, &PinnedReadoutPanel::Unpinned, this, &MainWindow::UnpinReadout);
    listPanel_->installEventFilter(this);
    levelListView_->viewport()->installEventFilter(this);

    connect(levelListView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        actions_->LevelListMenu()->popup(levelListView_->viewport()->mapToGlobal(pos));
    });
    // Mouse clicks arrive as clicked(); a change of row by keyboard counts as a click too.
    connect(levelListView_, &QListView::clicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
    connect(levelListView_, &QListView::doubleClicked, this, &MainWindow::OpenRowWithDesktop);
    connect(levelListView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!movingSelection_ && !(QApplication::mouseButtons() & Qt::LeftButton))
                    LoadRow(current.row());
            });
}

void MainWindow::RetranslateUi() {
    actions_->Retranslate();
    if (packOverview_) packOverview_->RetranslateUi();
    pinnedReadout_->RetranslateUi();
    emptyMapHint_->RetranslateUi();
    playerFilterBox_->Refresh();
    ShowPlayerFilter();
    ShowZoom();
    scriptPanel_->RetranslateUi();
    startBarLabel_->setText(tr("Unable to detect language, because keeperfx.cfg cannot be found."));
    startBarButton_->setText(tr("Set Game Directory…"));
    startBarClose_->setToolTip(tr("Close"));
    SetReadoutWidth();
}

void MainWindow::SetReadoutWidth() {
    // The longest read-out: the largest numbers, the longest kind name and the longest owner
    // name. The core's texts list the owners (and "Unknown") first, then the kinds.
    constexpr std::size_t Owners = 10;
    int owner = 0, kind = 0;
    const QFontMetrics metrics(slabReadout_->font());
    const auto texts = CoreTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        int& longest = i < Owners ? owner : kind;
        longest =
            std::max(longest, metrics.horizontalAdvance(QCoreApplication::translate("CoreTexts", texts[i])));
    }
    kind = std::max(kind, owner); // "Unknown" names kinds too
    slabReadout_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("509, 509 (169, 169): , ")) +
                                  kind + owner + 8);
}

void MainWindow::FitLevelNameFont() {
    // Character height 21, made smaller until the wrapped name fits the label.
    QFont font = levelNameLabel_->font();
    const QRect area(0, 0, levelNameLabel_->width(), levelNameLabel_->height());
    for (int size = 21; size >= 6; --size) {
        font.setPixelSize(size);
        QRect needed =
            QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, levelNameShown_);
        if (needed.height() <= area.height() && needed.width() <= area.width()) break;
    }
    levelNameLabel_->setFont(font);
}
