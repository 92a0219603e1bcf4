#pragma once

#include <QImage>

// The trainer's own small pictures, drawn when they are needed rather than stored as files: the answer
// letters, the two faces, the pictures of the sheet list and the cursors.
namespace Pelmira {

// "A".."D" (Index 0..3), 32 x 32, the letter underlined.
QImage LetterPicture(int Index);
// 85 x 85: the laughing face marks the right answer, the frowning one the others after a wrong answer.
QImage FacePicture(bool Laughing);
// 16 x 16 pictures of the sheet list: 0 a blank page, 1 a question sheet, 2 the stack of all sheets.
QImage SheetPicture(int Index);
// 16 x 16 pictures of the main menu's items: 0 settings, 1 printing, 2 end, 3 about, 4 contact, 5 help.
QImage MenuPicture(int Index);
// Cursor pictures 32 x 32 with their hot spot: 3 a pointing hand, 4 an hourglass, 6 a pen.
QImage CursorPicture(int Number, QPoint& HotSpot);
// A transparent picture to draw on.
QImage TransparentPicture(int W, int H);

} // namespace Pelmira
