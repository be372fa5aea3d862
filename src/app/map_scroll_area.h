#pragma once
// The room for the map: scrolls the map canvas when it is larger than the room and centres it when
// it is smaller. Ctrl + mouse wheel asks for another zoom instead of scrolling.
#include <QScrollArea>

class MapScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // The smallest room for a map, in pixels: a map smaller than this sits centred in it.
    static constexpr int MinimumRoom = 255;

    explicit MapScrollArea(QWidget* parent = nullptr);

    // The map canvas's size plus the frame, at least the minimum room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The room a map may fill without scroll bars.
    QSize Room() const { return maximumViewportSize(); }

signals:
    // One step per notch of the wheel, positive towards the user's "zoom in".
    void ZoomWheel(int steps);
    void Resized();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int wheelRest_ = 0; // eighths of a degree not yet a whole notch (high-resolution wheels)
};
