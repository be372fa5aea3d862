#pragma once
// The room for the map: scrolls the map canvas when it is larger than the room and centres it when
// it is smaller. Ctrl + mouse wheel and a pinch ask for another zoom instead of scrolling, about
// the point under the pointer; dragging the map scrolls it. While it has the keyboard's focus a
// ring in the highlight colour frames the room.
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
    // Scrolls so that canvas point `canvasPoint` lies at `viewportPoint`, as far as the canvas allows.
    void ScrollCanvasPointTo(QPointF canvasPoint, QPoint viewportPoint);
    // Scrolls by `delta` screen pixels, as a drag of the map does.
    void ScrollBy(QPoint delta);

signals:
    // One step per notch of the wheel (or per pinch), positive towards the user's "zoom in",
    // about `viewportPoint`.
    void ZoomWheel(int steps, QPoint viewportPoint);
    void Resized();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowFocusRing(bool on);

    QWidget* focusRing_ = nullptr;
    int wheelRest_ = 0;      // eighths of a degree not yet a whole notch (high-resolution wheels)
    double pinchRest_ = 0.0; // a pinch's scale not yet a whole step
};
