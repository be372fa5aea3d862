// The interface language and the About window.
#include "about_form.h"
#include "flash_pause.h"
#include "interface_language.h"
#include "large_prev_form.h"

#include <QAction>
#include <QActionGroup>

void TLargePrevForm::SwitchLanguage(const QString& code) {
    LanguageGroup->setExclusive(false);
    for (QAction* item : {EnglishMenuItem, JapaneseMenuItem, FrenchMenuItem})
        item->setChecked(false);
    const QString found = interfaceLanguage_->Switch(code);
    // Nothing found: the texts stay in the language shown before. The same language again (the
    // built-in English at start-up, most often) needs no new texts.
    if (!found.isEmpty() && found != textsLanguage_) {
        textsLanguage_ = found;
        RetranslateUi();
        if (AboutForm) AboutForm->RetranslateUi();
        ShowFacts();
        // Texts of another length: the least size and, unless it is the user's, the size follow.
        if (formShown_) SizeWindowToMap();
    }
    if (found == QLatin1String("en"))
        EnglishMenuItem->setChecked(true);
    else if (found == QLatin1String("ja"))
        JapaneseMenuItem->setChecked(true);
    else if (found == QLatin1String("fr"))
        FrenchMenuItem->setChecked(true);
    LanguageGroup->setExclusive(true);
    if (state_.LevelModel.Compressed) {
        // The notice in the new language, drawn before this returns.
        redrawPending_ = true;
        LevelBoxLarge->repaint();
    }
    if (!code.isEmpty()) StoreSetting("Language", code);
}

void TLargePrevForm::EnglishMenuItemClick() {
    SwitchLanguage(QStringLiteral("en"));
}
void TLargePrevForm::JapaneseMenuItemClick() {
    SwitchLanguage(QStringLiteral("ja"));
}
void TLargePrevForm::FrenchMenuItemClick() {
    SwitchLanguage(QStringLiteral("fr"));
}

void TLargePrevForm::AboutMenuItemClick() {
    // Made at its first use rather than at start, which it would slow down; kept from then on.
    if (!AboutForm) AboutForm = new TAboutForm(*this);
    // The map stands still while the window is open; closing it restarts the flashing.
    FlashPause pause(*this);
    AboutForm->exec();
}
