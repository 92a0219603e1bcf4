/*
 * Reads and sets the speaker volume of the first sound card through the ALSA mixer, mapping the
 * element's raw range to a level of 0..65535 and back. Each call opens a fresh TOpenMixer, which
 * attaches the card's mixer and picks Master, else Speaker, if it has a usable playback range; the
 * mixer is closed again on return. SpeakerMixer hands out the TAlsaMixer unless setSpeakerMixer
 * has installed another TSpeakerMixer.
 */
#include "AlsaMixer.h"

#include "ModuleLoader.h"
#include "Seam.h"

#include <alsa/asoundlib.h>

#include <cstdio>

namespace {

// One opened mixer of the first card with its speaker volume element; closes itself.
class TOpenMixer
{
public:
    TOpenMixer()
    {
        // The mixer library keeps global configuration: it must outlive this module.
        ModuleLoader::PinLibraryOf(reinterpret_cast<const void*>(&snd_mixer_open));
        // Starting at -1 makes snd_card_next return the first card's index; card stays -1 when
        // there is none.
        int card = -1;
        // snd_card_next looks at the device nodes only and prints nothing when there is no card.
        if (snd_card_next(&card) < 0 || card < 0)
            return;
        char name[32];
        std::snprintf(name, sizeof name, "hw:%d", card);
        if (snd_mixer_open(&FHandle, 0) < 0) {
            // Reset so that the destructor does not close a handle that was never opened.
            FHandle = nullptr;
            return;
        }
        // When one of these fails, FHandle stays set and the destructor closes it, while FElement
        // stays null so Usable is false.
        if (snd_mixer_attach(FHandle, name) < 0 || snd_mixer_selem_register(FHandle, nullptr, nullptr) < 0
            || snd_mixer_load(FHandle) < 0)
            return;
        // An element counts only with a playback volume and a maximum above its minimum, since
        // RawToLevel and LevelToRaw divide by that span.
        for (const char* elementName : {"Master", "Speaker"}) {
            snd_mixer_selem_id_t* id = nullptr;
            if (snd_mixer_selem_id_malloc(&id) < 0)
                return;
            snd_mixer_selem_id_set_index(id, 0);
            snd_mixer_selem_id_set_name(id, elementName);
            snd_mixer_elem_t* elem = snd_mixer_find_selem(FHandle, id);
            snd_mixer_selem_id_free(id);
            if (elem && snd_mixer_selem_has_playback_volume(elem)
                && snd_mixer_selem_get_playback_volume_range(elem, &FMin, &FMax) == 0 && FMax > FMin) {
                FElement = elem;
                return;
            }
        }
    }
    ~TOpenMixer()
    {
        if (FHandle)
            snd_mixer_close(FHandle);
    }
    TOpenMixer(const TOpenMixer&) = delete;
    TOpenMixer& operator=(const TOpenMixer&) = delete;

    bool Usable() const { return FElement != nullptr; }

    bool Read(quint32& Left, quint32& Right)
    {
        long left = 0;
        long right = 0;
        if (snd_mixer_selem_get_playback_volume(FElement, SND_MIXER_SCHN_FRONT_LEFT, &left) < 0)
            return false;
        // A mono element, or one whose right channel cannot be read, reports the left level for
        // both sides.
        if (snd_mixer_selem_is_playback_mono(FElement)
            || snd_mixer_selem_get_playback_volume(FElement, SND_MIXER_SCHN_FRONT_RIGHT, &right) < 0)
            right = left;
        Left = TAlsaMixer::RawToLevel(left, FMin, FMax);
        Right = TAlsaMixer::RawToLevel(right, FMin, FMax);
        return true;
    }

    bool Write(quint32 Left, quint32 Right)
    {
        // A mono element takes the louder of the two levels.
        if (snd_mixer_selem_is_playback_mono(FElement))
            return snd_mixer_selem_set_playback_volume(FElement, SND_MIXER_SCHN_MONO,
                                                       TAlsaMixer::LevelToRaw(qMax(Left, Right), FMin, FMax))
                   >= 0;
        const bool left = snd_mixer_selem_set_playback_volume(FElement, SND_MIXER_SCHN_FRONT_LEFT,
                                                              TAlsaMixer::LevelToRaw(Left, FMin, FMax))
                          >= 0;
        const bool right = snd_mixer_selem_set_playback_volume(FElement, SND_MIXER_SCHN_FRONT_RIGHT,
                                                               TAlsaMixer::LevelToRaw(Right, FMin, FMax))
                           >= 0;
        return left && right;
    }

private:
    snd_mixer_t* FHandle = nullptr;
    snd_mixer_elem_t* FElement = nullptr;
    long FMin = 0;
    long FMax = 0;
};

// The TAlsaMixer is made only on the first call to Current while no double is installed.
TSeam<TSpeakerMixer, TAlsaMixer> FMixer;

} // namespace

quint32 TAlsaMixer::RawToLevel(long Raw, long Min, long Max)
{
    if (Max <= Min || Raw <= Min)
        return 0;
    if (Raw >= Max)
        return 65535;
    const qint64 span = qint64(Max) - Min;
    // Rounds to the nearest level: Min -10, Max 10 and Raw 0 give (10*65535 + 10)/20 = 32768.
    return quint32(((qint64(Raw) - Min) * 65535 + span / 2) / span);
}

long TAlsaMixer::LevelToRaw(quint32 Level, long Min, long Max)
{
    if (Max <= Min)
        return Min;
    const qint64 level = qMin<qint64>(Level, 65535);
    const qint64 span = qint64(Max) - Min;
    // Rounds the other way too, after clamping levels above 65535: level 32768 in the range 0..100
    // gives (3276800 + 32767)/65535 = 50.
    return long(Min + (level * span + 32767) / 65535);
}

bool TAlsaMixer::FindVolumeControl()
{
    return TOpenMixer().Usable();
}

bool TAlsaMixer::ReadVolume(quint32& Left, quint32& Right)
{
    TOpenMixer mixer;
    return mixer.Usable() && mixer.Read(Left, Right);
}

bool TAlsaMixer::WriteVolume(quint32 Left, quint32 Right)
{
    TOpenMixer mixer;
    return mixer.Usable() && mixer.Write(Left, Right);
}

TSpeakerMixer& SpeakerMixer()
{
    return FMixer.Current();
}

void setSpeakerMixer(TSpeakerMixer* Mixer)
{
    FMixer.Install(Mixer);
}
