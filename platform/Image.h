#pragma once

#include <QImage>
#include <QWidget>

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
    // Hands over the picture already stretched (StretchPicture) to the size the control will have,
    // so that its first paint need not stretch it; ignored when the size does not match by then.
    void setStretchedPicture(const QImage& Value) { FStretched = Value; }
    bool Stretch() const { return FStretch; }
    void setStretch(bool Value);
    bool Center() const { return FCenter; }
    void setCenter(bool Value);
    bool Proportional() const { return FProportional; }
    void setProportional(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FPicture;
    // Stretching is the costly part of a paint, and repaints (the transparent controls over the
    // picture) come often: the picture is kept stretched to the control's size.
    QImage FStretched;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
};
