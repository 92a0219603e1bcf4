/*
 * Paints a picture proportionally fitted, stretched, or at its own size. For an opaque picture
 * stretched on an unscaled screen, it keeps a copy already stretched to the control. A resize
 * starts making that copy on another thread through std::async. A paint takes that result when its
 * size matches, otherwise stretches on the spot. setPicture waits for pending work before dropping
 * the old copy.
 */
#include "Image.h"

#include <QPainter>

TImage::TImage(QWidget* Parent) : QWidget(Parent) {}

void TImage::setPicture(const QImage& Value)
{
    StopStretching();
    FPicture = Value;
    FStretched = QImage();
    update();
}

void TImage::StopStretching()
{
    // Waiting first means a running task finishes before its future is dropped and the picture is
    // replaced.
    if (FStretching.valid())
        FStretching.wait();
    FStretching = std::future<QImage>();
    FStretchingSize = QSize();
}

bool TImage::DrawsStretchedCopy() const
{
    // On a scaled screen the picture is stretched at the screen's resolution, as the painter would;
    // a picture with transparent parts is blended in one step, as it always was.
    return FStretch && !FProportional && !FPicture.isNull() && !FPicture.hasAlphaChannel()
           && qFuzzyCompare(devicePixelRatioF(), 1.0);
}

void TImage::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Nothing starts when the copy or the pending work already matches the size, so repeated
    // resizes to one size start one task.
    if (!DrawsStretchedCopy() || FStretched.size() == size() || FStretchingSize == size())
        return;
    StopStretching();
    FStretchingSize = size();
    // std::async copies its arguments, so the task works on its own handle of the picture and
    // size.
    FStretching = std::async(std::launch::async, &TImage::StretchPicture, FPicture, size());
}

QImage TImage::StretchPicture(const QImage& Picture, QSize Size)
{
    QImage stretched(Size, Picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    stretched.fill(Qt::transparent);
    QPainter p(&stretched);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(stretched.rect(), Picture);
    return stretched;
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

void TImage::setProportional(bool Value)
{
    FProportional = Value;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (FStretch && FProportional) {
        // For example, a 200×100 picture in a 300×300 control becomes 300×150, placed at (0,75)
        // when centred.
        const QSize fitted = FPicture.size().scaled(size(), Qt::KeepAspectRatio);
        QPoint at(0, 0);
        if (FCenter)
            at = QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
        p.drawImage(QRect(at, fitted), FPicture);
        return;
    }
    if (FStretch) {
        // A picture with transparency, or a scaled screen, is stretched by the painter on every
        // paint.
        if (!DrawsStretchedCopy()) {
            p.drawImage(rect(), FPicture);
            return;
        }
        if (FStretched.size() != size()) {
            // get() blocks until the side task is done; a copy for any other size is made here on
            // the GUI thread.
            if (FStretchingSize == size()) {
                FStretched = FStretching.get();
                FStretchingSize = QSize();
            } else {
                FStretched = StretchPicture(FPicture, size());
            }
        }
        p.drawImage(0, 0, FStretched);
        return;
    }
    QPoint at(0, 0);
    // The offset goes negative for a picture larger than the control, for example 400 wide in 300
    // gives -50, cutting both sides equally.
    if (FCenter)
        at = QPoint((width() - FPicture.width()) / 2, (height() - FPicture.height()) / 2);
    p.drawImage(at, FPicture);
}
