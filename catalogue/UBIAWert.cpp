#include "UBIAWert.h"

#include "DialogPictures.h"
#include "Fonts.h"
#include "FormResizer.h"
#include "HighDpi.h"
#include "PelmiraLog.h"
#include "RichView.h"
#include "Timer.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "WaveSound.h"
#include "WindowFrame.h"

#include <QShowEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>

using namespace Pelmira;

namespace {

int FPixelsPerInchOverride = 0;

// The close button's glyph holds its two images side by side: the second is the disabled one.
QIcon CloseIcon()
{
    const QPixmap glyph = CloseGlyph();
    const int w = glyph.width() / 2;
    QIcon icon(glyph.copy(0, 0, w, glyph.height()));
    icon.addPixmap(glyph.copy(w, 0, w, glyph.height()), QIcon::Disabled);
    return icon;
}

} // namespace

void TUBIAusw::setPixelsPerInchOverride(int Value)
{
    FPixelsPerInchOverride = Value;
}

TUBIAusw::TUBIAusw(QWidget* Owner) : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromUtf8("VIZAusw"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Auswertung des Lernabschnitts"));
    setFont(MakeFont(QString::fromUtf8("MS Sans Serif"), -11));
    resize(493, 442);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QString::fromUtf8("Panel1"));
    Panel1->setGeometry(0, 0, 493, 442);

    Memo1 = new TRichView(Panel1);
    Memo1->setObjectName(QString::fromUtf8("Memo1"));
    Memo1->setGeometry(0, 0, 493, 442);
    Memo1->setColor(QColor(255, 255, 0));
    Memo1->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -16));
    Memo1->setTabStop(false);
    Memo1->setVScrollBar(true);

    BitBtn1 = new QPushButton(QString::fromUtf8("&Schließen"), Panel1);
    BitBtn1->setObjectName(QString::fromUtf8("BitBtn1"));
    BitBtn1->setGeometry(189, 405, 115, 25);
    BitBtn1->setFont(MakeFont(QString::fromUtf8("Arial"), -12));
    BitBtn1->setIcon(CloseIcon());
    // Enter presses the button while it has the focus, as it has when the window opens.
    BitBtn1->setAutoDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });

    FormCreate();
}

void TUBIAusw::FormCreate()
{
    // Unlike the question form, this window follows the system's text size: laid out for 96 pixels
    // per inch, it grows with the screen's resolution.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int dpi = FPixelsPerInchOverride > 0 ? FPixelsPerInchOverride : ScreenPixelsPerInch(s);
    if (dpi != 96) {
        const QSize from = size();
        const QSize to(from.width() * dpi / 96, from.height() * dpi / 96);
        for (QWidget* w : {Panel1, static_cast<QWidget*>(Memo1), static_cast<QWidget*>(BitBtn1)}) {
            w->setGeometry(ScaleBounds(w->geometry(), from, to));
            QFont f = w->font();
            f.setPixelSize(f.pixelSize() * dpi / 96);
            w->setFont(f);
        }
        resize(to);
        // The report, laid out at 96 pixels per inch by default, grows with the window.
        Memo1->setPixelsPerInch(dpi);
    }
    setFixedSize(size());
    // In the middle of the desktop, not of the question form it was opened from.
    (new TWorkAreaFit(this, [this](const QSize& Room) { FitRoom(Room); }))->PlaceUnframed();
}

void TUBIAusw::FitRoom(const QSize& Room)
{
    const QSize from = size();
    const QSize to = from.boundedTo(Room);
    if (to == from)
        return;
    setFixedSize(to);
    Panel1->setGeometry(rect());
    BitBtn1->move(BitBtn1->x() - (from.width() - to.width()) / 2, BitBtn1->y() - (from.height() - to.height()));
    // The report ends above the button, so that its last lines scroll into view rather than under the
    // button; the panel around the button shows the report's yellow.
    const int gap = to.height() - (BitBtn1->y() + BitBtn1->height());
    Memo1->setGeometry(0, 0, to.width(), qMax(0, BitBtn1->y() - gap));
    QPalette yellow = Panel1->palette();
    yellow.setColor(QPalette::Window, Memo1->Color());
    Panel1->setPalette(yellow);
    Panel1->setAutoFillBackground(true);
}

void TUBIAusw::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TUBIAusw::FormShow()
{
    if (Memo1->LoadFromFile(DataDir + QString::fromUtf8("/erg.rtf"))) {
        if (!NotSound)
            PlayWave(QString::fromLatin1(ExamPassed ? "SOUND6" : "SOUND7"));
    } else {
        qCWarning(lcPelmira).noquote() << "evaluation report" << DataDir + QString::fromUtf8("/erg.rtf")
                                       << "could not be read";
        Memo1->append(QString::fromUtf8("  "));
        Memo1->append(QString::fromUtf8("  "));
        Memo1->append(QString::fromUtf8("                Bei der Zusammenstellung der Auswertung ist ein Fehler aufgetreten!"));
    }
    BitBtn1->setFocus();
}

void TUBIAusw::BitBtn1Click(QObject*)
{
    StopWave();
    QFile::remove(DataDir + QString::fromUtf8("/erg.rtf"));
    close();
}

void TUBIAusw::done(int Result)
{
    FormClose();
    QDialog::done(Result);
}

void TUBIAusw::FormClose()
{
    if (FClosed)
        return;
    FClosed = true;
    if (CountdownWasRunning && frmVIZFragen)
        frmVIZFragen->Timer1->setEnabled(true);
    EndConfirmed = false;
    VIZAusw = nullptr;
}
