/*
 * Emulates a registry in an ini-style file: each key is a section named by its backslash path, and
 * each value is a quoted string. TRegistry keeps the open key's path. OpenKey must succeed before
 * the value calls; without it they return empty or false, or throw. Reads go through a cached
 * snapshot of the file that is read again whenever the file's stat stamp changes. Each write or
 * delete goes through one TIniFile::Rewrite, so the file is replaced once per call.
 */
#include "Registry.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// A name set through setRegistryFileName replaces the real location; while it is empty,
// RegistryFileName uses the user's configuration folder.
QString& TestFileName()
{
    static QString Name;
    return Name;
}

// Checks the start of the value without regard to case, so "DWORD:1" counts as tagged too.
bool IsTypeTagged(const QString& Raw)
{
    static const QStringList Tags = {QStringLiteral("dword:"), QStringLiteral("qword:"), QStringLiteral("hex:"),
                                     QStringLiteral("hex(")};
    for (const QString& Tag : Tags)
        if (Raw.startsWith(Tag, Qt::CaseInsensitive))
            return true;
    return false;
}

QString Quoted(const QString& Value)
{
    return QLatin1Char('"') + Value + QLatin1Char('"');
}

// What tells one state of a file from another without reading it; empty when it is not there.
QByteArray FileStamp(const QString& FileName)
{
    struct stat info;
    if (stat(QFile::encodeName(FileName).constData(), &info) != 0)
        return QByteArray();
    QByteArray stamp;
    // The inode is part of the stamp, so a file replaced by rename reads as changed even when its
    // size and times match the old one.
    for (const qint64 v : {qint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec),
                           qint64(info.st_ctim.tv_sec), qint64(info.st_ctim.tv_nsec)})
        stamp += QByteArray::number(v) + ' ';
    return stamp;
}

// A key path with its backslashes cleaned: none at either end, none doubled.
QString CleanKeyPath(const QString& Path)
{
    // Clean paths are returned unchanged; otherwise empty parts are dropped, so "\A\\B\" becomes
    // "A\B".
    if (!Path.startsWith(QLatin1Char('\\')) && !Path.endsWith(QLatin1Char('\\')) && !Path.contains(QLatin1String("\\\\")))
        return Path;
    return Path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

} // namespace

QString RegistryFileName()
{
    if (!TestFileName().isEmpty())
        return TestFileName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Morvane/VIZ.conf");
}

void setRegistryFileName(const QString& FileName)
{
    TestFileName() = FileName;
}

// A key with a leading backslash is absolute; any other key is joined to the open key. For
// example, open "Soft" plus "Viz\" gives "Soft\Viz", with no empty parts.
QString TRegistry::FullPath(const QString& Key) const
{
    QString Path = Key;
    if (!Path.startsWith(QLatin1Char('\\')) && FOpen && !FCurrentPath.isEmpty())
        Path = FCurrentPath + QLatin1Char('\\') + Path;
    QStringList Parts = Path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return Parts.join(QLatin1Char('\\'));
}

bool TRegistry::KeyExists(const QString& Key) const
{
    const QString Path = FullPath(Key);
    // The empty path is the root, which always exists.
    if (Path.isEmpty())
        return true;
    // The key itself is found at once; only a key that is missing has the file searched for keys below it.
    if (Text().HasSection(Path))
        return true;
    // A section "A\B" makes "A" exist even when "A" has no header of its own.
    const QString Below = Path + QLatin1Char('\\');
    const QStringList Sections = Text().Sections();
    for (const QString& Section : Sections) {
        const QString Name = CleanKeyPath(Section);
        if (Name.compare(Path, Qt::CaseInsensitive) == 0 || Name.startsWith(Below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool TRegistry::OpenKey(const QString& Key, bool CanCreate)
{
    const QString Path = FullPath(Key);
    // The leading backslash makes KeyExists treat the already full path as absolute, so the open
    // key is not put in front of it a second time.
    if (!KeyExists(Path.isEmpty() ? QString() : QLatin1Char('\\') + Path)) {
        if (!CanCreate)
            return false;
        const QString FileName = RegistryFileName();
        if (!ForcePrivateDirectories(QFileInfo(FileName).absolutePath()))
            return false;
        try {
            TIniFile(FileName).Rewrite([&](TIniText& Text) {
                Text.AddSection(Path);
                return true;
            });
        } catch (const EIniFileException&) {
            return false;
        }
    }
    FCurrentPath = Path;
    FOpen = true;
    return true;
}

const TIniText& TRegistry::Text() const
{
    const QString FileName = RegistryFileName();
    const QByteArray Stamp = FileStamp(FileName);
    // An empty stamp (file missing or stat failing) always rereads, so a snapshot is never reused
    // while the file cannot be seen.
    if (!FSnapshot || FSnapshot->FileName != FileName || FSnapshot->Stamp != Stamp || Stamp.isEmpty())
        FSnapshot = TSnapshot{FileName, Stamp, TIniFile(FileName).ReadText()};
    return FSnapshot->Text;
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FOpen = false;
}

bool TRegistry::ValueExists(const QString& Name) const
{
    return FOpen && Text().RawValue(FCurrentPath, Name).has_value();
}

QString TRegistry::ReadString(const QString& Name) const
{
    if (!FOpen)
        return QString();
    const std::optional<QString> Raw = Text().RawValue(FCurrentPath, Name);
    if (!Raw || IsTypeTagged(*Raw))
        return QString();
    return TIniText::Unquoted(*Raw);
}

void TRegistry::WriteString(const QString& Name, const QString& Value)
{
    WriteStrings({{Name, Value}});
}

void TRegistry::WriteStrings(const QList<QPair<QString, QString>>& Values)
{
    if (Values.isEmpty())
        return;
    // Built before the write so that every failure throws the same message, which names the first
    // value.
    const ERegistryException Failure(QStringLiteral("Fehler beim Setzen der Daten für '%1'").arg(Values.front().first));
    const QString FileName = RegistryFileName();
    if (!FOpen || !ForcePrivateDirectories(QFileInfo(FileName).absolutePath()))
        throw Failure;
    try {
        TIniFile(FileName).Rewrite([&](TIniText& Text) {
            for (const auto& [Name, Value] : Values)
                Text.SetValue(FCurrentPath, Name, Quoted(Value));
            return true;
        });
    } catch (const EIniFileException&) {
        throw Failure;
    }
}

bool TRegistry::DeleteValue(const QString& Name)
{
    if (!FOpen)
        return false;
    bool Deleted = false;
    try {
        TIniFile(RegistryFileName()).Rewrite([&](TIniText& Text) {
            Deleted = Text.DeleteKey(FCurrentPath, Name);
            // Returning false when no key matched makes Rewrite leave the file untouched.
            return Deleted;
        });
    } catch (const EIniFileException&) {
        return false;
    }
    return Deleted;
}
