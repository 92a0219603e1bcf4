#pragma once

#include <QByteArray>
#include <QString>

// Writes Bytes to FileName through a temporary file in the same folder and a rename; false leaves
// the old file whole and no temporary behind (also when the disc fills up part-way).
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes);
