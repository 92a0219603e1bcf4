#include "RadioSet.h"

namespace Drumola::RadioSet {

int getchannel(int Position)
{
    if (Position < 0 || Position > ChannelKnobMax)
        return 0;
    if (Position <= 1)
        return 1;
    if (Position <= 28)
        return Position;
    if (Position <= 38)
        return Position + 31;
    return Position + 32;
}

int ChannelKnobPos(int Channel)
{
    if (Channel == 1)
        return 0;
    if (Channel >= 2 && Channel <= 28)
        return Channel;
    if (Channel >= 60 && Channel <= 69)
        return Channel - 31;
    if (Channel >= 71 && Channel <= 88)
        return Channel - 32;
    return -1;
}

QChar KnobPosToChar(int Position)
{
    if (Position >= 2 && Position <= 26)
        return QChar(Position + 31);
    if (Position >= 27 && Position <= 52)
        return QChar(Position + 38);
    return QChar(u' ');
}

namespace {

bool In(int Channel, int From, int To)
{
    return Channel >= From && Channel <= To;
}

struct TGroup
{
    // Empty: the power rule.
    const char* PowerSea;
    const char* PowerInland;
    const char* Duplex;
    const char* DefaultName;
};

const TGroup Groups[9] = {
    {"", "", "DUP", "NAUTIK"},
    {"", "1W", "", "SCH-SCHIFF"},
    {"", "", "", "NAUTIK"},
    {"", "1W", "", "SCH-HAFEN"},
    {"1W", "1W", "", "AN-BORD"},
    {"25W", "", "", "SELEKTIV"},
    {"", "", "DUP", "INTL"},
    {"", "", "DUP", "TELEPHONE"},
    {"1W", "1W", "", "NAUTIK"},
};

} // namespace

int DisplayGroup(int Channel, bool SeaMode)
{
    const int c = Channel;
    if (In(c, 1, 5) || c == 7 || In(c, 18, 22) || In(c, 60, 66) || In(c, 78, 81))
        return 1;
    if (c == 6 || c == 8 || c == 10 || c == 13 || c == 72 || c == 77)
        return 2;
    if (c == 9 || In(c, 67, 69) || c == 73 || c == 87 || c == 88)
        return 3;
    if (c == 11 || c == 12 || c == 14 || c == 71 || c == 74 || (c == 75 && !SeaMode))
        return 4;
    if (c == 15 || c == 17)
        return 5;
    if (c == 16)
        return 6;
    if (c == 23)
        return 7;
    if (In(c, 24, 28) || In(c, 82, 86))
        return 8;
    if (c == 76 || (c == 75 && SeaMode))
        return 9;
    return 0;
}

bool ScramblerBarred(int Channel)
{
    return Channel == 16 || Channel == 70;
}

bool DisplayTexts(const TDisplayInput& Input, TDisplayTexts& Texts)
{
    const int group = DisplayGroup(Input.Channel, Input.SeaMode);
    if (group == 0)
        return false;
    const TGroup& g = Groups[group - 1];
    const char* power = Input.SeaMode ? g.PowerSea : g.PowerInland;
    Texts.FD1 = Input.SeaMode ? QStringLiteral("INT/DSC") : QStringLiteral("    ATIS");
    if (*power)
        Texts.FD2 = QString::fromLatin1(power);
    else
        Texts.FD2 = Input.LowPower ? QStringLiteral("1W") : QStringLiteral("25W");
    Texts.FD3 = Input.CallActive ? QStringLiteral("CALL") : QString();
    Texts.FD4 = QStringLiteral("TAG");
    Texts.FD5 = QString::fromLatin1(g.Duplex);
    if (Input.DualWatch) {
        Texts.FD6 = Input.DualTri == QLatin1String("t-") ? QStringLiteral("TRI") : QStringLiteral("DUAL");
        Texts.FD9 = QStringLiteral("16");
    } else {
        Texts.FD6 = Input.UserName.isEmpty() ? QString::fromLatin1(g.DefaultName) : Input.UserName;
        Texts.FD9.clear();
    }
    Texts.FD8 = Input.SquelchOpen ? QStringLiteral("BUSY") : QString();
    return true;
}

QString ChannelCaption(int Channel)
{
    QString s = QString::number(Channel);
    if (s.size() < 2)
        s.prepend(QLatin1Char(' '));
    return s;
}

bool NextDimmerLevel(TColor Gradient, TDisplayColors& Next)
{
    static constexpr TDisplayColors Levels[6] = {
        {302059, 1340403, 0},
        {2010619, 4559349, 2763306},
        {4964092, 7186680, 5329233},
        {7983101, 8894714, 8289918},
        {10542590, 10011388, 11447982},
        {12380158, 11325181, 13619151},
    };
    for (int i = 0; i < 6; ++i)
        if (Levels[i].Gradient == Gradient) {
            Next = Levels[(i + 1) % 6];
            return true;
        }
    return false;
}

int VolumeForKnob(int Position)
{
    if (Position < 0 || Position > 100)
        return -1;
    if (Position >= 96)
        return 240;
    return Position / 4 * 10;
}

int VolumeStep(int Level, bool Up)
{
    if (Up)
        return qMin(Level + 10, 255);
    return Level > 10 ? Level - 10 : 0;
}

TSquelchChange SquelchChange(int Position, bool SquelchOpen)
{
    if (Position < SquelchThreshold && !SquelchOpen)
        return TSquelchChange::Open;
    if (Position >= SquelchThreshold && SquelchOpen)
        return TSquelchChange::Close;
    return TSquelchChange::None;
}

int NumberOr(const QString& Text, int Default)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    return ok ? n : Default;
}

} // namespace Drumola::RadioSet
