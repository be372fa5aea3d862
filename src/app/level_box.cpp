#include "level_box.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TLevelBox::TLevelBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // The picture covers the whole box; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLevelBox::paintEvent(QPaintEvent*) {
    emit Painting();
    QPainter painter(this);
    if (picture_.Width() > 0 && picture_.Height() > 0) {
        QImage image(picture_.Data(), picture_.Width(), picture_.Height(), picture_.BytesPerLine(),
                     QImage::Format_RGB888);
        painter.drawImage(0, 0, image);
    }
    // A box larger than its picture (only for a moment, while sizes change) shows black there.
    QRegion rest = QRegion(rect()) - QRegion(0, 0, picture_.Width(), picture_.Height());
    for (const QRect& r : rest)
        painter.fillRect(r, Qt::black);
}

void TLevelBox::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    emit MouseMoved(p.x(), p.y());
}

void TLevelBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void TLevelBox::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button over the box.
    bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit Clicked();
}

void TLevelBox::leaveEvent(QEvent*) {
    emit MouseLeft();
}
