#pragma once

// Usage
//   A module registers its cursor pictures when its main form is created and numbers them:
//     Screen().RegisterCursor(3, QStringLiteral(":/Pelmira/CURSOR_3.png"), QPoint(0, 0));
//     setScreenCursor(Panel2, 3);           // Cursor := 3
//     setScreenCursor(StartB, crHandPoint); // the class library's own numbers
//   A number that is not registered (or whose picture is missing) gives the default arrow.
//   The cursors are the module's own: they go when its library unloads (or at ReleaseCursors).
//   Tests register a picture from a temporary file and compare Screen().Cursors(n).

#include <QCursor>
#include <QMap>
#include <QString>

class QWidget;

// The class library's cursor numbers that stand for the system's cursors.
enum : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};

// The screen's numbered cursors.
class TScreen
{
public:
    // The cursor of that number; the default arrow for a number nobody registered.
    QCursor Cursors(int Number) const;
    void setCursors(int Number, const QCursor& Cursor);
    // Loads a picture (resource or file) as cursor Number with its hot spot; false, and the
    // number left as it was, when the picture cannot be read.
    bool RegisterCursor(int Number, const QString& Picture, const QPoint& HotSpot);
    void ReleaseCursors();

private:
    QMap<int, QCursor> FCursors;
};

// The deliverable's screen; each module library has its own.
TScreen& Screen();
void setScreenCursor(QWidget* Control, int Number);
