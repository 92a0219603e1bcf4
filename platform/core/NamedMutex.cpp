#include "NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NamedMutex {

namespace {

const char* const GlobalPrefix = "Global\\";

// A session's names live in the user's runtime folder (private to the user); global names in the
// system's temporary folder.
QString FolderFor(bool Global)
{
    if (Global)
        return QDir::tempPath();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool IsGlobal(const QString& Name)
{
    return Name.startsWith(QString::fromLatin1(GlobalPrefix));
}

// Opens the name's file without following links and only if it is ours. -1 on failure.
int OpenOwn(const QString& Path, bool CreateIt)
{
    const QByteArray p = QFile::encodeName(Path);
    int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
    if (CreateIt)
        flags |= O_CREAT;
    const int fd = ::open(p.constData(), flags, 0600);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString PathFor(const QString& Name)
{
    const bool global = IsGlobal(Name);
    QString base = global ? Name.mid(int(qstrlen(GlobalPrefix))) : Name;
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (global)
        base = QString::fromLatin1("Global.") + base;
    return FolderFor(global) + QLatin1Char('/') + base + QString::fromLatin1(".mutex");
}

bool Create(const QString& Name)
{
    const int fd = OpenOwn(PathFor(Name), true);
    if (fd < 0)
        return false;
    // Shared lock: held until the process ends; the descriptor is deliberately never closed.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

bool Exists(const QString& Name)
{
    const QString path = PathFor(Name);
    const QByteArray p = QFile::encodeName(path);
    struct stat st{};
    if (::lstat(p.constData(), &st) != 0)
        return false;
    if (st.st_uid != ::geteuid())
        return S_ISREG(st.st_mode); // someone else's: we can only see that the name is taken
    const int fd = OpenOwn(path, false);
    if (fd < 0)
        return false;
    // The name is held when an exclusive lock cannot be taken.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

} // namespace NamedMutex
