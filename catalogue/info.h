#pragma once

#include "InfoBoxes.h"

// The trainer's contact box: the maker's address and numbers, a mail link and a web link.
class TAboutBox1 : public TContactBoxBase
{
    Q_OBJECT

public:
    explicit TAboutBox1(QWidget* Owner = nullptr);
};
