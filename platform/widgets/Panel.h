#pragma once

// Usage
//   A panel of a form with the class library's bevels, e.g. the information boxes' panels:
//     Panel1 = new TPanel(this); Panel1->setGeometry(8, 11, 281, 139);
//     Panel1->setBevelInner(TPanel::bvRaised); Panel1->setBevelOuter(TPanel::bvLowered);
//   Without a Color the parent shows through. Tests paint it into a QImage with Paint(QPainter&).

#include <QColor>
#include <QWidget>

// A container drawn with an outer and an inner bevel, each raised, lowered or none.
class TPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit TPanel(QWidget* Parent = nullptr);

    TBevelCut BevelInner() const { return FBevelInner; }
    void setBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    // Widths below 1 are refused.
    void setBevelWidth(int Value);
    QColor Color() const { return FColor; }
    void setColor(const QColor& Value);

    void Paint(QPainter& Canvas) const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    QColor FColor;
};

// The class library's 3-D frame: TopLeft along the top and left edges, BottomRight along the
// bottom and right ones (which take the corners bottom left and top right), Width lines deep.
void Frame3D(QPainter& Canvas, QRect& Rect, const QColor& TopLeft, const QColor& BottomRight, int Width);
