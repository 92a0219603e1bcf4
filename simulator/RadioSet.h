#pragma once

#include "Graphics.h"

#include <QChar>
#include <QString>

// What the radio set shows and how its knobs act, without any widget: the channel map of the channel
// knob, the character picker, the display texts of the nine channel groups, the dimmer's brightness
// levels and the speaker and squelch steps of the VOL and SQL knobs.
namespace Drumola::RadioSet {

inline constexpr int ChannelKnobMax = 56;

// Channel for a channel knob position 0..56; 0 for a position outside the knob's range.
int getchannel(int Position);
// The knob position that shows Channel (the lowest one for channel 1); -1 for a channel the knob never
// shows (0, 29..59, 70, above 88).
int ChannelKnobPos(int Channel);
// The character a knob position picks while a channel name is edited.
QChar KnobPosToChar(int Position);

// Group 1..9 of the display for a channel, 0 for a channel in no group.
int DisplayGroup(int Channel, bool SeaMode);
// The scrambler cannot run on these channels.
bool ScramblerBarred(int Channel);

struct TDisplayInput
{
    int Channel = 0;
    bool SeaMode = false;
    bool LowPower = false;
    bool DualWatch = false;
    QString DualTri;
    bool CallActive = false;
    bool SquelchOpen = false;
    // The learner's name for the channel in the list of the current mode; empty for the default.
    QString UserName;
};

// The texts of the display labels L_FD1..L_FD9 but L_FD7 (the channel number).
struct TDisplayTexts
{
    QString FD1, FD2, FD3, FD4, FD5, FD6, FD8, FD9;
};

// False for a channel in no group: the display then keeps what it shows.
bool DisplayTexts(const TDisplayInput& Input, TDisplayTexts& Texts);
// The channel number as the display shows it: two characters, a one-digit number with a leading blank.
QString ChannelCaption(int Channel);

struct TDisplayColors
{
    TColor Gradient = 0;
    TColor Back = 0;
    TColor Label = 0;
};
// The colours the display starts with and returns to after a full round of the dimmer.
inline constexpr TDisplayColors DefaultDisplayColors{302059, 1340403, 0};
// The display of a switched-off set.
inline constexpr TColor OffGradient = 9608338;
inline constexpr TColor OffBack = 8233611;
// The next of the six brightness levels after the level with this gradient colour; false (and Next
// unchanged) for a colour that is none of the levels.
bool NextDimmerLevel(TColor Gradient, TDisplayColors& Next);

// Speaker level 0..240 for a VOL knob position 0..100; -1 outside that range (the level stays).
int VolumeForKnob(int Position);
// The speaker level after one step of the VOL knob from Level.
int VolumeStep(int Level, bool Up);

// Positions below this open the squelch.
inline constexpr int SquelchThreshold = 35;
enum class TSquelchChange { None, Open, Close };
TSquelchChange SquelchChange(int Position, bool SquelchOpen);

// A whole decimal number from a stored text; Default for anything else.
int NumberOr(const QString& Text, int Default);

} // namespace Drumola::RadioSet
