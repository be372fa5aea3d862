#pragma once
// The pack overview: every level of the folder as a thumbnail in a grid, drawn on worker threads
// exactly as the exporter's --fit draws it, with a filter by name or file name.
#include <QAbstractListModel>
#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

namespace gg {
class ScriptNamesCache;
class ThingNamesCache;
} // namespace gg

class QLineEdit;
class QListView;
class QSlider;
class QSortFilterProxyModel;
class QThreadPool;

// The levels of a folder, their names and thumbnails. A thumbnail is drawn when the view first
// asks for it, so the cells on screen come first; a bounded cache keeps the latest ones.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    // 48 MiB of pictures: with the cache's own upkeep the overview stays under 64 MiB.
    static constexpr qsizetype CacheBytes = 48 * 1024 * 1024;
    enum Role { FileRole = Qt::UserRole + 1, NameRole, ReadyRole };

    explicit ThumbnailModel(QObject* parent = nullptr);
    ~ThumbnailModel() override;

    // `files` are full .slb paths, `names` their level names (same order).
    void SetLevels(const QStringList& files, const QStringList& names);
    void SetThumbnailSize(int size);
    int ThumbnailSize() const { return size_; }
    // How the thumbnails are drawn: as `gloomglass-export --fit N --game-dir GameDir`, with
    // `--things` when Things is set, under the player filter.
    struct Drawing {
        int PlayerFilter = -1;
        bool Things = false;
        QString GameDir;
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };
    void SetDrawing(const Drawing& drawing);
    const Drawing& CurrentDrawing() const { return drawing_; }
    // Draws again the thumbnails of levels whose files changed since they were drawn. The files
    // are looked at on a worker; the cells change when it is done.
    void Recheck();
    // Waits for the drawings under way (tests, and before the model goes).
    void WaitForDrawings();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Level {
        QString File;
        QString Name;
        QString Note;          // "85 x 85", or why there is no picture
        QDateTime Stamp;       // when its file last changed, as drawn
        bool Drawing = false;  // a worker has it
        bool Pictured = false; // it has a picture (which the cache may have dropped since)
    };
    struct Drawn;
    struct Listing;

    void Draw(int row) const;
    void Finished(unsigned generation, int row, const Drawn& drawn);
    void Changed(unsigned generation, const std::vector<int>& rows);
    void Invalidate();
    QString Key(int row) const;

    std::vector<Level> levels_;
    mutable QCache<QString, QImage> cache_;
    int size_ = 128;
    Drawing drawing_;
    std::shared_ptr<gg::ThingNamesCache> thingNames_; // for drawing_.GameDir, shared with the workers
    // The names scripts are checked against; made afresh with thingNames_, whose names it points to.
    std::shared_ptr<gg::ScriptNamesCache> scriptNames_;
    std::shared_ptr<Listing> listing_; // the level folder's files, listed once
    unsigned generation_ = 0;          // results of an older folder, size or filter are dropped
    QThreadPool* pool_;
};

class PackOverview : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinSize = 64;
    static constexpr int MaxSize = 512;

    explicit PackOverview(QWidget* parent = nullptr);

    ThumbnailModel& Model() const { return *model_; }
    QListView* Grid() const { return grid_; }

    void SetThumbnailSize(int size);
    // Where a cell shows its thumbnail of `size` pixels.
    static QPoint ThumbnailAt(const QRect& cell, int size);
    // The level list's row shown current in the grid.
    void SetCurrentRow(int row);
    void RetranslateUi();
    // Shows every level again.
    void ClearFilter();

signals:
    void RowChosen(int row); // a click: the level list selects this row
    void RowOpened(int row); // a double click or Enter: the map view shows it
    void SizeChanged(int size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySize(int size);
    QLineEdit* filterEdit_ = nullptr;
    QSlider* sizeSlider_ = nullptr;
    QListView* grid_ = nullptr;
    ThumbnailModel* model_ = nullptr;
    QSortFilterProxyModel* filter_ = nullptr;
};
