#pragma once
// The player filter on the tool bar: a drop-down of the Player menu's entries, each with its
// player's colour, showing the filter on. It triggers the menu's actions, so the filter keeps one
// place where it is chosen and one where it is shown.
#include <QComboBox>

class QActionGroup;

class PlayerFilterBox : public QComboBox {
    Q_OBJECT
public:
    PlayerFilterBox(QActionGroup& players, QWidget* parent = nullptr);

    // The entries' texts again (after a language change) and the checked one shown.
    void Refresh();

private:
    QActionGroup& players_;
};
