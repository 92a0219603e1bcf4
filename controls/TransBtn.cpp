#include "TransBtn.h"

#include "Panel.h"
#include "SysColors.h"

#include <QMouseEvent>
#include <QPainter>

TTransparentBtn::TTransparentBtn(QWidget* Parent)
    : QWidget(Parent), FBottomColor(clBtnShadow()), FTopColor(clBtnHighlight())
{
    // No background of its own: the parent shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    resize(120, 120);
}

void TTransparentBtn::setAlignment(TAlignment Value)
{
    FAlignment = Value;
    update();
}

void TTransparentBtn::setBevelWidth(int Value)
{
    FBevelWidth = Value;
    update();
}

void TTransparentBtn::setBottomColor(const QColor& Value)
{
    FBottomColor = Value;
    update();
}

void TTransparentBtn::setCaption(const QString& Value)
{
    FCaption = Value;
    update();
}

void TTransparentBtn::setRoundedCorners(bool Value)
{
    FRoundedCorners = Value;
    update();
}

void TTransparentBtn::setTopColor(const QColor& Value)
{
    FTopColor = Value;
    update();
}

void TTransparentBtn::SetPressed(bool Value)
{
    if (!isEnabled())
        return;
    FPressed = Value;
    FDrawnDown = Value;
    update();
}

void TTransparentBtn::ClearCorners(QPainter& Canvas, const QRect& Rect)
{
    const int l = Rect.left(), t = Rect.top();
    const int r = l + Rect.width(), b = t + Rect.height();
    for (const QPoint p : {QPoint(l, t), QPoint(r - 1, t), QPoint(l, b - 1), QPoint(r - 1, b - 1)})
        Canvas.fillRect(p.x(), p.y(), 1, 1, Qt::white);
}

void TTransparentBtn::DrawEdgeLines(QPainter& Canvas, const QRect& Rect, bool Rounded)
{
    const QColor pen = isEnabled() ? QColor(Qt::black) : clBtnShadow();
    const int l = Rect.left(), t = Rect.top();
    const int r = l + Rect.width() - 1, b = t + Rect.height() - 1; // outermost column and row
    // With rounding the four corner pixels are left out.
    const int k = Rounded ? 1 : 0;
    Canvas.fillRect(QRect(QPoint(l + k, t), QPoint(r - k, t)), pen);
    Canvas.fillRect(QRect(QPoint(l + k, b), QPoint(r - k, b)), pen);
    Canvas.fillRect(QRect(QPoint(l, t + k), QPoint(l, b - k)), pen);
    Canvas.fillRect(QRect(QPoint(r, t + k), QPoint(r, b - k)), pen);
}

void TTransparentBtn::Paint(QPainter& Canvas)
{
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    const QRect client(0, 0, width(), height());
    if (FRoundedCorners)
        ClearCorners(Canvas, client);
    if (!FDrawnDown)
        DrawEdgeLines(Canvas, client, FRoundedCorners);

    // Edges as left, top, right, bottom with right and bottom exclusive.
    int l = 1, t = 1, r = width() - 1, b = height() - 1;
    QColor top = FTopColor, bottom = FBottomColor;
    if (FDrawnDown) {
        std::swap(top, bottom);
        if (r > l && b > t) {
            Canvas.fillRect(QRect(l, t, r - l, 1), top);
            Canvas.fillRect(QRect(l, b - 1, r - l, 1), top);
            Canvas.fillRect(QRect(l, t, 1, b - t), top);
            Canvas.fillRect(QRect(r - 1, t, 1, b - t), top);
        }
        ++l, ++t, ++r, ++b;
    }

    // The bevel: nested frames, each one pixel inside the previous one; the caption goes inside them.
    QRect bevel(QPoint(l, t), QPoint(r - 1, b - 1));
    Frame3D(Canvas, bevel, top, bottom, FBevelWidth);
    l = bevel.left(), t = bevel.top(), r = bevel.right() + 1, b = bevel.bottom() + 1;

    Canvas.setFont(font());
    Canvas.setPen(isEnabled() ? palette().color(QPalette::WindowText) : clBtnShadow());
    Canvas.setBrush(Qt::NoBrush);
    // The height of "W" is the font's line height.
    const int lineHeight = Canvas.fontMetrics().height();
    t = (b + t - lineHeight) / 2;
    int flags = Qt::AlignTop | Qt::TextExpandTabs;
    switch (FAlignment) {
    case taLeftJustify: flags |= Qt::AlignLeft; break;
    case taRightJustify: flags |= Qt::AlignRight; break;
    case taCenter: flags |= Qt::AlignHCenter; break;
    }
    // Captions are drawn from a buffer of 255 characters.
    const QString caption = FCaption.left(255);
    Canvas.drawText(QRect(l, t, r - l, qMax(b - t, lineHeight)), flags, caption);

    if (FDrawnDown)
        DrawEdgeLines(Canvas, client, FRoundedCorners);
}

void TTransparentBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Paint(p);
}

void TTransparentBtn::mousePressEvent(QMouseEvent* Event)
{
    QWidget::mousePressEvent(Event);
    // Ours: the press does not travel on to whatever lies behind.
    Event->accept();
    FPressJustSeen = true;
    if (Event->button() == Qt::LeftButton && isEnabled())
        FClicked = true;
    if (Event->button() == Qt::LeftButton && !FPressed)
        SetPressed(true);
}

void TTransparentBtn::mouseDoubleClickEvent(QMouseEvent* Event)
{
    Event->accept();
    // The second press of a double click: the double-click event (left button only), then the press
    // itself; its release clicks no more. Should a press have come just before this event, it was the
    // second press and has been handled.
    if (Event->button() == Qt::LeftButton && isEnabled()) {
        FClicked = false;
        Q_EMIT OnDblClick(this);
    }
    if (!FPressJustSeen && Event->button() == Qt::LeftButton && !FPressed)
        SetPressed(true);
    FPressJustSeen = false;
}

void TTransparentBtn::mouseMoveEvent(QMouseEvent* Event)
{
    QWidget::mouseMoveEvent(Event);
    FPressJustSeen = false;
    if (!FPressed || !(Event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = Event->position().toPoint();
    // One pixel beyond the left and top edges still counts as inside, the last column and row do not.
    const bool inside = p.x() >= -1 && p.y() >= -1 && p.x() <= width() - 2 && p.y() <= height() - 2;
    if (inside != FDrawnDown) {
        FDrawnDown = inside;
        update();
    }
}

void TTransparentBtn::mouseReleaseEvent(QMouseEvent* Event)
{
    QWidget::mouseReleaseEvent(Event);
    FPressJustSeen = false;
    if (Event->button() != Qt::LeftButton)
        return;
    const bool clicked = FClicked;
    FClicked = false;
    if (!FPressed)
        return;
    // The click comes first, while the button is still drawn pressed.
    if (clicked && rect().contains(Event->position().toPoint()))
        Q_EMIT OnClick(this);
    SetPressed(false);
}

void TTransparentBtn::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::PaletteChange)
        update();
}

bool TTransparentBtn::event(QEvent* Event)
{
    if (Event->type() == QEvent::ToolTip && !FShowHint)
        return true;
    return QWidget::event(Event);
}
