/*
 * Draws the tool bar pictures with a painter and wraps them in icons that paint themselves at the
 * size asked for. ToolIcon gives a QIcon an engine holding nothing but the picture's kind; when
 * the icon is shown, the engine centres a square in the rectangle it gets and calls Draw there.
 * Places are given on a 32 by 32 grid and multiplied by size / 32, so line widths grow along with
 * the shapes. Page draws with the pen its caller has set, while Floppy sets its own.
 */
#include "tool_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Outline(58, 44, 28);

void Floppy(QPainter& p, QPointF at, qreal size) {
    // One grid unit in painter units: a disk of size 24 gets 0.75, and its outline thins to 0.9.
    const qreal s = size / 32.0;
    QPainterPath body;
    body.moveTo(at + QPointF(2 * s, 2 * s));
    body.lineTo(at + QPointF(25 * s, 2 * s));
    body.lineTo(at + QPointF(30 * s, 7 * s));
    body.lineTo(at + QPointF(30 * s, 30 * s));
    body.lineTo(at + QPointF(2 * s, 30 * s));
    body.closeSubpath();
    p.setPen(QPen(Outline, 1.2 * s));
    p.setBrush(QColor(70, 104, 150));
    p.drawPath(body);
    p.setBrush(QColor(196, 204, 214)); // shutter
    p.drawRect(QRectF(at + QPointF(8 * s, 2 * s), QSizeF(14 * s, 9 * s)));
    // The body's colour again, so that this reads as a hole in the shutter.
    p.setBrush(QColor(70, 104, 150));
    p.drawRect(QRectF(at + QPointF(17 * s, 4 * s), QSizeF(3 * s, 5 * s)));
    p.setBrush(QColor(248, 244, 232)); // label
    p.drawRect(QRectF(at + QPointF(6 * s, 16 * s), QSizeF(20 * s, 12 * s)));
}

// Fills and outlines one sheet in `r`. The pen has to be set beforehand; the brush is changed.
void Page(QPainter& p, QRectF r) {
    const qreal fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setBrush(QColor(250, 248, 240));
    p.drawPath(page);
    // These two lines complete the folded corner; its slanted side is already part of the outline.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    for (int i = 1; i <= 3; ++i) {
        // The three lines of text fall at 0.43, 0.61 and 0.79 of the height.
        const qreal y = r.top() + r.height() * (0.25 + 0.18 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
    }
}

void Draw(QPainter& p, ToolPicture picture, qreal size) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    switch (picture) {
    case ToolPicture::Open: {
        p.setPen(QPen(Outline, 1.2 * s));
        QPainterPath back;
        back.moveTo(2 * s, 8 * s);
        back.lineTo(11 * s, 8 * s);
        back.lineTo(14 * s, 11 * s);
        back.lineTo(27 * s, 11 * s);
        back.lineTo(27 * s, 27 * s);
        back.lineTo(2 * s, 27 * s);
        back.closeSubpath();
        p.setBrush(QColor(186, 130, 42));
        p.drawPath(back);
        QPainterPath flap;
        // The flap shares the back's lower left corner (2, 27) and is drawn over it, which makes
        // the folder look open.
        flap.moveTo(7 * s, 15 * s);
        flap.lineTo(31 * s, 15 * s);
        flap.lineTo(26 * s, 27 * s);
        flap.lineTo(2 * s, 27 * s);
        flap.closeSubpath();
        p.setBrush(QColor(232, 178, 74));
        p.drawPath(flap);
        break;
    }
    case ToolPicture::Save:
        Floppy(p, QPointF(0, 0), size);
        break;
    case ToolPicture::SaveAll:
        // Two disks of 24 units, the second moved by 8: 8 + 24 = 32 fills the square exactly. The
        // later one covers part of the first.
        Floppy(p, QPointF(0, 0), size * 0.75);
        Floppy(p, QPointF(8 * s, 8 * s), size * 0.75);
        break;
    case ToolPicture::Copy:
        p.setPen(QPen(Outline, 1.2 * s));
        Page(p, QRectF(3 * s, 2 * s, 17 * s, 21 * s));
        Page(p, QRectF(12 * s, 9 * s, 17 * s, 21 * s));
        break;
    case ToolPicture::Things: {
        // A patch of map with a keeper's heart and two creatures on it.
        p.setPen(QPen(Outline, 1.2 * s));
        p.setBrush(QColor(52, 36, 4));
        p.drawRect(QRectF(2 * s, 2 * s, 28 * s, 28 * s));
        p.setBrush(QColor(156, 48, 0));
        p.drawRect(QRectF(6 * s, 6 * s, 14 * s, 14 * s));
        p.setPen(QPen(Qt::white, 2 * s));
        // Without a brush only the frame is drawn, and the room's colour shows inside it.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8.5 * s, 8.5 * s, 9 * s, 9 * s));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12 * s, 12 * s, 2 * s, 2 * s));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(160, 136, 180));
        p.drawEllipse(QPointF(24 * s, 23 * s), 3 * s, 3 * s);
        p.setBrush(QColor(228, 212, 0));
        p.drawEllipse(QPointF(11 * s, 25 * s), 3 * s, 3 * s);
        break;
    }
    }
}

class ToolIconEngine : public QIconEngine {
public:
    explicit ToolIconEngine(ToolPicture picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        painter->save();
        // `side` is a qreal, so the halves are not rounded: a 33 by 32 rectangle moves the picture
        // right by 0.5.
        painter->translate(rect.topLeft() + QPointF((rect.width() - side) / 2, (rect.height() - side) / 2));
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        Draw(*painter, picture_, side);
        // Undoes the shift, the opacity, the pen and the brush, which would otherwise carry over
        // into what the caller draws next.
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined until filled, and the picture does not cover the
        // whole square.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ToolIconEngine(picture_); }

private:
    ToolPicture picture_;
};

} // namespace

QIcon ToolIcon(ToolPicture picture) {
    // The icon takes ownership of the engine and deletes it.
    return QIcon(new ToolIconEngine(picture));
}
