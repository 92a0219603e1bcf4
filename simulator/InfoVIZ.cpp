#include "InfoVIZ.h"

#include "Screen.h"
#include "start.h"

TAboutBox1VIZ::TAboutBox1VIZ(QWidget* Owner)
    : TContactBoxBase(Owner, {MakerContact(), crDrag,
                              {TfrmStart::WindowPicture(), TfrmStart::ClosePicture(), crHandPoint, false}})
{
    setObjectName(QStringLiteral("AboutBox1VIZ"));
}
