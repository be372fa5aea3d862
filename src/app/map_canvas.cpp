#include "map_canvas.h"

#include "zoomed_marks.h"

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // The picture covers the whole canvas; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

QImage ImageOf(const gg::Surface& picture) {
    return QImage(picture.Data(), picture.Width(), picture.Height(), picture.BytesPerLine(),
                  QImage::Format_RGB888);
}

// Picture pixel under screen pixel `p` at `zoom`, also left of or above the picture.
int PicturePixel(int p, int zoom) {
    return p >= 0 ? p / zoom : -((-p + zoom - 1) / zoom);
}

} // namespace

void MapCanvas::SetMapSize(int width, int height) {
    mapSize_ = QSize(width, height);
    setFixedSize(mapSize_ * zoom_);
}

void MapCanvas::SetZoom(int zoom) {
    zoom_ = std::max(zoom, 1);
    setFixedSize(mapSize_ * zoom_);
    update();
}

void MapCanvas::paintEvent(QPaintEvent* event) {
    emit Painting();
    QPainter painter(this);
    const QRect pictureRect(0, 0, picture_.Width() * zoom_, picture_.Height() * zoom_);
    const QRect exposed = event->rect() & pictureRect;
    if (zoom_ == 1 && !exposed.isEmpty()) {
        painter.drawImage(exposed.topLeft(), ImageOf(picture_), exposed);
    } else if (!exposed.isEmpty()) {
        // Only the part on screen is enlarged, by the exporter's own scaling, so that the view
        // at zoom k is the picture the exporter writes at scale k.
        const int x0 = exposed.left() / zoom_, y0 = exposed.top() / zoom_;
        const int x1 = exposed.right() / zoom_, y1 = exposed.bottom() / zoom_;
        const bool glyphs = zoom_ >= gg::MinGlyphZoom && glyphPlain_ && drawGlyphs_ &&
                            glyphPlain_->Width() == picture_.Width() &&
                            glyphPlain_->Height() == picture_.Height();
        const gg::Surface& source = glyphs ? *glyphPlain_ : picture_;
        gg::Surface part(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            std::copy_n(source.Data() + y * source.BytesPerLine() + 3 * x0, part.BytesPerLine(),
                        part.Data() + (y - y0) * part.BytesPerLine());
        gg::Surface zoomed = part.Scaled(zoom_);
        if (glyphs) drawGlyphs_(zoomed, x0, y0, zoom_);
        painter.drawImage(QPoint(x0 * zoom_, y0 * zoom_), ImageOf(zoomed));
    }
    if (zoom_ >= 2 && !labels_.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(std::max(9, 3 * zoom_));
        font.setBold(true);
        painter.setFont(font);
        for (const Label& label : labels_) {
            // Beside the slab-wide glyph of the gate or point, never over it (the box reaches a
            // pixel to the left of the text).
            const QPoint at((label.Subtile.x() + 2) * zoom_ + 1, (label.Subtile.y() - 1) * zoom_);
            const QRect box = painter.fontMetrics().boundingRect(label.Text).translated(at);
            if (!box.intersects(event->rect())) continue;
            painter.fillRect(box.adjusted(-1, 0, 1, 0), QColor(0, 0, 0, 160));
            painter.setPen(Qt::white);
            painter.drawText(at, label.Text);
        }
    }
    if (marker_) {
        const QPoint centre((marker_->x() * 2 + 1) * zoom_ / 2, (marker_->y() * 2 + 1) * zoom_ / 2);
        const int radius = 4 * zoom_ + 3;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        for (const auto& [colour, width] :
             {std::pair{QColor(Qt::black), 4}, std::pair{QColor(Qt::yellow), 2}}) {
            painter.setPen(QPen(colour, width));
            painter.drawEllipse(centre, radius, radius);
        }
    }
    // A canvas larger than its picture (only for a moment, while sizes change) shows black there.
    QRegion rest = QRegion(event->rect()) - QRegion(pictureRect);
    for (const QRect& r : rest)
        painter.fillRect(r, Qt::black);
}

void MapCanvas::SetLabels(QList<Label> labels) {
    labels_ = std::move(labels);
    update();
}

void MapCanvas::SetThingGlyphs(const gg::Surface* plain, GlyphDrawing draw) {
    glyphPlain_ = plain;
    drawGlyphs_ = std::move(draw);
    update();
}

void MapCanvas::SetMarker(std::optional<QPoint> subtile) {
    marker_ = subtile;
    update();
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        const QPoint at = event->globalPosition().toPoint();
        if (!dragging_ && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            const QPoint delta = at - pressedAt_;
            pressedAt_ = at;
            emit Dragged(delta);
            return;
        }
    }
    QPoint p = event->position().toPoint();
    emit MouseMoved(PicturePixel(p.x(), zoom_), PicturePixel(p.y(), zoom_));
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    pressedAt_ = event->globalPosition().toPoint();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button over the canvas.
    // A drag is no click.
    bool click = pressed_ && !dragging_ && event->button() == Qt::LeftButton &&
                 rect().contains(event->position().toPoint());
    pressed_ = false;
    dragging_ = false;
    const QPoint p = event->position().toPoint();
    if (click) emit Clicked(PicturePixel(p.x(), zoom_), PicturePixel(p.y(), zoom_));
}

void MapCanvas::leaveEvent(QEvent*) {
    emit MouseLeft();
}
