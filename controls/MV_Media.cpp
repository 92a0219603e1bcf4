#include "MV_Media.h"

#include "AlsaMixer.h"
#include "WaveSound.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Kept for the whole deliverable: the two channel values of the last successful read, or of the last
// set, and whether the last lookup found the control.
quint32 FChannels[2] = {0, 0};
bool FControlFound = false;

} // namespace

bool WaveDevicePresent()
{
    return WaveOutput().DevicePresent();
}

void InitSpeakerMixer()
{
    FControlFound = SpeakerMixer().FindVolumeControl();
}

int GetSpeakerVolume()
{
    InitSpeakerMixer();
    quint32 left = FChannels[0];
    quint32 right = FChannels[1];
    if (FControlFound && SpeakerMixer().ReadVolume(left, right)) {
        FChannels[0] = left;
        FChannels[1] = right;
    }
    const quint32 larger = qMax(FChannels[0], FChannels[1]);
    return int((larger + 128) / 257);
}

void SetSpeakerVolume(int Level)
{
    InitSpeakerMixer();
    // Level is not limited by the callers; the mixer only knows 0..65535.
    const quint32 value = quint32(std::clamp<qint64>(qint64(Level) * 257, 0, 65535));
    FChannels[0] = value;
    FChannels[1] = value;
    if (FControlFound)
        SpeakerMixer().WriteVolume(FChannels[0], FChannels[1]);
}
