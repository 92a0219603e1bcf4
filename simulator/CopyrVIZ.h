#pragma once

#include "InfoBoxes.h"

// The simulator's program information: version, notice, Windows name; closes itself after ten seconds.
class TAboutBoxVIZ : public TAboutBoxBase
{
    Q_OBJECT

public:
    explicit TAboutBoxVIZ(QWidget* Owner);
};
