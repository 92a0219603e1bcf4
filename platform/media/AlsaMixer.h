#pragma once

#include <QtGlobal>

// The speaker volume of the system, on the scale 0..65535 per channel (left, right).
// The program always uses the ALSA mixer of the first sound card; tests install a mixer in memory.
class TSpeakerMixer
{
public:
    virtual ~TSpeakerMixer() = default;
    // Looks up the speaker volume control; false when there is no usable one.
    virtual bool FindVolumeControl() = 0;
    // Both fail (and leave the arguments as they are) without a usable control.
    virtual bool ReadVolume(quint32& Left, quint32& Right) = 0;
    virtual bool WriteVolume(quint32 Left, quint32 Right) = 0;
};

// The playback volume of the first sound card's "Master" element, or of its "Speaker" element when
// it has no master. The mixer is opened for each call and closed again, so nothing stays open
// between calls (and nothing is left behind when a module is unloaded).
class TAlsaMixer : public TSpeakerMixer
{
public:
    bool FindVolumeControl() override;
    bool ReadVolume(quint32& Left, quint32& Right) override;
    bool WriteVolume(quint32 Left, quint32 Right) override;

    // Between the element's raw range Min..Max and 0..65535, rounded to the nearest step.
    static quint32 RawToLevel(long Raw, long Min, long Max);
    static long LevelToRaw(quint32 Level, long Min, long Max);
};

TSpeakerMixer& SpeakerMixer();
// Replaces the mixer (nullptr restores the ALSA one); for tests.
void setSpeakerMixer(TSpeakerMixer* Mixer);
