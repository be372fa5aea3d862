#pragma once
// The program's command line: level files and the interface-language option.
#include <QStringList>

// Whether the arguments (program name not included) carry the option "lang": "-lang", "--lang"
// or "--lang=value". The name is compared with case.
bool HasLangOption(const QStringList& arguments);

// The language the command line names: the argument after "-l", "-lang" or "--lang", or the text
// after "--lang="; empty when it names none.
QString CommandLineLanguage(const QStringList& arguments);
