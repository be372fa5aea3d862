#pragma once
// The levels of the folder on show: their files in the order asked for, their names (filled one
// by one while the window stays responsive) and the pack's name. One row a level; column 0 holds
// the file name, column 1 the level name, so that one list view shows either.
#include "generation.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class LevelList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FileColumn, NameColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The .slb files of `folder` in file-name order, or in the game's order.
    static QStringList ListLevels(const QString& folder, bool inGameOrder);
    // A level's name in `language`; a file that cannot be read gives "Unknown name" and its
    // message in `error`.
    static QString LevelNameOf(const QString& levelFile, const QString& gameDir, int language,
                               QString* error = nullptr);
    // The pack name of `folder`, empty for none or an unreadable pack file (its message in `error`).
    static QString PackNameOf(const QString& folder, const QString& gameDir, int language,
                              QString* error = nullptr);

    // Shows `files` (file names in `folder`) in this order. Names already read stay with their
    // files only while the folder stays the same and the files are the same.
    void SetLevels(const QString& folder, const QStringList& files);
    void SetPackName(const QString& name) { packName_ = name; }

    const QString& Folder() const { return folder_; }
    const QString& PackName() const { return packName_; }
    int Count() const { return static_cast<int>(files_.size()); }
    const QStringList& FileNames() const { return files_; }
    QString FileName(int row) const { return files_.value(row); }
    QString FilePath(int row) const; // empty for a row it does not hold
    // The level's name; empty until the fill has reached it.
    QString Name(int row) const;
    // The name as the level gives it: empty also when it has none ("Unknown name" in the list).
    QString KnownName(int row) const;
    // Reads the name of `row` again, once the fill has read it (its .lof changed).
    void ReadNameAgain(int row, const QString& gameDir, int language);
    // How many names the current or last fill has read, from the first row on.
    int NamesRead() const { return namesRead_; }
    // The row of the level file `path`, -1 when it is not listed.
    int RowOf(const QString& path) const;

    struct FillResult {
        bool Current = true; // false: a newer fill took over while events ran
        QString FirstError;  // of the files that could not be read
    };
    // Reads every name again, one by one, letting events run between two names. Any handler may
    // run then, start a newer fill or list other levels: this fill then stops where it is.
    FillResult FillNames(const QString& gameDir, int language);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString folder_;
    QStringList files_;
    QStringList names_;
    QList<bool> unknown_; // of names_: the level gives no name
    int namesRead_ = 0;
    QString packName_;
    Generation fills_;
};
