#pragma once

// The sound-device test and the speaker volume of the first sound card.
// Levels seen by the callers run from 0 to 255; on the mixer they are 0 to 65535, a factor of 257 apart.

// True when the system has at least one audio output.
bool WaveDevicePresent();

// Looks up the speaker volume control again; called at the start of the two routines below.
void InitSpeakerMixer();

// The speaker volume as 0..255: the larger of the two channels divided by 257, rounded. Without a
// usable mixer the value comes from the channel values last read or set (0 before any).
int GetSpeakerVolume();

// Sets both channels to Level x 257 (kept within 0..65535). Without a usable mixer nothing changes on
// the system.
void SetSpeakerVolume(int Level);
