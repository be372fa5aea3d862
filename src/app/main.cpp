// Gloomglass: a map viewer for Dungeon Keeper and KeeperFX level files.
#include "app_icon.h"
#include "desktop.h"
#include "large_prev_form.h"
#include "lazy_style.h"

#include <QApplication>
#include <QTimer>

namespace {

// For start-up measurements: with GLOOMGLASS_QUIT_AFTER_PAINT set, the program quits once the
// map has been painted after start-up (the level of the command line loaded, its lists filled).
class QuitAfterPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new LazyIconStyle); // the desktop's style, its icons made on first use
    QApplication::setApplicationName(QStringLiteral("Gloomglass"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gloomglass"));
    QApplication::setWindowIcon(GloomglassIcon());

    QtDesktop desktop;
    // The settings file lives beside the program, whatever the working folder.
    TLargePrevForm window(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1),
                          desktop);
    window.show();
    QuitAfterPaint quitAfterPaint;
    if (qEnvironmentVariableIsSet("GLOOMGLASS_QUIT_AFTER_PAINT"))
        if (QWidget* map = window.findChild<QWidget*>(QStringLiteral("LevelBoxLarge")))
            map->installEventFilter(&quitAfterPaint);
    return app.exec();
}
