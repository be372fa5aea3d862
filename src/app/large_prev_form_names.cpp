// Level and pack names in the window, and the choice of the name language.
#include "app_paths.h"
#include "desktop.h"
#include "large_prev_form.h"
#include "level_names.h"
#include "list_update.h"
#include "name_language.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {

QString UnknownName() {
    return LargePrevFormUi::tr("Unknown name");
}

QString DisplayName(const gg::LevelName& name) {
    return name.Unknown ? UnknownName() : QString::fromStdString(name.Text);
}

QString CodeOf(int language) {
    const std::string_view code = gg::LanguageCode(static_cast<std::uint8_t>(language));
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

std::uint8_t LanguageNumber(int language) {
    return static_cast<std::uint8_t>(language);
}

} // namespace

QString TLargePrevForm::GetLevelName(const QString& levelFile, QString* error) const {
    if (levelFile.isEmpty()) return QString();
    const gg::LevelName name =
        gg::GetLevelName(ToPath(levelFile), ToPath(state_.GameDir), LanguageNumber(state_.NameLanguage));
    if (error && !name.Error.empty()) *error = QString::fromStdString(name.Error);
    return DisplayName(name);
}

QString TLargePrevForm::GetPackName(const QString& dir, QString* error) const {
    // No level folder yet: no pack either (an empty path would be the working folder).
    if (dir.isEmpty()) return QString();
    try {
        return QString::fromStdString(
            gg::GetPackName(ToPath(dir), ToPath(state_.GameDir), LanguageNumber(state_.NameLanguage)));
    } catch (const gg::FileError& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return QString();
    }
}

void TLargePrevForm::LoadLevelNames() {
    FillLevelNames(QString());
}

// Returns false when a newer fill took over while events ran; the newer one then owns the list
// and reports its own errors. `earlierError` (from the caller's own lookups) is reported in any
// case, and in place of the fill's first error, so that one refresh shows one message.
// When it ran to its end, the name list's row is the file list's.
bool TLargePrevForm::FillLevelNames(const QString& earlierError) {
    const Generation::Ticket fill = nameFills_.Start();
    // Handlers run between two names may refill the file list; this fill keeps its own copy.
    QStringList files;
    for (int i = 0; i < FileListBox->count(); ++i)
        files << FileListBox->item(i)->text();
    gg::LevelNameFill names(ToPath(state_.LevelFolder), ToPath(state_.GameDir),
                            LanguageNumber(state_.NameLanguage));
    {
        ListUpdate guard(listUpdates_);
        NameListBox->clear();
    }
    bool current = true;
    for (const QString& file : files) {
        const QString name = DisplayName(names.Name(ToPath(file).native()));
        {
            ListUpdate guard(listUpdates_);
            auto* item = new QListWidgetItem(name, NameListBox);
            item->setToolTip(name); // a long name is cut in the list
        }
        // The window stays responsive and shows the list growing.
        QCoreApplication::processEvents();
        if (nameFills_.Overtaken(fill)) {
            current = false;
            break;
        }
    }
    if (current) {
        // A click in the file list during the fill may have gone beyond the names read then.
        const int row = FileListBox->currentRow();
        if (row >= 0 && NameListBox->currentRow() != row) {
            ListUpdate guard(listUpdates_);
            NameListBox->setCurrentRow(row);
        }
        if (row >= 0 && FileListCurrentFileName() == state_.LevelFile &&
            LevelNameLabel->text() != NameListBox->item(row)->text()) {
            ShowLevelName(NameListBox->item(row)->text());
        }
    }
    if (current) UpdateOverview();
    QString error = earlierError;
    if (error.isEmpty() && current && names.FirstError())
        error = QString::fromUtf8(names.FirstError()->what());
    if (!error.isEmpty()) ReportError(error);
    return current;
}

void TLargePrevForm::ShowLevelName(const QString& name) {
    LevelNameLabel->setText(name);
    LevelNameLabel->setToolTip(name); // the label shrinks a long name's font, the tooltip shows it whole
    FitLevelNameFont();
}

void TLargePrevForm::ShowPackName(const QString& name) {
    PackNameLabel->setText(name);
    PackNameLabel->setToolTip(name);
}

int TLargePrevForm::GetLanguage() const {
    for (std::size_t i = 0; i < LangMenuItems.size(); ++i)
        if (LangMenuItems[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

bool TLargePrevForm::AutoDetectNameLanguage() {
    bool detected = false;
    QString error;
    try {
        const gg::DetectedLanguage found = gg::DetectNameLanguage(ToPath(state_.GameDir));
        switch (found.Outcome) {
        case gg::LanguageDetection::Detected:
            LangMenuItems[found.Language]->setChecked(true);
            state_.NameLanguage = found.Language;
            detected = true;
            break;
        case gg::LanguageDetection::ConfigMissing:
            // At start the window says so in its start bar rather than in a box before it appears.
            if (startingUp_)
                StartBar->show();
            else
                desktop_.Warning(
                    this, QString(),
                    LargePrevFormUi::tr("Unable to detect language, because keeperfx.cfg cannot be found."));
            state_.NameLanguage = GetLanguage();
            break;
        case gg::LanguageDetection::Undetected:
            // A LANGUAGE value that is no code, or none at all: kept silently.
            break;
        }
    } catch (const gg::FileError& e) {
        error = QString::fromUtf8(e.what());
    }
    // The names follow in every case. The pack name keeps its language until the folder or a
    // language item changes.
    FillLevelNames(error);
    const int row = NameListBox->currentRow();
    if (row >= 0) {
        ShowLevelName(NameListBox->item(row)->text());
    }
    return detected;
}

void TLargePrevForm::AutoDetectMenuItemClick() {
    const Generation::Ticket choice = languageChoices_.Start();
    if (AutoDetectMenuItem->isChecked()) {
        const bool detected = AutoDetectNameLanguage();
        // A language chosen while the names were read stands.
        if (languageChoices_.Overtaken(choice)) return;
        AutoDetectMenuItem->setChecked(detected);
        // Stored even when detection failed, so the next start tries again.
        StoreSetting("LevelLanguage", QStringLiteral("AUTO"));
    } else {
        // The names already are in the checked item's language.
        state_.NameLanguage = GetLanguage();
        StoreSetting("LevelLanguage", CodeOf(state_.NameLanguage));
    }
}

void TLargePrevForm::ActionNewLangExecute(QAction*) {
    languageChoices_.Start();
    AutoDetectMenuItem->setChecked(false);
    state_.NameLanguage = GetLanguage();
    QString error;
    ShowLevelName(GetLevelName(state_.LevelFile, &error));
    ShowPackName(GetPackName(state_.LevelFolder, error.isEmpty() ? &error : nullptr));
    StoreSetting("LevelLanguage", CodeOf(state_.NameLanguage));
    FillLevelNames(error);
}
