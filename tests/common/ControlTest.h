#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// Paints a control's own drawing (its Paint(QPainter&)) over a plain background, as its parent would
// have painted it, so that tests can check pixels and see what the control left alone.
template <typename TControl>
QImage PaintControl(TControl& Control, const QColor& Background, QImage::Format Format = QImage::Format_RGB32)
{
    QImage image(Control.size(), Format);
    image.fill(Background);
    QPainter p(&image);
    Control.Paint(p);
    return image;
}

// Sends one mouse event straight to W, at Local inside it, bypassing the window system.
inline void SendMouse(QWidget* W, QEvent::Type Type, QPoint Local, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                      Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QMouseEvent e(Type, QPointF(Local), W->mapToGlobal(QPointF(Local)), Button, Buttons, Modifiers);
    QCoreApplication::sendEvent(W, &e);
}
