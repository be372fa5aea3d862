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

    // The files a level is read from, as far as they exist.
    static QStringList LevelFiles(const QString& slbFile);

    // Watches `levelFile` with its companions, `folder` and `moreFiles`; empty ones are left out.
    void Watch(const QString& levelFile, const QString& folder, const QStringList& moreFiles = {});
    // The archive the level folder is read from (empty: none): its file is watched too, as the
    // level's own files cannot be.
    void SetArchive(const QString& archiveFile);

signals:
    // The level on screen, or a level of the folder, changed and is back in place.
    void LevelFilesChanged();
    // The folder's listing changed.
    void FolderChanged();
    // The archive file changed (it may have been replaced by another).
    void ArchiveChanged();

private:
    void FilesSettled();
    void FolderSettled();

    QFileSystemWatcher* watcher_;
    QTimer* filesQuiet_;
    QTimer* folderQuiet_;
    QTimer* archiveQuiet_;
    QString levelFile_;
    QString archive_;
    int missingRetries_ = 0;
};
