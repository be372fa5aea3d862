#pragma once
// The program's command line: level files and the interface-language option.
#include <QStringList>

// Whether the arguments (program name not included) carry the option "lang": "-lang", "--lang"
// or "--lang=value". The name is compared with case.
bool HasLangOption(const QStringList& arguments);
