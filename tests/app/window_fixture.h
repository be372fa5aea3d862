#pragma once
// A main window on temporary folders: the program folder (for Murkmaps.ini) and a level folder,
// and the ways a test reaches its parts: actions and widgets by object name, the level list and
// the level on screen read-only.
#include "about_dialog.h"
#include "fixtures.h"
#include "main_window.h"
#include "map_canvas.h"
#include "map_scroll_area.h"
#include "scripted_desktop.h"

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QListView;
class QTimer;

class WindowFixture {
public:
    gg::test::TempDir Program;
    gg::test::TempDir Levels;
    gg::test::TempDir UserConfig; // the user's configuration folder
    ScriptedDesktop Desktop;
    std::unique_ptr<MainWindow> Window;

    void WriteSettings(const std::string& text) const;
    bool HasSettingsFile() const;
    std::string SettingsText() const;
    std::optional<std::string> Setting(const char* key) const;
    // A key of the settings file in the user's configuration folder.
    std::optional<std::string> UserSetting(const char* key) const;

    // Creates and shows the window, which runs its start-up.
    MainWindow& Start(const QStringList& arguments = {});

    // Writes a level into `folder` (default: the level folder) and returns its .slb path.
    QString Level(const std::string& name, const gg::test::LevelSpec& layout = {}) const;
    QString LevelIn(const gg::fs::path& folder, const std::string& name,
                    const gg::test::LevelSpec& layout = {}) const;
    QString LevelFolder() const;
};

QString Text(const gg::fs::path& path);

// A compressed level file: the game's packer mark and nothing the window can read.
void WriteCompressed(const gg::fs::path& slb);

// Drops the offscreen platform's note about fixed-size windows; run after Qt Test has set up its log.
void QuietOffscreenWarnings();

// The window's part named `name`; a missing one ends the test run, naming it.
QObject* PartOf(const QObject& window, const char* name);
template <class T = QWidget> T* Part(const QObject& window, const char* name) {
    auto* part = qobject_cast<T*>(PartOf(window, name));
    if (!part) qFatal("%s is no %s", name, T::staticMetaObject.className());
    return part;
}
QAction* ActionOf(const MainWindow& window, const char* name);
// A menu entry's text as read, without its mnemonic: "&File" and "ファイル(&F)" read "File", "ファイル".
QString Caption(const QString& text);
// The Name Language item of language number `language` (0..16).
QAction* NameLanguageAction(const MainWindow& window, int language);
QList<QAction*> NameLanguageActions(const MainWindow& window);
QLabel* Label(const MainWindow& window, const char* name);
MapCanvas* Canvas(const MainWindow& window);
MapScrollArea* ScrollArea(const MainWindow& window);
QTimer* FlashTimer(const MainWindow& window);
QListView* LevelListView(const MainWindow& window);
// The pack overview and the About window, once made; null before.
PackOverview* OverviewOf(const MainWindow& window);
AboutDialog* AboutOf(const MainWindow& window);

// The slab pinned in the side panel, as it would be copied; empty when none is pinned.
QString PinnedReadout(const MainWindow& window);

// One step of the flashing, as the flash timer takes it.
void FlashStep(MainWindow& window);

// What the map canvas shows, after pending paints have run.
QImage MapShot(MainWindow& window);
gg::Rgb PixelAt(const QImage& image, int x, int y);
// The distinct colours of a picture.
int ColourCount(const QImage& image);

// The level list: the file names, and the names read so far, in order.
QStringList Files(const MainWindow& window);
QStringList Names(const MainWindow& window);
// What the list view shows: file names or level names.
QStringList Entries(const MainWindow& window);
bool ShowsFileNames(const MainWindow& window);
int CurrentRow(const MainWindow& window);
bool IsRowSelected(const MainWindow& window, int row);
// Adds `row` to the selection, as a Ctrl+click does, without loading it.
void SelectRow(const MainWindow& window, int row);

// Moves the list's current row as the arrow keys do.
void MoveCurrentRow(const MainWindow& window, int row);
void ClickRow(const MainWindow& window, int row);
void DoubleClickRow(const MainWindow& window, int row);
void MoveOver(QWidget* widget, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton);
// Presses `keys` in the window, as the user does: a shortcut runs its action.
void PressKeys(MainWindow& window, const QKeySequence& keys);
// A click of the map at `pos` (in screen pixels of the canvas).
void ClickMap(MainWindow& window, QPoint pos);

// Runs `action` from the event loop after `rounds` further rounds of event handling: an event
// that arrives while the window is busy, for example one name into a refill of the level names.
void RunAfterRounds(int rounds, std::function<void()> action);

// Strings 0..count-1 of a text archive, "s<n>" unless given.
std::string Archive(int count, const std::map<int, std::string>& strings);
