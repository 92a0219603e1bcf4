#pragma once

#include "MessageBox.h"
#include "ScopedSeam.h"

#include <QList>

// Records the boxes instead of showing them and answers each with Answer.
class TRecordingMessageBoxes : public TMessageBoxShower
{
public:
    QList<TMessageBoxCall> Calls;
    QMessageBox::StandardButton Answer = QMessageBox::Ok;

    QMessageBox::StandardButton Show(QWidget*, const TMessageBoxCall& Call, QMessageBox::StandardButtons) override
    {
        Calls.append(Call);
        return Answer;
    }
};

using TScopedMessageBoxes = TScopedSeam<TMessageBoxShower, &MessageBoxShower, &setMessageBoxShower>;
