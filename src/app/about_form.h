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

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget& mainForm);

    QTabWidget* PageControl = nullptr;
    QWidget* AboutSheet = nullptr;
    QLabel* TitleLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* AuthorLabel = nullptr;
    QLabel* AppImage = nullptr;
    QWidget* CreditsSheet = nullptr;
    QPlainTextEdit* CreditsMemo = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Title, version line and icon, read afresh each time the window becomes active.
    void FormActivate();
    // Captions and credits in the current interface language.
    void RetranslateUi();

protected:
    bool event(QEvent* event) override;

private:
    void SetVersionLine();
    void FitAuthorLabel();
};
