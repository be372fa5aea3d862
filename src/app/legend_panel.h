#pragma once
// The Legend panel: every glyph the map shows for things from zoom 3 up, named, and the
// players' colours the glyphs and rooms are drawn in.
#include <QDockWidget>

class QLabel;

class LegendPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit LegendPanel(QWidget* parent = nullptr);
    void RetranslateUi();

private:
    QList<QLabel*> kindLabels_;   // one per glyph kind, in the kinds' order
    QList<QLabel*> playerLabels_; // one per player
};
