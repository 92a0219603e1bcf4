#pragma once

#include <QByteArray>
#include <QString>

// Writes Bytes to FileName through a temporary file in the same folder and a rename; false leaves
// the old file whole and no temporary behind (also when the disc fills up part-way). The file is
// readable and writable by the user alone (0600), whatever mode an earlier copy had. Temporary copies
// of the same file that a killed run left behind are removed first.
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes);

// Removes the temporary copies of FileName that a run killed between writing and renaming left.
void RemoveStaleCopies(const QString& FileName);
