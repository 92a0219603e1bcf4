#pragma once

#include <QColor>

// Colours as the forms name them. A stored colour is 0x00BBGGRR (red in the low byte).
using TColor = quint32;

inline QColor ColorFromTColor(TColor C)
{
    return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

inline TColor TColorFromColor(const QColor& C)
{
    return TColor(C.red()) | (TColor(C.green()) << 8) | (TColor(C.blue()) << 16);
}
