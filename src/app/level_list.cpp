/*
 * Lists a folder's level files and serves them as a two-column table whose names arrive after the
 * rows. SetLevels installs the files; FillNames then walks them, growing names_, unknown_ and
 * namesRead_ in step, and a row not yet reached shows an empty name. Because a fill lets events
 * run between names, it holds a ticket from fills_ and gives up once a newer fill or a different
 * list has taken another. The static functions read the disk without touching the model.
 */
#include "level_list.h"

#include "app_paths.h"
#include "files.h"
#include "game_order.h"
#include "level_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString UnknownName() {
    return LevelList::tr("Unknown name");
}

QString DisplayName(const gg::LevelName& name) {
    return name.Unknown ? UnknownName() : QString::fromStdString(name.Text);
}

std::uint8_t LanguageNumber(int language) {
    return static_cast<std::uint8_t>(language);
}

} // namespace

QStringList LevelList::ListLevels(const QString& folder, bool inGameOrder) {
    std::vector<std::string> names = gg::ListFilesWithExtension(ToPath(folder), ".slb");
    if (inGameOrder) {
        try {
            names = gg::InGameOrder(ToPath(folder), names);
        } catch (const gg::FileError&) {
            // The pack file cannot be read: the names of the levels report it; the order stays.
        }
    }
    QStringList files;
    for (const std::string& name : names)
        files << FromPath(gg::fs::path(name));
    return files;
}

QString LevelList::LevelNameOf(const QString& levelFile, const QString& gameDir, int language,
                               QString* error) {
    // No file gives an empty name, not "Unknown name". Here and in PackNameOf, error is written
    // only on failure, so the caller should pass it in empty.
    if (levelFile.isEmpty()) return QString();
    const gg::LevelName name = gg::GetLevelName(ToPath(levelFile), ToPath(gameDir), LanguageNumber(language));
    if (error && !name.Error.empty()) *error = QString::fromStdString(name.Error);
    return DisplayName(name);
}

QString LevelList::PackNameOf(const QString& folder, const QString& gameDir, int language, QString* error) {
    // No level folder yet: no pack either (an empty path would be the working folder).
    if (folder.isEmpty()) return QString();
    try {
        return QString::fromStdString(
            gg::GetPackName(ToPath(folder), ToPath(gameDir), LanguageNumber(language)));
    } catch (const gg::FileError& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return QString();
    }
}

void LevelList::SetLevels(const QString& folder, const QStringList& files) {
    beginResetModel();
    // The comparison includes the order: names are stored by row, so the same files sorted
    // differently need a new fill. An identical list keeps its names and lets a running fill go
    // on.
    if (folder != folder_ || files != files_) {
        // A fill under way reads names of the files shown before: it stops at its next name.
        fills_.Start();
        names_.clear();
        unknown_.clear();
        namesRead_ = 0;
    }
    folder_ = folder;
    files_ = files;
    endResetModel();
}

QString LevelList::FilePath(int row) const {
    if (row < 0 || row >= Count()) return QString();
    return QDir(folder_).filePath(files_[row]);
}

QString LevelList::Name(int row) const {
    return row >= 0 && row < namesRead_ ? names_.value(row) : QString();
}

QString LevelList::KnownName(int row) const {
    return row >= 0 && row < namesRead_ && !unknown_.value(row) ? names_.value(row) : QString();
}

void LevelList::ReadNameAgain(int row, const QString& gameDir, int language) {
    // A row the fill has not reached is left alone: it has no entry in names_ yet.
    if (row < 0 || row >= namesRead_) return;
    const gg::LevelName name =
        gg::GetLevelName(ToPath(FilePath(row)), ToPath(gameDir), LanguageNumber(language));
    names_[row] = DisplayName(name);
    unknown_[row] = name.Unknown;
    const QModelIndex changed = index(row, NameColumn);
    emit dataChanged(changed, changed);
}

int LevelList::RowOf(const QString& path) const {
    // The folders are compared as text, so folder_ must be an absolute path in the form
    // absolutePath() gives, without a trailing slash.
    if (path.isEmpty() || QFileInfo(path).absolutePath() != folder_) return -1;
    return static_cast<int>(files_.indexOf(QFileInfo(path).fileName()));
}

LevelList::FillResult LevelList::FillNames(const QString& gameDir, int language) {
    // Taking a ticket also overtakes an earlier fill that is still waiting in processEvents
    // further up the call stack.
    const Generation::Ticket fill = fills_.Start();
    // Handlers run between two names may list other levels; this fill keeps its own copy.
    const QString folder = folder_;
    const QStringList files = files_;
    gg::LevelNameFill names(ToPath(folder), ToPath(gameDir), LanguageNumber(language));
    names_.clear();
    unknown_.clear();
    namesRead_ = 0;
    // Blanks the old names on screen. With no files the last row would be -1, hence the check.
    if (!files.isEmpty()) emit dataChanged(index(0, NameColumn), index(Count() - 1, NameColumn));
    FillResult result;
    for (const QString& file : files) {
        const gg::LevelName name = names.Name(ToPath(file).native());
        names_ << DisplayName(name);
        unknown_ << name.Unknown;
        // Counted before the signal, since a view that answers it reads through Name(), which
        // hides rows from namesRead_ on. After the first file the count is 1 and row 0 is
        // announced.
        ++namesRead_;
        const QModelIndex changed = index(namesRead_ - 1, NameColumn);
        emit dataChanged(changed, changed);
        // The window stays responsive and shows the list growing.
        QCoreApplication::processEvents();
        // Must come before the next append: the handlers may have refilled names_ for another
        // list. FirstError stays empty in this result, even if a file had already failed.
        if (fills_.Overtaken(fill)) {
            result.Current = false;
            return result;
        }
    }
    if (names.FirstError()) result.FirstError = QString::fromUtf8(names.FirstError()->what());
    return result;
}

int LevelList::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : Count();
}

int LevelList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LevelList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // A long name is cut in the list; its tooltip shows it whole.
    return index.column() == FileColumn ? files_[index.row()] : Name(index.row());
}
