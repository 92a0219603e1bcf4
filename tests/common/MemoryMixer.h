/*
 * Stands in for the speaker mixer with a control that Present can make missing and two stored
 * channel values, and counts lookups and successful writes; TScopedSpeakerMixer installs it for a
 * scope.
 */
#pragma once

#include "AlsaMixer.h"
#include "ScopedSeam.h"

// A mixer in memory: a present or missing control and the two channel values.
class TMemoryMixer : public TSpeakerMixer
{
public:
    bool Present = true;
    quint32 Left = 0;
    quint32 Right = 0;
    int Lookups = 0;
    int Writes = 0;

    bool FindVolumeControl() override
    {
        ++Lookups;
        return Present;
    }
    bool ReadVolume(quint32& ALeft, quint32& ARight) override
    {
        if (!Present)
            return false;
        ALeft = Left;
        ARight = Right;
        return true;
    }
    bool WriteVolume(quint32 ALeft, quint32 ARight) override
    {
        if (!Present)
            return false;
        // Counted only when the control is present, so a missing control leaves Writes and both
        // channels unchanged.
        ++Writes;
        Left = ALeft;
        Right = ARight;
        return true;
    }
};

using TScopedSpeakerMixer = TScopedSeam<TSpeakerMixer, &SpeakerMixer, &setSpeakerMixer>;
