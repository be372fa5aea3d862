#include "lazy_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// Stands in for the style's icon and asks the style for it at the first use.
class LazyIconEngine : public QIconEngine {
public:
    LazyIconEngine(const LazyIconStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(const_cast<LazyIconStyle*>(style)), which_(which), widget_(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new LazyIconEngine(style_, which_, widget_); }

private:
    const QIcon& Icon() {
        if (!made_) {
            made_ = true;
            if (style_) icon_ = style_->QProxyStyle::standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    // Held as plain pointers to mutable objects only because QPointer needs them; never changed.
    QPointer<LazyIconStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    bool made_ = false;
    QIcon icon_;
};

} // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption*, const QWidget* widget) const {
    // The option only carries the layout direction for these icons, and the widget has it too.
    return QIcon(new LazyIconEngine(this, icon, widget));
}
