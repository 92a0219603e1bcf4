#pragma once

#include "InfoBoxes.h"

// The trainer's information box: name, version, notice and the running system's name; it closes
// itself ten seconds after it was made.
class TAboutBox : public TAboutBoxBase
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* Owner = nullptr);
};

namespace Pelmira {
// The question form's icon for the two boxes (ours when the form has none).
QImage FormIcon();
// The icon, close glyph, cursor and theme both boxes share.
TInfoBoxLook InfoBoxLook();
} // namespace Pelmira
