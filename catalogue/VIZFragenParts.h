#pragma once

#include "Image.h"

#include <QColor>
#include <QCursor>
#include <QMouseEvent>

// Small pieces the question form's two source files share.
namespace Pelmira {

inline QColor clRed()
{
    return QColor(255, 0, 0);
}

// A picture the learner can click: the letters beside the answers.
class TClickImage : public TImage
{
    Q_OBJECT

public:
    using TImage::TImage;

Q_SIGNALS:
    void OnClick(QObject* Sender);

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
            Q_EMIT OnClick(this);
        TImage::mouseReleaseEvent(Event);
    }
};

} // namespace Pelmira
