#include "desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

QString QtDesktop::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter) {
    // QFileDialog::getOpenFileName only accepts an existing file in an existing folder.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDesktop::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString QtDesktop::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

bool QtDesktop::Question(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void QtDesktop::Information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void QtDesktop::Warning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

void QtDesktop::Error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

bool QtDesktop::OpenWithAssociatedProgram(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
