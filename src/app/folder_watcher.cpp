/*
 * Watches the open level, its folder and an archive, and turns bursts of file events into single
 * signals. A raw event only starts a quiet timer, and a further event starts that timer over, so
 * its handler runs once things have settled. Watch replaces the whole set of watched paths, while
 * SetArchive exchanges the archive alone. Both remember what they were asked for, and FileChanged
 * sorts later events by it.
 */
#include "folder_watcher.h"

#include "app_paths.h"
#include "level_files.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// A save by renaming a new file over the old one takes a moment; this long it is waited for.
constexpr int MissingRetries = 10;
// Ten retries at this interval mean that a missing level file is waited for about three seconds
// longer before it is reported gone.
constexpr int QuietMilliseconds = 300;

} // namespace

FolderWatcher::FolderWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), filesQuiet_(new QTimer(this)),
      folderQuiet_(new QTimer(this)), namesQuiet_(new QTimer(this)), archiveQuiet_(new QTimer(this)) {
    for (QTimer* timer : {filesQuiet_, folderQuiet_, namesQuiet_, archiveQuiet_}) {
        timer->setSingleShot(true);
        timer->setInterval(QuietMilliseconds);
    }
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatcher::FileChanged);
    connect(archiveQuiet_, &QTimer::timeout, this, [this] {
        // Replaced by renaming: the new file is waited for as a level's is.
        if (!QFileInfo(archive_).isFile()) {
            if (++missingRetries_ <= MissingRetries) archiveQuiet_->start();
            return;
        }
        missingRetries_ = 0;
        emit ArchiveChanged();
    });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, folderQuiet_, qOverload<>(&QTimer::start));
    connect(filesQuiet_, &QTimer::timeout, this, &FolderWatcher::FilesSettled);
    connect(folderQuiet_, &QTimer::timeout, this, &FolderWatcher::FolderSettled);
    connect(namesQuiet_, &QTimer::timeout, this, &FolderWatcher::NameFilesChanged);
}

QStringList FolderWatcher::LevelFiles(const QString& slbFile) {
    // The level file itself is listed even when it is missing; its companions only when they
    // exist.
    QStringList files{slbFile};
    for (const char* extension :
         {".own", ".lof", ".lif", ".tng", ".tngfx", ".apt", ".aptfx", ".lgt", ".lgtfx", ".txt", ".lua"}) {
        const QString companion = FromPath(gg::CompanionFile(ToPath(slbFile), extension));
        if (QFileInfo(companion).isFile()) files << companion;
    }
    return files;
}

QStringList FolderWatcher::NameFiles(const QString& folder) {
    QStringList files;
    if (folder.isEmpty()) return files;
    for (const std::string& name : gg::ListFilesWithExtension(ToPath(folder), ".lif"))
        files << QDir(folder).filePath(FromPath(gg::fs::path(name)));
    for (const std::string& name : gg::ListFilesWithExtension(ToPath(folder), ".cfg"))
        files << QDir(folder).filePath(FromPath(gg::fs::path(name)));
    return files;
}

void FolderWatcher::Watch(const QString& levelFile, const QString& folder, const QStringList& moreFiles) {
    levelFile_ = levelFile;
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty()) watcher_->removePaths(watched);
    QStringList wanted;
    if (!levelFile.isEmpty() && QFileInfo(levelFile).isFile()) wanted = LevelFiles(levelFile);
    nameFiles_.clear();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        nameFiles_ = NameFiles(folder);
        wanted << folder << nameFiles_ << moreFiles;
    }
    // The removal above took the archive's watch away as well, so it has to be added again.
    if (!archive_.isEmpty() && QFileInfo(archive_).isFile()) wanted << archive_;
    // The level's own .lif comes in twice, as a companion and as a name file.
    wanted.removeDuplicates();
    if (!wanted.isEmpty()) watcher_->addPaths(wanted);
}

void FolderWatcher::SetArchive(const QString& archiveFile) {
    if (!archive_.isEmpty()) watcher_->removePath(archive_);
    archive_ = archiveFile;
    // An archive that does not exist yet is still remembered, and gets its watch at a later call
    // of Watch if it is there by then.
    if (!archive_.isEmpty() && QFileInfo(archive_).isFile()) watcher_->addPath(archive_);
}

void FolderWatcher::FilesSettled() {
    if (levelFile_.isEmpty()) return;
    // Renamed away and not yet back: the editor's new file is on its way.
    if (!QFileInfo(levelFile_).isFile()) {
        if (++missingRetries_ <= MissingRetries) {
            filesQuiet_->start();
        } else {
            missingRetries_ = 0;
            emit LevelFileGone();
        }
        return;
    }
    missingRetries_ = 0;
    emit LevelFilesChanged();
}

void FolderWatcher::FileChanged(const QString& file) {
    if (file == archive_) {
        archiveQuiet_->start();
        return;
    }
    // A .lif beside a level names it and the others alike.
    if (nameFiles_.contains(file)) namesQuiet_->start();
    // The level's own .lif starts both timers, another level's .lif or a .cfg only the one for
    // names, and a file outside the name files, such as the level's .own, only this one.
    if (!nameFiles_.contains(file) || (!levelFile_.isEmpty() && LevelFiles(levelFile_).contains(file)))
        filesQuiet_->start();
}

void FolderWatcher::FolderSettled() {
    emit FolderChanged();
    // A level file renamed over shows here too: its watch was lost with the old file.
    if (levelFile_.isEmpty()) return;
    const QStringList watched = watcher_->files();
    // Qt drops the watch of a file that is removed or renamed away, so a listed file without a
    // watch was replaced, deleted or newly added. One such file is enough to start the timer, and
    // FilesSettled then finds out whether the level is still there.
    for (const QString& file : LevelFiles(levelFile_)) {
        if (!watched.contains(file)) {
            filesQuiet_->start();
            break;
        }
    }
}
