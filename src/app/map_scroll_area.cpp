#include "map_scroll_area.h"

#include <QWheelEvent>

MapScrollArea::MapScrollArea(QWidget* parent) : QScrollArea(parent) {
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
}

QSize MapScrollArea::sizeHint() const {
    QSize map = widget() ? widget()->size() : QSize();
    const int frame = 2 * frameWidth();
    return map.expandedTo(QSize(MinimumRoom, MinimumRoom)) + QSize(frame, frame);
}

QSize MapScrollArea::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(MinimumRoom + frame, MinimumRoom + frame);
}

void MapScrollArea::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0) emit ZoomWheel(steps);
    event->accept();
}

void MapScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    emit Resized();
}
