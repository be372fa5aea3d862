#pragma once
// Every option of the window in one typed struct, and the store that loads it once from the
// settings file and writes each option when it changes. Menu check marks display these options;
// they never hold them.
#include "picture_writers.h"
#include "settings_file.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "archive_reader.h"

#include <QMap>

struct Options {
    static constexpr int MaxZoom = 16;

    bool flashNeutralRooms = true;
    bool fastPaint = true;
    bool showFileNames = false;
    bool showThings = false;
    bool showScript = false;       // the Script panel beside the map
    bool showLegend = false;       // the Legend panel of the things' glyphs
    bool inGameOrder = false;      // the level list in the game's order, else by file name
    bool fitToWindow = true;       // absent from the settings file: on
    bool batchOverwrite = false;   // batch saves replace existing pictures without asking
    bool saveAtActualSize = false; // Save and Copy at 1x, not at the zoom on screen
    bool followLinks = false;      // read files that are links out of their folder, save through links
    gg::PictureFormat saveFormat = gg::PictureFormat::Gif;  // the type Save used last
    gg::PictureFormat batchFormat = gg::PictureFormat::Gif; // of Save All, Save Selected Maps and the gallery
    int playerFilter = -1;                                  // -1 all players, else one owner; not stored
    int zoom = 1;                                           // screen pixels per picture pixel
    int thumbnailSize = 128;                                // of the pack overview
    QString gameDir;
    QString levelLanguage = QStringLiteral("AUTO"); // as stored: "AUTO" or a language code
    int nameLanguage = 0;                           // the language level names are shown in, 0..16
    bool autoDetectNameLanguage = false;            // the last detection found the game's language
    QString interfaceLanguage; // the code asked for; empty: the command line's or the system's
    QByteArray windowGeometry; // a size of the user's own
    QList<int> splitterSizes; // the map's and the level list's widths as the user left them; empty: not moved
    QString startBarClosedFor; // the game folder whose missing configuration the user has been told of
    QString lastLevel;         // on screen when the window was closed: shown again at the next start
    QString lastFolder;
    // Archives: the most their files may hold uncompressed, and the level folder last opened in
    // each archive that holds several (archive file -> folder inside).
    std::uint64_t archiveLimit = gg::DefaultArchiveLimit;
    QMap<QString, QString> archiveFolders;
};

enum class Option {
    FlashNeutralRooms,
    FastPaint,
    ShowFileNames,
    ShowThings,
    ShowScript,
    InGameOrder,
    FitToWindow,
    BatchOverwrite,
    BatchFormat,
    SaveAtActualSize,
    FollowLinks,
    SaveFormat,
    PlayerFilter,
    Zoom,
    ThumbnailSize,
    GameDir,
    LevelLanguage,
    NameLanguage,
    AutoDetectNameLanguage,
    InterfaceLanguage,
    WindowGeometry,
    SplitterSizes,
    StartBarClosedFor,
    LastLevel,
    LastFolder,
    ArchiveLimit,
    ArchiveFolders,
    ShowLegend,
};

class OptionsStore : public QObject {
    Q_OBJECT
public:
    // `programFolder` holds the settings file, or when it takes no files, `userFolder` does.
    OptionsStore(const QString& programFolder, const QString& userFolder, QObject* parent = nullptr);

    SettingsFile& File() { return file_; }
    const Options& Current() const { return options_; }

    // Reads the settings file once. An unreadable file gives the defaults, as a missing one
    // does, and its message; `currentFolder` is the game folder until one is set.
    QString Load(const QString& currentFolder);

    // Sets one option, writes its key (when it has one) and tells the window. A value of the
    // wrong kind is taken as the kind's default.
    void Set(Option option, const QVariant& value);

signals:
    void Changed(Option option);
    // The settings file could not be written: the option keeps its new value for this run.
    void WriteFailed(const QString& message);

private:
    void Write(const char* key, const QString& value);

    SettingsFile file_;
    Options options_;
};
