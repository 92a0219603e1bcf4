#pragma once

// Usage
//   The simulator's toolbar: each button is built from the table of its layout and pops up the
//   form's own menu from its click handler:
//     ProgZu = new TExplorerButton(ToolBar1); ProgZu->setGeometry(0, 2, 210, 22);
//     ProgZu->setCaption("&Programm"); ProgZu->setBitmap(QPixmap(":/Drumola/prog.png"));
//     ProgZu->setPopupMark(true); ProgZu->setMonoDisplay(true);
//     ProgZu->setUnselectedFontColor(ColorOf(9669526)); ProgZu->setFontColor(Qt::red);
//     connect(ProgZu, &TExplorerButton::OnClick, this, &TfrmStart::ExplorerButton1Click);
//   Alt and the caption's "&" letter click it too. Tests paint it with Paint(QPainter&) into a
//   QImage (setMouseInside/setPressed set the looks) or call the form's handler directly.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QShortcut;

// Where a toolbar button puts its parts: bitmap left of the caption, the pair centred in the room
// that the pop-up mark leaves, the mark at the right edge. Pressed moves the content one pixel.
struct TExplorerButtonLayout
{
    QRect Bitmap;
    QRect Caption;
    QRect Mark; // empty without a pop-up mark
};
TExplorerButtonLayout ExplorerButtonLayout(const QSize& Button, const QSize& Bitmap, const QSize& Caption,
                                           bool PopupMark, bool Pressed);

// The contrast of two colours as readers of a screen see it: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& A, const QColor& B);
// The ink of the pop-up mark on Background: the caption's ink where that reads at 4.5:1 or better
// there, else the button text colour.
QColor PopupMarkInk(const QColor& CaptionInk, const QColor& Background);

// A flat toolbar button (bitmap, caption, pop-up mark) that rises while the pointer is over it and
// sinks while pressed. The caption shows in UnselectedFontColor until the pointer comes, then in
// FontColor; with MonoDisplay the bitmap shows in greys until then.
class TExplorerButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QPixmap Bitmap READ Bitmap WRITE setBitmap)
    Q_PROPERTY(bool PopupMark READ PopupMark WRITE setPopupMark)
    Q_PROPERTY(bool MonoDisplay READ MonoDisplay WRITE setMonoDisplay)
    Q_PROPERTY(QColor UnselectedFontColor READ UnselectedFontColor WRITE setUnselectedFontColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    explicit TExplorerButton(QWidget* Parent = nullptr);

    QString Caption() const { return FCaption; }
    void setCaption(const QString& Value);
    QPixmap Bitmap() const { return FBitmap; }
    void setBitmap(const QPixmap& Value);
    bool PopupMark() const { return FPopupMark; }
    void setPopupMark(bool Value);
    bool MonoDisplay() const { return FMonoDisplay; }
    void setMonoDisplay(bool Value);
    QColor UnselectedFontColor() const { return FUnselectedFontColor; }
    void setUnselectedFontColor(const QColor& Value);
    QColor FontColor() const { return FFontColor; }
    void setFontColor(const QColor& Value);

    bool MouseInside() const { return FMouseInside; }
    void setMouseInside(bool Value);
    bool Pressed() const { return FPressed; }
    void setPressed(bool Value);

    void Paint(QPainter& Canvas) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    QString FCaption;
    QPixmap FBitmap;
    QPixmap FMonoBitmap;
    bool FPopupMark = false;
    bool FMonoDisplay = false;
    QColor FUnselectedFontColor;
    QColor FFontColor;
    bool FMouseInside = false;
    bool FPressed = false;
    bool FHeld = false; // the left button went down on this button
    QShortcut* FShortcut = nullptr;
};
