#pragma once

#include <QImage>
#include <QPixmap>

// The pictures of the trainer's buttons and dialogs: the button glyphs (two images side by side, the
// second for the disabled button) from the module's resources, the icons of the run-time message
// dialog and the module's icon, drawn here.
namespace Pelmira {

// The glyph of the module's resources by its name ("Start", "Pause", "Ergebnis", "Zurueck", "Vor",
// "Hinweis", "Neu", "Weiter", "Antworten", "OK", "Schliessen"), 2 x (16 x 16); null for another name.
QPixmap ButtonGlyph(const char* Name);
// A door with an arrow out of it.
QPixmap CloseGlyph();
// A green tick.
QPixmap OkGlyph();
// The message dialog's icons by their numbers: 5 stop, 6 question, 2 exclamation, 4 information;
// 32 x 32, a null image for any other number.
QImage DialogIcon(int Number);
// The trainer's icon (a radio handset before a question mark), 32 x 32.
QImage ModuleIcon();

} // namespace Pelmira
