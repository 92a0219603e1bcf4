#pragma once

#include <QImage>
#include <QWidget>

#include <future>

// A picture control: shows its picture stretched to its bounds (Stretch; with Proportional as large
// as fits without changing its shape) or at its own size, centred (Center) or at the top left corner.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(bool Proportional READ Proportional WRITE setProportional)

public:
    explicit TImage(QWidget* Parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    void setPicture(const QImage& Value);
    // The picture stretched to Size as the control draws it; may be made on any thread.
    static QImage StretchPicture(const QImage& Picture, QSize Size);
    bool Stretch() const { return FStretch; }
    void setStretch(bool Value);
    bool Center() const { return FCenter; }
    void setCenter(bool Value);
    bool Proportional() const { return FProportional; }
    void setProportional(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Whether the control draws a copy of its picture stretched to its size.
    bool DrawsStretchedCopy() const;
    void StopStretching();

    QImage FPicture;
    // Stretching is the costly part of a paint, and repaints (the transparent controls over the
    // picture) come often: the picture is kept stretched to the control's size.
    QImage FStretched;
    // A new size is mostly followed by a paint only a moment later (a window being put on the screen):
    // the copy for it is made on the side meanwhile.
    std::future<QImage> FStretching;
    QSize FStretchingSize;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
};
