/*
 * Shows the levels of a folder as a grid of thumbnails that can be filtered and resized. When the
 * grid paints a cell it asks ThumbnailModel for the picture; a missing one is queued on a thread
 * pool, and the worker's result comes back through a queued call to Finished, which caches it and
 * has the cell painted again. The list of levels and the picture cache are used on the model's own
 * thread only, while workers get copies and shared pointers. A generation number, raised whenever
 * all pictures become outdated, lets late results be recognised and dropped. PackOverview
 * translates between the filtered rows of the grid and the model's rows, which its signals carry.
 */
#include "pack_overview.h"

#include "app_paths.h"
#include "fit.h"
#include "level_files.h"
#include "level_script.h"
#include "picture_writers.h"
#include "plain_text.h"
#include "thing_names.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// Only Drawn brings a picture; the other two leave a note under an empty frame.
enum class Outcome { Drawn, Compressed, Unreadable };

// The newest change of the files a level is drawn from.
QDateTime Stamp(const QString& slbFile, const gg::FolderIndex* index) {
    // Looks at the companions as well as the level file, so that a change to a level's things
    // alone also counts as a change of its picture. Companions that do not exist are passed over.
    QDateTime newest = QFileInfo(slbFile).lastModified();
    for (const char* extension : {".own", ".lof", ".tng", ".tngfx", ".apt", ".aptfx"}) {
        const QFileInfo companion(FromPath(gg::CompanionFile(ToPath(slbFile), extension, index)));
        if (companion.exists()) newest = std::max(newest, companion.lastModified());
    }
    return newest;
}

// A cell: the thumbnail at its own size, never scaled, so that the screen shows the exporter's
// picture; the name and size under it.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // For thumbnails of 128 the cell is 140 wide, which fits the 144 that ApplySize gives the
    // grid. The size does not depend on the index, as the view's uniform item sizes require.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const int size = option.decorationSize.width();
        return QSize(size + 12, size + 2 * option.fontMetrics.lineSpacing() + 12);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) painter->fillRect(option.rect, option.palette.highlight());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(option.palette.color(QPalette::Highlight));
            // A one-pixel outline reaches one pixel past the width and height it is given, so it
            // is drawn one smaller to stay inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        // The thumbnail's square is kept whether or not there is a picture, so that every name
        // stays in its row: empty while it is drawn, a frame when there is no picture.
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        // With no picture the icon size set by ApplySize stands in for its width.
        const int size = image.isNull() ? option.decorationSize.width() : image.width();
        const QPoint at = PackOverview::ThumbnailAt(option.rect, size);
        // ReadyRole must be asked after DecorationRole: asking for a picture that was dropped from
        // the cache queues its drawing, so the cell then counts as being drawn and is filled, not
        // framed as one without a picture.
        if (!image.isNull()) {
            painter->drawImage(at, image);
        } else if (index.data(ThumbnailModel::ReadyRole).toBool()) {
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawRect(QRect(at, QSize(size - 1, size - 1)));
        } else {
            painter->fillRect(QRect(at, QSize(size, size)), option.palette.midlight());
        }
        const int top = at.y() + size + 2;
        const QRect text(option.rect.left() + 2, top, option.rect.width() - 4, option.rect.bottom() - top);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
    }
};

} // namespace

// Centred across the cell and 4 pixels below its top: a thumbnail of 128 in a cell 144 wide starts
// 8 pixels in.
QPoint PackOverview::ThumbnailAt(const QRect& cell, int size) {
    return QPoint(cell.left() + (cell.width() - size) / 2, cell.top() + 4);
}

// The level folder's files, listed by the first worker that needs them: every lookup of a
// level's companion and configuration files then costs no listing of the folder of its own.
struct ThumbnailModel::Listing {
    explicit Listing(gg::fs::path folder) : Folder(std::move(folder)) {}
    // Workers may call this at the same moment: the first one lists the folder while the others
    // wait for it, and from then on they share the finished index.
    const gg::FolderIndex* Index() {
        std::call_once(once_, [this] { index_ = std::make_unique<gg::FolderIndex>(Folder); });
        return index_.get();
    }
    const gg::fs::path Folder;

private:
    std::once_flag once_;
    std::unique_ptr<gg::FolderIndex> index_;
};

namespace {

// The errors of a level's script, checked against its things and action points (without them
// when they cannot be read: the picture is there all the same).
int ScriptErrors(const gg::fs::path& slb, const gg::ThingNames& names, gg::ScriptNamesCache& scriptNames,
                 const gg::FolderIndex* index) {
    // Reads the things separately from the drawing, because Draw may have been asked for a picture
    // without them.
    auto level = std::make_unique<gg::LevelData>();
    gg::ScriptMap map;
    try {
        if (gg::ReadLevelThings(slb, *level, names, index))
            map = gg::ScriptMap::FromLevel(level->Things, level->ActionPoints, names);
    } catch (const std::exception&) {
        // An empty map lets the script still be checked on its own.
        map = {};
    }
    return gg::ReadLevelScript(slb, map, scriptNames.For(slb, names, index).Names, index).Result.Errors();
}

} // namespace

// What a worker hands to Finished. It is passed by value, so nothing in it points into the
// worker's data; the size and the error count mean something only when the result is Drawn.
struct ThumbnailModel::Drawn {
    Outcome Result = Outcome::Unreadable;
    QImage Image;
    int ScriptErrors = 0;
    int Width = 0, Height = 0; // in slabs
    QDateTime Stamp;
};

// The name caches are built from drawing_, so the class must declare drawing_ before them: members
// are initialised in the order of their declaration, not in the order written here.
ThumbnailModel::ThumbnailModel(QObject* parent)
    : QAbstractListModel(parent),
      thingNames_(std::make_shared<gg::ThingNamesCache>(ToPath(drawing_.GameDir))),
      scriptNames_(std::make_shared<gg::ScriptNamesCache>(ToPath(drawing_.GameDir))),
      pool_(new QThreadPool(this)) {
    // The limit is in bytes because Finished gives each picture its size in bytes as its cost.
    cache_.setMaxCost(CacheBytes);
    // One core stays free for the window.
    pool_->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

// Workers hold a bare pointer to the model and call back through it, so none may still be running
// when the model goes.
ThumbnailModel::~ThumbnailModel() {
    WaitForDrawings();
}

void ThumbnailModel::WaitForDrawings() {
    // Drops what is still queued, so that the wait is only for the drawings already running.
    pool_->clear();
    pool_->waitForDone();
}

// Outdates every picture and stamp. Running workers cannot be stopped, but they carry the old
// generation and Finished ignores them. It does not tell the view: each caller resets the model or
// emits dataChanged itself.
void ThumbnailModel::Invalidate() {
    ++generation_;
    pool_->clear(); // drawings not yet started are not wanted any more
    cache_.clear();
    for (Level& level : levels_) {
        level.Drawing = false;
        level.Stamp = QDateTime(); // every cell is drawn afresh
    }
}

// A file without a matching entry in the names is shown by its file name.
void ThumbnailModel::SetLevels(const QStringList& files, const QStringList& names) {
    beginResetModel();
    Invalidate();
    levels_.clear();
    for (qsizetype i = 0; i < files.size(); ++i)
        levels_.push_back(
            {files[i], i < names.size() ? names[i] : QFileInfo(files[i]).fileName(), {}, {}, false, false});
    // The folder of the first file serves them all, so the files are expected to lie in one
    // folder. Workers still running keep the previous listing alive through their own shared
    // pointer.
    listing_ = std::make_shared<Listing>(files.isEmpty() ? gg::fs::path() : ToPath(files[0]).parent_path());
    endResetModel();
}

void ThumbnailModel::SetThumbnailSize(int size) {
    if (size == size_) return;
    beginResetModel();
    size_ = size;
    Invalidate();
    endResetModel();
}

void ThumbnailModel::SetDrawing(const Drawing& drawing) {
    if (drawing == drawing_) return;
    // Replaced only for another game folder, so that switching things or the player filter keeps
    // the names already read. Running workers go on with the caches they were given.
    if (drawing.GameDir != drawing_.GameDir) {
        thingNames_ = std::make_shared<gg::ThingNamesCache>(ToPath(drawing.GameDir));
        scriptNames_ = std::make_shared<gg::ScriptNamesCache>(ToPath(drawing.GameDir));
    }
    drawing_ = drawing;
    Invalidate();
    // The rows stay the same, so a repaint is enough: visible cells then ask for their pictures
    // again.
    if (!levels_.empty()) emit dataChanged(index(0), index(static_cast<int>(levels_.size()) - 1));
}

void ThumbnailModel::Recheck() {
    if (levels_.empty()) return;
    // A fresh listing sees files added to the folder since.
    listing_ = std::make_shared<Listing>(listing_->Folder);
    // A copy of what the check needs, since the worker must not read levels_ while the window may
    // change it.
    struct Known {
        int Row;
        QString File;
        QDateTime Stamp;
    };
    // Levels without a stamp are left out: they have not been drawn, and will be read afresh when
    // they are shown.
    std::vector<Known> known;
    for (std::size_t row = 0; row < levels_.size(); ++row)
        if (levels_[row].Stamp.isValid())
            known.push_back({static_cast<int>(row), levels_[row].File, levels_[row].Stamp});
    const unsigned generation = generation_;
    // Before the drawings waiting in the pool: a large folder's stamps are many files to look at.
    pool_->start(
        [this, generation, listing = listing_, known = std::move(known)] {
            // Compared for difference, not for a later time: removing the newest companion file
            // can move a level's stamp back.
            std::vector<int> changed;
            for (const Known& level : known)
                if (Stamp(level.File, listing->Index()) != level.Stamp) changed.push_back(level.Row);
            // Queued, so that Changed runs on the model's thread, where the levels and the cache
            // may be touched.
            QMetaObject::invokeMethod(
                this, [this, generation, changed] { Changed(generation, changed); }, Qt::QueuedConnection);
        },
        1);
}

void ThumbnailModel::Changed(unsigned generation, const std::vector<int>& rows) {
    // Row numbers hold only within one generation, since SetLevels raises it with each new list.
    if (generation != generation_ || rows.empty()) return;
    // Their own thing-name files may have changed with them: they are read afresh.
    thingNames_ = std::make_shared<gg::ThingNamesCache>(ToPath(drawing_.GameDir));
    scriptNames_ = std::make_shared<gg::ScriptNamesCache>(ToPath(drawing_.GameDir));
    for (int row : rows) {
        if (row >= rowCount()) continue;
        Level& level = levels_[static_cast<std::size_t>(row)];
        cache_.remove(level.File);
        // The cleared stamp is what makes data() queue a new drawing. Without it a level noted as
        // unreadable would not be tried again after its file was repaired.
        level.Stamp = QDateTime();
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    }
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(levels_.size());
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Level& level = levels_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return level.Note.isEmpty() ? level.Name : level.Name + QLatin1Char('\n') + level.Note;
    case Qt::ToolTipRole:
        return PlainToolTip(level.Name + QLatin1Char('\n') + QFileInfo(level.File).fileName());
    // Painting drives the drawing: a picture is queued when a cell asks for it, so cells never
    // shown cost nothing. A level that turned out compressed or unreadable has a stamp but no
    // picture, and is not tried again at each repaint; it waits for Recheck or Invalidate.
    case Qt::DecorationRole:
        // The cache may delete its image at a later insertion, so the image is handed out as a
        // value and not by pointer.
        if (const QImage* image = cache_.object(level.File)) return *image;
        // Not drawn yet, or dropped from the cache: drawn now that the view shows the cell.
        if (!level.Stamp.isValid() || level.Pictured) Draw(index.row());
        return {};
    case FileRole:
        return level.File;
    // Name and file name together, so that typing a part of either finds the level.
    case NameRole: // what the filter searches
        return level.Name + QLatin1Char('\n') + QFileInfo(level.File).fileName();
    case ReadyRole:
        // A stamp with no drawing under way means the outcome is known, even when it brought no
        // picture.
        return cache_.contains(level.File) || (level.Stamp.isValid() && !level.Drawing);
    default:
        return {};
    }
}

// Called from data(), which is const, though it has to mark the level as being drawn; hence the
// cast.
void ThumbnailModel::Draw(int row) const {
    auto* self = const_cast<ThumbnailModel*>(this);
    Level& level = self->levels_[static_cast<std::size_t>(row)];
    // A cell may be painted many times before its picture arrives; the mark keeps it from being
    // queued each time.
    if (level.Drawing) return;
    level.Drawing = true;
    // The worker gets copies of everything it needs, because levels_ and the settings may change
    // while it draws.
    const QString file = level.File;
    const int size = size_;
    const Drawing drawing = drawing_;
    const unsigned generation = generation_;
    pool_->start([self, file, size, drawing, thingNames = thingNames_, scriptNames = scriptNames_,
                  listing = listing_, generation, row] {
        Drawn drawn;
        const gg::FolderIndex* index = listing->Index();
        // Taken before the files are read: if one changes during the drawing, the stored stamp is
        // the older one and the next Recheck notices the difference.
        drawn.Stamp = Stamp(file, index);
        try {
            const gg::fs::path slb = ToPath(file);
            // The exporter's --fit N, on its own background.
            gg::SaveLevelOptions options;
            options.PlayerFilter = drawing.PlayerFilter;
            options.Fit = size;
            options.GameDir = ToPath(drawing.GameDir);
            options.Index = index;
            // Points into the shared name cache, which the worker's own shared pointer keeps alive
            // while it draws.
            if (drawing.Things) options.Things = &thingNames->For(slb, index).Names;
            // The grids are large; keep them off the worker's stack.
            auto read = std::make_unique<gg::LevelData>();
            gg::Surface picture;
            if (gg::DrawStillPicture(slb, options, *read, picture) == gg::ReadOutcome::Compressed) {
                drawn.Result = Outcome::Compressed;
            } else {
                drawn.Result = Outcome::Drawn;
                drawn.Width = read->MapWidth;
                drawn.Height = read->MapHeight;
                // Converted here so that the window's thread has only to paint it; QImage, unlike
                // QPixmap, may be used outside that thread.
                drawn.Image = gg::ToQImage(picture);
                drawn.ScriptErrors =
                    ScriptErrors(slb, thingNames->For(slb, index).Names, *scriptNames, index);
            }
        } catch (const std::exception&) {
            // Set again because the exception may come after the result was already marked Drawn.
            drawn.Result = Outcome::Unreadable;
        }
        QMetaObject::invokeMethod(
            self, [self, generation, row, drawn] { self->Finished(generation, row, drawn); },
            Qt::QueuedConnection);
    });
}

void ThumbnailModel::Finished(unsigned generation, int row, const Drawn& drawn) {
    // With the size changed from 128 to 160 during a drawing, the picture of 128 arrives here with
    // the old generation. It must leave before touching the level, whose Drawing mark may by now
    // belong to the newer drawing.
    if (generation != generation_ || row >= rowCount()) return;
    Level& level = levels_[static_cast<std::size_t>(row)];
    level.Drawing = false;
    level.Stamp = drawn.Stamp;
    // Lets data() tell a picture that was dropped from the cache, and is worth drawing again, from
    // a level that never gave one.
    level.Pictured = drawn.Result == Outcome::Drawn;
    switch (drawn.Result) {
    case Outcome::Drawn:
        level.Note = QStringLiteral("%1 x %2").arg(drawn.Width).arg(drawn.Height);
        if (drawn.ScriptErrors > 0)
            level.Note += QLatin1Char('\n') + tr("Script errors: %1").arg(drawn.ScriptErrors);
        // The cache takes ownership of the new image and deletes the least recently used ones when
        // the total goes over its limit.
        cache_.insert(level.File, new QImage(drawn.Image), static_cast<qsizetype>(drawn.Image.sizeInBytes()));
        break;
    case Outcome::Compressed:
        level.Note = tr("Compressed");
        break;
    case Outcome::Unreadable:
        level.Note = tr("Unreadable");
        break;
    }
    const QModelIndex changed = index(row);
    // The view repaints the cell and asks for the picture again, this time finding it in the
    // cache.
    emit dataChanged(changed, changed);
}

// ---------------------------------------------------------------------------------------------

PackOverview::PackOverview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("packOverview"));
    filterEdit_ = new QLineEdit(this);
    filterEdit_->setObjectName(QStringLiteral("overviewFilter"));
    filterEdit_->setClearButtonEnabled(true);
    sizeSlider_ = new QSlider(Qt::Horizontal, this);
    sizeSlider_->setObjectName(QStringLiteral("thumbnailSlider"));
    sizeSlider_->setRange(MinSize, MaxSize);
    sizeSlider_->setSingleStep(16);
    sizeSlider_->setPageStep(64);
    sizeSlider_->setMaximumWidth(160);
    grid_ = new QListView(this);
    grid_->setObjectName(QStringLiteral("overviewGrid"));
    grid_->setViewMode(QListView::IconMode);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setUniformItemSizes(true);
    grid_->setWordWrap(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Wheel events go to the viewport, not to the list view itself, so the filter has to sit
    // there.
    grid_->viewport()->installEventFilter(this);
    grid_->setItemDelegate(new CellPainter(grid_));

    model_ = new ThumbnailModel(this);
    filter_ = new QSortFilterProxyModel(this);
    filter_->setSourceModel(model_);
    filter_->setFilterRole(ThumbnailModel::NameRole);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    grid_->setModel(filter_);
    // The typed text is searched as it stands, with no pattern characters; an empty text shows
    // every level.
    connect(filterEdit_, &QLineEdit::textChanged, filter_, &QSortFilterProxyModel::setFilterFixedString);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(filterEdit_, 1);
    top->addWidget(sizeSlider_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(grid_, 1);

    // The grid's indexes belong to the filter; the rows in the signals are those of the list given
    // to the model.
    auto sourceRow = [this](const QModelIndex& index) { return filter_->mapToSource(index).row(); };
    // Needed besides currentChanged for a click on the cell that is already current. A click on
    // another cell emits RowChosen twice, with the same row.
    connect(grid_, &QListView::clicked, this,
            [this, sourceRow](const QModelIndex& index) { emit RowChosen(sourceRow(index)); });
    // Covers moving with the keys. The selection model exists only once the view has its model, so
    // this must come after setModel.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, sourceRow](const QModelIndex& index) {
                if (index.isValid()) emit RowChosen(sourceRow(index));
            });
    // A double click, or Enter on the current cell.
    connect(grid_, &QListView::activated, this,
            [this, sourceRow](const QModelIndex& index) { emit RowOpened(sourceRow(index)); });
    connect(sizeSlider_, &QSlider::valueChanged, this, &PackOverview::ApplySize);

    ApplySize(model_->ThumbnailSize());
    RetranslateUi();
}

// Kept apart from the constructor so that the texts can be set again for another language.
void PackOverview::RetranslateUi() {
    filterEdit_->setPlaceholderText(tr("Filter by name"));
    sizeSlider_->setToolTip(tr("Thumbnail size"));
}

void PackOverview::SetThumbnailSize(int size) {
    ApplySize(size);
}

// Every change of size, from the slider, the wheel or the caller, comes through here and is
// clamped to the slider's range.
void PackOverview::ApplySize(int size) {
    size = std::clamp(size, MinSize, MaxSize);
    if (sizeSlider_->value() != size) sizeSlider_->setValue(size); // comes back here
    // Asked only after the slider's nested call has returned. Going from 128 to 160 with the
    // wheel, that inner call sets the model and emits SizeChanged; this one then finds 160 already
    // there and does not emit it a second time.
    const bool changed = size != model_->ThumbnailSize();
    model_->SetThumbnailSize(size);
    // Reaches CellPainter as the decoration size, from which it works out its cells and empty
    // squares.
    grid_->setIconSize(QSize(size, size));
    // Room for the picture and two lines of text under it.
    grid_->setGridSize(QSize(size + 16, size + 2 * fontMetrics().lineSpacing() + 16));
    if (changed) emit SizeChanged(size);
}

void PackOverview::SetCurrentRow(int row) {
    // A level hidden by the filter has no index in the grid, and then nothing is scrolled to.
    const QModelIndex index = filter_->mapFromSource(model_->index(row));
    // Keeps the selection model from announcing the change, which would send RowChosen back for a
    // row the caller has just set.
    QSignalBlocker quiet(grid_->selectionModel());
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (index.isValid()) grid_->scrollTo(index);
}

bool PackOverview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int notches = wheel->angleDelta().y() / 120;
            // One notch is 120 units and changes the size by 32 pixels: two notches up from 128
            // ask for 192, which ApplySize then clamps.
            if (notches != 0) ApplySize(model_->ThumbnailSize() + 32 * notches);
            // Consumed even when it made no whole notch, so that the grid does not scroll while
            // Ctrl is held.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PackOverview::ClearFilter() {
    // The field announces its new text, and that resets the filter too.
    filterEdit_->clear();
}
