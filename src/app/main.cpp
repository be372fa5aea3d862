// Gloomglass: a map viewer for Dungeon Keeper and KeeperFX level files.
#include "desktop.h"
#include "large_prev_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gloomglass"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gloomglass"));

    QtDesktop desktop;
    // The settings file lives beside the program, whatever the working folder.
    TLargePrevForm window(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1),
                          desktop);
    window.show();
    return app.exec();
}
