#include "Image.h"

#include <QPainter>

TImage::TImage(QWidget* Parent) : QWidget(Parent) {}

void TImage::setPicture(const QImage& Value)
{
    FPicture = Value;
    update();
}

void TImage::setStretch(bool Value)
{
    FStretch = Value;
    update();
}

void TImage::setCenter(bool Value)
{
    FCenter = Value;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (FStretch) {
        p.drawImage(rect(), FPicture);
        return;
    }
    QPoint at(0, 0);
    if (FCenter)
        at = QPoint((width() - FPicture.width()) / 2, (height() - FPicture.height()) / 2);
    p.drawImage(at, FPicture);
}
