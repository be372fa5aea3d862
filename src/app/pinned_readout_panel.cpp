/*
 * Holds one slab's read-out in a dock that stays hidden until Pin fills and shows it. The button
 * and the dock's close box both end in Unpin, which clears the text and hides the dock, and only
 * then emit Unpinned, so a receiver already finds IsPinned() false and the text empty.
 */
#include "pinned_readout_panel.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

PinnedReadoutPanel::PinnedReadoutPanel(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("pinnedReadoutPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    text_ = new QPlainTextEdit(body);
    text_->setObjectName(QStringLiteral("pinnedReadoutText"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    unpinButton_ = new QPushButton(body);
    unpinButton_->setObjectName(QStringLiteral("unpinReadoutButton"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(text_, 1);
    column->addWidget(unpinButton_, 0, Qt::AlignRight);
    setWidget(body);
    connect(unpinButton_, &QPushButton::clicked, this, [this] {
        Unpin();
        emit Unpinned();
    });
    RetranslateUi();
    hide();
}

void PinnedReadoutPanel::Pin(const QString& slab, const QStringList& things) {
    // A plain text edit never reads its text as markup.
    text_->setPlainText(things.isEmpty() ? slab
                                         : slab + QStringLiteral("\n\n") + things.join(QLatin1Char('\n')));
    pinned_ = true;
    show();
}

// Emits nothing itself: code that calls this directly gets no Unpinned signal back.
void PinnedReadoutPanel::Unpin() {
    pinned_ = false;
    text_->clear();
    hide();
}

QString PinnedReadoutPanel::Text() const {
    return text_->toPlainText();
}

void PinnedReadoutPanel::RetranslateUi() {
    setWindowTitle(tr("Pinned Slab"));
    unpinButton_->setText(tr("Unpin"));
    unpinButton_->setToolTip(tr("Unpin the slab (Esc)"));
}

void PinnedReadoutPanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    // Closing a panel that holds no pin must not announce an unpinning.
    if (!pinned_) return;
    Unpin();
    emit Unpinned();
}
