#include "Cp1252.h"

#include <algorithm>
#include <iterator>

namespace {

// 0x80..0x9F of Windows-1252; the five bytes the code page leaves free map to the same code point.
const char16_t Win1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString Win1252ToString(const QByteArray& Data)
{
    QString s(Data.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < Data.size(); ++i) {
        const uchar c = uchar(Data[i]);
        out[i] = (c >= 0x80 && c < 0xA0) ? QChar(Win1252High[c - 0x80]) : QChar(c);
    }
    return s;
}

bool StringToWin1252(const QString& Text, QByteArray& Out)
{
    bool ok = true;
    Out.resize(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t u = Text[i].unicode();
        char c = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            c = char(u);
        } else {
            const char16_t* hit = std::find(std::begin(Win1252High), std::end(Win1252High), u);
            if (hit != std::end(Win1252High))
                c = char(0x80 + (hit - Win1252High));
            else
                ok = false;
        }
        Out[i] = c;
    }
    return ok;
}
