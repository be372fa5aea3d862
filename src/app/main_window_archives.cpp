// Level packs read straight from their archives: the archive is mounted in memory at its own
// path, and its level folder is then listed as any other.
#include "main_window.h"

#include "app_paths.h"
#include "archive_reader.h"
#include "desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

// The most lines of an archive's troubles one message shows.
constexpr qsizetype MostWarningsShown = 12;

} // namespace

bool MainWindow::IsArchive(const QString& file) {
    // A file ending in .slb is a level whatever its bytes look like, so the extension is tested
    // before the archive check.
    return QFileInfo(file).isFile() && gg::LowerExtension(ToPath(file)) != ".slb" &&
           gg::LooksLikeArchive(ToPath(file));
}

QString MainWindow::ArchiveFilter() {
    return tr("Archives") + QStringLiteral(" (*.zip *.7z *.rar *.tar *.tgz *.tar.gz *.tar.bz2 *.tar.xz "
                                           "*.tar.zst *.ZIP *.7Z *.RAR)");
}

void MainWindow::OpenArchive() {
    // Held in a named variable, so the pause lasts until the function returns, through both the
    // dialog and the opening that follows.
    const FlashPause pause = PauseFlashing();
    const QString filter = ArchiveFilter();
    const QString start = archiveFile_.isEmpty() ? openDialogDir_ : QFileInfo(archiveFile_).absolutePath();
    const QString file = desktop_.GetOpenFileName(this, tr("Open Archive"), start, filter);
    if (!file.isEmpty()) OpenArchiveFile(file);
}

bool MainWindow::OpenArchiveFile(const QString& file) {
    // One absolute, cleaned spelling of the path: it is the key of the remembered folder, is
    // compared with archiveFile_, and serves as the prefix of paths inside the archive.
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QString name = QFileInfo(path).fileName();
    const gg::MountedArchive archive = gg::MountArchive(ToPath(path), {options_.Current().archiveLimit});
    if (!archive.Warnings.empty()) {
        QStringList lines;
        for (std::size_t i = 0; i < archive.Warnings.size() && lines.size() < MostWarningsShown; ++i)
            lines << QString::fromStdString(archive.Warnings[i]);
        // With 15 warnings, 12 are listed and the last line says "and 3 more". Warnings alone
        // don't stop the opening; only Opened decides that.
        const auto more = static_cast<qsizetype>(archive.Warnings.size()) - lines.size();
        if (more > 0) lines << tr("and %1 more").arg(more);
        ReportError(tr("Not all of %1 could be read:").arg(name) + QStringLiteral("\n\n") +
                    lines.join(QLatin1Char('\n')));
    }
    if (!archive.Opened) return false;
    if (archive.LevelFolders.empty()) {
        gg::UnmountFolder(archive.Root);
        ReportError(tr("%1 holds no level files.").arg(name));
        return false;
    }
    // The folders as paths inside the archive, "/" for its top.
    QStringList folders;
    for (const gg::fs::path& folder : archive.LevelFolders) {
        // With the root at /a/pack.zip, the folder /a/pack.zip/levels becomes "levels", and the
        // root itself becomes ".".
        const QString inside = FromPath(folder.lexically_relative(archive.Root));
        folders << (inside == QLatin1String(".") ? QStringLiteral("/") : inside);
    }
    QString chosen = folders.front();
    if (folders.size() > 1) {
        // Gives -1 when no folder is remembered or the archive no longer holds it; the dialog then
        // offers entry 0.
        const qsizetype remembered = folders.indexOf(options_.Current().archiveFolders.value(path));
        const FlashPause pause = PauseFlashing();
        chosen = desktop_.ChooseItem(this, tr("Open Archive"), tr("Level folders in %1:").arg(name), folders,
                                     static_cast<int>(std::max<qsizetype>(remembered, 0)));
        if (chosen.isEmpty() || !folders.contains(chosen)) {
            // When the user cancels while reopening the archive already on show, its mount must
            // survive, because the listed levels are still read through it.
            if (archiveFile_ != path) gg::UnmountFolder(archive.Root); // the one open stays
            return false;
        }
        // One value carries both parts: the archive's path, a line break, then the folder chosen
        // in it.
        options_.Set(Option::ArchiveFolders, path + QLatin1Char('\n') + chosen);
    }
    // Must run before archiveFile_ changes, since it unmounts the archive named there. Reopening
    // the same archive leaves its mount alone.
    CloseArchiveOutside(path); // another archive open before
    archiveFile_ = path;
    watcher_.SetArchive(path);
    const QString dir = chosen == QLatin1String("/") ? path : path + QLatin1Char('/') + chosen;
    if (dir == levels_.Folder())
        RefreshLists();
    else
        ChangeDirectory(dir);
    openDialogDir_ = QFileInfo(path).absolutePath();
    UpdateCommandStates();
    // ChangeDirectory lets events run, so the user may have moved to another folder meanwhile; the
    // first level is loaded only if this folder is still the listed one.
    if (levels_.Folder() == dir && levels_.Count() > 0) LoadLevel(levels_.FilePath(0), true);
    ShowTitle();
    return true;
}

void MainWindow::ReloadChangedArchive() {
    if (archiveFile_.isEmpty()) return;
    // Read again at the same place: the folder, the level and its names follow the new file.
    const gg::MountedArchive archive =
        gg::MountArchive(ToPath(archiveFile_), {options_.Current().archiveLimit});
    if (!archive.Opened) return; // a half-written archive: the next change reads it again
    // Set back on every way out, so errors are silenced only for this automatic reload.
    const QScopedValueRollback<bool> quiet(quietErrors_, true);
    RelistChangedFolder();
    ReloadLevel(false);
    WatchLevelFiles();
}

QString MainWindow::ShownPath(const QString& path) const {
    // The slash in the prefix keeps a sibling such as pack.zip2/a.slb from matching. The archive's
    // own path doesn't match either and comes back unchanged, which is why ShowTitle handles it
    // separately.
    if (archiveFile_.isEmpty() || !path.startsWith(archiveFile_ + QLatin1Char('/'))) return path;
    return QFileInfo(archiveFile_).fileName() + QStringLiteral(" › ") + path.mid(archiveFile_.size() + 1);
}

// A level in an archive gives "Name — pack.zip › levels — Gloomglass". An archive's folder is
// named even with no level on screen, a plain folder only beside a level.
void MainWindow::ShowTitle() {
    // The level, then its folder: its own name, or where it lies in an archive.
    QStringList parts;
    if (!shown_.IsEmpty() && !levelNameShown_.isEmpty()) parts << levelNameShown_;
    const QString folder = levels_.Folder();
    if (!archiveFile_.isEmpty() &&
        (folder == archiveFile_ || folder.startsWith(archiveFile_ + QLatin1Char('/'))))
        parts << (folder == archiveFile_ ? QFileInfo(archiveFile_).fileName() : ShownPath(folder));
    else if (!folder.isEmpty() && !shown_.IsEmpty())
        parts << QFileInfo(folder).fileName();
    parts << QStringLiteral("Gloomglass");
    setWindowTitle(parts.join(QStringLiteral(" — ")));
}

void MainWindow::CloseArchiveOutside(const QString& dir) {
    if (archiveFile_.isEmpty() || dir == archiveFile_ || dir.startsWith(archiveFile_ + QLatin1Char('/')))
        return;
    // The path is needed for unmounting, so it is cleared only afterwards.
    gg::UnmountFolder(ToPath(archiveFile_));
    archiveFile_.clear();
    watcher_.SetArchive(QString());
}
