#pragma once

#include <QString>

class QRegularExpression;

// The folder without its trailing delimiters ("/", and the "\" that folders built as on the original
// platform carry). A root stays a root: "/" is not made empty.
QString ExcludeTrailingPathDelimiter(const QString& Path);

// Creates Path with every missing folder above it. The folders made here are the user's alone (0700):
// they hold the decrypted catalogue, the report and the settings. A folder that is there already keeps
// its mode. False when Path is no folder afterwards.
bool ForcePrivateDirectories(const QString& Path);

// Removes the files of Folder whose whole names match Pattern and belong to this user, whenever they
// were changed: for a caller that holds the lock every writer of them holds. Links, folders and other
// users' files stay. Returns how many were removed.
int RemoveStaleFiles(const QString& Folder, const QRegularExpression& Pattern);
// The same for temporary files that carry the number of the process that writes them, which Pattern's
// first group takes: only those of a process that no longer runs go, and this process's own, for a
// caller that starts such a write only after the clean-up. Another program's running write keeps its
// file, whenever it started.
int RemoveFilesOfEndedProcesses(const QString& Folder, const QRegularExpression& Pattern);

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
