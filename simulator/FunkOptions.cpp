#include "FunkOptions.h"

#include <climits>

namespace FunkOptions {

namespace {

QString S(const char* Latin1)
{
    return QString::fromLatin1(Latin1);
}

bool Flag(const TReadString& Read, const char* Ident)
{
    return Read(S(Options), S(Ident), S("0")) == QLatin1String("1");
}

int Position(const TReadString& Read, const char* Ident)
{
    return RadioSet::NumberOr(Read(S(Options), S(Ident), S("0")), 0);
}

QString Flag(bool On)
{
    return On ? S("1") : S("0");
}

TColor ColorOr(const QString& Text, TColor Default)
{
    bool ok = false;
    const qlonglong n = Text.trimmed().toLongLong(&ok);
    // A colour is a 32-bit number; the display takes only its 24 bits of red, green and blue.
    if (!ok || n < INT_MIN || n > UINT_MAX)
        return Default;
    return TColor(n) & 0xFFFFFF;
}

} // namespace

QString TwoChars(const QString& Value, const QString& Default)
{
    return Value.isEmpty() ? Default : Value.left(2);
}

QStringList ReadChannelNames(const TReadString& Read, const QString& Section, const QString& Title)
{
    QStringList names{Title};
    for (int n = 1; n <= NamedChannels; ++n)
        names.append(Read(Section, QString::number(n), QString()));
    return names;
}

TStartOptions ReadStartOptions(const TReadString& Read)
{
    TStartOptions o;
    o.PosVol = Position(Read, "PosVol");
    o.PosSQL = Position(Read, "PosSQL");
    o.PosVHF = Position(Read, "PosVHF");
    o.Sea = Flag(Read, "Sea");
    o.Sound = Read(S(Options), S("sound"), S("1")) == QLatin1String("1");
    o.Dual = Flag(Read, "DUAL");
    o.Low = Flag(Read, "LOW");
    o.AtisCh = TwoChars(Read(S(Options), S("AtisCh"), S("10")), S("10"));
    o.SeeCh = TwoChars(Read(S(Options), S("SeeCh"), S("6")), S("6"));
    o.SeaNames = ReadChannelNames(Read, S(SeaChannels), S("Seeliste"));
    o.InlandNames = ReadChannelNames(Read, S(InlandChannels), S("Binnenliste"));
    o.Scrambler = Flag(Read, "SC");
    o.DualTri = TwoChars(Read(S(Options), S("DUALTRI"), S("d-")), S("d-"));
    o.Mode = TwoChars(Read(S(Options), S("mode"), S("n-")), S("n-"));
    return o;
}

RadioSet::TDisplayColors ReadDisplayColors(const TReadString& Read)
{
    const RadioSet::TDisplayColors d = RadioSet::DefaultDisplayColors;
    RadioSet::TDisplayColors c;
    c.Gradient = ColorOr(Read(S(Options), S("DispColorGradient"), S("302059")), d.Gradient);
    c.Back = ColorOr(Read(S(Options), S("DispColorBack"), S("1340403")), d.Back);
    c.Label = ColorOr(Read(S(Options), S("LabelColor"), S("0")), d.Label);
    return c;
}

QList<TOptionValue> CloseValues(const TCloseState& State)
{
    QList<TOptionValue> v{
        {S("PosVol"), QString::number(State.PosVol)},
        {S("PosSQL"), QString::number(State.PosSQL)},
        {S("PosVHF"), QString::number(State.PosVHF)},
        {S("SEA"), Flag(State.Sea)},
        {S("DUAL"), Flag(State.Dual)},
        {S("LOW"), Flag(State.Low)},
    };
    if (!State.DispColorGradient.isEmpty())
        v.append({S("DispColorGradient"), State.DispColorGradient});
    if (!State.DispColorBack.isEmpty())
        v.append({S("DispColorBack"), State.DispColorBack});
    if (!State.LabelColor.isEmpty())
        v.append({S("LabelColor"), State.LabelColor});
    v.append({S("SC"), Flag(State.Scrambler)});
    return v;
}

QList<TOptionValue> PowerOffValues(const RadioSet::TDisplayColors& Colors, const QString& ChannelCaption)
{
    return {
        {S("DispColorGradient"), QString::number(Colors.Gradient)},
        {S("DispColorBack"), QString::number(Colors.Back)},
        {S("LabelColor"), QString::number(Colors.Label)},
        {S("Channel"), ChannelCaption},
    };
}

} // namespace FunkOptions
