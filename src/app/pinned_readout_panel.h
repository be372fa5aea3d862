#pragma once
// A side panel with the read-out of one slab, pinned there by a click on the map: the slab and
// every thing on it, one a line, to read at leisure, select and copy. Unpinning hides it.
#include <QDockWidget>

class QPlainTextEdit;
class QPushButton;

class PinnedReadoutPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit PinnedReadoutPanel(QWidget* parent = nullptr);

    // Shows `slab` and below it `things`, one a line. Texts from level files are shown as they are.
    void Pin(const QString& slab, const QStringList& things);
    void Unpin();
    bool IsPinned() const { return pinned_; }
    // The text shown, as it is copied.
    QString Text() const;

    void RetranslateUi();

signals:
    // The user unpinned it (its button or its close box).
    void Unpinned();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* text_ = nullptr;
    QPushButton* unpinButton_ = nullptr;
    bool pinned_ = false;
};
