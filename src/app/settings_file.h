#pragma once
// The settings file "Murkmaps.ini": section "Murkmaps", read once at start, and rewritten
// whole (keeping its other lines) each time one option changes.
//
// It lives in the program's folder (a portable copy). When that folder does not take files (an
// installed copy), it is still read from there, but written to the user's configuration folder:
// the first write copies the whole file there, and from then on the user's copy is read first.
#include "files.h"
#include "ini.h"

#include <QString>

class SettingsFile {
public:
    static constexpr const char* FileName = "Murkmaps.ini";
    static constexpr const char* Section = "Murkmaps";

    // `programFolder` is the folder that holds the program file; `userFolder` the user's
    // configuration folder for this program (empty: none, the program's folder only).
    explicit SettingsFile(const QString& programFolder, const QString& userFolder = QString());

    void SetUserFolder(const QString& userFolder);

    // The file read now: the user's copy when it is used, else the one in the program's folder.
    gg::fs::path Path() const;
    const gg::fs::path& ProgramPath() const { return programPath_; }
    const gg::fs::path& UserPath() const { return userPath_; }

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
    // True when the user's copy is read and written rather than the program folder's file.
    bool UsesUserCopy() const;

    gg::fs::path programPath_;
    gg::fs::path userPath_;
    gg::IniDocument doc_;
};
