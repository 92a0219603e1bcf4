#include "AtomicFile.h"

#include "Paths.h"

#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a write waits for another program's write of the same file (which takes milliseconds).
constexpr int LockWaitMs = 5000;

// The temporary copy's name: the file's name, a marker no learner gives a file, and six random
// characters. The marker keeps the clean-up below away from the learner's own copies
// ("Funk.tvs.backup").
QString TemporaryTemplate(const QString& FileName)
{
    return FileName + QLatin1String(".olvtmp-XXXXXX");
}

// The file a write of FileName replaces: FileName itself, or for a link the file it points to (a
// learner's dotfiles, say; the link stays). Empty when that is no regular file: a device or FIFO
// would be replaced by a regular file, and a folder cannot be. A link to nothing is replaced itself.
QString WriteTarget(const QString& FileName)
{
    const QFileInfo info(FileName);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : FileName;
    struct stat st;
    if (lstat(QFile::encodeName(target).constData(), &st) != 0)
        return errno == ENOENT ? target : QString();
    return S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && target == FileName) ? target : QString();
}

// Removes the temporary copies of FileName. Only called under the file's write lock: every writer
// holds it from its copy's creation to the rename, so a copy that is there now was left by a run that
// was killed in between, whenever that was.
void RemoveStaleCopies(const QString& FileName)
{
    const QFileInfo info(FileName);
    RemoveStaleFiles(info.absolutePath(),
                     QRegularExpression(QRegularExpression::escape(info.fileName()) + QLatin1String("\\.olvtmp-[A-Za-z0-9]{6}")));
}

} // namespace

TFileWriteLock::TFileWriteLock(const QString& FileName)
    : FTarget(WriteTarget(FileName))
{
    if (FTarget.isEmpty())
        return;
    FLock = std::make_unique<QLockFile>(FTarget + QLatin1String(".lock"));
    if (!FLock->tryLock(LockWaitMs))
        FLock.reset();
}

TFileWriteLock::~TFileWriteLock() = default;

bool TFileWriteLock::Locked() const
{
    return FLock != nullptr;
}

bool TFileWriteLock::Write(const QByteArray& Bytes) const
{
    if (!Locked())
        return false;
    RemoveStaleCopies(FTarget);
    QTemporaryFile File(TemporaryTemplate(FTarget));
    if (!File.open())
        return false;
    // The learner's files are the learner's alone, also one that was readable by others before.
    File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A write that a full disc cut short is caught here, before it could replace the old file.
    if (File.write(Bytes) != Bytes.size() || !File.flush() || ::fsync(File.handle()) != 0
        || File.size() != Bytes.size())
        return false;
    if (::rename(QFile::encodeName(File.fileName()).constData(), QFile::encodeName(FTarget).constData()) != 0)
        return false;
    File.setAutoRemove(false);
    return true;
}

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes)
{
    const TFileWriteLock lock(FileName);
    return lock.Write(Bytes);
}
