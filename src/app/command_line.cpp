#include "command_line.h"

bool HasLangOption(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (a == QLatin1String("-lang") || a == QLatin1String("--lang") ||
            a.startsWith(QLatin1String("--lang=")))
            return true;
    return false;
}
