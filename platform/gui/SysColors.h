#pragma once

#include <QColor>

// The system colours the controls draw with. Fixed values (those of a default Windows 7 desktop) rather
// than the desktop palette, so that a control looks the same everywhere and its pixels can be checked.
inline QColor clBtnFace() { return QColor(0xF0, 0xF0, 0xF0); }
inline QColor clBtnHighlight() { return QColor(0xFF, 0xFF, 0xFF); }
inline QColor clBtnShadow() { return QColor(0xA0, 0xA0, 0xA0); }
inline QColor cl3DDkShadow() { return QColor(0x69, 0x69, 0x69); }
inline QColor cl3DLight() { return QColor(0xE3, 0xE3, 0xE3); }
inline QColor clBtnText() { return QColor(0x00, 0x00, 0x00); }
inline QColor clBlack() { return QColor(0x00, 0x00, 0x00); }
inline QColor clBlue() { return QColor(0x00, 0x00, 0xFF); }
