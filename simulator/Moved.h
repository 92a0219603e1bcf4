#pragma once

#include "Image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

#include <climits>
#include <type_traits>
#include <utility>

class QButtonGroup;

namespace Moved {

// Where a control asked for (ALeft, ATop) with the given size ends up inside the move limits. The right
// and bottom limits are applied last, so they win when the limits leave less room than the control needs.
QPoint LimitedPosition(int ALeft, int ATop, int AWidth, int AHeight, int LeftMoveLimit, int TopMoveLimit,
                       int RightMoveLimit, int BottomMoveLimit);

} // namespace Moved

// What every movable control adds to its base: four move limits in the parent's client coordinates,
// dragging with the left mouse button by the distance the pointer travelled since the press, and a
// report after each drag step that moved the control. Every change of position or size, by dragging
// or by code, keeps to the limits; setting a limit moves nothing until the next change.
template <class TBase>
class TMovable : public TBase
{
public:
    explicit TMovable(QWidget* Parent = nullptr) : TBase(Parent)
    {
        FLastGeometry = this->geometry();
        // The mouse-move event comes at every move, not only while a button is held; scroll areas see
        // the mouse through their viewport.
        this->setMouseTracking(true);
        if constexpr (std::is_base_of_v<QAbstractScrollArea, TBase>)
            this->viewport()->setMouseTracking(true);
    }

    int BottomMoveLimit() const { return FBottomMoveLimit; }
    void setBottomMoveLimit(int Value)
    {
        FBottomMoveLimit = Value;
        if (FTopMoveLimit > FBottomMoveLimit)
            std::swap(FTopMoveLimit, FBottomMoveLimit);
    }
    int LeftMoveLimit() const { return FLeftMoveLimit; }
    void setLeftMoveLimit(int Value)
    {
        FLeftMoveLimit = Value;
        if (FLeftMoveLimit > FRightMoveLimit)
            std::swap(FLeftMoveLimit, FRightMoveLimit);
    }
    int RightMoveLimit() const { return FRightMoveLimit; }
    void setRightMoveLimit(int Value)
    {
        FRightMoveLimit = Value;
        if (FLeftMoveLimit > FRightMoveLimit)
            std::swap(FLeftMoveLimit, FRightMoveLimit);
    }
    int TopMoveLimit() const { return FTopMoveLimit; }
    void setTopMoveLimit(int Value)
    {
        FTopMoveLimit = Value;
        if (FTopMoveLimit > FBottomMoveLimit)
            std::swap(FTopMoveLimit, FBottomMoveLimit);
    }

    // The pointer position in the control's own coordinates at the last button press.
    QPoint GripPoint() const { return FGripPoint; }

    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
    {
        const QPoint p = Moved::LimitedPosition(ALeft, ATop, AWidth, AHeight, FLeftMoveLimit, FTopMoveLimit,
                                                FRightMoveLimit, FBottomMoveLimit);
        FInSetBounds = true;
        TBase::setGeometry(p.x(), p.y(), AWidth, AHeight);
        FInSetBounds = false;
        FLastGeometry = this->geometry();
    }

protected:
    // The control's events, raised by the concrete class as its signals.
    virtual void DoMoving() = 0;
    virtual void DoMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void DoMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void DoMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) = 0;

    void mousePressEvent(QMouseEvent* Event) override
    {
        FGripPoint = Event->position().toPoint();
        DoMouseDown(Event->button(), Event->modifiers(), FGripPoint.x(), FGripPoint.y());
        TBase::mousePressEvent(Event);
        // Taken in any case, so that the moves of a drag keep coming here.
        Event->accept();
    }

    void mouseMoveEvent(QMouseEvent* Event) override
    {
        const QPoint p = Event->position().toPoint();
        DoMouseMove(Event->modifiers(), p.x(), p.y());
        TBase::mouseMoveEvent(Event);
        if (!(Event->buttons() & Qt::LeftButton))
            return;
        const QPoint before = this->pos();
        SetBounds(before.x() + p.x() - FGripPoint.x(), before.y() + p.y() - FGripPoint.y(), this->width(),
                  this->height());
        if (this->pos() != before)
            DoMoving();
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        const QPoint p = Event->position().toPoint();
        DoMouseUp(Event->button(), Event->modifiers(), p.x(), p.y());
        TBase::mouseReleaseEvent(Event);
        Event->accept();
    }

    // Qt moves and resizes a widget without a virtual call; a change made past SetBounds is brought
    // back inside the limits as soon as it is reported.
    void moveEvent(QMoveEvent* Event) override
    {
        TBase::moveEvent(Event);
        KeepInsideLimits();
    }

    void resizeEvent(QResizeEvent* Event) override
    {
        TBase::resizeEvent(Event);
        KeepInsideLimits();
    }

private:
    void KeepInsideLimits()
    {
        if (FInSetBounds)
            return;
        const QRect g = this->geometry();
        if (g == FLastGeometry)
            return;
        SetBounds(g.x(), g.y(), g.width(), g.height());
    }

    int FBottomMoveLimit = INT_MAX;
    int FLeftMoveLimit = INT_MIN;
    int FRightMoveLimit = INT_MAX;
    int FTopMoveLimit = INT_MIN;
    QPoint FGripPoint;
    QRect FLastGeometry;
    bool FInSetBounds = false;
};

// The members every movable control carries: the limits as properties, its events as signals (with the
// control as sender) and their raising. moc reads each class on its own, so they are spelt out by macro.
#define TMOVED_MEMBERS \
    Q_OBJECT \
    Q_PROPERTY(int BottomMoveLimit READ BottomMoveLimit WRITE setBottomMoveLimit) \
    Q_PROPERTY(int LeftMoveLimit READ LeftMoveLimit WRITE setLeftMoveLimit) \
    Q_PROPERTY(int RightMoveLimit READ RightMoveLimit WRITE setRightMoveLimit) \
    Q_PROPERTY(int TopMoveLimit READ TopMoveLimit WRITE setTopMoveLimit) \
\
Q_SIGNALS: \
    void OnMoving(QObject* Sender); \
    void OnMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y); \
    void OnMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y); \
    void OnMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y); \
\
protected: \
    void DoMoving() override { Q_EMIT OnMoving(this); } \
    void DoMouseDown(Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) override \
    { \
        Q_EMIT OnMouseDown(this, B, S, X, Y); \
    } \
    void DoMouseMove(Qt::KeyboardModifiers S, int X, int Y) override { Q_EMIT OnMouseMove(this, S, X, Y); } \
    void DoMouseUp(Qt::MouseButton B, Qt::KeyboardModifiers S, int X, int Y) override \
    { \
        Q_EMIT OnMouseUp(this, B, S, X, Y); \
    } \
\
private:

// The eleven movable controls. Each is its Qt counterpart with the movable addition.

class TMovedLabel : public TMovable<QLabel>
{
    TMOVED_MEMBERS

public:
    explicit TMovedLabel(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedEdit : public TMovable<QLineEdit>
{
    TMOVED_MEMBERS

public:
    explicit TMovedEdit(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedMemo : public TMovable<QPlainTextEdit>
{
    TMOVED_MEMBERS

public:
    explicit TMovedMemo(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedCheckBox : public TMovable<QCheckBox>
{
    TMOVED_MEMBERS

public:
    explicit TMovedCheckBox(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedRadioButton : public TMovable<QRadioButton>
{
    TMOVED_MEMBERS

public:
    explicit TMovedRadioButton(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedListBox : public TMovable<QListWidget>
{
    TMOVED_MEMBERS

public:
    explicit TMovedListBox(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedComboBox : public TMovable<QComboBox>
{
    TMOVED_MEMBERS

public:
    explicit TMovedComboBox(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedGroupBox : public TMovable<QGroupBox>
{
    TMOVED_MEMBERS

public:
    explicit TMovedGroupBox(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

// A group box of radio buttons, one per entry of Items, in one column; ItemIndex is the checked one
// (-1 for none).
class TMovedRadioGroup : public TMovable<QGroupBox>
{
    TMOVED_MEMBERS

    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

public:
    explicit TMovedRadioGroup(QWidget* Parent = nullptr);

    QStringList Items() const { return FItems; }
    void setItems(const QStringList& Value);
    int ItemIndex() const;
    void setItemIndex(int Value);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ArrangeButtons();

    QStringList FItems;
    QButtonGroup* FButtons;
};

class TMovedPanel : public TMovable<QFrame>
{
    TMOVED_MEMBERS

public:
    explicit TMovedPanel(QWidget* Parent = nullptr) : TMovable(Parent) {}
};

class TMovedImage : public TMovable<TImage>
{
    TMOVED_MEMBERS

public:
    explicit TMovedImage(QWidget* Parent = nullptr) : TMovable(Parent) {}
};
