#pragma once

#include "InfoBoxes.h"

// The simulator's contact box: the maker's address and numbers, a mail link and a web link.
class TAboutBox1VIZ : public TContactBoxBase
{
    Q_OBJECT

public:
    explicit TAboutBox1VIZ(QWidget* Owner);
};
