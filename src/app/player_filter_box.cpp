/*
 * Mirrors an action group as a combo box, with entry i standing for action i of the group. A
 * choice in the box triggers the action, and an action that becomes checked, from wherever,
 * refreshes the box. The pairing is by position, so the group's actions must keep the number and
 * order they had at construction.
 */
#include "player_filter_box.h"

#include "slab_kinds.h"
#include "window_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// A swatch of the player's room colour; "All" shows the four keepers' colours side by side.
QIcon Swatch(int player) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    auto colour = [](int p) {
        const gg::Rgb c = gg::PlayerColours(p).RoomColour;
        return QColor(c.R, c.G, c.B);
    };
    if (player < 0) {
        // The bars start at x = 1, 4, 9 and 12, each 3 wide: the extra 2 from the third on leaves
        // a gap in the middle and ends the last bar at x = 14, just inside the frame.
        for (int p = 0; p < 4; ++p)
            painter.fillRect(QRect(1 + 3 * p + (p > 1 ? 2 : 0), 2, 3, 12), colour(p));
    } else {
        painter.fillRect(QRect(1, 2, 14, 12), colour(player));
    }
    painter.setPen(Qt::black);
    painter.drawRect(QRect(0, 1, 15, 13));
    return QIcon(pixmap);
}

} // namespace

PlayerFilterBox::PlayerFilterBox(QActionGroup& players, QWidget* parent)
    : QComboBox(parent), players_(players) {
    setObjectName(QStringLiteral("playerFilterBox"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QAction* action : players_.actions())
        addItem(Swatch(action->data().toInt()), QString(), action->data());
    // activated comes only from the user's choice, not from setCurrentIndex, so Refresh cannot
    // trigger an action.
    connect(this, &QComboBox::activated, this, [this](int index) {
        QAction* action = players_.actions().value(index);
        if (action && !action->isChecked()) action->trigger();
    });
    for (QAction* action : players_.actions())
        connect(action, &QAction::toggled, this, [this](bool on) {
            if (on) Refresh();
        });
    Refresh();
}

void PlayerFilterBox::Refresh() {
    // Listeners to the box hear nothing while it merely catches up with the actions.
    const QSignalBlocker quiet(this);
    const QList<QAction*> actions = players_.actions();
    for (int i = 0; i < actions.size(); ++i) {
        setItemText(i, WindowActions::Caption(actions[i]->text()));
        if (actions[i]->isChecked()) setCurrentIndex(i);
    }
    setToolTip(tr("Player filter"));
}
