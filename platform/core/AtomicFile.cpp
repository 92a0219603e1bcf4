#include "AtomicFile.h"

#include "Paths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

// The temporary copy's name: the file's name, a marker no learner gives a file, and six random
// characters. The marker keeps the clean-up below away from the learner's own copies
// ("Funk.tvs.backup").
QString TemporaryTemplate(const QString& FileName)
{
    return FileName + QLatin1String(".olvtmp-XXXXXX");
}

} // namespace

void RemoveStaleCopies(const QString& FileName)
{
    const QFileInfo info(FileName);
    RemoveStaleFiles(info.absolutePath(), QRegularExpression(QRegularExpression::escape(info.fileName())
                                                             + QLatin1String("\\.olvtmp-[A-Za-z0-9]{6}")));
}

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes)
{
    // A file that is a link (a learner's dotfiles, say) is written where it points, the link stays.
    const QFileInfo info(FileName);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : FileName;
    RemoveStaleCopies(target);
    QTemporaryFile File(TemporaryTemplate(target));
    if (!File.open())
        return false;
    // The learner's files are the learner's alone, also one that was readable by others before.
    File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A write that a full disc cut short is caught here, before it could replace the old file.
    if (File.write(Bytes) != Bytes.size() || !File.flush() || ::fsync(File.handle()) != 0
        || File.size() != Bytes.size())
        return false;
    if (::rename(QFile::encodeName(File.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    File.setAutoRemove(false);
    return true;
}
