/*
 * Finds the interface language among the arguments, scanning from the front so that the first
 * matching option decides.
 */
#include "command_line.h"

bool HasLangOption(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (a == QLatin1String("-lang") || a == QLatin1String("--lang") ||
            a.startsWith(QLatin1String("--lang=")))
            return true;
    return false;
}

QString CommandLineLanguage(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1String("--lang="))) return a.mid(7);
        // As the last argument the option has nothing after it, and value() then gives an empty
        // text.
        if (a == QLatin1String("-l") || a == QLatin1String("-lang") || a == QLatin1String("--lang"))
            return arguments.value(i + 1);
    }
    return QString();
}
