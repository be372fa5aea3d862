/*
 * Lays out a two-page modal window by fixed pixel positions and keeps its texts up to date.
 * Construction creates empty labels, tabs and a button, then calls RetranslateUi for the captions
 * and credits, which are looked up in the translation context "aboutunit". Each activation of the
 * window passes through event to FormActivate, which reads the application's display name and icon
 * afresh. SetVersionLine serves both, because the line joins a translated word to the program's
 * version.
 */
#include "about_form.h"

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
// Serves as the picture's left edge and, in FitAuthorLabel, as the limit for the author's text.
constexpr int ImageLeft = 176;

} // namespace

QString ProgramVersion() {
    // The macro must be a plain string literal, since QStringLiteral builds the string at compile
    // time.
    return QStringLiteral(GLOOMGLASS_VERSION);
}

// The main form is the Qt parent, so it deletes this window along with itself if the window still
// exists then.
TAboutForm::TAboutForm(QWidget& mainForm) : QDialog(&mainForm) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(320, 240);
    setModal(true);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(0, 0, 320, 200);

    AboutSheet = new QWidget;
    AboutSheet->setObjectName(QStringLiteral("AboutSheet"));
    // A copy of the window's font, enlarged in pixels rather than points so that the text fits the
    // fixed positions at 16, 48 and 80.
    QFont big = font();
    big.setPixelSize(19);
    // Makes a label on the About page with its top at y. It has no text yet, so its size is
    // settled later, when the text is set.
    auto label = [this, &big](const char* name, int y) {
        auto* l = new QLabel(AboutSheet);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(big);
        l->move(TextLeft, y);
        return l;
    };
    TitleLabel = label("TitleLabel", 16);
    VersionLabel = label("VersionLabel", 48);
    AuthorLabel = label("AuthorLabel", 80);
    // The author's caption wraps in the room left of the picture rather than being cut off.
    AuthorLabel->setWordWrap(true);
    AppImage = new QLabel(AboutSheet);
    AppImage->setObjectName(QStringLiteral("AppImage"));
    AppImage->setGeometry(ImageLeft, 40, 128, 128);
    AppImage->setAlignment(Qt::AlignCenter);
    // The tab gets its caption in RetranslateUi. Adding the page also makes the tab widget its
    // parent.
    PageControl->addTab(AboutSheet, QString());

    CreditsSheet = new QWidget;
    CreditsSheet->setObjectName(QStringLiteral("CreditsSheet"));
    CreditsMemo = new QPlainTextEdit(CreditsSheet);
    CreditsMemo->setObjectName(QStringLiteral("CreditsMemo"));
    CreditsMemo->setGeometry(0, 0, 312, 168);
    CreditsMemo->setReadOnly(true);
    CreditsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CreditsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PageControl->addTab(CreditsSheet, QString());
    PageControl->setCurrentIndex(0);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(120, 206, 89, 26);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    // Needs every widget made above, so it stays at the end.
    RetranslateUi();
}

void TAboutForm::RetranslateUi() {
    setWindowTitle(QCoreApplication::translate("aboutunit", "About"));
    // The page is found by its widget and not by a fixed number, so the captions stay right if the
    // tabs change order.
    PageControl->setTabText(PageControl->indexOf(AboutSheet),
                            QCoreApplication::translate("aboutunit", "About"));
    PageControl->setTabText(PageControl->indexOf(CreditsSheet),
                            QCoreApplication::translate("aboutunit", "Credits"));
    AuthorLabel->setText(QCoreApplication::translate("aboutunit", "The Gloomglass developers"));
    // Must follow setText, because the height is worked out from the text now in the label.
    FitAuthorLabel();
    SetVersionLine();
    BitBtn1->setText(QCoreApplication::translate("aboutunit", "Close"));
    const QStringList paragraphs = {
        QCoreApplication::translate("aboutunit",
                                    "The program icon was drawn for Gloomglass by its developers. Gloomglass "
                                    "and its icon are published under the MIT licence "
                                    "(https://opensource.org/licenses/MIT)."),
        QCoreApplication::translate(
            "aboutunit",
            "Gloomglass is built with Qt 6 (https://www.qt.io/), used under the GNU Lesser General Public "
            "License version 3 (https://www.gnu.org/licenses/lgpl-3.0.html)."),
        QCoreApplication::translate(
            "aboutunit",
            "The tool bar pictures come from the desktop's icon theme; where the desktop has none, "
            "Gloomglass draws its own."),
        QCoreApplication::translate("aboutunit",
                                    "Saving to GIF is made possible by the giflib library "
                                    "(https://sourceforge.net/projects/giflib/), "
                                    "published under the MIT licence (https://opensource.org/licenses/MIT)."),
    };
    // Replaces the whole text, with an empty line between paragraphs, so a change of language
    // leaves nothing of the old one.
    CreditsMemo->setPlainText(paragraphs.join(QStringLiteral("\n\n")));
}

void TAboutForm::FitAuthorLabel() {
    // The room is 176 - 8 - 4 = 164 pixels wide. With the width fixed, heightForWidth gives the
    // height the wrapped lines need.
    const int width = ImageLeft - TextLeft - 4;
    AuthorLabel->setFixedWidth(width);
    AuthorLabel->setFixedHeight(AuthorLabel->heightForWidth(width));
}

void TAboutForm::SetVersionLine() {
    VersionLabel->setText(QCoreApplication::translate("aboutunit", "Version") + QLatin1Char(' ') +
                          ProgramVersion());
    // Fits the label to its new text, as there is no layout to do so.
    VersionLabel->adjustSize();
}

void TAboutForm::FormActivate() {
    TitleLabel->setText(QGuiApplication::applicationDisplayName());
    TitleLabel->adjustSize();
    SetVersionLine();
    const QIcon icon = QGuiApplication::windowIcon();
    // A null icon leaves the picture as it was. The ratio asks for enough pixels for a high
    // density screen.
    if (!icon.isNull()) AppImage->setPixmap(icon.pixmap(QSize(128, 128), devicePixelRatioF()));
}

bool TAboutForm::event(QEvent* event) {
    // WindowActivate arrives each time the window gains the focus, not just when it is first
    // shown, so FormActivate must bear being run repeatedly.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}
