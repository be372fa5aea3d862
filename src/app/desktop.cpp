/*
 * Answers the main window's requests with Qt's own dialogs, each of which blocks until the user
 * has chosen. Cancelling turns into an empty text, or into false for a question. The message boxes
 * all go through Ask and so share its plain-text setting. The save dialog has its filters
 * rewritten by QtNameFilters on the way in and the chosen one mapped back on the way out.
 */
#include "desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

QString QtDesktop::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter) {
    // QFileDialog::getOpenFileName only accepts an existing file in an existing folder.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDesktop::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter) {
    const QStringList entries = filter.split(QLatin1String(";;"));
    // QtNameFilters changes neither the number of entries nor their order, so an index in one list
    // fits the other: "Maps (*.a;*.b)" becomes "Maps (*.a *.b)" at the same place.
    const QStringList qtEntries = QtNameFilters(filter).split(QLatin1String(";;"));
    QString qtSelected = selectedFilter ? QtNameFilters(*selectedFilter) : QString();
    const QString file =
        QFileDialog::getSaveFileName(parent, caption, dir, qtEntries.join(QLatin1String(";;")), &qtSelected);
    const auto chosen = qtEntries.indexOf(qtSelected);
    // The caller gets back its own spelling of the filter, semicolons included. When Qt's answer
    // matches no entry, indexOf gives -1 and the caller's text stays as it was.
    if (selectedFilter && chosen >= 0) *selectedFilter = entries.value(chosen);
    return file;
}

QString QtDesktop::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QString QtDesktop::ChooseItem(QWidget* parent, const QString& title, const QString& label,
                              const QStringList& items, int current) {
    bool ok = false;
    const QString item = QInputDialog::getItem(parent, title, label, items, current, false, &ok);
    return ok ? item : QString();
}

namespace {

// A message box that shows its text as it is: messages name files, levels and packs, whose
// names must never be read as markup.
QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

bool QtDesktop::Question(QWidget* parent, const QString& title, const QString& text) {
    // Closing the box with Escape counts as No, since only Yes compares equal.
    return Ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDesktop::Information(QWidget* parent, const QString& title, const QString& text) {
    Ask(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDesktop::Warning(QWidget* parent, const QString& title, const QString& text) {
    Ask(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDesktop::Error(QWidget* parent, const QString& title, const QString& text) {
    Ask(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDesktop::OpenWithAssociatedProgram(const QString& file) {
    // A path is not a URL: fromLocalFile keeps a "#" in a file name from being taken for the start
    // of a fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

QString QtNameFilters(const QString& filters) {
    QStringList entries = filters.split(QLatin1String(";;"));
    for (QString& entry : entries) {
        // The last parenthesis opens the patterns, so a name such as "Maps (old; small) (*.a;*.b)"
        // keeps its own semicolon.
        const auto open = entry.lastIndexOf(QLatin1Char('('));
        if (open < 0 || !entry.endsWith(QLatin1Char(')'))) continue;
        for (auto i = open; i < entry.size(); ++i)
            if (entry[i] == QLatin1Char(';')) entry[i] = QLatin1Char(' ');
    }
    return entries.join(QLatin1String(";;"));
}
