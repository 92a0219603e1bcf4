#pragma once

// Usage
//   The trainer's settings (catalogue/TrainerSettings.h owns their key and names) live under one key
//   of the current user's registry, kept on Linux in $XDG_CONFIG_HOME/Morvane/VIZ.conf as one ini
//   section per key path ("[Software\Company\Program]").
//     TRegistry Reg;
//     if (Reg.KeyExists(Key) && Reg.OpenKey(Key, true))
//         Flag = Reg.ReadString("Name") == "true";
//     Reg.WriteStrings({{"Name", "true"}, {"Other", "false"}}); // one atomic rewrite
//   Writes throw ERegistryException (Message(): "Fehler beim Setzen der Daten für '<name>'");
//   the file is then left as it was. Tests create a TScopedRegistryFile (tests/common/ScopedRegistry.h),
//   which points the registry at a file in a temporary folder and back when it goes.

#include "IniFile.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The registry file: $XDG_CONFIG_HOME/Morvane/VIZ.conf unless a test has set another.
QString RegistryFileName();
// Points the registry at another file; an empty name restores the real one. For tests.
void setRegistryFileName(const QString& FileName);

// A write to the registry that failed.
class ERegistryException : public EIniFileException
{
public:
    using EIniFileException::EIniFileException;
};

// The class library's registry object over the current user's keys. Each key path is a section
// of the registry file; a string value is stored in quotes ("Name="text""), so that a value of
// another type (written as in .reg files: dword:..., hex:...) is told apart and reads as missing.
// Key and value names match without regard to case, as in the Windows registry.
class TRegistry
{
public:
    // True when the key or a key below it is in the file.
    bool KeyExists(const QString& Key) const;
    // Opens Key (relative to the open key unless it starts with "\"); with CanCreate a missing key
    // is created. False when it is missing and may not be created, or cannot be created.
    bool OpenKey(const QString& Key, bool CanCreate);
    void CloseKey();
    // The open key's path without a leading "\", empty when none is open.
    QString CurrentPath() const { return FCurrentPath; }

    bool ValueExists(const QString& Name) const;
    // The text of a string value; empty when the value is missing, not text, or no key is open.
    QString ReadString(const QString& Name) const;
    void WriteString(const QString& Name, const QString& Value);
    // Several values of the open key in one replacement of the file: all are written or none.
    void WriteStrings(const QList<QPair<QString, QString>>& Values);
    bool DeleteValue(const QString& Name);

private:
    QString FullPath(const QString& Key) const;
    // The registry file's lines. A key test, an open and a few reads in a row read and parse the file
    // once, not once each; the lines are read again as soon as the file is another or has changed.
    const TIniText& Text() const;

    struct TSnapshot
    {
        QString FileName;
        QByteArray Stamp; // inode, size and change times of the file read
        TIniText Text;
    };
    mutable std::optional<TSnapshot> FSnapshot;
    QString FCurrentPath;
    bool FOpen = false;
};
