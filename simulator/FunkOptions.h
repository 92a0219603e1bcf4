#pragma once

#include "IniFile.h"
#include "RadioSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The simulator's options file "Funk.tvs", the one owner of its keys and defaults: what start-up,
// power-on, power-off, closing, set mode, the set's functions and the settings dialog read and write,
// the defaults that stand in for missing or broken values, and the one write that changes the file.
namespace Drumola::FunkOptions {

inline constexpr const char* FileName = "Funk.tvs";
// Channels 1..90 may carry a name.
inline constexpr int NamedChannels = 90;

// The options file in the data folder.
QString FilePath(const QString& DataDir);

// Reads a value like the ini reader: the stored text, Default when the key is missing.
using TReadString = std::function<QString(const QString& Section, const QString& Ident, const QString& Default)>;
// Reads File once; the reader answers every value from that one reading (a missing file has no keys).
TReadString Reader(const QString& File);

// Writes Values into File with one atomic rewrite. A failure leaves the file as it was, leaves a
// warning on standard error and gives the class library's message in Error.
bool Write(const QString& File, const QList<TIniValue>& Values, QString* Error);

struct TStartOptions
{
    int PosVol = 0;
    int PosSQL = 0;
    int PosVHF = 0;
    bool Sea = false;
    bool Sound = true;
    bool Dual = false;
    bool Low = false;
    bool Scrambler = false;
    QString AtisCh = QStringLiteral("10");
    QString SeeCh = QStringLiteral("6");
    QString DualTri = QStringLiteral("d-");
    QString Mode = QStringLiteral("n-");
    // Set mode's points that the set keeps besides mode, DUALTRI and the key beeps.
    int AtisCheck = 1;
    bool Scan = true;
    bool Lamp = true;
    // Entry 0 is the list's title, entry n the name of channel n.
    QStringList SeaNames;
    QStringList InlandNames;
};

// Everything start-up reads. A position that is no whole number counts as 0: the knob stays at 0.
TStartOptions ReadStartOptions(const TReadString& Read);
// The title and the names of channels 1..90 of one of the two name sections.
QStringList ReadChannelNames(const TReadString& Read, const QString& Section, const QString& Title);
// Its first two characters, Default for an empty value.
QString TwoChars(const QString& Value, const QString& Default);
// The display colours power-on reads; an empty or non-numeric value gives its default.
RadioSet::TDisplayColors ReadDisplayColors(const TReadString& Read);

// Whether the settings dialog checks "Klänge aus": only for the stored "0". A missing key leaves it
// clear, as the simulator then plays its beeps.
bool DialogSoundOff(const TReadString& Read);

struct TOptionValue
{
    QString Ident;
    QString Value;
    bool operator==(const TOptionValue&) const = default;
};
// The values as writes into section OPTIONS.
QList<TIniValue> InOptions(const QList<TOptionValue>& Values);

// What closing the window writes into OPTIONS, in order. The colours are written only when known (an
// empty one would erase a stored dimmer level of a set never switched on in this run).
struct TCloseState
{
    int PosVol = 0;
    int PosSQL = 0;
    int PosVHF = 0;
    bool Sea = false;
    bool Dual = false;
    bool Low = false;
    bool Scrambler = false;
    QString DispColorGradient;
    QString DispColorBack;
    QString LabelColor;
};
QList<TOptionValue> CloseValues(const TCloseState& State);
// What switching off writes into OPTIONS, in order.
QList<TOptionValue> PowerOffValues(const RadioSet::TDisplayColors& Colors, const QString& ChannelCaption);


// The key beeps on or off (settings dialog, set mode's "KEY BEEP").
QList<TIniValue> SoundValues(bool On);
// The settings dialog's reset: every channel name empty, the call channels back to their defaults.
QList<TIniValue> ResetValues();
// The call channel of the mode stored by call-channel programming.
QList<TIniValue> CallChannelValues(bool Sea, int Channel);
// The learner's name of a channel in the list of the mode.
QList<TIniValue> ChannelNameValues(bool Sea, int Channel, const QString& Name);
// Set mode's points: "n-"/"P-", "d-"/"t-", the ATIS check value 1..8, and "on"/"oF" for SCAN and LAMP.
QList<TIniValue> ModeValues(const QString& Mode);
QList<TIniValue> DualTriValues(const QString& DualTri);
QList<TIniValue> AtisCheckValues(int Value);
QList<TIniValue> ScanValues(bool On);
QList<TIniValue> LampValues(bool On);

} // namespace Drumola::FunkOptions
