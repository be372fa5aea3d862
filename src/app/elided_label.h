#pragma once
// A one-line label that shows a text too long for it with "…" in the middle, so that both the
// start and the end of a path stay visible; the whole text is in its tooltip.
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // text() stays the whole text; only the painting is shortened.
    void SetFullText(const QString& text);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
