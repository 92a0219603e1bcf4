#pragma once

#include "Registry.h"

#include <QTemporaryDir>

// Points the registry at a file in a fresh temporary folder while it lives; the folder
// Morvane/ below it is not created, as on a first run.
class TScopedRegistryFile
{
public:
    TScopedRegistryFile() { setRegistryFileName(FileName()); }
    ~TScopedRegistryFile() { setRegistryFileName(QString()); }
    TScopedRegistryFile(const TScopedRegistryFile&) = delete;
    TScopedRegistryFile& operator=(const TScopedRegistryFile&) = delete;

    QString FileName() const { return FDir.filePath(QStringLiteral("Morvane/VIZ.conf")); }

private:
    QTemporaryDir FDir;
};
