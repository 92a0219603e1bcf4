#include "CopyrVIZ.h"

#include "MV_WinInfo.h"
#include "Screen.h"
#include "entschl.h"
#include "start.h"

TAboutBoxVIZ::TAboutBoxVIZ(QWidget* Owner)
    : TAboutBoxBase(Owner, {QString::fromLatin1(ScrambledNotice), GetWindowsName(), QStringLiteral("Morvane Lernsysteme"),
                            {TfrmStart::WindowPicture(), TfrmStart::ClosePicture(), crHandPoint, false}})
{
    setObjectName(QStringLiteral("AboutBoxVIZ"));
}
