#pragma once
// The Script panel beside the map: the faults found in the level's script, each a click away
// from its line, and what the script sets up (parties, arrivals, money).
#include "level_script.h"

#include <QDockWidget>
#include <QString>

class QLabel;
class QListWidget;
class QPlainTextEdit;

class ScriptPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit ScriptPanel(QWidget* parent = nullptr);

    // Shows a level's script and its text; an empty script shows that the level has none.
    void ShowScript(const gg::LevelScript& script, const QString& text);
    void RetranslateUi();
    // The line selected in the text, 0 when none.
    int CurrentLine() const { return currentLine_; }

signals:
    // A finding or an arrival was chosen: its line is shown; `line` is 1-based.
    void LineChosen(int line);

private:
    void ShowLine(int line);
    void Fill();

    QLabel* summaryLabel_ = nullptr;
    QListWidget* findingList_ = nullptr;
    QPlainTextEdit* scriptView_ = nullptr;
    gg::LevelScript script_;
    int currentLine_ = 0;
};
