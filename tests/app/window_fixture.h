#pragma once
// A main window on temporary folders: the program folder (for Murkmaps.ini) and a level folder.
#include "fixtures.h"
#include "large_prev_form.h"
#include "scripted_desktop.h"

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QListWidget;

class WindowFixture {
public:
    gg::test::TempDir Program;
    gg::test::TempDir Levels;
    gg::test::TempDir UserConfig; // the user's configuration folder
    ScriptedDesktop Desktop;
    std::unique_ptr<TLargePrevForm> Window;

    void WriteSettings(const std::string& text) const;
    bool HasSettingsFile() const;
    std::string SettingsText() const;
    std::optional<std::string> Setting(const char* key) const;
    // A key of the settings file in the user's configuration folder.
    std::optional<std::string> UserSetting(const char* key) const;

    // Creates and shows the window, which runs its start-up.
    TLargePrevForm& Start(const QStringList& arguments = {});

    // Writes a level into `folder` (default: the level folder) and returns its .slb path.
    QString Level(const std::string& name, const gg::test::LevelSpec& layout = {}) const;
    QString LevelIn(const gg::fs::path& folder, const std::string& name,
                    const gg::test::LevelSpec& layout = {}) const;
    QString LevelFolder() const;
};

QString Text(const gg::fs::path& path);

// Drops the offscreen platform's note about fixed-size windows; run after Qt Test has set up its log.
void QuietOffscreenWarnings();

// What the map box shows, after pending paints have run.
QImage MapShot(TLargePrevForm& window);
gg::Rgb PixelAt(const QImage& image, int x, int y);
// The distinct colours of a picture.
int ColourCount(const QImage& image);

void ClickRow(QListWidget* list, int row);
void DoubleClickRow(QListWidget* list, int row);
void MoveOver(QWidget* widget, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton);

// Runs `action` from the event loop after `rounds` further rounds of event handling: an event
// that arrives while the window is busy, for example one name into a refill of the name list.
void RunAfterRounds(int rounds, std::function<void()> action);

// Strings 0..count-1 of a text archive, "s<n>" unless given.
std::string Archive(int count, const std::map<int, std::string>& strings);

// The texts of a list's entries, in order.
QStringList Entries(QListWidget* list);
