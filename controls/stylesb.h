#pragma once

#include "SpeedButton.h"

#include <QColor>

// A speed button with an extra border drawn over its own in one of three looks: old three-dimensional
// (bsWin31), bright (bsWin95) or flat with a raised border only while the mouse is over it (bsWin97).
// bsAutoDetect draws as bsWin95, since the new control look is always in use here.
class TStyleSpeedButton : public TSpeedButton
{
    Q_OBJECT
    Q_PROPERTY(TStyleSpeedButtonStyle Style READ Style WRITE setButtonStyle)
    Q_PROPERTY(QColor PenC1 READ PenC1 WRITE setPenC1)
    Q_PROPERTY(QColor PenC2 READ PenC2 WRITE setPenC2)
    Q_PROPERTY(QColor PenC3 READ PenC3 WRITE setPenC3)

public:
    enum TStyleSpeedButtonStyle { bsAutoDetect, bsWin31, bsWin95, bsWin97 };
    Q_ENUM(TStyleSpeedButtonStyle)

    explicit TStyleSpeedButton(QWidget* Parent = nullptr);

    TStyleSpeedButtonStyle Style() const { return FStyle; }
    void setButtonStyle(TStyleSpeedButtonStyle Value);
    // The pens are plain fields: a new colour shows at the next repaint.
    QColor PenC1() const { return FPenC1; }
    void setPenC1(const QColor& Value) { FPenC1 = Value; }
    QColor PenC2() const { return FPenC2; }
    void setPenC2(const QColor& Value) { FPenC2 = Value; }
    QColor PenC3() const { return FPenC3; }
    void setPenC3(const QColor& Value) { FPenC3 = Value; }

    bool MouseInside() const { return FMouseInside; }

    void Paint(QPainter& Canvas) override;

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    QColor FPenC1;
    QColor FPenC2;
    QColor FPenC3;
    bool FMouseInside = false;
    TStyleSpeedButtonStyle FStyle = bsAutoDetect;
};
