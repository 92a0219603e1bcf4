#include "CallVIZ.h"

#include "Fonts.h"
#include "FormResizer.h"
#include "FormatSettings.h"
#include "MV_WinInfo.h"
#include "MessageBox.h"
#include "Paths.h"
#include "RichView.h"
#include "SysColors.h"
#include "TessivaLog.h"
#include "ThemeManager.h"
#include "Timer.h"
#include "stylesb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace Tessiva {

QString ProgDir;
QString DataDir;
TUBICalls* VIZCalls = nullptr;

QString ResourcePath(const QString& Name)
{
    return QString::fromLatin1(":/Tessiva/") + Name;
}

namespace {

const char* const Situations[] = {
    "  Allgemeine Angaben",
    "  Notmeldung Situation 1 ",
    "  Notmeldung Situation 2",
    "  Dringlichkeitsmeldung Situation 1",
    "  Dringlichkeitsmeldung Situation 2",
    "  Sicherheitsmeldung Situation 1",
    "  Sicherheitsmeldung Situation 2",
    "  Routinegespräch Situation 1",
    "  Routinegespräch Situation 2",
    "  Routinegespräch Situation 3",
    "  Routinegespräch Situation 4",
};

QPixmap Glyph(const char* Name)
{
    // Through QImage: a pixmap loaded by file name would stay in Qt's pixmap cache after the library is gone.
    return QPixmap::fromImage(QImage(ResourcePath(QString::fromUtf8(Name))));
}

// Font sizes are given in points for a layout at 96 pixels per inch.
void SetFontSize(QWidget* Control, int Points)
{
    QFont f = Control->font();
    const int pixels = (Points * 96 + 36) / 72;
    if (f.pixelSize() != pixels) {
        f.setPixelSize(pixels);
        Control->setFont(f);
    }
}

void SetTextColor(QWidget* Control, const QColor& Color)
{
    QPalette pal = Control->palette();
    pal.setColor(QPalette::WindowText, Color);
    Control->setPalette(pal);
}

QLabel* MakeLabel(QWidget* Parent, const char* Name, int Left, int Top, const QString& Caption)
{
    auto* label = new QLabel(Caption, Parent);
    label->setObjectName(QString::fromUtf8(Name));
    label->move(Left, Top);
    label->adjustSize();
    return label;
}

TStyleSpeedButton* MakeSpeedButton(QWidget* Parent, const char* Name, const QRect& Bounds, const char* Caption,
                                   const char* GlyphName)
{
    auto* button = new TStyleSpeedButton(Parent);
    button->setObjectName(QString::fromUtf8(Name));
    button->setGeometry(Bounds);
    button->setCaption(QString::fromUtf8(Caption));
    button->setFlat(true);
    button->setButtonStyle(TStyleSpeedButton::bsWin97);
    button->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -13));
    button->setGlyph(Glyph(GlyphName));
    return button;
}

// Drops the list down below the field as a list of MaxVisibleItems rows; styles that open it as a popup
// menu over the field would show every entry.
class TDropDownListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* ReturnData) const override
    {
        if (Hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(Hint, Option, Widget, ReturnData);
    }
};

} // namespace

TUBICalls::TUBICalls(QWidget* Parent) : TMainForm(WM_MAXIMIZEONCE, ModuleCounting, Parent)
{
    setObjectName(QString::fromUtf8("VIZCalls"));
    setWindowTitle(QString::fromUtf8("Morvane – Meldungen Binnenschifffahrtsfunk für das UKW Sprechfunkzeugnis (VIZ)"));
    setWindowIcon(QIcon(Glyph("glyphs/VIZCalls.png")));
    move(161, 90);
    resize(784, 562);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clBtnFace());
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(MakeFont(QString::fromUtf8("MS Sans Serif"), -11));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QString::fromUtf8("Panel1"));
    Panel1->setGeometry(0, 0, 784, 562);
    Panel1->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -16));

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QString::fromUtf8("Bevel1"));
    Bevel1->setGeometry(8, 8, 774, 546);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setLineWidth(1);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The label shows its accelerator; Alt+W itself is the form's (FormKeyDown).
    Label1 = MakeLabel(Panel1, "Label1", 25, 18, QString::fromUtf8("Beispielaus<u>w</u>ahl"));
    Label1->setTextFormat(Qt::RichText);
    Label1->adjustSize();

    Label6 = new QLabel(QString::fromUtf8("Standardseite mit Erläuterungen wird angezeigt. Bitte wählen Sie eine Aufgabe aus."),
                        Panel1);
    Label6->setObjectName(QString::fromUtf8("Label6"));
    Label6->setGeometry(25, 21, 562, 19);
    Label6->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -16, true, true));
    SetTextColor(Label6, clBlue());
    Label6->hide();

    Label4 = new QLabel(QString::fromUtf8("Bitte überlegen Sie sich die Antwort im Geiste. Zum Anzeigen der Musterlösung klicken "
                             "Sie auf \"Lösungsvorschlag anzeigen\""),
                        Panel1);
    Label4->setObjectName(QString::fromUtf8("Label4"));
    Label4->setGeometry(138, 16, 473, 34);
    Label4->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -15));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColor(Label4, clBlue());

    Label5 = MakeLabel(Panel1, "Label5", 661, 18, QString::fromUtf8("© Morvane"));
    Label5->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -16));
    SetTextColor(Label5, clBlue());
    Label5->adjustSize();

    AuswCombo = new QComboBox(Panel1);
    AuswCombo->setObjectName(QString::fromUtf8("AuswCombo"));
    AuswCombo->setGeometry(25, 58, 741, 27);
    AuswCombo->setEditable(false);
    AuswCombo->setMaxVisibleItems(9);
    // A child of the form after Panel1: freed after the list that uses it.
    auto* listStyle = new TDropDownListStyle;
    listStyle->setParent(this);
    AuswCombo->setStyle(listStyle);
    for (const char* s : Situations)
        AuswCombo->addItem(QString::fromUtf8(s));

    Label2 = MakeLabel(Panel1, "Label2", 25, 93, QString::fromUtf8("Aufgabe"));
    Label3 = MakeLabel(Panel1, "Label3", 411, 93, QString::fromUtf8("Lösungsvorschlag und Funkspruch"));

    Rich2 = new TRichView(Panel1);
    Rich2->setObjectName(QString::fromUtf8("Rich2"));
    Rich2->setGeometry(25, 118, 360, 390);
    Rich2->setVScrollBar(true);
    Rich2->setTabStop(false);

    Rich1 = new TRichView(Panel1);
    Rich1->setObjectName(QString::fromUtf8("Rich1"));
    Rich1->setGeometry(404, 118, 360, 390);
    Rich1->setVScrollBar(true);

    // The focus sink lies under Rich1, where nobody sees it.
    BitBtn1 = new QPushButton(QString::fromUtf8("BitBtn1"), Panel1);
    BitBtn1->setObjectName(QString::fromUtf8("BitBtn1"));
    BitBtn1->setGeometry(664, 280, 75, 25);
    BitBtn1->stackUnder(Rich1);

    BtnClose = MakeSpeedButton(Panel1, "BtnClose", QRect(29, 519, 215, 28), "Programm &beenden",
                               "glyphs/BtnClose.png");
    BtnLoesung = MakeSpeedButton(Panel1, "BtnLoesung", QRect(280, 519, 234, 28), "&Lösungsvorschlag anzeigen",
                                 "glyphs/BtnLoesung.png");
    BtnLoesung->setNumGlyphs(2);
    BtnLoesung->setEnabled(false);
    BtnHelp = MakeSpeedButton(Panel1, "BtnHelp", QRect(546, 519, 215, 28), "&Hilfe", "glyphs/BtnHelp.png");

    sizerr = new TFormResizer(this);
    sizerr->setObjectName(QString::fromUtf8("sizerr"));

    Timer1 = new TTimer(this);
    Timer1->setObjectName(QString::fromUtf8("Timer1"));
    Timer1->setEnabled(false);
    Timer1->setInterval(10000);

    ThemeManager1 = new TThemeManager(this);
    ThemeManager1->setObjectName(QString::fromUtf8("ThemeManager1"));
    ThemeManager1->setOptions(TThemeManager::toAllowNonClientArea | TThemeManager::toAllowControls
                              | TThemeManager::toSubclassPanel | TThemeManager::toSubclassSpeedButtons
                              | TThemeManager::toSubclassWinControl | TThemeManager::toResetMouseCapture
                              | TThemeManager::toSetTransparency);

    QWidget::setTabOrder(AuswCombo, Rich1);
    QWidget::setTabOrder(Rich1, BitBtn1);
    BitBtn1->setFocus();

    // OnChange of the list: only the learner's choices (mouse, arrow keys, also in the open list), not
    // ours.
    connect(AuswCombo, &QComboBox::activated, this, [this] { AuswComboChange(AuswCombo); });
    connect(AuswCombo->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) { ListHighlightMoved(Current.row()); });
    connect(BtnLoesung, &TSpeedButton::OnClick, this, &TUBICalls::BtnLoesungClick);
    connect(BtnClose, &TSpeedButton::OnClick, this, &TUBICalls::BtnCloseClick);
    connect(BtnHelp, &TSpeedButton::OnClick, this, &TUBICalls::BtnHelpClick);
    connect(Timer1, &TTimer::OnTimer, this, &TUBICalls::Timer1Timer);
    connect(sizerr, &TFormResizer::PostResize, this, &TUBICalls::sizerrPostResize);

    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls)
        w->installEventFilter(this);

    FormCreate();
}

void TUBICalls::FormCreate()
{
    ProgDir = ExcludeTrailingPathDelimiter(ProgDir);
    FThemed = false;
    FShowState = 0;
    // The form and its fonts are laid out for 96 pixels per inch already: sizes are pixel sizes here.
    UseGermanFormats();
    sizerr->RecordLayout();
    FThemed = IsThemedWindows();
    // Panel1 needs no double buffering of its own: Qt paints every widget double-buffered.
    if (!FThemed)
        ThemeManager1->setOptions(ThemeManager1->Options()
                                  & ~(TThemeManager::toAllowNonClientArea | TThemeManager::toAllowControls
                                      | TThemeManager::toSubclassPanel | TThemeManager::toSubclassSpeedButtons
                                      | TThemeManager::toSubclassWinControl | TThemeManager::toResetMouseCapture
                                      | TThemeManager::toSetTransparency));
    // The text moves 10 pixels right and down. Its right edge stays where it was: moved along, it would
    // lie behind the pane's edge and cut off the end of every line.
    for (TRichView* pane : {Rich2, Rich1}) {
        const QRect r = pane->FormatRect();
        pane->setFormatRect(QRect(QPoint(r.left() + 10, r.top() + 10), QPoint(r.right(), r.bottom() + 10)));
    }
    AuswCombo->setCurrentIndex(0);
    Label6->show();
    // A page missing now ends the entry call: the window never opens, and the launcher reports why.
    FCreating = true;
    ShowTaskPage(QString::fromUtf8("Frage") + SelectedNumber());
    FCreating = false;
}

QString TUBICalls::SelectedNumber() const
{
    return QString::number(AuswCombo->currentIndex());
}

bool TUBICalls::LoadPage(TRichView* Pane, const QString& Name)
{
    QFile page(ResourcePath(Name.toUpper()));
    if (!page.open(QIODevice::ReadOnly)) {
        qCWarning(lcTessiva).noquote() << "page" << page.fileName() << "not readable:" << page.errorString();
        const QString message = QString::fromUtf8("Die Seite „") + Name.toUpper()
            + QString::fromUtf8("“ ist in diesem Programmteil nicht vorhanden. Bitte wählen Sie eine andere Aufgabe aus.");
        if (FCreating)
            throw std::runtime_error(message.toStdString());
        MessageBox(this, message, QString::fromUtf8("Programmfehler"), TMsgIcon::Error);
        return false;
    }
    // A damaged page shows what could be read.
    if (!Pane->LoadRtf(page.readAll()))
        qCWarning(lcTessiva).noquote() << "page" << page.fileName() << "read in part:" << Pane->LoadError();
    return true;
}

bool TUBICalls::ShowTaskPage(const QString& Name)
{
    Rich2->Clear();
    Rich1->Clear();
    if (!LoadPage(Rich2, Name))
        return false;
    if (Name == QLatin1String("Frage0") && !LoadPage(Rich1, QString::fromUtf8("FRAGE00")))
        return false;
    Label2->setText(AuswCombo->currentText());
    Label2->adjustSize();
    if (Label2->text() == QLatin1String("  Allgemeine Angaben")) {
        Label3->setText(Label2->text());
        Timer1->setEnabled(false);
        Label4->hide();
    } else {
        // A hint already showing keeps its ten seconds.
        Timer1->setEnabled(true);
        Label3->setText(QString::fromUtf8("Lösungsvorschlag und Funkspruch"));
        Label4->show();
    }
    Label3->adjustSize();
    const bool situation = AuswCombo->currentIndex() > 0;
    Label6->setVisible(!situation);
    Label1->setVisible(situation);
    return true;
}

bool TUBICalls::ShowSolutionPage(const QString& Name)
{
    Rich1->Clear();
    if (!LoadPage(Rich1, Name))
        return false;
    Timer1->setEnabled(false);
    return true;
}

void TUBICalls::AuswComboChange(QObject* /*Sender*/)
{
    // Qt closes the list before it reports a pick with the mouse; the change belongs to the open list.
    const bool dropped = AuswCombo->view()->isVisible() || FMousePick;
    FMousePick = false;
    if (!ShowTaskPage(QString::fromUtf8("Frage") + SelectedNumber()))
        return;
    if (!dropped)
        BitBtn1->setFocus();
    BtnLoesung->setEnabled(AuswCombo->currentIndex() > 0);
}

void TUBICalls::ListHighlightMoved(int Row)
{
    if (!FListKey || !AuswCombo->view()->isVisible() || Row < 0 || Row == AuswCombo->currentIndex())
        return;
    FListKey = false;
    AuswCombo->setCurrentIndex(Row);
    AuswComboChange(AuswCombo);
}

void TUBICalls::AuswComboKeyDown(QObject* /*Sender*/, int& Key, Qt::KeyboardModifiers /*Shift*/)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        BitBtn1->setFocus();
}

void TUBICalls::FormKeyDown(QObject* /*Sender*/, int& Key, Qt::KeyboardModifiers Shift)
{
    if ((Shift & Qt::AltModifier) && Key == Qt::Key_W) {
        AuswCombo->showPopup();
        AuswCombo->setFocus();
    }
}

void TUBICalls::BtnLoesungClick(QObject* /*Sender*/)
{
    if (!ShowSolutionPage(QString::fromUtf8("Antw") + SelectedNumber()))
        return;
    Timer1->setEnabled(false);
    Label4->hide();
}

void TUBICalls::Timer1Timer(QObject* /*Sender*/)
{
    Timer1->setEnabled(false);
    Label4->hide();
}

void TUBICalls::BtnCloseClick(QObject* /*Sender*/)
{
    close();
}

void TUBICalls::BtnHelpClick(QObject* /*Sender*/)
{
    MessageBox(this,
               QString::fromUtf8("So arbeiten Sie mit diesem Programmteil:\n\n"
                    "1. Wählen Sie unter „Beispielauswahl“ eine Situation aus (Alt+W öffnet die Liste).\n"
                    "2. Lesen Sie links die Aufgabe und überlegen Sie sich, wie Sie die Funkanlage einstellen "
                    "und was Sie sagen.\n"
                    "3. Klicken Sie dann auf „Lösungsvorschlag anzeigen“ (Alt+L). Rechts erscheinen die "
                    "Einstellungen der Funkanlage und der Funkspruch.\n\n"
                    "„Allgemeine Angaben“ zeigt die Regeln des Binnenschifffahrtsfunks und die Rangfolge der "
                    "Funkgespräche. „Programm beenden“ (Alt+B) schließt das Fenster."),
               QString::fromUtf8("Hilfe"), TMsgIcon::Information);
}


void TUBICalls::FormResize()
{
    sizerr->ResizeControls();
    CenterOnWideScreen();
}

void TUBICalls::sizerrPostResize(QWidget*)
{
    Rich2->viewport()->update();
    Rich1->viewport()->update();
    const QRect outer = OuterGeometry();
    if (outer.width() < 700 || outer.height() < 500) {
        for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(AuswCombo)})
            SetFontSize(w, 10);
        for (TStyleSpeedButton* b : {BtnLoesung, BtnHelp, BtnClose})
            SetFontSize(b, 9);
        SetFontSize(Label5, 11);
        Label1->adjustSize();
        Label2->adjustSize();
        Label3->adjustSize();
        Label5->adjustSize();
        Label4->move(Label1->width() + 40, Label4->y());
        Label4->resize(Label5->x() - Label4->x() - 40, Label4->height());
    } else {
        for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(Label3), static_cast<QWidget*>(AuswCombo)})
            SetFontSize(w, 12);
        SetFontSize(Label4, 11);
        for (TStyleSpeedButton* b : {BtnLoesung, BtnClose, BtnHelp})
            SetFontSize(b, 10);
        SetFontSize(Label5, 12);
        Label1->adjustSize();
        Label2->adjustSize();
        Label3->adjustSize();
        Label5->adjustSize();
        Label4->move(Label1->width() + 80, Label4->y());
        Label4->resize(Label5->x() - Label4->x() - 50, Label4->height());
    }
    Label5->move((Bevel1->width() - Bevel1->x()) - (Label5->width() + 5), Label5->y());
    Label5->resize(Label5->width(), 20);
    FitOpeningLine();
    FitHint();
}

void TUBICalls::FitOpeningLine()
{
    // The opening page's line above the list is about as wide as the designed window: on a narrower
    // one it would run into the notice, so it takes a smaller font there.
    const int room = Label5->x() - 12 - Label6->x();
    QFont f = Label6->font();
    f.setPixelSize(LargestFittingSize(16, 9, [&](int Pixels) {
        f.setPixelSize(Pixels);
        return QFontMetrics(f).horizontalAdvance(Label6->text()) <= room;
    }));
    Label6->setFont(f);
    Label6->adjustSize();
}

void TUBICalls::FitHint()
{
    // The hint's place above the list shrinks with the window faster than its text: on small windows
    // the last line (the one that names the button) would be cut. It takes the height its text needs,
    // then the room up to the frame, then the width between the two labels beside it, and only then a
    // smaller font.
    const int top = Bevel1->y() + 3;
    const int bottom = AuswCombo->y() - 3;
    const int gap = 12;
    const auto needed = [this] { return Label4->heightForWidth(Label4->width()); };
    const auto place = [&] {
        const int h = needed();
        if (Label4->y() + h > bottom || Label4->x() + Label4->width() > Label5->x() - gap) {
            Label4->setGeometry(Label4->x(), qMax(top, bottom - h), qMin(Label4->width(), Label5->x() - gap - Label4->x()),
                                qMin(h, bottom - top));
            return needed() <= Label4->height();
        }
        Label4->resize(Label4->width(), qMax(Label4->height(), h));
        return true;
    };
    if (place())
        return;
    const int left = Label1->x() + Label1->width() + gap;
    Label4->setGeometry(left, Label4->y(), Label5->x() - gap - left, Label4->height());
    for (QFont f = Label4->font(); !place() && f.pixelSize() > 11;) {
        f.setPixelSize(f.pixelSize() - 1);
        Label4->setFont(f);
    }
}

bool TUBICalls::eventFilter(QObject* Watched, QEvent* Event)
{
    // The open list: its highlight follows keys and the pointer alike, but only a key chooses; a
    // release over an entry picks it.
    if (Watched == AuswCombo->view()) {
        if (Event->type() == QEvent::KeyPress)
            FListKey = true;
        else if (Event->type() == QEvent::KeyRelease)
            FListKey = false;
    } else if (Watched == AuswCombo->view()->viewport()) {
        if (Event->type() == QEvent::MouseMove)
            FListKey = false;
        else if (Event->type() == QEvent::MouseButtonRelease) {
            FMousePick = true;
            // A release that picked nothing leaves no mark for a later change.
            QTimer::singleShot(0, this, [this] { FMousePick = false; });
        }
    }
    if (Event->type() == QEvent::KeyPress) {
        // A key the focused control passes on reaches its parents' filters too; only its first receiver
        // counts: the focus widget, or (while the window has no focus) the control it was sent to.
        const QWidget* focus = QApplication::focusWidget();
        const bool first = focus && focus->window() == this
                               ? Watched == focus
                               : (Watched == AuswCombo || Watched == Rich1 || Watched == Rich2 || Watched == BitBtn1);
        if (first) {
            const auto* key = static_cast<QKeyEvent*>(Event);
            int code = key->key();
            FormKeyDown(this, code, key->modifiers());
            if (code != 0 && Watched == AuswCombo)
                AuswComboKeyDown(AuswCombo, code, key->modifiers());
            if (code == 0)
                return true;
        }
    }
    return TMainForm::eventFilter(Watched, Event);
}

void TUBICalls::keyPressEvent(QKeyEvent* Event)
{
    if (QApplication::focusWidget() == this) {
        int code = Event->key();
        FormKeyDown(this, code, Event->modifiers());
        if (code == 0)
            return;
    }
    TMainForm::keyPressEvent(Event);
}

} // namespace Tessiva

void ShowVIZCalls(void* AHandle, const char* AProgDir, const char* ADataDir)
{
    using namespace Tessiva;
    RunModuleEntry<TUBICalls>(AHandle, AProgDir, ADataDir, ProgDir, DataDir, VIZCalls);
}
