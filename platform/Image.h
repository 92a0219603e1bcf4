#pragma once

#include <QImage>
#include <QWidget>

// A picture control: shows its picture stretched to its bounds (Stretch) or at its own size, centred
// (Center) or at the top left corner.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)

public:
    explicit TImage(QWidget* Parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    void setPicture(const QImage& Value);
    bool Stretch() const { return FStretch; }
    void setStretch(bool Value);
    bool Center() const { return FCenter; }
    void setCenter(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FPicture;
    bool FStretch = false;
    bool FCenter = false;
};
