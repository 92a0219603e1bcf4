#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Proportional resizing of a form's controls: RecordLayout remembers the form's client size and every
// control's bounds as designed; ResizeControls scales each control's bounds by the ratio of the form's
// present client size to the recorded one and raises PostResize after each control.
// The controls are the form's named widgets (Qt's own inner widgets, named "qt_...", are left alone).
class TFormResizer : public QObject
{
    Q_OBJECT

public:
    explicit TFormResizer(QWidget* Form);

    void RecordLayout();
    void ResizeControls();

    QSize RecordedClientSize() const { return FClientSize; }
    // The bounds a control was recorded with (an empty rectangle for one that was not recorded).
    QRect RecordedBounds(const QWidget* Control) const;

Q_SIGNALS:
    void PostResize(QWidget* Control);

private:
    struct TRecord
    {
        QPointer<QWidget> Control;
        QRect Bounds;
    };

    QWidget* FForm;
    QSize FClientSize;
    QList<TRecord> FRecords;
};

// Scales one rectangle; edges are scaled, so neighbouring controls stay neighbours.
QRect ScaleBounds(const QRect& Bounds, QSize From, QSize To);
