#pragma once
// The interface language: the program's catalogue gloomglass_<code>.qm and Qt's own qtbase_<code>.qm,
// installed on the application as translators. English is built in and needs no catalogue.
#include <QStringList>
#include <memory>

class QTranslator;

class InterfaceLanguage {
public:
    // Looks beside the program, in its "translations" folder and, for an installed program, in
    // the data folder (share/gloomglass/translations); asks the system for its languages and Qt
    // for the folder of its own catalogues.
    explicit InterfaceLanguage(const QStringList& arguments);
    // Takes its translators off the application: the texts go back to English.
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    QStringList Arguments;        // the command line without the program name
    QStringList CatalogueFolders; // searched in order for gloomglass_<code>.qm
    QStringList SystemLanguages;  // the system's interface languages, most wanted first
    QString QtCatalogueFolder;    // where qtbase_<code>.qm lies

    // Switches to `code`; an empty code takes the language of the command line, or else the first
    // of the system's languages that has a catalogue. A code with a region ("fr_CA", "fr-CA")
    // falls back to its language ("fr"). Returns the language settled on: "en" for the built-in
    // English, else the code whose catalogue was installed. Returns an empty text when no
    // catalogue was found or none could be read; the texts then stay as they were.
    QString Switch(const QString& code);

private:
    bool Install(const QString& language);

    std::unique_ptr<QTranslator> program_;
    std::unique_ptr<QTranslator> qt_;
};
