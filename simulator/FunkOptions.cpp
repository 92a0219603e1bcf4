/*
 * Builds every read and write of the options file. A reader answers section, key and default from
 * one parse of the file. The Read functions turn those answers into typed start-up values, colours
 * and channel lists, each with its fallback. The Values functions build lists of section, key and
 * value that Write hands to the ini file in one rewrite. Values for OPTIONS are built directly
 * with One, or collected as ident and value pairs and placed there by InOptions. A reader keeps
 * the text it parsed, so a reader made before a Write does not see that write.
 */
#include "FunkOptions.h"

#include "DrumolaLog.h"

#include <climits>

namespace Drumola::FunkOptions {

namespace {

// Turns an ASCII section or key name into a QString; every name this file passes to the ini file
// goes through it.
QString S(const char* Latin1)
{
    return QString::fromLatin1(Latin1);
}

// Sections.
const char* const Options = "OPTIONS";
const char* const SeaChannels = "SEACH";
const char* const InlandChannels = "BINNCH";

// Call channels when the file has none, and after the settings dialog's reset.
const char* const DefaultAtisCh = "10";
const char* const DefaultSeeCh = "6";

// Picks the section that holds the channel names of the sea list or of the inland list.
QString NamesSection(bool Sea)
{
    return S(Sea ? SeaChannels : InlandChannels);
}

// A write list with a single entry for one key in OPTIONS.
QList<TIniValue> One(const char* Ident, const QString& Value)
{
    return {{S(Options), S(Ident), Value}};
}

// The stored form of SCAN and LAMP; on reading, any text but "oF" counts as on.
QString OnOff(bool On)
{
    return On ? S("on") : S("oF");
}

// True only for the stored text "1"; a missing key, "0" or any other text such as "yes" gives
// false.
bool Flag(const TReadString& Read, const char* Ident)
{
    return Read(S(Options), S(Ident), S("0")) == QLatin1String("1");
}

// A knob position read as a whole number, with 0 passed as the fallback for missing or non-numeric
// text.
int Position(const TReadString& Read, const char* Ident)
{
    return RadioSet::NumberOr(Read(S(Options), S(Ident), S("0")), 0);
}

QString Flag(bool On)
{
    return On ? S("1") : S("0");
}

// The text is trimmed first, so " 255 " reads as 255; empty text, text that is no whole number and
// numbers outside the range checked below give Default.
TColor ColorOr(const QString& Text, TColor Default)
{
    bool ok = false;
    const qlonglong n = Text.trimmed().toLongLong(&ok);
    // A colour is a 32-bit number; the display takes only its 24 bits of red, green and blue.
    if (!ok || n < INT_MIN || n > UINT_MAX)
        return Default;
    // Only the low 24 bits are kept: 16777471 gives 255.
    return TColor(n) & 0xFFFFFF;
}

} // namespace

QString FilePath(const QString& DataDir)
{
    return DataDir + QLatin1Char('/') + QLatin1String(FileName);
}

TReadString Reader(const QString& File)
{
    // The file is parsed here, once, and the parsed text is captured by value; each call looks the
    // key up in that copy and gives Default when the key is absent.
    return [Text = TIniFile(File).ReadText()](const QString& Section, const QString& Ident, const QString& Default) {
        return Text.Value(Section, Ident).value_or(Default);
    };
}

bool Write(const QString& File, const QList<TIniValue>& Values, QString* Error)
{
    // Only EIniFileException is caught: its message is logged, handed to the caller when Error is
    // non-null, and false is returned.
    try {
        TIniFile(File).WriteStrings(Values);
        return true;
    } catch (const EIniFileException& e) {
        qCWarning(lcDrumola).noquote() << "options not written:" << e.Message();
        if (Error)
            *Error = e.Message();
        return false;
    }
}

QString TwoChars(const QString& Value, const QString& Default)
{
    // Example: "123" gives "12", "7" stays "7", and an empty stored value gives Default.
    return Value.isEmpty() ? Default : Value.left(2);
}

QStringList ReadChannelNames(const TReadString& Read, const QString& Section, const QString& Title)
{
    QStringList names{Title};
    // Index n holds channel n after the title at index 0, so the list has NamedChannels + 1 = 91
    // entries; a channel without a name stays empty.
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
    // Sound has its own read default of "1", so a missing key means on, while any stored text
    // other than "1", including "0", means off.
    o.Sound = Read(S(Options), S("sound"), S("1")) == QLatin1String("1");
    o.Dual = Flag(Read, "DUAL");
    o.Low = Flag(Read, "LOW");
    // The read default and the empty-value default are both the call channel default, so a key
    // stored empty still gives "10".
    o.AtisCh = TwoChars(Read(S(Options), S("AtisCh"), S(DefaultAtisCh)), S(DefaultAtisCh));
    o.SeeCh = TwoChars(Read(S(Options), S("SeeCh"), S(DefaultSeeCh)), S(DefaultSeeCh));
    o.SeaNames = ReadChannelNames(Read, S(SeaChannels), S("Seeliste"));
    o.InlandNames = ReadChannelNames(Read, S(InlandChannels), S("Binnenliste"));
    o.Scrambler = Flag(Read, "SC");
    o.DualTri = TwoChars(Read(S(Options), S("DUALTRI"), S("d-")), S("d-"));
    o.Mode = TwoChars(Read(S(Options), S("mode"), S("n-")), S("n-"));
    const int atis = RadioSet::NumberOr(Read(S(Options), S("ATIScheck"), S("1")), 1);
    // A value outside 1..8 falls back to 1: 9 gives 1, while 5 stays 5.
    o.AtisCheck = atis >= 1 && atis <= 8 ? atis : 1;
    // Only the exact text "oF" switches SCAN or LAMP off; "off" or "OF" count as on.
    o.Scan = Read(S(Options), S("SCAN"), S("on")) != QLatin1String("oF");
    o.Lamp = Read(S(Options), S("LAMP"), S("on")) != QLatin1String("oF");
    return o;
}

bool DialogSoundOff(const TReadString& Read)
{
    return Read(S(Options), S("sound"), S("1")) == QLatin1String("0");
}

QList<TIniValue> InOptions(const QList<TOptionValue>& Values)
{
    QList<TIniValue> v;
    for (const TOptionValue& o : Values)
        v.append({S(Options), o.Ident, o.Value});
    return v;
}

RadioSet::TDisplayColors ReadDisplayColors(const TReadString& Read)
{
    // A colour whose text does not parse takes the matching entry of
    // RadioSet::DefaultDisplayColors; the read defaults here apply only to missing keys.
    const RadioSet::TDisplayColors d = RadioSet::DefaultDisplayColors;
    RadioSet::TDisplayColors c;
    c.Gradient = ColorOr(Read(S(Options), S("DispColorGradient"), S("302059")), d.Gradient);
    c.Back = ColorOr(Read(S(Options), S("DispColorBack"), S("1340403")), d.Back);
    c.Label = ColorOr(Read(S(Options), S("LabelColor"), S("0")), d.Label);
    return c;
}

QList<TOptionValue> CloseValues(const TCloseState& State)
{
    // The list order is the write order, with the colour keys that are present placed between LOW
    // and SC.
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
    // Colours are stored as decimal numbers, the form ColorOr reads back.
    return {
        {S("DispColorGradient"), QString::number(Colors.Gradient)},
        {S("DispColorBack"), QString::number(Colors.Back)},
        {S("LabelColor"), QString::number(Colors.Label)},
        {S("Channel"), ChannelCaption},
    };
}

QList<TIniValue> SoundValues(bool On)
{
    return One("sound", Flag(On));
}

QList<TIniValue> ResetValues()
{
    QList<TIniValue> v;
    // Each of the NamedChannels numbers gets an empty name in both sections, 180 entries, followed
    // by the two call channel defaults: 182 values in all.
    for (int n = 1; n <= NamedChannels; ++n) {
        v.append({S(SeaChannels), QString::number(n), QString()});
        v.append({S(InlandChannels), QString::number(n), QString()});
    }
    v.append({S(Options), S("SeeCh"), S(DefaultSeeCh)});
    v.append({S(Options), S("AtisCh"), S(DefaultAtisCh)});
    return v;
}

QList<TIniValue> CallChannelValues(bool Sea, int Channel)
{
    // Sea mode stores into SeeCh, inland mode into AtisCh.
    return One(Sea ? "SeeCh" : "AtisCh", QString::number(Channel));
}

QList<TIniValue> ChannelNameValues(bool Sea, int Channel, const QString& Name)
{
    // The channel number is the key inside the mode's name section, the same key ReadChannelNames
    // looks up.
    return {{NamesSection(Sea), QString::number(Channel), Name}};
}

QList<TIniValue> ModeValues(const QString& Mode)
{
    return One("mode", Mode);
}

QList<TIniValue> DualTriValues(const QString& DualTri)
{
    return One("DUALTRI", DualTri);
}

QList<TIniValue> AtisCheckValues(int Value)
{
    return One("ATIScheck", QString::number(Value));
}

QList<TIniValue> ScanValues(bool On)
{
    return One("SCAN", OnOff(On));
}

QList<TIniValue> LampValues(bool On)
{
    return One("LAMP", OnOff(On));
}

} // namespace Drumola::FunkOptions
