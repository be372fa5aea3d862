#pragma once
// The map canvas: keeps the picture of the map and only shows it, each picture pixel as a square of
// zoom x zoom screen pixels. The window paints the level into the picture; the canvas reports
// paints, pointer moves and clicks (in picture pixels) and leaving back.
#include "surface.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent = nullptr);

    gg::Surface& Picture() { return picture_; }
    const gg::Surface& Picture() const { return picture_; }

    // The picture's size in pixels; the canvas takes that size times the zoom.
    void SetMapSize(int width, int height);
    QSize MapSize() const { return mapSize_; }
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    QSize sizeHint() const override { return size(); }

    // Texts drawn over the map on screen only (not into the picture), each beside its subtile:
    // the numbers of action points and hero gates. Shown from zoom 2 up.
    struct Label {
        QPoint Subtile;
        QString Text;
    };
    void SetLabels(QList<Label> labels);
    // From zoom 3 up, things are shown as glyphs drawn at the zoom: the canvas enlarges `plain`
    // (the picture without things, of the picture's size) and `draw` puts the glyphs on the part
    // shown, whose top left pixel is subtile (x0, y0). None (the picture's own marks) when null.
    using GlyphDrawing = std::function<void(gg::Surface& part, int x0, int y0, int zoom)>;
    void SetThingGlyphs(const gg::Surface* plain, GlyphDrawing draw);

    // A ring around one subtile, on screen only; none when empty.
    void SetMarker(std::optional<QPoint> subtile);
    const std::optional<QPoint>& Marker() const { return marker_; }

signals:
    // Before the picture is shown, so that a pending redraw can be done first.
    void Painting();
    void MouseMoved(int x, int y);
    void MouseLeft();
    void Clicked(int x, int y); // in picture pixels
    // The left button held and moved beyond a click: the map is dragged by `delta` screen pixels.
    void Dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    gg::Surface picture_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressedAt_; // global position of the press, then of the last drag step
    QSize mapSize_;
    int zoom_ = 1;
    QList<Label> labels_;
    std::optional<QPoint> marker_;
    const gg::Surface* glyphPlain_ = nullptr;
    GlyphDrawing drawGlyphs_;
};
