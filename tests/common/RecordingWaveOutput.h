#pragma once

#include "ScopedSeam.h"
#include "WaveSound.h"

#include <QStringList>

// Records the sounds (by file name) instead of playing them; Present says whether a device exists.
class TRecordingWaveOutput : public TWaveOutput
{
public:
    bool DevicePresent() override { return Present; }
    void Play(const QString& Path, bool) override { Played.append(Path.section(u'/', -1)); }
    void Stop() override { ++Stops; }
    bool Present = true;
    QStringList Played;
    int Stops = 0;
};

using TScopedWaveOutput = TScopedSeam<TWaveOutput, &WaveOutput, &setWaveOutput>;
