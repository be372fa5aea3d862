#pragma once
// The map's side and the level list's side of the window, with the line between them that the
// user moves. Sizing the window to a map asks for room for both sides whole, the handle between
// them included, and for the list at the width the user left it.
#include <QSplitter>
#include <QWidget>
#include <algorithm>

class MapListSplitter : public QSplitter {
public:
    explicit MapListSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {}

    QSize sizeHint() const override {
        int width = 0, height = 0;
        for (int i = 0; i < count(); ++i) {
            const QWidget* side = widget(i);
            if (side->isHidden()) continue;
            const QSize wanted =
                side->sizeHint().expandedTo(side->minimumSizeHint()).expandedTo(side->minimumSize());
            width += (width > 0 ? handleWidth() : 0) + wanted.width();
            height = std::max(height, wanted.height());
        }
        return {width, height};
    }
};

class ListPane : public QWidget {
public:
    ListPane(int width, QWidget* parent) : QWidget(parent), width_(width) {}

    void SetPreferredWidth(int width) {
        width_ = width;
        updateGeometry();
    }
    QSize sizeHint() const override {
        return {std::max(width_, minimumWidth()), QWidget::sizeHint().height()};
    }

private:
    int width_;
};
