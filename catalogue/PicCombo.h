#pragma once

#include "ImageList.h"

#include <QComboBox>
#include <QPointer>
#include <QString>

#include <functional>

// A drop-down list (no typing) that draws a small picture from an image list in front of each item's
// text. The picture size is kept once for the whole deliverable: every instance uses the size of the
// image list set last on any of them. The selection the user makes is reported by QComboBox::activated.
class TPicComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

public:
    explicit TPicComboBox(QWidget* Parent = nullptr);
    ~TPicComboBox() override;

    // Not owned. A list destroyed before the combo box reads as none.
    TImageList* Images() const { return FImages; }
    void setImages(TImageList* Value);

    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int Value) { setCurrentIndex(Value); }

    // Appends an entry (the list is not sorted); returns its position.
    int Add(const QString& Text, int ImageIndex);
    // Removes the entry with its image index; an index outside the list is ignored.
    void Delete(int Index);
    int ImageIndexOf(int Index) const;

    // The height of one item: the font's height, at least the picture height. The control is that
    // high plus the 3-pixel frame of the field above and below.
    int ItemHeight() const { return FItemHeight; }
    static int ImageWidth();
    static int ImageHeight();

    // Draws entry Index into R: the background, the picture at R.left + 2 centred vertically, the text
    // from R.left + picture width + 6 on. A negative Index draws the background only.
    void DrawItem(QPainter& Canvas, int Index, const QRect& R, bool Selected);

    // Key handlers the owner sets; a key or character set to 0 is swallowed, also in the open list.
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QChar& Key)> OnKeyPress;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QPointer<TImageList> FImages;
    int FItemHeight = 0;

    void UpdateItemHeight();
    // True when the owner's handlers swallowed the key.
    bool KeySwallowed(QKeyEvent* Event);
};
