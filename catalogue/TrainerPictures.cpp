/*
 * Paints the trainer's small pictures at run time with QPainter onto transparent images, each a
 * fixed drawing at a fixed size. The index or number argument picks a variant. Any value outside
 * the listed ones falls back to a default drawing rather than failing. CursorPicture also returns
 * the click point through its out parameter, and each of its branches sets it.
 */
#include "TrainerPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace Pelmira {

namespace {

QImage Blank(int W, int H)
{
    // The image starts fully transparent, so everything left unpainted stays see-through.
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

} // namespace

QImage LetterPicture(int Index)
{
    QImage img = Blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QString::fromLatin1("Arial"));
    f.setPixelSize(24);
    f.setBold(true);
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    // Index & 3 wraps any index into A..D: 4 gives "A" and 5 gives "B".
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString(QChar(u'A' + (Index & 3))));
    return img;
}

QImage FacePicture(bool Laughing)
{
    QImage img = Blank(85, 85);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Laughing ? QColor(255, 220, 0) : QColor(255, 140, 110));
    // The disc is 77 wide, leaving a 4-pixel margin on each side of the 85-pixel image for the
    // 3-pixel outline.
    p.drawEllipse(QRectF(4, 4, 77, 77));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(25, 26, 9, 11));
    p.drawEllipse(QRectF(51, 26, 9, 11));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    // Laughing, the control point lies below the mouth's ends (74 against 50), so the curve sags
    // into a smile. Otherwise it lies above them (48 against 66), giving a frown.
    if (Laughing) {
        mouth.moveTo(22, 50);
        mouth.quadTo(42.5, 74, 63, 50);
    } else {
        mouth.moveTo(24, 66);
        mouth.quadTo(42.5, 48, 61, 66);
    }
    p.drawPath(mouth);
    return img;
}

QImage SheetPicture(int Index)
{
    QImage img = Blank(16, 16);
    QPainter p(&img);
    auto page = [&p](int X, int Y, const QColor& Fill) {
        p.setPen(QColor(64, 64, 64));
        p.setBrush(Fill);
        p.drawRect(X, Y, 9, 12);
    };
    // Index 2 draws three overlapping pages with the front one yellowish. Every other index draws
    // one page, yellowish only for 1.
    if (Index == 2) {
        page(1, 1, Qt::white);
        page(3, 2, Qt::white);
        page(5, 3, QColor(255, 255, 200));
    } else {
        page(3, 1, Index == 1 ? QColor(255, 255, 200) : Qt::white);
    }
    // Text lines are drawn only for 1 and 2, at y 5, 8 and 11. On the stack they start at x 7 to
    // sit on the front page, which begins at x 5. On the single page, which begins at x 3, they
    // start at 5.
    if (Index >= 1) {
        p.setPen(QColor(0, 0, 160));
        const int x = Index == 2 ? 7 : 5;
        for (int y = 4; y <= 10; y += 3)
            p.drawLine(x, y + 1, x + 5, y + 1);
    }
    return img;
}

QImage MenuPicture(int Index)
{
    QImage img = Blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    switch (Index) {
    case 0: // two sliders
        p.drawLine(2, 5, 14, 5);
        p.drawLine(2, 11, 14, 11);
        p.setBrush(QColor(0, 90, 200));
        p.drawRect(4, 3, 3, 4);
        p.drawRect(9, 9, 3, 4);
        break;
    case 1: // a printer with its sheet
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 6);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        break;
    case 2: // an open door
        p.setBrush(QColor(190, 120, 50));
        p.drawRect(3, 1, 9, 14);
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(QPointF(10, 8), 1, 1);
        break;
    case 3: // "i" in a blue disc
    // Indexes 3 and 5 share the disc; only the character drawn on it differs.
    case 5: // "?" in a blue disc
        p.setBrush(QColor(0, 90, 200));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::white);
        {
            QFont f(QString::fromLatin1("Arial"));
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
        }
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QString::fromLatin1(Index == 3 ? "i" : "?"));
        break;
    // Every index not listed, 4 among them, draws the envelope.
    default: // an envelope
        p.setBrush(Qt::white);
        p.drawRect(1, 3, 14, 10);
        p.drawLine(1, 3, 8, 9);
        p.drawLine(15, 3, 8, 9);
        break;
    }
    return img;
}

QImage CursorPicture(int Number, QPoint& HotSpot)
{
    QImage img = Blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // Number 3 draws the hand and 4 the hourglass. Every other number, 6 included, draws the pen,
    // whose hot spot is its tip at the lower left.
    if (Number == 3) {
        // A hand pointing up with its finger tip as the hot spot.
        QPainterPath hand;
        hand.moveTo(10, 1);
        hand.lineTo(13, 1);
        hand.lineTo(13, 11);
        hand.lineTo(22, 12);
        hand.lineTo(23, 22);
        hand.lineTo(19, 28);
        hand.lineTo(10, 28);
        hand.lineTo(4, 17);
        hand.lineTo(6, 15);
        hand.lineTo(10, 18);
        hand.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(hand);
        HotSpot = QPoint(11, 1);
    } else if (Number == 4) {
        p.setBrush(QColor(240, 220, 150));
        QPolygonF glass({QPointF(9, 3), QPointF(23, 3), QPointF(16, 16), QPointF(23, 29), QPointF(9, 29),
                         QPointF(16, 16)});
        p.drawPolygon(glass);
        // The hot spot is the waist where the two triangles meet.
        HotSpot = QPoint(16, 16);
    } else {
        p.setBrush(QColor(0, 0, 160));
        QPolygonF pen({QPointF(1, 31), QPointF(4, 22), QPointF(22, 4), QPointF(28, 10), QPointF(10, 28)});
        p.drawPolygon(pen);
        HotSpot = QPoint(1, 31);
    }
    return img;
}

QImage TransparentPicture(int W, int H)
{
    // Only a blank transparent image; the caller paints on it.
    return Blank(W, H);
}

} // namespace Pelmira
