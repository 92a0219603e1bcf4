/*
 * Holds pixmaps of one size, scaling each to the list's width and height as it is added, and draws
 * one by index, greyed when disabled. Widths and heights below 1 become 1.
 */
#include "ImageList.h"

#include <QPainter>

TImageList::TImageList(int Width, int Height, QObject* Parent)
    : QObject(Parent)
    , FWidth(qMax(1, Width))
    , FHeight(qMax(1, Height))
{
}

int TImageList::Add(const QPixmap& Image)
{
    if (Image.size() == QSize(FWidth, FHeight))
        FImages.append(Image);
    else
        FImages.append(Image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

void TImageList::AddStrip(const QPixmap& Strip)
{
    // Cuts the strip left to right; a remainder narrower than FWidth is dropped. For example, a
    // 50-wide strip at width 16 gives 3 images. Pieces shorter than FHeight are scaled up by Add.
    for (int x = 0; x + FWidth <= Strip.width(); x += FWidth)
        Add(Strip.copy(x, 0, FWidth, qMin(FHeight, Strip.height())));
}

QPixmap TImageList::Image(int Index) const
{
    // An index out of range gives a null pixmap.
    return (Index >= 0 && Index < Count()) ? FImages.at(Index) : QPixmap();
}

void TImageList::Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled) const
{
    if (Index < 0 || Index >= Count())
        return;
    if (Enabled) {
        Canvas.drawPixmap(X, Y, FImages.at(Index));
        return;
    }
    QImage grey = FImages.at(Index).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            // Grey is mapped into 128..255, so black becomes 128 and white 255, giving a light
            // image; alpha is kept.
            const int g = 128 + qGray(c) / 2;
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    Canvas.drawImage(X, Y, grey);
}
