#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QDateTime& StartOverride()
{
    static QDateTime Start;
    return Start;
}

// Start of the process from the kernel's own account: boot time plus the start in clock ticks. The boot
// time is given in whole seconds, cut down, so the result is never later than the real start.
QDateTime KernelStartTime()
{
    QFile stat(QString::fromLatin1("/proc/self/stat"));
    QFile system(QString::fromLatin1("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly))
        return QDateTime();
    const QByteArray self = stat.readAll();
    // The command name in brackets may hold blanks; the fields are counted after its closing bracket.
    const qsizetype close = self.lastIndexOf(')');
    if (close < 0)
        return QDateTime();
    const QList<QByteArray> fields = self.mid(close + 2).split(' ');
    // Field 22 of the line is the 20th after the name (state is field 3).
    if (fields.size() < 20)
        return QDateTime();
    bool ok = false;
    const qulonglong ticks = fields[19].toULongLong(&ok);
    const long hz = sysconf(_SC_CLK_TCK);
    if (!ok || hz <= 0)
        return QDateTime();
    for (const QByteArray& line : system.readAll().split('\n')) {
        if (line.startsWith("btime ")) {
            const qint64 boot = line.mid(6).trimmed().toLongLong(&ok);
            if (!ok)
                return QDateTime();
            return QDateTime::fromMSecsSinceEpoch(boot * 1000 + qint64(ticks * 1000 / qulonglong(hz)));
        }
    }
    return QDateTime();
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

QDateTime ProcessStartTime()
{
    if (StartOverride().isValid())
        return StartOverride();
    static const QDateTime Start = [] {
        const QDateTime kernel = KernelStartTime();
        return kernel.isValid() ? kernel : QDateTime::currentDateTime();
    }();
    return Start;
}

void setProcessStartTime(const QDateTime& Start)
{
    StartOverride() = Start;
}

int RemoveStaleFiles(const QString& Folder, const QRegularExpression& Pattern)
{
    return RemoveStaleFiles(Folder, Pattern, ProcessStartTime());
}

int RemoveStaleFiles(const QString& Folder, const QRegularExpression& Pattern, const QDateTime& ChangedBefore)
{
    const QDir dir(Folder);
    const int folder = open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    const qint64 before = ChangedBefore.isValid() ? ChangedBefore.toMSecsSinceEpoch() : LLONG_MAX;
    const QRegularExpression whole(QRegularExpression::anchoredPattern(Pattern.pattern()), Pattern.patternOptions());
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!whole.match(name).hasMatch())
            continue;
        const QByteArray local = QFile::encodeName(name);
        struct stat info;
        if (fstatat(folder, local.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != geteuid())
            continue;
        const qint64 changed = qint64(info.st_ctim.tv_sec) * 1000 + info.st_ctim.tv_nsec / 1000000;
        if (changed < before && unlinkat(folder, local.constData(), 0) == 0)
            ++removed;
    }
    close(folder);
    return removed;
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
