/*
 * A tool button widget whose setters store a property and repaint. Mouse, enter, leave and enable
 * events move FState between up, down, exclusive and disabled. A nonzero group index makes the
 * buttons under one parent with that index act as a radio group, through UpdateExclusive and
 * ButtonPressed. Paint draws the frame and the checkered face, then DrawGlyphAndCaption places the
 * picture GlyphFor cuts from the glyph strip and the caption. The caption's mnemonic also makes a
 * shortcut that calls Click, which emits OnClick.
 */
#include "SpeedButton.h"

#include "Panel.h"
#include "SysColors.h"

#include <QBitmap>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace {

// Text as drawn: the "&" of the accelerator is not shown, "&&" shows one "&".
QString VisibleText(const QString& Caption)
{
    QString result;
    result.reserve(Caption.size());
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        // An "&" skips itself and keeps the next character: "&&Save" gives "&Save" and "Sa&ve"
        // gives "Save". A trailing "&" is kept.
        if (Caption.at(i) == QLatin1Char('&') && i + 1 < Caption.size())
            ++i;
        result.append(Caption.at(i));
    }
    return result;
}

// A glyph without an alpha channel is a bitmap whose bottom left pixel gives the transparent colour.
QPixmap WithTransparency(const QPixmap& Picture)
{
    // A null picture or one with an alpha channel is returned unchanged.
    if (Picture.isNull() || Picture.hasAlphaChannel())
        return Picture;
    QImage image = Picture.toImage();
    const QRgb key = image.pixel(0, image.height() - 1);
    QPixmap result = Picture;
    result.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    return result;
}

// The embossed grey picture of a disabled button whose glyph has no picture of its own for that state:
// every dark pixel is drawn once in the highlight colour, shifted by one, and once in the shadow colour.
QPixmap DisabledGlyph(const QPixmap& Picture)
{
    const QImage source = Picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage ink(source.size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb c = source.pixel(x, y);
            // A pixel counts as ink when it is at least half opaque and its grey is below 192.
            // Everything else stays transparent.
            if (qAlpha(c) >= 128 && qGray(c) < 192)
                ink.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    // The result is one pixel larger so the highlight copy drawn at (1,1) fits. The final copy
    // cuts it back to the source size, dropping its last row and column.
    QImage result(source.width() + 1, source.height() + 1, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter p(&result);
    QImage light = ink;
    QImage dark = ink;
    {
        QPainter lp(&light);
        lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        lp.fillRect(light.rect(), clBtnHighlight());
        QPainter dp(&dark);
        dp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        dp.fillRect(dark.rect(), clBtnShadow());
    }
    // The shadow is drawn last, over the highlight, so the highlight shows only below and to the
    // right of the dark strokes.
    p.drawImage(1, 1, light);
    p.drawImage(0, 0, dark);
    p.end();
    return QPixmap::fromImage(result.copy(0, 0, source.width(), source.height()));
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* Parent)
    : QWidget(Parent)
{
    // The button never takes keyboard focus; only the mouse or its shortcut can press it.
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 23, 22);
}

void TSpeedButton::setCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    // The old shortcut goes before the new caption's mnemonic is read, so a caption without "&"
    // leaves no shortcut.
    delete FShortcut;
    FShortcut = nullptr;
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    if (!key.isEmpty()) {
        FShortcut = new QShortcut(key, this);
        connect(FShortcut, &QShortcut::activated, this, [this] {
            // The shortcut clicks only a button that is enabled and visible when it fires.
            if (isEnabled() && isVisible())
                Click();
        });
    }
    update();
}

void TSpeedButton::setGlyph(const QPixmap& Value)
{
    FGlyph = WithTransparency(Value);
    // A glyph whose width is a multiple of its height holds that many pictures.
    if (!FGlyph.isNull() && FGlyph.height() > 0 && FGlyph.width() % FGlyph.height() == 0) {
        // A 64x16 glyph gives 4 pictures of 16x16 and a square one gives 1. An 80x16 glyph (5) or
        // a width that is not a multiple leaves FNumGlyphs as it was.
        const int count = FGlyph.width() / FGlyph.height();
        if (count >= 1 && count <= 4)
            FNumGlyphs = count;
    }
    update();
}

void TSpeedButton::setNumGlyphs(int Value)
{
    if (Value < 1 || Value > 4 || Value == FNumGlyphs)
        return;
    FNumGlyphs = Value;
    update();
}

void TSpeedButton::setFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    update();
}

void TSpeedButton::setDown(bool Value)
{
    // A button outside a group (index 0) can never stay down.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown)
        return;
    // With AllowAllUp off, a down button cannot be raised here. It goes up only through
    // ButtonPressed, when another button of its group goes down.
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    if (!isEnabled())
        FState = bsDisabled;
    else
        FState = Value ? bsExclusive : bsUp;
    update();
    // Only going down tells the group.
    if (Value)
        UpdateExclusive();
}

void TSpeedButton::setGroupIndex(int Value)
{
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    // A button already down in its new group raises the others there, and the whole group takes
    // its AllowAllUp.
    UpdateExclusive();
}

void TSpeedButton::setAllowAllUp(bool Value)
{
    if (Value == FAllowAllUp)
        return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TSpeedButton::setButtonLayout(TButtonLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    update();
}

void TSpeedButton::setMargin(int Value)
{
    if (Value == FMargin || Value < -1)
        return;
    FMargin = Value;
    update();
}

void TSpeedButton::setSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    update();
}

void TSpeedButton::Click()
{
    Q_EMIT OnClick(this);
}

// Tells the other buttons of the group that this one went down, and shares AllowAllUp with them.
void TSpeedButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // Only direct children of the same parent are asked, so buttons under other parents never
    // share a group. ButtonPressed filters by index.
    const auto siblings = parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly);
    for (TSpeedButton* b : siblings)
        if (b != this)
            b->ButtonPressed(this);
}

void TSpeedButton::ButtonPressed(TSpeedButton* Sender)
{
    if (Sender->FGroupIndex != FGroupIndex)
        return;
    // The receiver is raised directly, not through setDown, so AllowAllUp cannot keep it down when
    // another goes down.
    if (Sender->FDown && FDown) {
        FDown = false;
        FState = isEnabled() ? bsUp : bsDisabled;
        update();
    }
    // AllowAllUp is copied even from a sender that is up, so the group shares the last setting.
    FAllowAllUp = Sender->FAllowAllUp;
}

void TSpeedButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A button already down keeps its exclusive look while pressed. repaint shows the pressed look
    // at once.
    if (!FDown) {
        FState = bsDown;
        repaint();
    }
    FDragging = true;
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FDragging)
        return;
    // While dragging, the state follows the pointer: down inside, up outside. A down button stays
    // exclusive either way.
    TButtonState newState = FDown ? bsExclusive : bsUp;
    if (rect().contains(Event->position().toPoint()))
        newState = FDown ? bsExclusive : bsDown;
    if (newState != FState) {
        FState = newState;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (!FDragging || Event->button() != Qt::LeftButton)
        return;
    FDragging = false;
    const bool doClick = rect().contains(Event->position().toPoint());
    if (FGroupIndex == 0) {
        FState = bsUp;
        // Leave events were ignored while dragging, so hover is set from where the release
        // happened.
        FMouseInControl = doClick;
        update();
    } else if (doClick) {
        // setDown may refuse to raise the button when AllowAllUp is off; it then stays down.
        setDown(!FDown);
        if (!FDown)
            FState = bsUp;
        update();
    } else {
        if (FDown)
            FState = bsExclusive;
        update();
    }
    // OnClick comes after the state is settled, so handlers see the new Down.
    if (doClick)
        Click();
}

void TSpeedButton::enterEvent(QEnterEvent* Event)
{
    QWidget::enterEvent(Event);
    if (!isEnabled() || FMouseInControl)
        return;
    FMouseInControl = true;
    // Only flat buttons paint hover differently, so only they repaint.
    if (FFlat)
        update();
}

void TSpeedButton::leaveEvent(QEvent* Event)
{
    QWidget::leaveEvent(Event);
    // While dragging, leaving the button keeps the hover; the release resets it.
    if (!FMouseInControl || FDragging)
        return;
    FMouseInControl = false;
    if (FFlat)
        update();
}

void TSpeedButton::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::EnabledChange)
        return;
    // Disabling drops any drag and hover. Enabling again restores the exclusive look only for a
    // down button in a group.
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
        FMouseInControl = false;
    } else if (FState == bsDisabled) {
        FState = (FDown && FGroupIndex != 0) ? bsExclusive : bsUp;
    }
    update();
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

QPixmap TSpeedButton::GlyphFor(TButtonState AState) const
{
    if (FGlyph.isNull())
        return {};
    // Each picture is the strip's width over FNumGlyphs. For 64x16 with 4 pictures, w is 16 and
    // index 2 copies from x = 32.
    const int w = FGlyph.width() / FNumGlyphs;
    int index = static_cast<int>(AState);
    // A state without its own picture uses the first one, and disabled gets the embossed copy of
    // it.
    if (index >= FNumGlyphs) {
        const QPixmap up = FGlyph.copy(0, 0, w, FGlyph.height());
        return AState == bsDisabled ? DisabledGlyph(up) : up;
    }
    return FGlyph.copy(index * w, 0, w, FGlyph.height());
}

void TSpeedButton::Paint(QPainter& Canvas)
{
    QRect client = rect();
    const bool pressed = FState == bsDown || FState == bsExclusive;
    // A raised button is filled and framed twice, with the colours swapped when pressed, then
    // inset by 2. A flat one has no fill and a frame only when pressed or hovered while enabled,
    // then is inset by 1.
    if (!FFlat) {
        Canvas.fillRect(client, clBtnFace());
        QRect edge = client;
        if (pressed) {
            Frame3D(Canvas, edge, cl3DDkShadow(), clBtnHighlight(), 1);
            Frame3D(Canvas, edge, clBtnShadow(), cl3DLight(), 1);
        } else {
            Frame3D(Canvas, edge, clBtnHighlight(), cl3DDkShadow(), 1);
            Frame3D(Canvas, edge, cl3DLight(), clBtnShadow(), 1);
        }
        client.adjust(2, 2, -2, -2);
    } else {
        QRect edge = client;
        if (pressed)
            Frame3D(Canvas, edge, clBtnShadow(), clBtnHighlight(), 1);
        else if (FMouseInControl && FState != bsDisabled)
            Frame3D(Canvas, edge, clBtnHighlight(), clBtnShadow(), 1);
        client.adjust(1, 1, -1, -1);
    }
    QPoint offset;
    if (pressed) {
        // A down button gets the checkered face, unless it is flat and hovered. Brush origin (0,0)
        // keeps the checks aligned to the widget.
        if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
            // The checkered face of a button that stays down.
            QImage pattern(2, 2, QImage::Format_RGB32);
            pattern.setPixel(0, 0, clBtnFace().rgb());
            pattern.setPixel(1, 1, clBtnFace().rgb());
            pattern.setPixel(1, 0, clBtnHighlight().rgb());
            pattern.setPixel(0, 1, clBtnHighlight().rgb());
            Canvas.setBrushOrigin(0, 0);
            Canvas.fillRect(client, QBrush(pattern));
        }
        // Pressed content is shifted one pixel down and right.
        offset = QPoint(1, 1);
    }
    DrawGlyphAndCaption(Canvas, client, offset);
}

int TSpeedButton::ContentWidth() const
{
    const QPixmap glyph = GlyphFor(FState);
    const QString text = VisibleText(FCaption);
    const int glyphWidth = glyph.isNull() ? 0 : int(glyph.width() / glyph.devicePixelRatio());
    const int textWidth = text.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(text);
    // A spacing of -1 (automatic) counts as 0. For a 16-pixel glyph, spacing 4, text 40 and a
    // raised frame, the result is 16 + 4 + 40 + 2 * 4 = 68.
    const int spacing = glyph.isNull() || text.isEmpty() ? 0 : qMax(0, FSpacing);
    const int frame = FFlat ? 1 : 2;
    return glyphWidth + spacing + textWidth + 2 * (frame + 2);
}

void TSpeedButton::DrawGlyphAndCaption(QPainter& Canvas, const QRect& Client, QPoint Offset)
{
    const QPixmap glyph = GlyphFor(FState);
    const QString text = VisibleText(FCaption);
    Canvas.setFont(font());
    const QFontMetrics fm(font());
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.size() / glyph.devicePixelRatio();
    const QSize textSize = text.isEmpty() ? QSize() : QSize(fm.horizontalAdvance(text), fm.height());

    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const int room = horizontal ? Client.width() : Client.height();
    const int glyphExtent = horizontal ? glyphSize.width() : glyphSize.height();
    const int textExtent = horizontal ? textSize.width() : textSize.height();
    int spacing = FSpacing;
    int margin = FMargin;
    // With only a glyph or only text there is no gap, and automatic spacing no longer applies.
    if (glyph.isNull() || text.isEmpty())
        spacing = 0;
    // With room 60, glyph 16, text 30 and spacing 4, margin -1 gives (60 - 50) / 2 = 5. With both
    // -1, each is (60 - 46) / 3 = 4. With margin 2 and spacing -1, spacing is (60 - 48) / 2 = 6.
    if (margin == -1) {
        if (spacing == -1) {
            const int total = glyphExtent + textExtent;
            spacing = (room - total) / 3;
            margin = spacing;
        } else {
            margin = (room - (glyphExtent + spacing + textExtent)) / 2;
        }
    } else if (spacing == -1) {
        spacing = (room - (margin + glyphExtent + textExtent)) / 2;
    }

    // Positions along the main axis, measured from the glyph's side.
    const int glyphPos = margin;
    const int textPos = glyph.isNull() ? margin : margin + glyphExtent + spacing;
    QPoint glyphAt;
    QRect textRect;
    switch (FLayout) {
    case blGlyphLeft:
        glyphAt = QPoint(Client.left() + glyphPos, Client.top() + (Client.height() - glyphSize.height()) / 2);
        textRect = QRect(Client.left() + textPos, Client.top() + (Client.height() - textSize.height()) / 2,
                         textSize.width(), textSize.height());
        break;
    case blGlyphRight:
        // Right and bottom layouts measure from the far edge; right() + 1 is the edge just past
        // the client rectangle.
        glyphAt = QPoint(Client.right() + 1 - glyphPos - glyphSize.width(),
                         Client.top() + (Client.height() - glyphSize.height()) / 2);
        textRect = QRect(Client.right() + 1 - textPos - textSize.width(),
                         Client.top() + (Client.height() - textSize.height()) / 2, textSize.width(),
                         textSize.height());
        break;
    case blGlyphTop:
        glyphAt = QPoint(Client.left() + (Client.width() - glyphSize.width()) / 2, Client.top() + glyphPos);
        textRect = QRect(Client.left() + (Client.width() - textSize.width()) / 2, Client.top() + textPos,
                         textSize.width(), textSize.height());
        break;
    case blGlyphBottom:
        glyphAt = QPoint(Client.left() + (Client.width() - glyphSize.width()) / 2,
                         Client.bottom() + 1 - glyphPos - glyphSize.height());
        textRect = QRect(Client.left() + (Client.width() - textSize.width()) / 2,
                         Client.bottom() + 1 - textPos - textSize.height(), textSize.width(),
                         textSize.height());
        break;
    }

    if (!glyph.isNull())
        Canvas.drawPixmap(glyphAt + Offset, glyph);
    if (!text.isEmpty()) {
        const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        const QRect r = textRect.translated(Offset);
        // Disabled text is embossed like the glyph: a highlight copy one pixel down and right,
        // under the shadow copy. FCaption is drawn with its "&" so the mnemonic is underlined.
        if (FState == bsDisabled) {
            Canvas.setPen(clBtnHighlight());
            Canvas.drawText(r.translated(1, 1), flags, FCaption);
            Canvas.setPen(clBtnShadow());
            Canvas.drawText(r, flags, FCaption);
        } else {
            Canvas.setPen(palette().color(QPalette::WindowText));
            Canvas.drawText(r, flags, FCaption);
        }
    }
}
