#pragma once
// Paths between Qt's texts and the core's std::filesystem, byte for byte as the system names them.
#include "files.h"

#include <QFile>
#include <QString>

inline gg::fs::path ToPath(const QString& path) {
    return gg::fs::path(QFile::encodeName(path).toStdString());
}
inline QString FromPath(const gg::fs::path& path) {
    return QFile::decodeName(path.native().c_str());
}
