/*
 * Builds a modal window of fixed size with two tabs and fills it in two stages. The constructor
 * makes the widgets without captions and ends with RetranslateUi, which sets the texts that depend
 * on the language and can be called again on the same widgets. The title and icon come from the
 * running application and are set only when event sees the window become active. The version line
 * is written on both paths, since its caption is translated too.
 */
#include "about_dialog.h"

#include "version.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// Left edge of the About page's texts, and the room they have before the picture.
constexpr int TextLeft = 8;
constexpr int ImageLeft = 176;

} // namespace

QString ProgramVersion() {
    // QStringLiteral takes only a string literal, so GLOOMGLASS_VERSION has to be a macro that
    // expands to one.
    return QStringLiteral(GLOOMGLASS_VERSION);
}

AboutDialog::AboutDialog(QWidget& mainWindow) : QDialog(&mainWindow) {
    setObjectName(QStringLiteral("aboutDialog"));
    // CustomizeWindowHint drops the default title bar buttons, so the ones wanted are named one by
    // one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(320, 240);
    setModal(true);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setGeometry(0, 0, 320, 200);

    // Made without a parent; addTab below hands the page to the tab widget, which then owns it and
    // its labels.
    aboutPage = new QWidget;
    aboutPage->setObjectName(QStringLiteral("aboutPage"));
    QFont big = font();
    big.setPixelSize(19);
    auto label = [this, &big](const char* name, int y) {
        auto* l = new QLabel(aboutPage);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(big);
        l->move(TextLeft, y);
        return l;
    };
    titleLabel = label("titleLabel", 16);
    versionLabel = label("versionLabel", 48);
    authorLabel = label("authorLabel", 80);
    // The author's caption wraps in the room left of the picture rather than being cut off.
    authorLabel->setWordWrap(true);
    iconLabel = new QLabel(aboutPage);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setGeometry(ImageLeft, 40, 128, 128);
    iconLabel->setAlignment(Qt::AlignCenter);
    pages->addTab(aboutPage, QString());

    creditsPage = new QWidget;
    creditsPage->setObjectName(QStringLiteral("creditsPage"));
    creditsText = new QPlainTextEdit(creditsPage);
    creditsText->setObjectName(QStringLiteral("creditsText"));
    creditsText->setGeometry(0, 0, 312, 168);
    creditsText->setReadOnly(true);
    creditsText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    creditsText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pages->addTab(creditsPage, QString());
    pages->setCurrentIndex(0);

    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(120, 206, 89, 26);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // Comes last because it touches the tabs, the labels, the credits and the button, which must
    // all exist by then.
    RetranslateUi();
}

void AboutDialog::RetranslateUi() {
    setWindowTitle(tr("About"));
    pages->setTabText(pages->indexOf(aboutPage), tr("About"));
    pages->setTabText(pages->indexOf(creditsPage), tr("Credits"));
    authorLabel->setText(tr("The Gloomglass developers"));
    // The height depends on how the translated text wraps, so it is measured after each change of
    // the text.
    FitAuthorLabel();
    SetVersionLine();
    closeButton->setText(tr("Close"));
    const QStringList paragraphs = {
        tr("The program icon was drawn for Gloomglass by its developers. Gloomglass "
           "and its icon are published under the MIT licence "
           "(https://opensource.org/licenses/MIT)."),
        tr("Gloomglass is built with Qt 6 (https://www.qt.io/), used under the GNU Lesser General Public "
           "License version 3 (https://www.gnu.org/licenses/lgpl-3.0.html)."),
        tr("The tool bar pictures come from the desktop's icon theme; where the desktop has none, "
           "Gloomglass draws its own."),
        tr("Saving to GIF is made possible by the giflib library "
           "(https://sourceforge.net/projects/giflib/), "
           "published under the MIT licence (https://opensource.org/licenses/MIT)."),
    };
    creditsText->setPlainText(paragraphs.join(QStringLiteral("\n\n")));
}

void AboutDialog::FitAuthorLabel() {
    // 176 - 8 - 4 = 164 pixels, which leaves a gap of 4 before the picture.
    const int width = ImageLeft - TextLeft - 4;
    authorLabel->setFixedWidth(width);
    authorLabel->setFixedHeight(authorLabel->heightForWidth(width));
}

void AboutDialog::SetVersionLine() {
    versionLabel->setText(tr("Version") + QLatin1Char(' ') + ProgramVersion());
    // No layout manages the labels, so a label keeps its old size, and may cut off a longer text,
    // until it is adjusted.
    versionLabel->adjustSize();
}

void AboutDialog::ShowProgramFacts() {
    titleLabel->setText(QGuiApplication::applicationDisplayName());
    titleLabel->adjustSize();
    SetVersionLine();
    const QIcon icon = QGuiApplication::windowIcon();
    // The device pixel ratio yields a picture sharp on scaled screens that still takes 128 x 128
    // in the window. Without an icon the label keeps what it had.
    if (!icon.isNull()) iconLabel->setPixmap(icon.pixmap(QSize(128, 128), devicePixelRatioF()));
}

// Refreshes the facts first and then passes the event on, so the dialog's own handling still takes
// place.
bool AboutDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) ShowProgramFacts();
    return QDialog::event(event);
}
