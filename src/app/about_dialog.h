#pragma once
// The About window: title, version, author and icon on one page, the credits on the other.
// Made at the first use of the main window's About item, which shows it modally and pauses the
// map's flashing around it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The program's version, four numbers separated by dots.
QString ProgramVersion();

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget& mainWindow);

    // Title, version line and icon, read afresh each time the window becomes active.
    void ShowProgramFacts();
    // Captions and credits in the current interface language.
    void RetranslateUi();

protected:
    bool event(QEvent* event) override;

private:
    QTabWidget* pages = nullptr;
    QWidget* aboutPage = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* authorLabel = nullptr;
    QLabel* iconLabel = nullptr;
    QWidget* creditsPage = nullptr;
    QPlainTextEdit* creditsText = nullptr;
    QPushButton* closeButton = nullptr;

    void SetVersionLine();
    void FitAuthorLabel();
};
