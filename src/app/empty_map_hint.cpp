/*
 * Builds a centred column of reason, hint and button to stand in for the map. The reason comes
 * from SetReason, the other texts from RetranslateUi; a click on the button only goes out as
 * OpenFolderClicked, for the owner to act on.
 */
#include "empty_map_hint.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EmptyMapHint::EmptyMapHint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emptyMapHint"));
    // A plain child widget paints no background of its own, so whatever lies behind it would show
    // through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    reasonLabel_ = new QLabel(this);
    reasonLabel_->setObjectName(QStringLiteral("emptyMapReason"));
    reasonLabel_->setTextFormat(Qt::PlainText); // folder and file names
    reasonLabel_->setWordWrap(true);
    reasonLabel_->setAlignment(Qt::AlignCenter);
    reasonLabel_->hide();
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("emptyMapHintLabel"));
    hintLabel_->setWordWrap(true);
    hintLabel_->setAlignment(Qt::AlignCenter);
    openFolderButton_ = new QPushButton(this);
    openFolderButton_->setObjectName(QStringLiteral("emptyMapOpenFolderButton"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(reasonLabel_);
    column->addWidget(hintLabel_);
    column->addWidget(openFolderButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(openFolderButton_, &QPushButton::clicked, this, &EmptyMapHint::OpenFolderClicked);
    RetranslateUi();
}

void EmptyMapHint::SetReason(const QString& reason) {
    reason_ = reason;
    reasonLabel_->setText(reason);
    reasonLabel_->setVisible(!reason.isEmpty());
}

// The reason is left alone, so after a change of language the caller has to set it anew through
// SetReason.
void EmptyMapHint::RetranslateUi() {
    hintLabel_->setText(tr("Open a folder of levels, or drop a level file or a folder here."));
    openFolderButton_->setText(tr("Open Folder…"));
}
