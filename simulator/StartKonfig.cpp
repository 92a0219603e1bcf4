/*
 * Builds the settings dialog in fixed pixel geometry, then FormCreate loads the stored sound
 * choice and, when no wave device is found, forces sound off and locks the box. OK writes the
 * sound choice to the options file and then sets the simulator's key beeps. Reset rewrites the
 * file with the reset values, reads it back and hands the call channels and channel names to the
 * running simulator. Both buttons reach the file only through FSimulator, so the file and the
 * window change together.
 */
#include "StartKonfig.h"

#include "Fonts.h"
#include "MV_Media.h"
#include "start.h"
#include "stylesb.h"

#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>

using namespace Drumola;

namespace {

// The cancel button's picture, a red cross beside the window's green tick.
QPixmap CancelPicture()
{
    // A 16 by 16 transparent image with two antialiased diagonals from (4,4) to (12,12) and from
    // (12,4) to (4,12), which cross in the middle.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    p.end();
    return QPixmap::fromImage(img);
}

// Every button of the dialog gets the same three pen colours, from white to a mid grey.
TStyleSpeedButton* MakeButton(QWidget* Parent, const char* Name, const QRect& Bounds, const char* Caption)
{
    auto* b = new TStyleSpeedButton(Parent);
    b->setObjectName(QString::fromUtf8(Name));
    b->setGeometry(Bounds);
    b->setCaption(QString::fromUtf8(Caption));
    b->setPenC1(QColor(0xFF, 0xFF, 0xFF));
    b->setPenC2(QColor(0xF0, 0xF0, 0xF0));
    b->setPenC3(QColor(0xA0, 0xA0, 0xA0));
    return b;
}

QFrame* MakeBevel(QWidget* Parent, const char* Name, const QRect& Bounds)
{
    auto* bevel = new QFrame(Parent);
    bevel->setObjectName(QString::fromUtf8(Name));
    bevel->setGeometry(Bounds);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return bevel;
}

} // namespace

TStartConfig::TStartConfig(TfrmStart* Simulator, QWidget* Parent) : QDialog(Parent), FSimulator(Simulator)
{
    setObjectName(QString::fromUtf8("StartConfig"));
    setWindowTitle(QString::fromUtf8("Programm Einstellungen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(388, 179);
    // The icon is copied only when a simulator is given.
    if (Simulator)
        setWindowIcon(Simulator->windowIcon());

    // The panel covers the whole fixed client area, and all controls below are placed in its
    // coordinates.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QString::fromUtf8("Panel1"));
    Panel1->setGeometry(0, 0, 388, 179);
    Panel1->setFont(MakeFont(QString::fromUtf8("Arial"), -13));
    Bevel1 = MakeBevel(Panel1, "Bevel1", QRect(7, 7, 373, 117));
    Bevel2 = MakeBevel(Panel1, "Bevel2", QRect(7, 129, 373, 43));

    NotSound = new QCheckBox(QString::fromUtf8("Klänge aus"), Panel1);
    NotSound->setObjectName(QString::fromUtf8("NotSound"));
    NotSound->setGeometry(35, 20, 97, 17);

    Label2 = new QLabel(QString::fromUtf8("(keine Soundkarte gefunden)"), Panel1);
    Label2->setObjectName(QString::fromUtf8("Label2"));
    // Only the position is set, so adjustSize gives the label the size of its text; it stays
    // hidden until FormCreate finds no device.
    Label2->move(141, 21);
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(red);
    Label2->adjustSize();
    Label2->hide();

    reset = MakeButton(Panel1, "reset", QRect(35, 53, 89, 22), "&Zurück setzen");
    reset->setFlat(true);
    reset->setButtonStyle(TStyleSpeedButton::bsAutoDetect);
    reset->setFont(MakeFont(QString::fromUtf8("Arial"), -12));

    Label1 = new QLabel(QString::fromUtf8("Setzen Sie hier die von Ihnen gemachten Einstellungen wie z.B Kanalbezeichnungen und "
                             "Anrufkanal in den Originalzustand zurück. "),
                        Panel1);
    Label1->setObjectName(QString::fromUtf8("Label1"));
    Label1->setGeometry(140, 51, 226, 60);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(MakeFont(QString::fromUtf8("Arial"), -12));

    StyleSpeedButton1 = MakeButton(Panel1, "StyleSpeedButton1", QRect(43, 138, 121, 26), "&Abbrechen");
    StyleSpeedButton1->setGlyph(CancelPicture());
    ConfOK = MakeButton(Panel1, "ConfOK", QRect(221, 138, 121, 26), "&OK");
    ConfOK->setGlyph(TfrmStart::ClosePicture());
    for (TStyleSpeedButton* b : {StyleSpeedButton1, ConfOK}) {
        b->setSpacing(6);
        b->setButtonStyle(TStyleSpeedButton::bsWin97);
    }

    connect(ConfOK, &TStyleSpeedButton::OnClick, this, &TStartConfig::ConfOKClick);
    connect(reset, &TStyleSpeedButton::OnClick, this, &TStartConfig::resetClick);
    connect(StyleSpeedButton1, &TStyleSpeedButton::OnClick, this, &TStartConfig::StyleSpeedButton1Click);
    // Runs last because it sets NotSound and Label2, which must exist by then.
    FormCreate();
}

void TStartConfig::FormCreate()
{
    // The stored choice comes first; the check below overrides it when no device is present.
    NotSound->setChecked(FunkOptions::DialogSoundOff(FSimulator->OptionsReader()));
    if (!WaveDevicePresent()) {
        // The simulator's sound goes off too, not only the box.
        FSimulator->setSoundOn(false);
        NotSound->setChecked(true);
        NotSound->setEnabled(false);
        Label2->show();
    }
}

void TStartConfig::ConfOKClick(QObject*)
{
    // Without a sound device the box shows the forced "off", not a choice of the learner's: the stored
    // choice stays for the day a device is there again.
    if (NotSound->isEnabled()) {
        const bool off = NotSound->isChecked();
        // A failed write returns before close, so the dialog stays open and the key beeps keep
        // their state.
        if (!FSimulator->WriteOptionsFile(FunkOptions::SoundValues(!off), this))
            return;
        FSimulator->setKeyBeeps(!off);
    }
    close();
}

void TStartConfig::resetClick(QObject*)
{
    // Disabled before the write and never enabled again here, so reset runs at most once for each
    // opening of the dialog, even when the write fails.
    reset->setEnabled(false);
    // One rewrite of the file: names and call channels go back together or not at all.
    if (!FSimulator->WriteOptionsFile(FunkOptions::ResetValues(), this))
        return;
    // Read back from the file, so the simulator gets what the file now holds.
    const FunkOptions::TStartOptions o = FunkOptions::ReadStartOptions(FSimulator->OptionsReader());
    FSimulator->setCallChannels(o.AtisCh, o.SeeCh);
    FSimulator->setChannelNames(o.SeaNames, o.InlandNames);
    // The confirmation takes the place of the explanation text.
    Label1->setText(QString::fromUtf8("Einstellungen wurden zurück gesetzt."));
}

void TStartConfig::StyleSpeedButton1Click(QObject*)
{
    // Closes without writing, so the state of the box is dropped.
    close();
}
