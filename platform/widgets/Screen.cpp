/*
 * Maps the class library's cursor numbers to Qt cursors. A number stored through setCursors or
 * RegisterCursor gives its stored cursor, and any other number falls back to a Qt system shape
 * chosen by SystemShape. Screen() hands out one function-local TScreen, and setScreenCursor
 * applies the looked-up cursor to a widget.
 */
#include "Screen.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// Several library numbers share one Qt shape, so crHourGlass and crSQLWait both give the wait
// cursor. crDefault, crArrow and any unregistered positive number fall to the arrow.
Qt::CursorShape SystemShape(int Number)
{
    switch (Number) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

QCursor TScreen::Cursors(int Number) const
{
    // A stored cursor wins over the system shape, so registering a negative number such as
    // crHandPoint replaces that system cursor too.
    const auto It = FCursors.constFind(Number);
    if (It != FCursors.constEnd())
        return *It;
    return QCursor(SystemShape(Number));
}

void TScreen::setCursors(int Number, const QCursor& Cursor)
{
    // QMap::insert replaces an earlier cursor of the same number.
    FCursors.insert(Number, Cursor);
}

bool TScreen::RegisterCursor(int Number, const QString& Picture, const QPoint& HotSpot)
{
    // Read as an image, not as a pixmap: the pixmap cache would keep the picture past the library.
    const QImage Image(Picture);
    if (Image.isNull())
        return false;
    setCursors(Number, QCursor(QPixmap::fromImage(Image), HotSpot.x(), HotSpot.y()));
    return true;
}

void TScreen::ReleaseCursors()
{
    FCursors.clear();
}

TScreen& Screen()
{
    // Constructed on the first call, so nothing is stored before a module asks for the screen.
    static TScreen Instance;
    return Instance;
}

void setScreenCursor(QWidget* Control, int Number)
{
    // Control is used without a check, so it must not be null.
    Control->setCursor(Screen().Cursors(Number));
}
