#pragma once
// Help › Keyboard Shortcuts: every command of the window with where it is found in the menus and
// its keys, taken from the actions' table so that the list never differs from the window.
#include <QDialog>

class QTableWidget;
class WindowActions;

class KeyboardShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    KeyboardShortcutsDialog(const WindowActions& actions, QWidget* parent);

    // Lists the commands again in the current interface language.
    void Fill();

private:
    const WindowActions& actions_;
    QTableWidget* table_ = nullptr;
};
