/*
 * Shows a read-only table with one row for each action that WindowActions hands out: its menu path
 * and its keys. The constructor sets up what does not depend on the language and then calls Fill,
 * which puts in the texts and can run again after a change of language. The actions are held by
 * reference, so they must outlive the dialog.
 */
#include "keyboard_shortcuts_dialog.h"

#include "window_actions.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

KeyboardShortcutsDialog::KeyboardShortcutsDialog(const WindowActions& actions, QWidget* parent)
    : QDialog(parent), actions_(actions) {
    setObjectName(QStringLiteral("keyboardShortcutsDialog"));
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("shortcutsTable"));
    table_->setColumnCount(2);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(table_);
    column->addWidget(buttons);
    resize(520, 560);
    Fill();
}

void KeyboardShortcutsDialog::Fill() {
    setWindowTitle(tr("Keyboard Shortcuts"));
    table_->setHorizontalHeaderLabels({tr("Command"), tr("Keys")});
    // Dropping the rows deletes their items too, so a second fill does not list the commands
    // twice.
    table_->setRowCount(0);
    for (QAction* action : actions_.Actions()) {
        QStringList keys;
        // Several keys share one cell, separated by commas; an action without keys keeps its row
        // with an empty cell.
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0, new QTableWidgetItem(actions_.MenuPath(action)));
        table_->setItem(row, 1, new QTableWidgetItem(keys.join(QStringLiteral(", "))));
    }
}
