#pragma once
// Texts from levels, packs, configuration files and file names shown as they are: a tooltip
// guesses whether its text is markup, so a text that looks like markup is escaped first.
// (Labels that show such texts are set to Qt::PlainText where they are made.)
#include <QString>
#include <QTextDocument>

inline QString PlainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
