/*
 * Records each control's designed geometry together with the form's size, then on request rescales
 * every recorded control to the form's present size by scaling each edge on its own. RecordLayout
 * must run first: before it the recorded size is empty, and ResizeControls does nothing.
 */
#include "FormResizer.h"

#include <QWidget>

#include <cmath>

namespace {

bool IsControl(const QWidget* W)
{
    const QString name = W->objectName();
    return !W->isWindow() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

int ScaleEdge(int Value, int From, int To)
{
    // A recorded extent of zero leaves the value as it is. Otherwise it rounds to the nearest
    // pixel: 75 from 400 to 600 gives 112.5, which becomes 113.
    return From > 0 ? int(std::lround(double(Value) * To / From)) : Value;
}

} // namespace

QRect ScaleBounds(const QRect& Bounds, QSize From, QSize To)
{
    const int left = ScaleEdge(Bounds.left(), From.width(), To.width());
    const int top = ScaleEdge(Bounds.top(), From.height(), To.height());
    const int right = ScaleEdge(Bounds.left() + Bounds.width(), From.width(), To.width());
    const int bottom = ScaleEdge(Bounds.top() + Bounds.height(), From.height(), To.height());
    // Width and height come from the scaled edges, so two controls meeting at one x land on the
    // same scaled x with no gap or overlap.
    return QRect(left, top, right - left, bottom - top);
}

TFormResizer::TFormResizer(QWidget* Form) : QObject(Form), FForm(Form) {}

void TFormResizer::RecordLayout()
{
    FClientSize = FForm->size();
    FRecords.clear();
    // Parents come before their children, so a container is scaled before what lies on it.
    const QList<QWidget*> all = FForm->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!IsControl(w))
            continue;
        // Only controls that lie on the form or on another recorded control: not the inner parts of a
        // composite widget.
        QWidget* p = w->parentWidget();
        bool placed = p == FForm;
        for (const TRecord& r : std::as_const(FRecords))
            placed = placed || r.Control == p;
        if (placed)
            FRecords.append({w, w->geometry()});
    }
}

QRect TFormResizer::RecordedBounds(const QWidget* Control) const
{
    for (const TRecord& r : FRecords)
        if (r.Control == Control)
            return r.Bounds;
    return {};
}

void TFormResizer::ResizeControls()
{
    if (FClientSize.isEmpty())
        return;
    const QSize now = FForm->size();
    for (const TRecord& r : std::as_const(FRecords)) {
        // The QPointer turns null once a recorded control is deleted, and such a control is
        // skipped.
        if (!r.Control)
            continue;
        r.Control->setGeometry(ScaleBounds(r.Bounds, FClientSize, now));
        Q_EMIT PostResize(r.Control);
    }
}
