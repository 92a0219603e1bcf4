/*
 * Implements a picture combo box whose closed field and open list both paint through DrawItem: the
 * delegate passes each row to it, and paintEvent draws the current entry into the style's edit
 * field. The picture size is kept in file-wide variables set by setImages, so every instance lays
 * out with the image list set last. Keys reach the owner's handlers on the control itself and,
 * through an event filter on the list view, while the list is open.
 */
#include "PicCombo.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Shared by every combo box of the deliverable; taken from the image list set last.
int FImageWidth = 0;
int FImageHeight = 0;

constexpr int FieldFrame = 3;
constexpr int ImageIndexRole = Qt::UserRole;

class TPicItemDelegate : public QAbstractItemDelegate
{
public:
    explicit TPicItemDelegate(TPicComboBox* Combo)
        : QAbstractItemDelegate(Combo)
        , FCombo(Combo)
    {
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        FCombo->DrawItem(*Painter, Index.row(), Option.rect, Option.state & QStyle::State_Selected);
    }

    // Every row is as wide as the combo box and ItemHeight high, so UpdateItemHeight must lay out
    // the view again when that height changes.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(FCombo->width(), FCombo->ItemHeight());
    }

private:
    TPicComboBox* FCombo;
};

} // namespace

TPicComboBox::TPicComboBox(QWidget* Parent)
    : QComboBox(Parent)
{
    setEditable(false);
    setItemDelegate(new TPicItemDelegate(this));
    view()->installEventFilter(this);
    UpdateItemHeight();
}

TPicComboBox::~TPicComboBox()
{
    view()->removeEventFilter(this);
}

int TPicComboBox::ImageWidth()
{
    return FImageWidth;
}

int TPicComboBox::ImageHeight()
{
    return FImageHeight;
}

void TPicComboBox::setImages(TImageList* Value)
{
    FImages = Value;
    // A null list clears only this box's pointer; the shared picture size stays as the last list
    // set it.
    if (!Value)
        return;
    FImageWidth = Value->Width();
    FImageHeight = Value->Height();
    UpdateItemHeight();
}

void TPicComboBox::UpdateItemHeight()
{
    // For example, a font height of 15 with 16-pixel pictures gives items 16 high and a control 22
    // high with the frame.
    int h = QFontMetrics(font()).height();
    if (h < FImageHeight)
        h = FImageHeight;
    FItemHeight = h;
    resize(width(), h + 2 * FieldFrame);
    view()->doItemsLayout();
    update();
}

int TPicComboBox::Add(const QString& Text, int ImageIndex)
{
    // Qt makes the first entry of an empty list current and reports that as a change; the list keeps
    // no selection until the program chooses one.
    const int selected = currentIndex();
    {
        const QSignalBlocker quiet(this);
        addItem(Text, ImageIndex);
        // Restoring the old index (-1 for a list that was empty) under the signal blocker keeps
        // the addition silent.
        setCurrentIndex(selected);
    }
    return count() - 1;
}

void TPicComboBox::Delete(int Index)
{
    if (Index < 0 || Index >= count())
        return;
    removeItem(Index);
}

int TPicComboBox::ImageIndexOf(int Index) const
{
    return itemData(Index, ImageIndexRole).toInt();
}

void TPicComboBox::DrawItem(QPainter& Canvas, int Index, const QRect& R, bool Selected)
{
    const QPalette& pal = palette();
    Canvas.fillRect(R, Selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    if (Index < 0 || Index >= count())
        return;
    QRect rest = R;
    if (FImages) {
        // Centres the picture vertically: top 10, height 22 and picture height 16 give y 13.
        const int y = (R.top() + R.top() + R.height() - FImageHeight) / 2;
        FImages->Draw(Canvas, R.left() + 2, y, ImageIndexOf(Index), true);
    }
    // The text indent uses the shared picture width even when no image list is set.
    rest.setLeft(R.left() + FImageWidth + 6);
    Canvas.setFont(font());
    Canvas.setPen(Selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    // "&" is drawn as it stands: no accelerator prefix.
    Canvas.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(Index));
}

void TPicComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Clearing the text and icon lets the style draw only the frame and arrow; DrawItem then
    // paints the entry itself.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    const int index = currentIndex();
    DrawItem(painter, index, field, index >= 0 && hasFocus());
}

bool TPicComboBox::KeySwallowed(QKeyEvent* Event)
{
    if (OnKeyDown) {
        int key = Event->key();
        OnKeyDown(key, Event->modifiers());
        // The handler may change Key, but only a change to 0 counts here, and it keeps QComboBox
        // from seeing the key.
        if (key == 0)
            return true;
    }
    if (OnKeyPress && !Event->text().isEmpty()) {
        QChar c = Event->text().at(0);
        OnKeyPress(c);
        if (c.isNull())
            return true;
    }
    return false;
}

void TPicComboBox::keyPressEvent(QKeyEvent* Event)
{
    if (KeySwallowed(Event)) {
        Event->accept();
        return;
    }
    QComboBox::keyPressEvent(Event);
}

bool TPicComboBox::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == view() && Event->type() == QEvent::KeyPress
        && KeySwallowed(static_cast<QKeyEvent*>(Event)))
        return true;
    return QComboBox::eventFilter(Watched, Event);
}

void TPicComboBox::changeEvent(QEvent* Event)
{
    QComboBox::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        UpdateItemHeight();
}
