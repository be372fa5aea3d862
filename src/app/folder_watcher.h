#pragma once
// Watches the files of the level on screen and its folder (and, while the pack overview is
// open, every level of the folder). Changes are told after a short quiet moment, so that a
// half-written save is not read, and a level file renamed away is waited for a while: an
// editor saves by renaming a new file over the old one.
#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(QObject* parent = nullptr);

    // The files a level is read from, as far as they exist: its grids, things, action points,
    // lights, script and name files.
    static QStringList LevelFiles(const QString& slbFile);
    // The files of `folder` that name its levels or the pack: .lif and .cfg files.
    static QStringList NameFiles(const QString& folder);

    // Watches `levelFile` with its companions, `folder` with its name files and `moreFiles`;
    // empty ones are left out.
    void Watch(const QString& levelFile, const QString& folder, const QStringList& moreFiles = {});
    // The archive the level folder is read from (empty: none): its file is watched too, as the
    // level's own files cannot be.
    void SetArchive(const QString& archiveFile);

signals:
    // The level on screen, or a level of the folder, changed and is back in place.
    void LevelFilesChanged();
    // The folder's listing changed.
    void FolderChanged();
    // The level on screen went away and did not come back.
    void LevelFileGone();
    // A file that names the folder's levels or pack changed.
    void NameFilesChanged();
    // The archive file changed (it may have been replaced by another).
    void ArchiveChanged();

private:
    void FilesSettled();
    void FolderSettled();
    void FileChanged(const QString& file);

    QFileSystemWatcher* watcher_;
    QTimer* filesQuiet_;
    QTimer* folderQuiet_;
    QTimer* namesQuiet_;
    QStringList nameFiles_;
    QTimer* archiveQuiet_;
    QString levelFile_;
    QString archive_;
    int missingRetries_ = 0;
};
