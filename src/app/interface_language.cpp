#include "interface_language.h"

#include "command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace {

constexpr QLatin1String English("en");

// The codes worth looking up for one requested language: the code itself, with "-" read as "_",
// then its language alone. Encodings and modifiers ("fr_FR.UTF-8", "de_DE@euro") are dropped;
// anything that is no language code (a path, "C") gives nothing, so no file name is built from it.
QStringList Candidates(QString code) {
    const auto cut = code.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0) code.truncate(cut);
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{1,8})*$"));
    if (!valid.match(code).hasMatch()) return {};
    QStringList out{code};
    const QString underscored = QString(code).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (!out.contains(underscored)) out << underscored;
    const QString language = underscored.section(QLatin1Char('_'), 0, 0);
    if (!out.contains(language)) out << language;
    return out;
}

} // namespace

InterfaceLanguage::InterfaceLanguage(const QStringList& arguments)
    : Arguments(arguments), SystemLanguages(QLocale::system().uiLanguages()),
      QtCatalogueFolder(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    CatalogueFolders << programFolder << QDir(programFolder).filePath(QStringLiteral("translations"))
                     << QDir::cleanPath(
                            QDir(programFolder).filePath(QStringLiteral(GG_INSTALLED_CATALOGUES)));
}

InterfaceLanguage::~InterfaceLanguage() {
    if (program_) QCoreApplication::removeTranslator(program_.get());
    if (qt_) QCoreApplication::removeTranslator(qt_.get());
}

QString InterfaceLanguage::Switch(const QString& code) {
    QStringList requested;
    if (!code.isEmpty())
        requested << code;
    else if (const QString fromCommandLine = CommandLineLanguage(Arguments); !fromCommandLine.isEmpty())
        requested << fromCommandLine;
    else
        requested = SystemLanguages;
    for (const QString& language : requested)
        for (const QString& candidate : Candidates(language))
            if (Install(candidate)) return candidate;
    return QString();
}

bool InterfaceLanguage::Install(const QString& language) {
    std::unique_ptr<QTranslator> program;
    if (language != English) {
        for (const QString& folder : CatalogueFolders) {
            const QString file = QDir(folder).filePath(QStringLiteral("gloomglass_%1.qm").arg(language));
            if (!QFileInfo(file).isFile()) continue;
            auto loaded = std::make_unique<QTranslator>();
            // A file that is no catalogue counts as none; a later folder may still have one.
            if (loaded->load(file)) {
                program = std::move(loaded);
                break;
            }
        }
        if (!program) return false;
    }
    // The platform's own texts (message box buttons, file dialogs) in the same language.
    auto qt = std::make_unique<QTranslator>();
    if (language == English || !qt->load(QStringLiteral("qtbase_") + language, QtCatalogueFolder)) qt.reset();

    if (program_) QCoreApplication::removeTranslator(program_.get());
    if (qt_) QCoreApplication::removeTranslator(qt_.get());
    program_ = std::move(program);
    qt_ = std::move(qt);
    if (qt_) QCoreApplication::installTranslator(qt_.get());
    if (program_) QCoreApplication::installTranslator(program_.get());
    return true;
}
