#pragma once
// Everything the main window asks of the desktop: file and folder dialogs, message boxes and
// opening a file with its associated program. The GUI tests replace it with scripted answers.
#include <QString>
#include <QStringList>

class QWidget;

class Desktop {
public:
    virtual ~Desktop() = default;

    // The chosen existing file, or an empty text when the user cancels.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    // The chosen target file (the dialog asks before overwriting), or empty when cancelled.
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter, QString* selectedFilter) = 0;
    // The chosen existing folder, or empty when cancelled.
    virtual QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // One of `items` (a list to pick from, `current` selected), or empty when cancelled.
    virtual QString ChooseItem(QWidget* parent, const QString& title, const QString& label,
                               const QStringList& items, int current) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Question(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void Information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void Warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void Error(QWidget* parent, const QString& title, const QString& text) = 0;
    // Hands the file to the program the desktop associates with its type; true when it was handed over.
    virtual bool OpenWithAssociatedProgram(const QString& file) = 0;
};

// The real desktop: Qt's dialogs and message boxes, and QDesktopServices for opening files.
class QtDesktop : public Desktop {
public:
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter, QString* selectedFilter) override;
    QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    QString ChooseItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                       int current) override;
    bool Question(QWidget* parent, const QString& title, const QString& text) override;
    void Information(QWidget* parent, const QString& title, const QString& text) override;
    void Warning(QWidget* parent, const QString& title, const QString& text) override;
    void Error(QWidget* parent, const QString& title, const QString& text) override;
    bool OpenWithAssociatedProgram(const QString& file) override;
};

// File type filters as the save dialog is given them, "Name (*.a;*.b)", rewritten with the
// blank between patterns that Qt's dialogs split on: "Name (*.a *.b)".
QString QtNameFilters(const QString& filters);
