// Renders the program's SVG icon to PNG files for the hicolor theme at build time.
// Usage: render-icon ICON.svg OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZE.png for each size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

// Returns 2 for wrong arguments and 1 when reading or writing fails. The first failure ends the
// run, and images saved before it stay in the folder.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icon ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    // The path "." makes the folder itself with any missing parents, and it also succeeds when the
    // folder is already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render-icon: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that does not start with a number, so such an argument is refused
        // here too.
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "render-icon: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, image.rect());
        // Drawing has to be finished before the image is saved.
        painter.end();
        const QString file = folder.filePath(QStringLiteral("%1.png").arg(size));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
