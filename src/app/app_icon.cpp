#include "app_icon.h"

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

QIcon GloomglassIcon() {
    RegisterIconResource();
    QSvgRenderer renderer(QStringLiteral(":/icons/gloomglass.svg"));
    if (!renderer.isValid()) return QIcon();
    QIcon icon;
    // Rendered once per size, so that small sizes are drawn sharp rather than scaled down.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
