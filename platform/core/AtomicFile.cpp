#include "AtomicFile.h"

#include "Paths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

void RemoveStaleCopies(const QString& FileName)
{
    // QSaveFile's temporary is the file's name with a dot and six random letters.
    const QFileInfo info(FileName);
    RemoveStaleFiles(info.absolutePath(),
                     QRegularExpression(QRegularExpression::escape(info.fileName()) + QLatin1String("\\.[A-Za-z]{6}")));
}

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes)
{
    RemoveStaleCopies(FileName);
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    // The learner's files are the learner's alone, also one that was readable by others before.
    File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile commits a file that a full disc cut short, so the write is checked on disc first.
    if (File.write(Bytes) != Bytes.size() || !File.flush() || File.error() != QFileDevice::NoError
        || File.size() != Bytes.size()) {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}
