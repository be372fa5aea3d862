#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

gg::IniDocument ReadDocument(const gg::fs::path& path) {
    // The settings file is the user's own: one kept as a link (a dotfile manager's) is followed,
    // unlike the links of a level pack.
    gg::FollowLinksHere followLinks;
    std::error_code ec;
    if (!gg::fs::exists(path, ec)) return {};
    return gg::IniDocument(gg::ReadWholeText(path));
}

gg::fs::path PathIn(const QString& folder) {
    return gg::fs::path(QFile::encodeName(QDir(folder).filePath(SettingsFile::FileName)).toStdString());
}

// Whether a new file can be made in `folder`: tried, since permissions alone do not tell (a
// read-only file system, or a process that may write anywhere but into /proc).
bool TakesFiles(const gg::fs::path& folder) {
    QTemporaryFile probe(QFile::decodeName(folder.native().c_str()) + QStringLiteral("/.settings-XXXXXX"));
    return probe.open();
}

} // namespace

SettingsFile::SettingsFile(const QString& programFolder, const QString& userFolder)
    : programPath_(PathIn(programFolder)) {
    if (!userFolder.isEmpty()) userPath_ = PathIn(userFolder);
}

void SettingsFile::SetUserFolder(const QString& userFolder) {
    userPath_ = userFolder.isEmpty() ? gg::fs::path() : PathIn(userFolder);
}

bool SettingsFile::UsesUserCopy() const {
    return !userPath_.empty() && !TakesFiles(programPath_.parent_path());
}

gg::fs::path SettingsFile::Path() const {
    std::error_code ec;
    return UsesUserCopy() && gg::fs::exists(userPath_, ec) ? userPath_ : programPath_;
}

void SettingsFile::Load() {
    doc_ = ReadDocument(Path());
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
    // The first write to the user's copy starts from the program folder's file.
    const bool user = UsesUserCopy();
    doc_ = ReadDocument(Path());
    doc_.SetValue(Section, key, value.toStdString());
    std::string text = doc_.Text();
    if (user) {
        std::error_code ec;
        gg::fs::create_directories(userPath_.parent_path(), ec);
    }
    gg::FollowLinksHere followLinks;
    gg::WriteFileAtomically(user ? userPath_ : programPath_, text.data(), text.size());
}

void SettingsFile::WriteBool(const char* key, bool value) {
    WriteString(key, value ? "1" : "0");
}
