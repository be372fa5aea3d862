#pragma once
// The About window: title, version, author and icon on one page, the credits on the other.
// Created once at start and shown modally from the main window's About item.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TLargePrevForm;

// The program's version, four numbers separated by dots.
QString ProgramVersion();

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(TLargePrevForm& mainForm);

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
    // After closing: the map flashes again when the option is on and the level is not compressed.
    void FormClose();
    // Captions and credits in the current interface language.
    void RetranslateUi();

protected:
    bool event(QEvent* event) override;

private:
    void SetVersionLine();
    void FitAuthorLabel();

    TLargePrevForm& mainForm_;
};
