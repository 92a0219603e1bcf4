#pragma once

#include <QImage>
#include <QPixmap>

// The pictures of the trainer's dialogs, drawn here: the button glyphs (two images side by side, the
// second for the disabled button), the icons of the run-time message dialog and the module's icon.
namespace Pelmira {

// A door with an arrow out of it, 2 x (16 x 16).
QPixmap CloseGlyph();
// A green tick, 2 x (16 x 16).
QPixmap OkGlyph();
// The message dialog's icons by their numbers: 5 stop, 6 question, 2 exclamation, 4 information;
// 32 x 32, a null image for any other number.
QImage DialogIcon(int Number);
// The trainer's icon (a radio handset before a question mark), 32 x 32.
QImage ModuleIcon();

} // namespace Pelmira
