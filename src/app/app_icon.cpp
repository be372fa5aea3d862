#include "app_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The picture is built into a static library, whose resources are registered by hand; the
// registration has to be named outside any namespace.
static void RegisterIconResource() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(gloomglass);
        return true;
    }();
    (void)registered;
}

namespace {

QString IconFile() {
    return QStringLiteral(":/icons/gloomglass.svg");
}

// Draws the picture at the size asked for when it is asked for: sharp at every size, and nothing
// is drawn at start that is never shown.
class SvgIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer renderer(IconFile());
        renderer.render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }
    QIconEngine* clone() const override { return new SvgIconEngine; }
};

} // namespace

QIcon GloomglassIcon() {
    RegisterIconResource();
    // The picture is read when the icon is first drawn, not at start.
    if (!QFile::exists(IconFile())) return QIcon();
    return QIcon(new SvgIconEngine);
}
