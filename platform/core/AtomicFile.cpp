#include "AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile commits a file that a full disc cut short, so the write is checked on disc first.
    if (File.write(Bytes) != Bytes.size() || !File.flush() || File.error() != QFileDevice::NoError
        || File.size() != Bytes.size()) {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}
