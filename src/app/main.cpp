// Gloomglass: a map viewer for Dungeon Keeper and KeeperFX level files.
#include "app_icon.h"
#include "desktop.h"
#include "lazy_style.h"
#include "main_window.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

void PrintPaintedMoment() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("PAINTED %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stdout);
}

// For start-up measurements: with GLOOMGLASS_QUIT_AFTER_PAINT set, the program prints the moment
// the map is first painted after start-up (the level of the command line loaded, its lists filled)
// as "PAINTED <microseconds since the epoch>", and quits.
class QuitAfterPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Once the paint is done and the event loop is back.
            QTimer::singleShot(0, qApp, [] {
                PrintPaintedMoment();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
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
    MainWindow window(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1), desktop);
    window.show();
    QuitAfterPaint quitAfterPaint;
    if (qEnvironmentVariableIsSet("GLOOMGLASS_QUIT_AFTER_PAINT"))
        if (QWidget* map = window.findChild<QWidget*>(QStringLiteral("mapCanvas")))
            map->installEventFilter(&quitAfterPaint);
    return app.exec();
}
