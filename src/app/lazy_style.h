#pragma once
// The platform's style, with its standard icons made when they are first drawn. Widgets such as
// the menu bar ask for icons they rarely show (the extension arrow); made at once, the first of
// them loads every picture format plugin while the window starts.
#include <QProxyStyle>

class LazyIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
