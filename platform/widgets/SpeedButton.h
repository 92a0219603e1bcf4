#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;
class QShortcut;

// A speed button as the forms know it: a graphic button that takes no keyboard focus, with a glyph
// (up to four pictures side by side for up, disabled, down and exclusive), a caption with an "&"
// accelerator, a flat look, and grouped buttons of which one stays down.
class TSpeedButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    Q_PROPERTY(bool Down READ Down WRITE setDown)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE setButtonLayout)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)

public:
    enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
    Q_ENUM(TButtonState)
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TSpeedButton(QWidget* Parent = nullptr);

    QString Caption() const { return FCaption; }
    void setCaption(const QString& Value);
    QPixmap Glyph() const { return FGlyph; }
    // A glyph whose width is 1 to 4 times its height sets NumGlyphs to that count. A glyph without an
    // alpha channel takes the colour of its bottom left pixel as transparent.
    void setGlyph(const QPixmap& Value);
    // 1 to 4 pictures in the glyph; other values are ignored.
    int NumGlyphs() const { return FNumGlyphs; }
    void setNumGlyphs(int Value);
    bool Flat() const { return FFlat; }
    void setFlat(bool Value);
    // Only a button with a group index can stay down.
    bool Down() const { return FDown; }
    void setDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void setGroupIndex(int Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void setAllowAllUp(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void setButtonLayout(TButtonLayout Value);
    // -1 centres glyph and caption; otherwise the distance from the edge on the glyph's side.
    int Margin() const { return FMargin; }
    void setMargin(int Value);
    // Distance between glyph and caption; -1 spreads them evenly (with Margin -1).
    int Spacing() const { return FSpacing; }
    void setSpacing(int Value);

    // The width that shows the glyph and the whole caption side by side inside the frame, with a
    // small margin at each end.
    int ContentWidth() const;

    TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    // Runs the click action whether the button is enabled or visible or not (forms call it for keys).
    void Click();

    // The button's own look: frame, pattern of a button that stays down, glyph and caption.
    virtual void Paint(QPainter& Canvas);

Q_SIGNALS:
    void OnClick(QObject* Sender);

protected:
    void setState(TButtonState Value) { FState = Value; }

    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    QString FCaption;
    QPixmap FGlyph;
    int FNumGlyphs = 1;
    bool FFlat = false;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TButtonState FState = bsUp;
    bool FMouseInControl = false;
    bool FDragging = false;
    QShortcut* FShortcut = nullptr;

    void UpdateExclusive();
    void ButtonPressed(TSpeedButton* Sender);
    QPixmap GlyphFor(TButtonState AState) const;
    void DrawGlyphAndCaption(QPainter& Canvas, const QRect& Client, QPoint Offset);
};
