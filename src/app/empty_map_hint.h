#pragma once
// What the map's place shows while no level is on screen: why (no folder yet, a folder without
// levels, a level deleted on disk) and how to open one, by its button or by dropping.
#include <QWidget>

class QLabel;
class QPushButton;

class EmptyMapHint : public QWidget {
    Q_OBJECT
public:
    explicit EmptyMapHint(QWidget* parent = nullptr);

    // `reason` (may hold file names, shown as they are) above the hint; empty: the hint alone.
    void SetReason(const QString& reason);
    const QString& Reason() const { return reason_; }
    void RetranslateUi();

signals:
    void OpenFolderClicked();

private:
    QLabel* reasonLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;
    QString reason_;
};
