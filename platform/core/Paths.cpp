#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the files of Folder whose whole names match Pattern, that belong to this user and for which
// Stale holds. Links, folders and other users' files stay.
int RemoveMatchingFiles(const QString& Folder, const QRegularExpression& Pattern,
                        const std::function<bool(const QRegularExpressionMatch&)>& Stale)
{
    const QDir dir(Folder);
    const int folder = open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    const QRegularExpression whole(QRegularExpression::anchoredPattern(Pattern.pattern()), Pattern.patternOptions());
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = whole.match(name);
        if (!match.hasMatch() || !Stale(match))
            continue;
        const QByteArray local = QFile::encodeName(name);
        struct stat info;
        if (fstatat(folder, local.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != geteuid())
            continue;
        if (unlinkat(folder, local.constData(), 0) == 0)
            ++removed;
    }
    close(folder);
    return removed;
}

} // namespace

QString ExcludeTrailingPathDelimiter(const QString& Path)
{
    qsizetype end = Path.size();
    while (end > 1 && (Path[end - 1] == QLatin1Char('/') || Path[end - 1] == QLatin1Char('\\')))
        --end;
    return Path.left(end);
}

bool ForcePrivateDirectories(const QString& Path)
{
    if (Path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir(Path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !ForcePrivateDirectories(parent))
        return false;
    if (mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(clean).isDir();
}

int RemoveStaleFiles(const QString& Folder, const QRegularExpression& Pattern)
{
    return RemoveMatchingFiles(Folder, Pattern, [](const QRegularExpressionMatch&) { return true; });
}

int RemoveFilesOfEndedProcesses(const QString& Folder, const QRegularExpression& Pattern)
{
    return RemoveMatchingFiles(Folder, Pattern, [](const QRegularExpressionMatch& Match) {
        bool ok = false;
        const qlonglong process = Match.captured(1).toLongLong(&ok);
        if (!ok || process <= 0 || process > INT_MAX)
            return false;
        // A process that is there but not ours to signal (EPERM) runs all the same.
        return process == getpid() || (kill(pid_t(process), 0) != 0 && errno == ESRCH);
    });
}

TFileRead ReadRegularFile(const QString& FileName, qint64 Limit, QByteArray& Bytes)
{
    Bytes.clear();
    const QByteArray name = QFile::encodeName(FileName);
    // Looked at before it is opened: opening a device can already do something.
    struct stat info;
    if (stat(name.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing : TFileRead::Refused;
    if (!S_ISREG(info.st_mode))
        return TFileRead::Refused;
    // Without waiting, and checked again on what was opened: the name may have been given to a FIFO
    // in between.
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? TFileRead::Missing : TFileRead::Refused;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return TFileRead::Refused;
    }
    const qint64 wanted = qMax<qint64>(Limit, 0) + 1;
    Bytes.resize(qsizetype(qMin<qint64>(wanted, qMax<qint64>(info.st_size, 0) + 1)));
    qint64 done = 0;
    for (;;) {
        if (done == Bytes.size()) {
            if (done == wanted)
                break;
            // The file grew since it was looked at.
            Bytes.resize(qsizetype(qMin<qint64>(wanted, done * 2 + 4096)));
        }
        const ssize_t n = read(fd, Bytes.data() + done, size_t(Bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            Bytes.clear();
            return TFileRead::Refused;
        }
        if (n == 0)
            break;
        done += n;
    }
    close(fd);
    Bytes.truncate(qsizetype(done));
    return TFileRead::Read;
}
