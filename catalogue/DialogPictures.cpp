/*
 * Produces the pictures of the trainer's buttons and dialogs: button glyphs are read as images
 * from the module's resources, while the dialog icons and the module icon are painted at run time
 * onto 32 x 32 pictures from TransparentPicture. Every painted picture uses the local Letter
 * helper, which centres one bold character in a box, so each icon is a few shapes followed by one
 * or two Letter calls.
 */
#include "DialogPictures.h"

#include "TrainerPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Pelmira {

namespace {

// Sets the font, its pixel size and the pen on P before drawing, and leaves them set for any later
// drawing by the caller.
void Letter(QPainter& P, const QRect& Box, const QString& Text, const QColor& Colour, int Pixels)
{
    QFont f(QString::fromLatin1("Arial"));
    f.setPixelSize(Pixels);
    f.setBold(true);
    P.setFont(f);
    P.setPen(Colour);
    P.drawText(Box, Qt::AlignCenter, Text);
}

} // namespace

QPixmap ButtonGlyph(const char* Name)
{
    // Through QImage: a pixmap loaded by file name would stay in Qt's pixmap cache after the library is gone.
    return QPixmap::fromImage(QImage(QString::fromLatin1(":/Pelmira/glyphs/%1.png").arg(QLatin1String(Name))));
}

QPixmap CloseGlyph()
{
    return ButtonGlyph("Schliessen");
}

QPixmap OkGlyph()
{
    return ButtonGlyph("OK");
}

QImage DialogIcon(int Number)
{
    // Checked before any painting, so an unknown number costs no picture and returns a null image.
    if (Number != 2 && Number != 4 && Number != 5 && Number != 6)
        return QImage();
    QImage img = TransparentPicture(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (Number) {
    case 5: { // a red exclamation mark on a yellow burst
        QPainterPath burst;
        // Sixteen points around the centre (16, 16), one every 22.5 degrees, alternating radius
        // 15.5 for even i and 10 for odd i, which gives eight spikes.
        for (int i = 0; i < 16; ++i) {
            const qreal r = i % 2 ? 10.0 : 15.5;
            const qreal a = i * 3.14159265 / 8;
            const QPointF pt(16 + r * std::cos(a), 16 + r * std::sin(a));
            i ? burst.lineTo(pt) : burst.moveTo(pt);
        }
        burst.closeSubpath();
        p.setPen(QPen(QColor(160, 110, 0), 1));
        p.setBrush(QColor(255, 220, 0));
        p.drawPath(burst);
        Letter(p, img.rect(), QString::fromLatin1("!"), QColor(220, 0, 0), 20);
        break;
    }
    case 6: // a yellow question mark
        // The darker copy one pixel right and down is drawn first, so the bright mark painted over
        // it leaves it showing as a shadow.
        Letter(p, img.rect().adjusted(1, 1, 1, 1), QString::fromLatin1("?"), QColor(110, 80, 0), 30);
        Letter(p, img.rect(), QString::fromLatin1("?"), QColor(255, 210, 0), 30);
        break;
    case 2: // a black exclamation mark on a yellow disc
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        Letter(p, img.rect(), QString::fromLatin1("!"), Qt::black, 22);
        break;
    case 4: // a red exclamation mark
        Letter(p, img.rect(), QString::fromLatin1("!"), QColor(220, 0, 0), 30);
        break;
    }
    return img;
}

QImage ModuleIcon()
{
    QImage img = TransparentPicture(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(230, 240, 255));
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    Letter(p, QRect(10, 0, 22, 30), QString::fromLatin1("?"), QColor(0, 0, 160), 26);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(4, 9, 8, 19), 2, 2);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(6, 9), QPointF(6, 2));
    p.setBrush(QColor(120, 200, 120));
    p.drawRect(QRectF(5.5, 12, 5, 4));
    return img;
}

} // namespace Pelmira
