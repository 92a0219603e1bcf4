#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

// Writes Bytes to FileName through a temporary file in the same folder and a rename; false leaves
// the old file whole and no temporary behind (also when the disc fills up part-way). The file is
// readable and writable by the user alone (0600), whatever mode an earlier copy had. A link is written
// through only to a regular file; a name that is a FIFO, a device or a folder (or links to one) is
// not written. Takes the file's write lock (TFileWriteLock) for the write; temporary copies of the same
// file that a killed run left behind are removed under it.
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes);

// A file's write lock, held while the object lives: a lock file beside the file ("Funk.tvs.lock", gone
// again with the lock). Every write of the file holds it, so that a change that reads the file, changes
// it and writes it back (TIniFile) sees every change made before it, also one of another program at the
// same moment, when it holds the lock from its read to its write. Waits a few seconds at most.
class TFileWriteLock
{
public:
    explicit TFileWriteLock(const QString& FileName);
    ~TFileWriteLock();
    TFileWriteLock(const TFileWriteLock&) = delete;
    TFileWriteLock& operator=(const TFileWriteLock&) = delete;

    // False when the file may not be written (see WriteFileAtomically) or the lock could not be had.
    bool Locked() const;
    // Writes the locked file as WriteFileAtomically does; false when it is not locked.
    bool Write(const QByteArray& Bytes) const;

private:
    QString FTarget; // the file that is written: a link's target, empty when it may not be written
    std::unique_ptr<QLockFile> FLock;
};
