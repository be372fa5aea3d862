#include "settings_file.h"

#include <QDir>
#include <QFile>

namespace {

gg::IniDocument ReadDocument(const gg::fs::path& path) {
    std::error_code ec;
    if (!gg::fs::exists(path, ec)) return {};
    return gg::IniDocument(gg::ReadWholeText(path));
}

} // namespace

SettingsFile::SettingsFile(const QString& programFolder)
    : path_(gg::fs::path(QFile::encodeName(QDir(programFolder).filePath(FileName)).toStdString())) {}

void SettingsFile::Load() {
    doc_ = ReadDocument(path_);
}

QString SettingsFile::ReadString(const char* key, const QString& defaultValue) const {
    auto value = doc_.Value(Section, key);
    if (!value) return defaultValue;
    return QString::fromStdString(gg::StripQuotes(*value));
}

bool SettingsFile::ReadBool(const char* key, bool defaultValue) const {
    auto value = doc_.Value(Section, key);
    if (!value) return defaultValue;
    std::string text = gg::StripQuotes(*value);
    if (text.empty()) return defaultValue;
    return text.front() == '1';
}

void SettingsFile::WriteString(const char* key, const QString& value) {
    // Another copy of the program may have changed other keys since start: start from the file.
    doc_ = ReadDocument(path_);
    doc_.SetValue(Section, key, value.toStdString());
    std::string text = doc_.Text();
    gg::WriteFileAtomically(path_, text.data(), text.size());
}

void SettingsFile::WriteBool(const char* key, bool value) {
    WriteString(key, value ? "1" : "0");
}
