#include "map_scroll_area.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {

// A frame in the highlight colour over the edge of the room, above the map: drawn over the
// map rather than beside it, so that focus never changes the room a fit zoom measures.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("mapFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight), 2 * RingWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect());
    }

private:
    static constexpr int RingWidth = 2; // inside the room; the pen's outer half falls outside
};

} // namespace

MapScrollArea::MapScrollArea(QWidget* parent) : QScrollArea(parent) {
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    // Keys scroll the map; Tab reaches it between the level list and the panels.
    setFocusPolicy(Qt::StrongFocus);
    focusRing_ = new FocusRing(viewport());
}

void MapScrollArea::ShowFocusRing(bool on) {
    focusRing_->setGeometry(viewport()->rect());
    focusRing_->setVisible(on);
    if (on) focusRing_->raise();
}

void MapScrollArea::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    ShowFocusRing(true);
}

void MapScrollArea::focusOutEvent(QFocusEvent* event) {
    QScrollArea::focusOutEvent(event);
    ShowFocusRing(false);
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
    // Scroll bars that come and go resize the room without resizing the area.
    if (event->type() == QEvent::Resize) focusRing_->setGeometry(viewport()->rect());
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
