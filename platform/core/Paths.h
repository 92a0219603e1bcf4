#pragma once

#include <QDateTime>
#include <QString>

class QRegularExpression;

// The folder without its trailing delimiters ("/", and the "\" that folders built as on the original
// platform carry). A root stays a root: "/" is not made empty.
QString ExcludeTrailingPathDelimiter(const QString& Path);

// Creates Path with every missing folder above it. The folders made here are the user's alone (0700):
// they hold the decrypted catalogue, the report and the settings. A folder that is there already keeps
// its mode. False when Path is no folder afterwards.
bool ForcePrivateDirectories(const QString& Path);

// When this process started, to the second or earlier. A file last changed before it cannot be one that
// a write of this process is still working on.
QDateTime ProcessStartTime();
// Lets a test move the start of the process (an invalid time puts the real one back).
void setProcessStartTime(const QDateTime& Start);

// Removes the files of Folder whose whole names match Pattern, that belong to this user and were last
// changed (the inode, which no one can set back) before ChangedBefore, by default before this process
// started: the temporary files of a run that was killed. An invalid ChangedBefore removes them whenever
// they were changed (for a caller that holds the lock every writer of them holds). Links and other
// users' files stay. Returns how many were removed.
int RemoveStaleFiles(const QString& Folder, const QRegularExpression& Pattern);
int RemoveStaleFiles(const QString& Folder, const QRegularExpression& Pattern, const QDateTime& ChangedBefore);

// What ReadRegularFile found.
enum class TFileRead
{
    Read,    // a regular file: Bytes holds its first Limit + 1 bytes at most
    Missing, // nothing by that name (or a link to nothing)
    Refused  // no regular file (a FIFO, a device, a folder), or it cannot be read
};
// Reads FileName (links followed) when it is a regular file, up to Limit + 1 bytes: the one byte more
// tells a file over the bound from one at it. Anything else is never opened in a way that could wait or
// fill the memory: a FIFO would hold the caller in open() until someone writes, a device never ends.
TFileRead ReadRegularFile(const QString& FileName, qint64 Limit, QByteArray& Bytes);
