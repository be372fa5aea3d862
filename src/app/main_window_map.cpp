// The map: painting the level on screen, flashing its neutral rooms, the read-out under the
// pointer, the zoom and the window's size (sized to the level until the user sizes it).
#include "desktop.h"
#include "main_window.h"
#include "map_canvas.h"
#include "map_list_splitter.h"
#include "map_scroll_area.h"
#include "pinned_readout_panel.h"
#include "slab_kinds.h"
#include "window_actions.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

constexpr int CompressedBoxSize = 255;

QString CoreText(const char* english) {
    return QCoreApplication::translate("CoreTexts", english);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Painting

void MainWindow::PaintLevel() {
    const gg::LevelModel& m = shown_.Model();
    gg::Surface& picture = mapCanvas_->Picture();
    picture.Resize(3 * m.MapWidth, 3 * m.MapHeight);
    const gg::DoorLookup doors = gg::DoorLookup::ForLevel(m.HasTngFx, m.TngFxFileName, m.ThingList);
    gg::LoadColours(picture, shown_.View(), doors, options_.Current().playerFilter);
    if (options_.Current().showThings) {
        mapWithoutThings_ = picture;
        ShowMapWithThings();
        mapCanvas_->SetThingGlyphs(&mapWithoutThings_, [this](gg::Surface& part, int x0, int y0, int zoom) {
            gg::DrawZoomedMarks(part, shown_.View(), shown_.ZoomedMarks(), options_.Current().playerFilter,
                                zoom, x0, y0);
        });
    } else {
        mapCanvas_->SetThingGlyphs(nullptr, {});
    }
}

void MainWindow::ReDraw() {
    if (options_.Current().fastPaint || shown_.Compressed()) {
        redrawPending_ = true;
        mapCanvas_->update();
        return;
    }
    redrawPending_ = false;
    PaintLevel();
    mapCanvas_->repaint();
}

void MainWindow::RedrawEverywhere() {
    if (packOverview_) packOverview_->Model().SetDrawing(OverviewDrawing());
    ReDraw();
}

void MainWindow::PaintPending() {
    // The canvas keeps its picture between paints; only a requested redraw paints it afresh.
    if (!redrawPending_) return;
    redrawPending_ = false;
    if (shown_.Compressed())
        ShowCompressed();
    else
        PaintLevel();
}

void MainWindow::ShowCompressed() {
    flashTimer_->stop();
    mapCanvas_->SetThingGlyphs(nullptr, {});
    mapCanvas_->SetMapSize(CompressedBoxSize, CompressedBoxSize);
    mapScrollArea_->updateGeometry();
    gg::Surface& picture = mapCanvas_->Picture();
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
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, tr("Compressed!"));
    }
    mapSizeLabel_->clear();
}

void MainWindow::DoResizing() {
    const gg::LevelModel& m = shown_.Model();
    mapCanvas_->SetMapSize(3 * m.MapWidth, 3 * m.MapHeight);
    mapScrollArea_->updateGeometry();
    if (options_.Current().fitToWindow) FitZoom();
    SizeWindowToMap();
    QCoreApplication::processEvents();
}

void MainWindow::ShowMapWithThings() {
    gg::Surface& picture = mapCanvas_->Picture();
    picture = mapWithoutThings_;
    gg::DrawThings(picture, shown_.View(), shown_.ThingMarks(), options_.Current().playerFilter);
}

MapSnapshot MainWindow::MapNow() {
    // A redraw asked for but not yet painted is what the canvas shows next: make it now.
    PaintPending();
    const Options& o = options_.Current();
    const bool things = o.showThings && !shown_.Compressed();
    return MapSnapshot{things ? mapWithoutThings_ : mapCanvas_->Picture(),
                       shown_.View(),
                       things ? &shown_.ThingMarks() : nullptr,
                       o.playerFilter,
                       o.flashNeutralRooms && !shown_.Compressed(),
                       o.saveAtActualSize ? 1 : Zoom()};
}

// ---------------------------------------------------------------------------------------------
// Flashing

void MainWindow::FlashStep() {
    const int filter = options_.Current().playerFilter;
    if (options_.Current().showThings) {
        gg::UpdateColours(mapWithoutThings_, shown_.View(), shown_.FlashCounter(), filter);
        ShowMapWithThings();
    } else {
        gg::UpdateColours(mapCanvas_->Picture(), shown_.View(), shown_.FlashCounter(), filter);
    }
    shown_.NextFlash();
    mapCanvas_->update();
}

// ---------------------------------------------------------------------------------------------
// The read-out

QString MainWindow::SlabKindText(std::uint8_t kind) const {
    const gg::SlabKindLabel label = gg::LabelSlabKind(kind, &shown_.Model().Terrain);
    if (label.BuiltIn) return CoreText(label.BuiltIn);
    if (!label.Custom.empty()) return QString::fromUtf8(label.Custom);
    return tr("Unknown (kind %1)").arg(kind);
}

std::optional<MainWindow::SlabReadout> MainWindow::ReadOutAt(int x, int y) const {
    if (!shown_.Drawable()) return std::nullopt;
    const auto readout = gg::ReadSlabAt(shown_.View(), x, y);
    if (!readout) return std::nullopt;
    SlabReadout out;
    out.Subtile = QPoint(readout->SubtileX, readout->SubtileY);
    out.Slab = QStringLiteral("%1, %2 (%3, %4): ")
                   .arg(readout->SubtileX)
                   .arg(readout->SubtileY)
                   .arg(readout->SlabX)
                   .arg(readout->SlabY) +
               SlabKindText(readout->Kind) + QStringLiteral(", ") + CoreText(gg::PlayerName(readout->Owner));
    out.Things = shown_.ThingsOnSlab(readout->SlabX, readout->SlabY);
    if (options_.Current().showThings && Zoom() >= gg::MinGlyphZoom)
        out.Things +=
            shown_.GlyphsReachingOver(readout->SubtileX, readout->SubtileY, options_.Current().playerFilter);
    out.Things += shown_.ArrivalsOnSlab(readout->SlabX, readout->SlabY);
    return out;
}

void MainWindow::ShowReadout(int x, int y) {
    if (!shown_.Drawable()) return;
    readout_ = ReadOutAt(x, y);
    // None while a button is held outside the map: nothing lies there.
    if (!readout_) {
        slabReadout_->clear();
        return;
    }
    // The things on the slab follow; the line shows the first few, a click pins them all.
    constexpr int Shown = 3;
    QString text = readout_->Slab;
    if (!readout_->Things.isEmpty()) {
        text += QStringLiteral("; ") + QStringList(readout_->Things.mid(0, Shown)).join(QStringLiteral(", "));
        if (readout_->Things.size() > Shown)
            text += QStringLiteral(" ") + tr("and %1 more").arg(readout_->Things.size() - Shown);
    }
    slabReadout_->setText(text);
}

void MainWindow::ClearReadout() {
    readout_.reset();
    slabReadout_->clear();
}

void MainWindow::PinReadout(int x, int y) {
    const auto readout = ReadOutAt(x, y);
    if (!readout) return;
    pinnedLevel_ = shown_.Path();
    pinnedSubtile_ = readout->Subtile;
    pinnedReadout_->Pin(readout->Slab, readout->Things);
    Action("unpinReadoutAction")->setEnabled(true);
}

void MainWindow::UnpinReadout() {
    pinnedReadout_->Unpin();
    Action("unpinReadoutAction")->setEnabled(false);
}

void MainWindow::RefreshPinnedReadout() {
    if (!pinnedReadout_->IsPinned()) return;
    // The same level read again shows the slab as it is now; another level unpins it.
    const auto readout =
        shown_.Path() == pinnedLevel_ ? ReadOutAt(pinnedSubtile_.x(), pinnedSubtile_.y()) : std::nullopt;
    if (readout)
        pinnedReadout_->Pin(readout->Slab, readout->Things);
    else
        UnpinReadout();
}

// ---------------------------------------------------------------------------------------------
// Zoom

int MainWindow::Zoom() const {
    return mapCanvas_->Zoom();
}

void MainWindow::ShowZoom() {
    zoomLabel_->setText(tr("Zoom %1x").arg(Zoom()));
}

void MainWindow::ApplyZoom(int zoom) {
    if (zoom == mapCanvas_->Zoom()) return;
    mapCanvas_->SetZoom(zoom);
    ShowZoom();
    mapScrollArea_->updateGeometry();
    SizeWindowToMap();
}

void MainWindow::StoreZoom() {
    options_.Set(Option::Zoom, Zoom());
}

void MainWindow::ZoomIn() {
    options_.Set(Option::FitToWindow, false);
    ApplyZoom(std::min(Zoom() + 1, MaxZoom));
    StoreZoom();
}

void MainWindow::ZoomOut() {
    options_.Set(Option::FitToWindow, false);
    ApplyZoom(std::max(Zoom() - 1, 1));
    StoreZoom();
}

void MainWindow::ZoomAbout(int steps, QPoint viewportPoint) {
    // The point of the map under the pointer stays under it.
    const int before = Zoom();
    const QPointF canvasPoint = QPointF(mapCanvas_->mapFrom(mapScrollArea_->viewport(), viewportPoint));
    options_.Set(Option::FitToWindow, false);
    ApplyZoom(std::clamp(before + steps, 1, MaxZoom));
    StoreZoom();
    if (Zoom() != before) mapScrollArea_->ScrollCanvasPointTo(canvasPoint * Zoom() / before, viewportPoint);
}

void MainWindow::ShowActualSize() {
    options_.Set(Option::FitToWindow, false);
    ApplyZoom(1);
    StoreZoom();
}

void MainWindow::FitToWindow(bool on) {
    options_.Set(Option::FitToWindow, on);
    if (on) FitZoom();
    StoreZoom();
}

void MainWindow::FitZoom() {
    // Resizing the window for the new zoom would ask for a fit again.
    if (fitting_) return;
    fitting_ = true;
    const QSize map = mapCanvas_->MapSize();
    const QSize room = mapScrollArea_->Room();
    int zoom = 1;
    for (int step = 2; step <= MaxZoom; ++step)
        if (map.width() * step <= room.width() && map.height() * step <= room.height()) zoom = step;
    ApplyZoom(zoom);
    fitting_ = false;
}

// ---------------------------------------------------------------------------------------------
// The window's size

void MainWindow::KeepMapRoom() {
    // The least size was measured at another width: narrower, texts such as the start bar's wrap
    // onto more lines and take height from the map. The window grows by what the map lacks.
    const int missing = mapScrollArea_->minimumSizeHint().height() - mapScrollArea_->height();
    if (missing > 0 && mapScrollArea_->isVisible()) setMinimumHeight(height() + missing);
}

void MainWindow::SizeWindowToMap() {
    // Nested layouts keep their sizes until told: the map's new size must count now.
    controlsGrid_->invalidate();
    splitter_->updateGeometry();
    centralWidget()->layout()->invalidate();
    centralWidget()->updateGeometry();
    layout()->invalidate();
    // Menus, tool bar, captions, twelve list rows, the whole read-out and a 255 x 255 map room.
    // The main window's own least size leaves the map a little short: measured from the parts
    // around the map as they are laid out now.
    layout()->activate();
    centralWidget()->layout()->activate();
    const QSize room = mapScrollArea_->minimumSizeHint();
    const int around = height() - mapScrollArea_->height();
    setMinimumSize(std::max(minimumSizeHint().width(), menuBar()->sizeHint().width()),
                   std::max(minimumSizeHint().height(), around + room.height()));
    if (userSized_ || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    // A large map at a large zoom scrolls inside a window that fits on the screen.
    if (const QScreen* screen = this->screen()) {
        const QSize frame = frameGeometry().size() - geometry().size();
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    const bool wasSizing = sizingWindow_;
    sizingWindow_ = true;
    if (wanted != size()) {
        if (sizesAsked_.size() >= 8) sizesAsked_.removeFirst();
        sizesAsked_ << wanted;
    }
    resize(wanted);
    sizingWindow_ = wasSizing;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The desktop reports the sizes the program asked for later, one after the other.
    const qsizetype asked = sizesAsked_.indexOf(event->size());
    if (asked >= 0)
        sizesAsked_.remove(0, asked + 1);
    else if (!sizingWindow_ && event->size() != event->oldSize())
        userSized_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only a size of the user's own is kept; otherwise the next start sizes the window to its level.
    if (userSized_) options_.Set(Option::WindowGeometry, saveGeometry());
    // The next start shows them again.
    if (options_.Current().lastLevel != shown_.Path()) options_.Set(Option::LastLevel, shown_.Path());
    if (options_.Current().lastFolder != levels_.Folder()) options_.Set(Option::LastFolder, levels_.Folder());
    QMainWindow::closeEvent(event);
}
