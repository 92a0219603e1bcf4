#pragma once

#include "RadioSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The simulator's options file "Funk.tvs": what start-up, power-on, power-off and closing read and write,
// with the defaults that stand in for missing or broken values. The file access itself is the caller's;
// these routines only turn values into state and state into values.
namespace FunkOptions {

inline constexpr const char* FileName = "Funk.tvs";
inline constexpr const char* Options = "OPTIONS";
inline constexpr const char* SeaChannels = "SEACH";
inline constexpr const char* InlandChannels = "BINNCH";
// Channels 1..90 may carry a name.
inline constexpr int NamedChannels = 90;

// Reads a value like the ini reader: the stored text, Default when the key is missing.
using TReadString = std::function<QString(const QString& Section, const QString& Ident, const QString& Default)>;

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

struct TOptionValue
{
    QString Ident;
    QString Value;
    bool operator==(const TOptionValue&) const = default;
};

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

} // namespace FunkOptions
