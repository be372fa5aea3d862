/*
 * Keeps the window's options in memory and in step with the settings file. Load reads the keys
 * into a fresh Options, with a fallback for what is missing or unusable, and replaces the current
 * options at the end. From then on Set is the way to change one: it converts the value, stores it,
 * writes its key through Write if it has one, and emits Changed. The helpers at the top turn lists
 * and maps into single-line texts and back, so each pair of them must agree on its format.
 */
#include "options.h"

#include "name_language.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace {

// The file name, its section and these keys are what stored settings files hold: they stay as
// they are, whatever the options are called in the code.
constexpr char RotateColoursKey[] = "RotateColours";
constexpr char FastPaintKey[] = "FastPaint";
constexpr char ShowFilenamesKey[] = "ShowFilenames";
constexpr char ShowThingsKey[] = "ShowThings";
constexpr char ShowScriptKey[] = "ShowScriptPanel";
constexpr char ShowLegendKey[] = "ShowLegend";
// Holds one of the two words below, not a 0 or 1 as the flags do.
constexpr char SortLevelsKey[] = "SortLevels";
constexpr char FitToWindowKey[] = "FitToWindow";
constexpr char BatchOverwriteKey[] = "BatchOverwrite";
constexpr char SaveAllFormatKey[] = "SaveAllFormat";
constexpr char SaveAtActualSizeKey[] = "SaveAtActualSize";
constexpr char FollowLinksKey[] = "FollowLinks";
constexpr char SaveFormatKey[] = "SaveFormat";
constexpr char ZoomKey[] = "Zoom";
constexpr char ThumbnailSizeKey[] = "ThumbnailSize";
constexpr char GameDirKey[] = "GameDir";
constexpr char LevelLanguageKey[] = "LevelLanguage";
constexpr char LanguageKey[] = "Language";
constexpr char WindowGeometryKey[] = "WindowGeometry";
constexpr char SplitterSizesKey[] = "SplitterSizes";
constexpr char StartBarClosedForKey[] = "StartBarClosedFor";
constexpr char LastLevelKey[] = "LastLevel";
constexpr char LastFolderKey[] = "LastFolder";
constexpr char ArchiveLimitKey[] = "ArchiveLimit";
constexpr char ArchiveFoldersKey[] = "ArchiveFolders";
// Folders remembered for this many archives at most.
constexpr qsizetype MostArchiveFolders = 64;

// Load compares with this word exactly, so a missing key or another word means the order by file
// name.
constexpr char InGameOrderValue[] = "InGameOrder";
constexpr char ByFileNameValue[] = "ByFileName";

QString Flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Archive and folder pairs as one value: base64 of the UTF-8 texts, each ended by a zero byte.
QString FoldersValue(const QMap<QString, QString>& folders) {
    // The folder of "maps" for "a.zip" makes 11 bytes with its two zero bytes, stored as 16 base64
    // characters. Base64 keeps zero bytes and letters outside Latin-1 out of the settings file.
    QByteArray bytes;
    for (auto it = folders.begin(); it != folders.end(); ++it)
        bytes += it.key().toUtf8() + '\0' + it.value().toUtf8() + '\0';
    return QString::fromLatin1(bytes.toBase64());
}

// Undoes FoldersValue. The zero byte after the last text leaves an empty piece at the end of the
// split: one pair gives three parts, and the loop stops before the third because it has no
// partner. An empty value gives a single part and so an empty map.
QMap<QString, QString> FoldersFromValue(const QString& value) {
    const QList<QByteArray> parts = QByteArray::fromBase64(value.toLatin1()).split('\0');
    QMap<QString, QString> folders;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        folders.insert(QString::fromUtf8(parts[i]), QString::fromUtf8(parts[i + 1]));
    return folders;
}

// Widths as "620,173"; anything but two positive numbers is no sizes.
QList<int> SizesFromValue(const QString& value) {
    // One bad part discards the whole value: "620,0", "620,x" and "620" all give an empty list,
    // which stands for a splitter that was not moved. Spaces around a number are accepted.
    QList<int> sizes;
    for (const QString& part : value.split(QLatin1Char(','))) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size <= 0) return {};
        sizes << size;
    }
    return sizes.size() == 2 ? sizes : QList<int>{};
}

// Joins whatever it is given without checking it; an empty list becomes an empty text, which
// SizesFromValue reads as no sizes again.
QString SizesValue(const QList<int>& sizes) {
    QStringList parts;
    for (int size : sizes)
        parts << QString::number(size);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Reads nothing yet: until Load is called, Current gives the defaults of Options.
OptionsStore::OptionsStore(const QString& programFolder, const QString& userFolder, QObject* parent)
    : QObject(parent), file_(programFolder, userFolder) {}

// Returns an empty text when the file was read. It emits no Changed, so whoever shows the options
// has to take them from Current afterwards.
QString OptionsStore::Load(const QString& currentFolder) {
    QString error;
    try {
        file_.Load();
    } catch (const std::exception& e) {
        // The message is kept for the caller and loading goes on, so that the options are filled
        // in even after a failure.
        error = QString::fromUtf8(e.what());
    }
    // A new Options rather than options_, so that each field's own default serves as the fallback
    // for its key.
    Options o;
    o.flashNeutralRooms = file_.ReadBool(RotateColoursKey, o.flashNeutralRooms);
    o.fastPaint = file_.ReadBool(FastPaintKey, o.fastPaint);
    o.showFileNames = file_.ReadBool(ShowFilenamesKey, o.showFileNames);
    o.showThings = file_.ReadBool(ShowThingsKey, o.showThings);
    o.showScript = file_.ReadBool(ShowScriptKey, o.showScript);
    o.showLegend = file_.ReadBool(ShowLegendKey, o.showLegend);
    o.inGameOrder = file_.ReadString(SortLevelsKey, ByFileNameValue) == QLatin1String(InGameOrderValue);
    o.fitToWindow = file_.ReadBool(FitToWindowKey, o.fitToWindow);
    // Off unless the file says so: a batch keeps the pictures it finds unless the user lets it replace them.
    o.batchOverwrite = file_.ReadBool(BatchOverwriteKey, o.batchOverwrite);
    o.saveAtActualSize = file_.ReadBool(SaveAtActualSizeKey, o.saveAtActualSize);
    o.followLinks = file_.ReadBool(FollowLinksKey, o.followLinks);
    // The file holds the extension without its dot, in any case: "WebP" is looked up as ".webp".
    // An extension that names no format leaves the default.
    if (const auto saveFormat =
            gg::FormatForExtension("." + file_.ReadString(SaveFormatKey, QString()).toLower().toStdString()))
        o.saveFormat = *saveFormat;
    const QString format = file_.ReadString(SaveAllFormatKey, QStringLiteral("gif")).toLower();
    if (format == QLatin1String("gif"))
        o.batchFormat = gg::PictureFormat::Gif;
    else if (format == QLatin1String("png"))
        o.batchFormat = gg::PictureFormat::Png; // another value leaves GIF
    // Text that is no number becomes 0 and fails the range test like 17 does; both leave the zoom
    // at 1.
    const int zoom = file_.ReadString(ZoomKey, QStringLiteral("1")).toInt();
    if (zoom >= 1 && zoom <= Options::MaxZoom) o.zoom = zoom;
    // Not checked against a range here: text that is no number gives 0. PackOverview::ApplySize
    // clamps the sizes it is given.
    o.thumbnailSize = file_.ReadString(ThumbnailSizeKey, QStringLiteral("128")).toInt();
    o.gameDir = file_.ReadString(GameDirKey, currentFolder);
    o.levelLanguage = file_.ReadString(LevelLanguageKey, QStringLiteral("AUTO"));
    // "AUTO" is detected when the window starts; a code that is none leaves English.
    if (const auto n = gg::LanguageFromCode(o.levelLanguage.toStdString())) o.nameLanguage = *n;
    o.interfaceLanguage = file_.ReadString(LanguageKey, QString());
    o.windowGeometry = QByteArray::fromBase64(file_.ReadString(WindowGeometryKey, QString()).toLatin1());
    o.splitterSizes = SizesFromValue(file_.ReadString(SplitterSizesKey, QString()));
    o.startBarClosedFor = file_.ReadString(StartBarClosedForKey, QString());
    o.lastLevel = file_.ReadString(LastLevelKey, QString());
    o.lastFolder = file_.ReadString(LastFolderKey, QString());
    // A size as the exporter's --archive-limit takes it ("512M", "2G"); another value leaves 1 GiB.
    if (const auto limit = gg::ParseSize(file_.ReadString(ArchiveLimitKey, QString()).toStdString()))
        o.archiveLimit = *limit;
    o.archiveFolders = FoldersFromValue(file_.ReadString(ArchiveFoldersKey, QString()));
    // Replaces everything at once, so options without a key, such as the player filter, go back to
    // their defaults too.
    options_ = o;
    return error;
}

// The new value is not compared with the old one: setting an option to what it already is writes
// its key and emits Changed again.
void OptionsStore::Set(Option option, const QVariant& value) {
    Options& o = options_;
    switch (option) {
    case Option::FlashNeutralRooms:
        o.flashNeutralRooms = value.toBool();
        Write(RotateColoursKey, Flag(o.flashNeutralRooms));
        break;
    case Option::FastPaint:
        o.fastPaint = value.toBool();
        Write(FastPaintKey, Flag(o.fastPaint));
        break;
    case Option::ShowFileNames:
        o.showFileNames = value.toBool();
        Write(ShowFilenamesKey, Flag(o.showFileNames));
        break;
    case Option::ShowThings:
        o.showThings = value.toBool();
        Write(ShowThingsKey, Flag(o.showThings));
        break;
    case Option::ShowScript:
        o.showScript = value.toBool();
        Write(ShowScriptKey, Flag(o.showScript));
        break;
    case Option::ShowLegend:
        o.showLegend = value.toBool();
        Write(ShowLegendKey, Flag(o.showLegend));
        break;
    case Option::InGameOrder:
        o.inGameOrder = value.toBool();
        Write(SortLevelsKey, QString::fromLatin1(o.inGameOrder ? InGameOrderValue : ByFileNameValue));
        break;
    case Option::FitToWindow:
        o.fitToWindow = value.toBool();
        Write(FitToWindowKey, Flag(o.fitToWindow));
        break;
    case Option::BatchOverwrite:
        o.batchOverwrite = value.toBool();
        Write(BatchOverwriteKey, Flag(o.batchOverwrite));
        break;
    case Option::BatchFormat:
        // Formats travel in the QVariant as the enumerator's number, but the file gets a word, so
        // the order of the enumerators does not matter to stored settings.
        o.batchFormat = static_cast<gg::PictureFormat>(value.toInt());
        Write(SaveAllFormatKey,
              o.batchFormat == gg::PictureFormat::Png ? QStringLiteral("png") : QStringLiteral("gif"));
        break;
    case Option::SaveAtActualSize:
        o.saveAtActualSize = value.toBool();
        Write(SaveAtActualSizeKey, Flag(o.saveAtActualSize));
        break;
    case Option::FollowLinks:
        o.followLinks = value.toBool();
        Write(FollowLinksKey, Flag(o.followLinks));
        break;
    case Option::SaveFormat:
        o.saveFormat = static_cast<gg::PictureFormat>(value.toInt());
        // Stored as its extension without the dot: "webp".
        Write(SaveFormatKey, QString::fromLatin1(gg::DefaultExtension(o.saveFormat) + 1));
        break;
    case Option::PlayerFilter:
        o.playerFilter = value.toInt();
        break;
    case Option::Zoom:
        o.zoom = value.toInt();
        Write(ZoomKey, QString::number(o.zoom));
        break;
    case Option::ThumbnailSize:
        o.thumbnailSize = value.toInt();
        Write(ThumbnailSizeKey, QString::number(o.thumbnailSize));
        break;
    case Option::GameDir:
        o.gameDir = value.toString();
        Write(GameDirKey, o.gameDir);
        break;
    case Option::LevelLanguage:
        o.levelLanguage = value.toString();
        Write(LevelLanguageKey, o.levelLanguage);
        break;
    case Option::NameLanguage:
        // Has no key of its own: Load works it out again from the stored level language.
        o.nameLanguage = value.toInt();
        break;
    case Option::AutoDetectNameLanguage:
        o.autoDetectNameLanguage = value.toBool();
        break;
    case Option::InterfaceLanguage:
        o.interfaceLanguage = value.toString();
        Write(LanguageKey, o.interfaceLanguage);
        break;
    case Option::StartBarClosedFor:
        o.startBarClosedFor = value.toString();
        Write(StartBarClosedForKey, o.startBarClosedFor);
        break;
    case Option::LastLevel:
        o.lastLevel = value.toString();
        Write(LastLevelKey, o.lastLevel);
        break;
    case Option::LastFolder:
        o.lastFolder = value.toString();
        Write(LastFolderKey, o.lastFolder);
        break;
    case Option::WindowGeometry:
        o.windowGeometry = value.toByteArray();
        Write(WindowGeometryKey, QString::fromLatin1(o.windowGeometry.toBase64()));
        break;
    case Option::SplitterSizes:
        // Going through text and back applies the same rule as Load: 620 and 173 are kept, while
        // 620 and 0 become an empty list. The key is then written from the checked list, so file
        // and memory agree.
        o.splitterSizes = SizesFromValue(SizesValue(value.value<QList<int>>()));
        Write(SplitterSizesKey, SizesValue(o.splitterSizes));
        break;
    case Option::ArchiveLimit:
        // Zero, which is also what a value that is no number converts to, stands for the default
        // limit.
        o.archiveLimit = value.toULongLong() > 0 ? value.toULongLong() : gg::DefaultArchiveLimit;
        Write(ArchiveLimitKey, QString::number(o.archiveLimit));
        break;
    case Option::ArchiveFolders: {
        // One archive and its folder: "archive\nfolder".
        const QStringList pair = value.toString().split(QLatin1Char('\n'));
        // Leaves the switch only: a malformed value changes and writes nothing, but Changed is
        // still emitted.
        if (pair.size() != 2) break;
        // Taken out before counting, so that an archive already remembered does not push another
        // one out: with 64 stored, reopening one of them leaves 63 and the loop drops nothing.
        o.archiveFolders.remove(pair[0]);
        // The map is sorted by archive, so a 65th archive displaces the first in that order, not
        // the one opened longest ago.
        while (o.archiveFolders.size() >= MostArchiveFolders)
            o.archiveFolders.erase(o.archiveFolders.begin());
        o.archiveFolders.insert(pair[0], pair[1]);
        Write(ArchiveFoldersKey, FoldersValue(o.archiveFolders));
        break;
    }
    }
    // Comes last, so that receivers find the new value in Current. When the write failed,
    // WriteFailed has been emitted before it.
    emit Changed(option);
}

// Turns a failed write into a signal instead of letting the exception leave Set. Set has stored
// the new value before calling this, so the option holds for the run either way.
void OptionsStore::Write(const char* key, const QString& value) {
    try {
        file_.WriteString(key, value);
    } catch (const std::exception& e) {
        emit WriteFailed(QString::fromUtf8(e.what()));
    }
}
