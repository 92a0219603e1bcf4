#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QDialog;
class QFont;
class TImageList;

// A message dialog built at run time: an optional icon, a text and a row or grid of buttons, chosen
// by the flags of the Windows message box or by a list of captions. The dialog is modal and the
// result is the pressed button's number, 0 when no dialog could be shown.
namespace Pelmira {

// The class library's window placements.
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };

// Captions of the lettered buttons; an empty one gets its default at the first lettered dialog and
// keeps it while the library is loaded.
extern QString CaptionYes;
extern QString CaptionNo;
extern QString CaptionCancel;
extern QString CaptionOK;
extern QString CaptionRetry;
extern QString CaptionAbort;
extern QString CaptionIgnore;
// When set, the font of every button and of the text.
extern QFont* ButtonFont;
extern QFont* LabelFont;
// When not 0, the size of every button.
extern int ButtonHeight;
extern int ButtonWidth;
// The dialog while one is up.
extern QDialog* CustomDialog;

int ShowCustomDialog(const QString& Text, const QString& Caption, bool Silent, TPosition Position, int Flags);

int BuildCustomDialog(const QString& Text, const QString& Caption, int Flags, const QImage* Picture,
                      const QStringList* Captions, TImageList* Glyphs, bool Silent, TPosition Position,
                      bool StayOnTop, bool BringToFront, const QColor& Color, int DefaultButton);

// What the flags of a lettered dialog ask for.
struct TDialogFlags
{
    bool Valid = false;
    bool BringToFront = false;
    int DefaultButton = 1;
    int Icon = 0; // the icon's number (5 stop, 6 question, 2 exclamation, 4 information), 0 for none
    QString Letters;
    // What Escape and the window's close return: the cancel button's result, the OK button's for a
    // dialog with nothing but "&OK", 0 where the dialog has no such button and Escape does nothing.
    int CancelResult = 0;
};
TDialogFlags DecodeDialogFlags(int Flags);

// Where everything of a dialog goes; IconSize is empty when there is no icon.
struct TDialogLayout
{
    QPoint Image;
    QPoint Text;
    QList<QPoint> Buttons;
    QSize Client;
    QRect Bevel;
};
TDialogLayout LayoutCustomDialog(const QSize& IconSize, const QSize& TextSize, int ButtonCount,
                                 const QSize& ButtonSize, bool Lettered);

// The sound a lettered dialog without icon makes unless it is silent: the system's beep; tests
// install a recorder (nullptr puts the system's back).
class TDialogBeep
{
public:
    virtual ~TDialogBeep() = default;
    virtual void Beep() = 0;
};
TDialogBeep& DialogBeep();
void setDialogBeep(TDialogBeep* Beep);

} // namespace Pelmira
