#pragma once

// Usage
//   Each module's information and contact boxes derive from these bases and pass what is their own:
//     class TAboutBox : public TAboutBoxBase { public: explicit TAboutBox(QWidget* Owner)
//       : TAboutBoxBase(Owner, {ScrambledNotice, GetWindowsName(), "Name", {Icon, Glyph, 3, Themed}}) {} };
//     class TAboutBox1 : public TContactBoxBase { public: explicit TAboutBox1(QWidget* Owner)
//       : TContactBoxBase(Owner, {MakerContact(), crDefault, {Icon, Glyph, 3, Themed}}) {} };
//     AboutBox = new TAboutBox(frmVIZFragen); AboutBox->exec(); // each frees itself when it closes
//   The information box closes itself ten seconds after it was made (Timer1, a TTimer).
//   Tests make one under a TTestClock, show it, Advance(10000) and see it gone (QPointer); for the
//   links they install a TRecordingOpener and call KURL21->OpenLink().

#include <QDialog>
#include <QImage>
#include <QPixmap>

class QLabel;
class TImage;
class TKURL2;
class TPanel;
class TStyleSpeedButton;
class TTimer;

// How a module's box looks: its icon and its "&Schließen" button.
struct TInfoBoxLook
{
    QImage Icon;         // the icon of the module's main window
    QPixmap CloseGlyph;  // the glyph of "&Schließen"
    int CloseCursor = 0; // screen cursor number of "&Schließen"
    bool Themed = false; // themed desktops draw "&Schließen" raised, not flat
};

// What a module puts into its information box.
struct TAboutBoxTexts
{
    QString ScrambledNotice; // shown beside "©" through UnscrambleText
    QString WindowsName;     // the name of the running Windows version
    QString Adviser;         // the name beside "Beratung:"
    TInfoBoxLook Look;
};

// The information box that the trainer and the simulator share: module name, version, notice,
// Windows name; it closes itself ten seconds after it was made.
class TAboutBoxBase : public QDialog
{
    Q_OBJECT

public:
    TAboutBoxBase(QWidget* Owner, const TAboutBoxTexts& Texts);

    void Timer1Timer(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

    TPanel* Panel1;
    TImage* ProgramIcon;
    QLabel* ProduktName;
    QLabel* Label2;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    TPanel* Panel2;
    QLabel* Label6;
    QLabel* Label10;
    QLabel* Label7;
    QLabel* Label9;
    TPanel* Panel3;
    TStyleSpeedButton* BitBtn1;
    TTimer* Timer1;
};

// The maker's address, numbers and links as the contact box shows them.
struct TContactData
{
    QString Name;
    QString Address[3];
    QString Phone;
    QString Fax;
    QString Mail;
    QString Web;
};
TContactData MakerContact();

// What a module puts into its contact box.
struct TContactBoxTexts
{
    TContactData Contact;
    int LinkCursor = 0; // screen cursor number of the two links
    TInfoBoxLook Look;
};

// The contact box that the trainer and the simulator share: the maker's address and numbers and
// two links, one starting a mail, one opening the web site.
class TContactBoxBase : public QDialog
{
    Q_OBJECT

public:
    TContactBoxBase(QWidget* Owner, const TContactBoxTexts& Texts);

    void OKButtonClick(QObject* Sender);

    TPanel* Panel1;
    TImage* IconN;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label7;
    QLabel* Label12;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label9;
    TKURL2* KURL21;
    TKURL2* KURL22;
    TPanel* Bevel1;
    TStyleSpeedButton* OKButton;
};
