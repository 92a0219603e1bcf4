#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

// A list of pictures of one size, drawn by index (the forms' image lists).
class TImageList : public QObject
{
    Q_OBJECT

public:
    explicit TImageList(int Width = 16, int Height = 16, QObject* Parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Appends a picture (scaled to the list's size when it differs); returns its index.
    int Add(const QPixmap& Image);
    // Adds every Width-wide part of a strip of pictures side by side.
    void AddStrip(const QPixmap& Strip);
    QPixmap Image(int Index) const;

    // An index outside the list draws nothing. A disabled picture is drawn greyed.
    void Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled = true) const;

private:
    int FWidth;
    int FHeight;
    QList<QPixmap> FImages;
};
