#include "map_scroll_area.h"

#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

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
    if (steps != 0) emit ZoomWheel(steps, event->position().toPoint());
    event->accept();
}

bool MapScrollArea::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // A quarter more or less of the size is one step.
            pinchRest_ += gesture->value();
            const int steps = static_cast<int>(std::trunc(pinchRest_ / 0.25));
            pinchRest_ -= steps * 0.25;
            if (steps != 0)
                emit ZoomWheel(steps, viewport()->mapFromGlobal(gesture->globalPosition().toPoint()));
            return true;
        }
    }
    return QScrollArea::viewportEvent(event);
}

void MapScrollArea::ScrollCanvasPointTo(QPointF canvasPoint, QPoint viewportPoint) {
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(canvasPoint.x())) - viewportPoint.x());
    verticalScrollBar()->setValue(static_cast<int>(std::lround(canvasPoint.y())) - viewportPoint.y());
}

void MapScrollArea::ScrollBy(QPoint delta) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void MapScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    emit Resized();
}
