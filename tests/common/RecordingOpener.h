#pragma once

#include "DesktopOpener.h"
#include "ScopedSeam.h"

#include <QList>

// Records what would have been handed to the user's programs.
class TRecordingOpener : public TDesktopOpener
{
public:
    QList<QUrl> Opened;
    bool Open(const QUrl& Url) override
    {
        Opened.append(Url);
        return true;
    }
};

using TScopedDesktopOpener = TScopedSeam<TDesktopOpener, &DesktopOpener, &setDesktopOpener>;
