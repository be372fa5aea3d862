// The map's zoom and the window's size: sized to the level until the user sizes it.
#include "large_prev_form.h"
#include "map_area.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

int TLargePrevForm::Zoom() const {
    return LevelBoxLarge->Zoom();
}

void TLargePrevForm::ApplyZoom(int zoom) {
    if (zoom == LevelBoxLarge->Zoom()) return;
    LevelBoxLarge->SetZoom(zoom);
    MapArea->updateGeometry();
    SizeWindowToMap();
}

void TLargePrevForm::StoreZoom() {
    StoreSetting("Zoom", QString::number(Zoom()));
    StoreSetting("FitToWindow", FitToWindowMenuItem->isChecked());
}

void TLargePrevForm::ZoomInMenuItemClick() {
    FitToWindowMenuItem->setChecked(false);
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), Zoom());
    if (next != ZoomSteps.end()) ApplyZoom(*next);
    StoreZoom();
}

void TLargePrevForm::ZoomOutMenuItemClick() {
    FitToWindowMenuItem->setChecked(false);
    const auto current = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), Zoom());
    if (current != ZoomSteps.begin()) ApplyZoom(*std::prev(current));
    StoreZoom();
}

void TLargePrevForm::ActualSizeMenuItemClick() {
    FitToWindowMenuItem->setChecked(false);
    ApplyZoom(1);
    StoreZoom();
}

void TLargePrevForm::FitToWindowMenuItemClick() {
    if (FitToWindowMenuItem->isChecked()) FitZoom();
    StoreZoom();
}

void TLargePrevForm::FitZoom() {
    // Resizing the window for the new zoom would ask for a fit again.
    if (fitting_) return;
    fitting_ = true;
    const QSize map = LevelBoxLarge->MapSize();
    const QSize room = MapArea->Room();
    int zoom = ZoomSteps.front();
    for (int step : ZoomSteps)
        if (map.width() * step <= room.width() && map.height() * step <= room.height()) zoom = step;
    ApplyZoom(zoom);
    fitting_ = false;
}

void TLargePrevForm::SizeWindowToMap() {
    // Nested layouts keep their sizes until told: the map's new size must count now.
    ControlsGrid->invalidate();
    centralWidget()->layout()->invalidate();
    centralWidget()->updateGeometry();
    layout()->invalidate();
    // Menus, tool bar, captions, twelve list rows, the whole read-out and a 255 x 255 map room.
    // The main window's own least size leaves the map a little short: measured from the parts
    // around the map as they are laid out now.
    layout()->activate();
    centralWidget()->layout()->activate();
    const QSize room = MapArea->minimumSizeHint();
    const int around = height() - MapArea->height();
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

void TLargePrevForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The desktop reports the sizes the program asked for later, one after the other.
    const qsizetype asked = sizesAsked_.indexOf(event->size());
    if (asked >= 0)
        sizesAsked_.remove(0, asked + 1);
    else if (!sizingWindow_ && event->size() != event->oldSize())
        userSized_ = true;
}

void TLargePrevForm::closeEvent(QCloseEvent* event) {
    // Only a size of the user's own is kept; otherwise the next start sizes the window to its level.
    if (userSized_) StoreSetting("WindowGeometry", QString::fromLatin1(saveGeometry().toBase64()));
    QMainWindow::closeEvent(event);
}
