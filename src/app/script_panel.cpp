/*
 * Shows a script's summary, findings and text, and leads from a finding to its line. ShowScript
 * keeps a copy of the script, from which Fill builds the summary and the list; a language change
 * runs Fill again on that copy and leaves the text and the selected line alone. A clicked finding
 * carries its line number to ShowLine, and then to listeners through LineChosen.
 */
#include "script_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

QString Words(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Item data slot where Fill stores a finding's line and the click handler reads it.
constexpr int LineRole = Qt::UserRole;

} // namespace

ScriptPanel::ScriptPanel(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("scriptPanel"));
    // Shown and hidden by View > Script only, so that the setting follows it.
    setFeatures(QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    summaryLabel_ = new QLabel(body);
    summaryLabel_->setObjectName(QStringLiteral("scriptSummaryLabel"));
    summaryLabel_->setTextFormat(Qt::PlainText);
    summaryLabel_->setWordWrap(true);
    auto* split = new QSplitter(Qt::Vertical, body);
    findingList_ = new QListWidget(split);
    findingList_->setObjectName(QStringLiteral("scriptFindingList"));
    findingList_->setWordWrap(true);
    scriptView_ = new QPlainTextEdit(split);
    scriptView_->setObjectName(QStringLiteral("scriptView"));
    scriptView_->setReadOnly(true);
    scriptView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(summaryLabel_);
    layout->addWidget(split, 1);
    setWidget(body);
    connect(findingList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int line = item->data(LineRole).toInt();
        ShowLine(line);
        emit LineChosen(line);
    });
    // Fills the label and the list, so it has to come after both are made.
    RetranslateUi();
}

void ScriptPanel::ShowScript(const gg::LevelScript& script, const QString& text) {
    script_ = script;
    // A line chosen in the previous script means nothing in this one.
    currentLine_ = 0;
    scriptView_->setPlainText(text);
    Fill();
}

void ScriptPanel::RetranslateUi() {
    setWindowTitle(tr("Script"));
    Fill();
}

void ScriptPanel::Fill() {
    // Cleared before the early returns below, so a level without a readable script keeps no
    // findings of the last one.
    findingList_->clear();
    const gg::ScriptFacts& f = script_.Result.Facts;
    if (script_.File.empty()) {
        summaryLabel_->setText(script_.LuaFile.empty() ? tr("This level has no script.")
                                                       : tr("Only a Lua script, which is not read."));
        return;
    }
    // A script with an error shows that error alone, without facts or findings.
    if (!script_.Error.empty()) {
        summaryLabel_->setText(Words(script_.Error));
        return;
    }
    int heroes = f.Heroes();
    QStringList summary;
    summary << tr("Version %1").arg(f.Version);
    summary << tr("Parties: %1 (heroes: %2)").arg(f.Parties.size()).arg(heroes);
    summary << tr("Arrivals: %1").arg(f.Arrivals.size());
    summary << tr("Errors: %1, warnings: %2").arg(script_.Result.Errors()).arg(script_.Result.Warnings());
    if (!script_.LuaFile.empty()) summary << tr("Its Lua script is not read.");
    summaryLabel_->setText(summary.join(QStringLiteral("\n")));
    for (const gg::ScriptFinding& finding : script_.Result.Findings) {
        const QString severity = finding.Severity == gg::ScriptSeverity::Error ? tr("error") : tr("warning");
        // The first arg takes %1; the second fills %2 to %4 in a single pass, so a message that
        // itself contains something like "%4" is shown unchanged.
        auto* item = new QListWidgetItem(tr("Line %1: %2: %3 [%4]")
                                             .arg(finding.Line)
                                             .arg(severity, Words(finding.Message), Words(finding.Kind)),
                                         findingList_);
        item->setData(LineRole, finding.Line);
    }
}

void ScriptPanel::ShowLine(int line) {
    currentLine_ = line;
    const QTextBlock block = scriptView_->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::LineUnderCursor);
    scriptView_->setTextCursor(cursor);
    scriptView_->centerCursor();
    // Selecting leaves the cursor at the line's end, which can scroll a long unwrapped line
    // sideways; this brings its start back into view.
    scriptView_->horizontalScrollBar()->setValue(0);
}
