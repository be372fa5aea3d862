// The pack overview against painting alone. "first-screen FOLDER": the cells of a 1280 x 1024
// window at 128 pixels, drawn by the overview's workers while the event loop runs, against the
// same levels painted and fitted one after the other on one thread; and the longest pause of
// the event loop meanwhile. "scroll FOLDER": the overview scrolled from top to bottom, each page
// drawn, for a peak memory measured from outside.
#include "pack_overview.h"
#include "picture_writers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QStringList Levels(const QString& folder) {
    QStringList files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.slb")}, QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    return files;
}

// Runs the event loop until `done`, and returns the longest gap between two 2 ms ticks.
qint64 RunUntil(const std::function<bool()>& done) {
    QElapsedTimer gap;
    gap.start();
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.restart());
        if (done()) QCoreApplication::exit();
    });
    tick.start();
    QCoreApplication::exec();
    return longest;
}

// Asks for every cell, as the view does while painting, and tells whether all are drawn.
bool Ready(ThumbnailModel& model, int rows) {
    bool ready = true;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = model.index(row);
        model.data(cell, Qt::DecorationRole);
        ready = ready && model.data(cell, ThumbnailModel::ReadyRole).toBool();
    }
    return ready;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: overview-bench first-screen|scroll FOLDER\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QStringList files = Levels(QString::fromLocal8Bit(argv[2]));

    if (mode == QLatin1String("scroll")) {
        // The overview itself in a 1280 x 1024 window, scrolled a page at a time from top to
        // bottom; each page waits until the cells it shows are drawn.
        PackOverview overview;
        overview.resize(1280, 1024);
        overview.Model().SetLevels(files, files);
        overview.show();
        QListView* grid = overview.Grid();
        QScrollBar* bar = grid->verticalScrollBar();
        auto pageReady = [&] {
            const QRect shown = grid->viewport()->rect();
            QAbstractItemModel* cells = grid->model();
            const QModelIndex first = grid->indexAt(QPoint(8, 8));
            for (int row = first.isValid() ? first.row() : 0; row < cells->rowCount(); ++row) {
                const QModelIndex cell = cells->index(row, 0);
                if (!grid->visualRect(cell).intersects(shown)) break;
                if (!cells->data(cell, ThumbnailModel::ReadyRole).toBool()) return false;
            }
            return true;
        };
        int pages = 0;
        for (int value = 0;; value += bar->pageStep()) {
            bar->setValue(std::min(value, bar->maximum()));
            RunUntil(pageReady);
            ++pages;
            if (value >= bar->maximum()) break;
        }
        std::printf("scrolled %d cells in %d pages\n", overview.Model().rowCount(), pages);
        return 0;
    }

    ThumbnailModel model;
    model.SetThumbnailSize(128);
    model.SetLevels(files, files);

    // 8 columns of 144 and 6 rows of cells in a 1280 x 1024 window.
    const int rows = std::min<int>(48, model.rowCount());
    QElapsedTimer clock;
    clock.start();
    const qint64 pause = RunUntil([&] { return Ready(model, rows); });
    const double overview = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    for (int row = 0; row < rows; ++row)
        if (model.data(model.index(row), Qt::DecorationRole).value<QImage>().width() != 128) {
            std::fprintf(stderr, "%s: no thumbnail\n", qPrintable(files[row]));
            return 1;
        }

    clock.restart();
    const gg::FolderIndex index{gg::fs::path(argv[2])};
    for (int row = 0; row < rows; ++row) {
        // What `gloomglass-export --fit 128 --game-dir .` draws, the overview's drawing.
        auto level = std::make_unique<gg::LevelData>();
        gg::Surface fitted;
        gg::SaveLevelOptions options;
        options.Fit = 128;
        options.GameDir = gg::fs::path(".");
        options.Index = &index;
        gg::DrawStillPicture(gg::fs::path(files[row].toStdString()), options, *level, fitted);
        if (fitted.Width() != 128) return 1;
    }
    const double alone = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("first screen (%d cells): overview %.3fs, painting alone %.3fs, longest pause %lldms\n", rows,
                overview, alone, static_cast<long long>(pause));
    std::printf("RATIO %-60s %6.2f x  target <= 3 x  %s\n",
                "overview first screen / painting alone, one thread", overview / alone,
                overview / alone <= 3 ? "met" : "NOT MET");
    std::printf("RATIO %-60s %6.2f x  target <= 1 x  %s\n", "overview longest event-loop pause / 50 ms",
                static_cast<double>(pause) / 50.0, pause <= 50 ? "met" : "NOT MET");
    return 0;
}
