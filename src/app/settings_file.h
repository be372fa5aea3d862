#pragma once
// The settings file "Murkmaps.ini": section "Murkmaps", read once at start, and rewritten
// whole (keeping its other lines) each time one option changes.
#include "files.h"
#include "ini.h"

#include <QString>

class SettingsFile {
public:
    static constexpr const char* FileName = "Murkmaps.ini";
    static constexpr const char* Section = "Murkmaps";

    // `programFolder` is the folder that holds the program file.
    explicit SettingsFile(const QString& programFolder);

    const gg::fs::path& Path() const { return path_; }

    // Reads the file as it is now; a missing file reads as empty. Throws gg::FileError when it
    // exists but cannot be read.
    void Load();

    // Absent: the default; present: the value as written, matching quotes removed.
    QString ReadString(const char* key, const QString& defaultValue) const;
    // Absent or empty: the default; otherwise true exactly when the first character is "1".
    bool ReadBool(const char* key, bool defaultValue) const;

    // Reads the file afresh, sets the one key and writes the whole file atomically.
    // Throws gg::FileError naming the file when it cannot be read or written.
    void WriteString(const char* key, const QString& value);
    void WriteBool(const char* key, bool value);

private:
    gg::fs::path path_;
    gg::IniDocument doc_;
};
