#pragma once

#include <QColor>
#include <QWidget>

// A bevel (box, frame or edge line, lowered or raised) whose two edge colours can be set; with both
// colours the button shadow it is a plain grey box. It draws lines only and lets the mouse through to
// whatever lies under it.
class TColorBevel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TBevelShape Shape READ Shape WRITE setShape)
    Q_PROPERTY(TBevelStyle Style READ Style WRITE setBevelStyle)
    Q_PROPERTY(QColor HighlightColor READ HighlightColor WRITE setHighlightColor)
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE setShadowColor)

public:
    enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
    Q_ENUM(TBevelShape)
    enum TBevelStyle { bsLowered, bsRaised };
    Q_ENUM(TBevelStyle)

    explicit TColorBevel(QWidget* Parent = nullptr);

    TBevelShape Shape() const { return FShape; }
    void setShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void setBevelStyle(TBevelStyle Value);
    QColor HighlightColor() const { return FHighlightColor; }
    void setHighlightColor(const QColor& Value);
    QColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(const QColor& Value);

    void Paint(QPainter& Canvas);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
    QColor FHighlightColor;
    QColor FShadowColor;
};
