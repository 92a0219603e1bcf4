#pragma once

#include <QColor>
#include <QWidget>

// A flat push button drawn as a bevelled frame with a caption and no background of its own, so that
// whatever lies behind it shows through. It draws itself pressed while the left button is held on it and
// the pointer stays over it.
class TTransparentBtn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QColor BottomColor READ BottomColor WRITE setBottomColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool RoundedCorners READ RoundedCorners WRITE setRoundedCorners)
    Q_PROPERTY(QColor TopColor READ TopColor WRITE setTopColor)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    // Older layouts still carry this name; it is read into ShowHint and never written.
    Q_PROPERTY(bool ShowHints READ ShowHint WRITE setShowHint STORED false)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TTransparentBtn(QWidget* Parent = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment Value);
    int BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int Value);
    QColor BottomColor() const { return FBottomColor; }
    void setBottomColor(const QColor& Value);
    QString Caption() const { return FCaption; }
    // The width the caption has inside the border and the bevel.
    int CaptionWidth() const { return width() - 2 * (1 + FBevelWidth); }
    void setCaption(const QString& Value);
    bool RoundedCorners() const { return FRoundedCorners; }
    void setRoundedCorners(bool Value);
    QColor TopColor() const { return FTopColor; }
    void setTopColor(const QColor& Value);
    bool ShowHint() const { return FShowHint; }
    void setShowHint(bool Value) { FShowHint = Value; }

    bool Pressed() const { return FPressed; }
    bool DrawnDown() const { return FDrawnDown; }
    virtual void SetPressed(bool Value);

    // Paints the whole button; paintEvent calls it, tests point it at an image.
    void Paint(QPainter& Canvas);

Q_SIGNALS:
    void OnClick(QObject* Sender);
    // The second press of a left-button double click: raised in place of a second click.
    void OnDblClick(QObject* Sender);

protected:
    virtual void DrawEdgeLines(QPainter& Canvas, const QRect& Rect, bool Rounded);
    virtual void ClearCorners(QPainter& Canvas, const QRect& Rect);

    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    TAlignment FAlignment = taCenter;
    int FBevelWidth = 4;
    QColor FBottomColor;
    QString FCaption;
    bool FRoundedCorners = true;
    QColor FTopColor;
    bool FShowHint = false;
    bool FPressed = false;
    bool FDrawnDown = false;
    // A left press that may still end in a click (cleared when it turns out to be a double click).
    bool FClicked = false;
    // The last mouse event was a press: a double-click event right after it belongs to that press.
    bool FPressJustSeen = false;
};
