#include "Moved.h"

#include <QButtonGroup>

#include <algorithm>

namespace Moved {

QPoint LimitedPosition(int ALeft, int ATop, int AWidth, int AHeight, int LeftMoveLimit, int TopMoveLimit,
                       int RightMoveLimit, int BottomMoveLimit)
{
    // In 64 bits: the limits start at the ends of the 32-bit range, where a right or bottom edge
    // computed in 32 bits would wrap around.
    qint64 left = ALeft, top = ATop;
    if (left < LeftMoveLimit)
        left = LeftMoveLimit;
    if (top < TopMoveLimit)
        top = TopMoveLimit;
    if (left + AWidth - 1 > RightMoveLimit)
        left = qint64(RightMoveLimit) - AWidth + 1;
    if (top + AHeight - 1 > BottomMoveLimit)
        top = qint64(BottomMoveLimit) - AHeight + 1;
    return QPoint(int(std::clamp<qint64>(left, INT_MIN, INT_MAX)), int(std::clamp<qint64>(top, INT_MIN, INT_MAX)));
}

} // namespace Moved

TMovedRadioGroup::TMovedRadioGroup(QWidget* Parent) : TMovable(Parent), FButtons(new QButtonGroup(this)) {}

void TMovedRadioGroup::setItems(const QStringList& Value)
{
    const int index = ItemIndex();
    for (QAbstractButton* button : FButtons->buttons())
        delete button;
    FItems = Value;
    for (int i = 0; i < FItems.size(); ++i) {
        auto* button = new QRadioButton(FItems.at(i), this);
        FButtons->addButton(button, i);
        button->show();
    }
    setItemIndex(index);
    ArrangeButtons();
}

int TMovedRadioGroup::ItemIndex() const
{
    return FButtons->checkedId();
}

void TMovedRadioGroup::setItemIndex(int Value)
{
    if (QAbstractButton* button = FButtons->button(Value)) {
        button->setChecked(true);
        return;
    }
    // No entry: none is checked.
    if (QAbstractButton* checked = FButtons->checkedButton()) {
        FButtons->setExclusive(false);
        checked->setChecked(false);
        FButtons->setExclusive(true);
    }
}

void TMovedRadioGroup::resizeEvent(QResizeEvent* Event)
{
    TMovable::resizeEvent(Event);
    ArrangeButtons();
}

void TMovedRadioGroup::ArrangeButtons()
{
    const QList<QAbstractButton*> buttons = FButtons->buttons();
    if (buttons.isEmpty())
        return;
    // The entries share the room below the caption evenly, as the class library lays them out.
    const QRect area = contentsRect().adjusted(8, fontMetrics().height(), -8, -4);
    const int rowHeight = std::max(area.height() / int(buttons.size()), 1);
    for (int i = 0; i < buttons.size(); ++i)
        FButtons->button(i)->setGeometry(area.left(), area.top() + i * rowHeight, area.width(), rowHeight);
}
