// Construction of the question form: every component at its place in the 800 x 600 design.

#include "VIZFragen.h"
#include "VIZFragenParts.h"

#include "Cbevel.h"
#include "FontBands.h"
#include "DBRichView.h"
#include "DialogPictures.h"
#include "Dbf.h"
#include "Fonts.h"
#include "FormResizer.h"
#include "Image.h"
#include "ImageList.h"
#include "PicCombo.h"
#include "RVStyle.h"
#include "SysColors.h"
#include "Hints.h"
#include "Screen.h"
#include "ThemeManager.h"
#include "Timer.h"
#include "TrainerPictures.h"
#include "TransBtn.h"
#include "ZipMaster.h"
#include "stylesb.h"

#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <functional>

using namespace Pelmira;

namespace {

// Returns the same pointer, so a control can be created and named in one expression. The names are
// what findChild looks for.
template <class T>
T* Named(T* Control, const char* Name)
{
    Control->setObjectName(QString::fromUtf8(Name));
    return Control;
}

// adjustSize fits the label to its caption, so only the top-left corner is given.
QLabel* MakeLabel(QWidget* Parent, const char* Name, int Left, int Top, const char* Caption)
{
    auto* label = Named(new QLabel(QString::fromUtf8(Caption), Parent), Name);
    label->move(Left, Top);
    label->adjustSize();
    return label;
}

// A panel with a caption: a framed label whose colours and font the form sets.
QLabel* MakePanel(QWidget* Parent, const char* Name, const QRect& Bounds, const QColor& Back, const QColor& Fore,
                  const QFont& Font)
{
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // caption.
    auto* panel = Named(new QLabel(Parent), Name);
    panel->setGeometry(Bounds);
    panel->setAutoFillBackground(true);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setWordWrap(true);
    panel->setFont(Font);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Back);
    pal.setColor(QPalette::WindowText, Fore);
    panel->setPalette(pal);
    return panel;
}

TColorBevel* MakeFrame(QWidget* Parent, const char* Name, const QRect& Bounds)
{
    auto* bevel = Named(new TColorBevel(Parent), Name);
    bevel->setGeometry(Bounds);
    // Both edges get the button shadow colour, so the frame shows as a flat line instead of a
    // raised or sunken edge.
    bevel->setHighlightColor(clBtnShadow());
    bevel->setShadowColor(clBtnShadow());
    return bevel;
}

// One row of the Buttons table: position and size in design pixels, caption with its "&"
// accelerator, initial enabled state and the name of the glyph picture.
struct TButtonRow
{
    const char* Name;
    int Left, Top, Width, Height;
    const char* Caption;
    bool Enabled;
    const char* Glyph; // enabled and greyed picture side by side
};

// The buttons of the form as designed; all are flat speed buttons in the bsWin97 look.
const TButtonRow Buttons[] = {
    {"NewBog", 379, 35, 41, 22, "&Neu", true, "Neu"},
    {"FRCheck", 659, 18, 100, 27, "Prü&fen", false, "OK"},
    {"StartB", 23, 478, 110, 27, "&Start  ", true, "Start"},
    {"PauseB", 148, 478, 110, 27, "&Pause  ", false, "Pause"},
    {"AuswB", 272, 478, 110, 27, "&Ergebnis", false, "Ergebnis"},
    {"VFB", 397, 478, 110, 27, "&Zurück", false, "Zurueck"},
    {"NFB", 521, 478, 110, 27, "&Vor", false, "Vor"},
    {"Cheat", 646, 478, 110, 27, "&Hinweis", false, "Hinweis"},
};

TStyleSpeedButton* MakeButton(QWidget* Parent, const TButtonRow& Row)
{
    auto* button = Named(new TStyleSpeedButton(Parent), Row.Name);
    button->setGeometry(Row.Left, Row.Top, Row.Width, Row.Height);
    button->setCaption(QString::fromUtf8(Row.Caption));
    button->setButtonStyle(TStyleSpeedButton::bsWin97);
    button->setFlat(true);
    button->setGlyph(ButtonGlyph(Row.Glyph));
    // Two glyphs, because each picture holds the enabled and the greyed image side by side.
    button->setNumGlyphs(2);
    button->setPenC1(clBtnHighlight());
    button->setPenC2(clBtnFace());
    button->setPenC3(clBtnShadow());
    button->setEnabled(Row.Enabled);
    return button;
}

TDBRichView* MakePane(QWidget* Parent, const char* Name, const QRect& Bounds, TRVStyle* Style, TDataSource* Source,
                      const char* Field)
{
    auto* pane = Named(new TDBRichView(Parent), Name);
    pane->setGeometry(Bounds);
    pane->setMargins(10);
    // Where the window is smaller than designed, a text that does not fit can be scrolled to.
    pane->setVScrollBar(true);
    pane->setRVStyle(Style);
    pane->setDataSource(Source);
    pane->setDataField(QString::fromUtf8(Field));
    // A pane waiting for the start still shows its text plainly; only clicks are refused.
    QPalette pal = pane->palette();
    // The disabled colour group is copied from the active one, so a disabled pane does not grey
    // out its text.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    pane->setPalette(pal);
    // Read-only panes show no text cursor where they were clicked.
    pane->setCursorWidth(0);
    return pane;
}

TImage* MakePicture(QWidget* Parent, const char* Name, const QRect& Bounds, const QImage& Picture)
{
    auto* image = Named(new TImage(Parent), Name);
    image->setGeometry(Bounds);
    // The picture is stretched to the given bounds, whatever its own size.
    image->setStretch(true);
    image->setPicture(Picture);
    return image;
}

// Tells when a widget is shown or hidden within its window.
class TVisibilityWatch : public QObject
{
public:
    // The watch is a child of the watched widget, so it is deleted with it. It installs itself as
    // that widget's event filter.
    TVisibilityWatch(QWidget* Watched, std::function<void()> Changed)
        : QObject(Watched), FChanged(std::move(Changed))
    {
        Watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        // ShowToParent and HideToParent come with each explicit show() or hide(), even while the
        // window itself is not visible, so the callback runs before the form first shows too.
        // Returning false lets the event go on to the widget.
        if (Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent)
            FChanged();
        return false;
    }

private:
    std::function<void()> FChanged;
};

// The viewers' style sheet; the catalogue's documents refer to its styles by number.
void FillStyleSheet(TRVStyle& Sheet)
{
    const QColor navy(0, 0, 128);
    const QColor lime(0, 255, 0);
    auto text = [](const char* Name, const char* Font, int Size, bool Bold, bool Italic, bool Underline,
                   const QColor& Colour, const QColor& Back, const QColor& HoverBack, int VShift) {
        return TRVStyle::TTextStyle{QString::fromUtf8(Name), QString::fromUtf8(Font), Size, Bold, Italic, Underline,
                                    Colour, Back, HoverBack, VShift};
    };
    // Order matters, since documents refer to styles by index. Index 0 is plain text, 3 and 4 are
    // raised and lowered by 25 and -25 at size 7, and 5 and 6 are the two lime-backed variable
    // styles.
    Sheet.TextStyles = {
        text("Normaler Text", "Times New Roman", 12, false, false, false, Qt::black, {}, {}, 0),
        text("Überschrift", "Arial", 12, true, false, true, Qt::blue, {}, {}, 0),
        text("Gliederung", "Arial Narrow", 12, true, false, false, navy, {}, {}, 0),
        text("Hochgestellt", "Arial", 7, false, false, false, Qt::black, {}, {}, 25),
        text("Tiefgestellt", "Arial", 7, false, false, false, Qt::black, {}, {}, -25),
        text("Variable", "Times New Roman", 12, true, true, false, navy, lime, {}, 0),
        text("Variable2", "Times New Roman", 12, false, false, false, Qt::black, lime, lime, 0),
    };
    auto para = [](const char* Name, Qt::Alignment Align, int Before, int After, int Indent,
                   TRVStyle::TBorderStyle Border) {
        // Left and right indent take the same value. A border gets a padding of 5, a paragraph
        // without a border none.
        return TRVStyle::TParaStyle{QString::fromUtf8(Name), Align, Before, After, Indent, Indent, Border,
                                    Border == TRVStyle::rvbNone ? 0 : 5};
    };
    Sheet.ParaStyles = {
        para("Linksbündig", Qt::AlignLeft, 0, 0, 0, TRVStyle::rvbNone),
        para("Zentriert", Qt::AlignHCenter, 0, 0, 0, TRVStyle::rvbNone),
        para("Rechtsbündig", Qt::AlignRight, 0, 0, 0, TRVStyle::rvbNone),
        para("Blocksatz", Qt::AlignJustify, 0, 0, 0, TRVStyle::rvbNone),
        para("Einfacher Rahmen", Qt::AlignLeft, 8, 8, 0, TRVStyle::rvbSingle),
        para("Doppelter Rahmen", Qt::AlignLeft, 8, 8, 2, TRVStyle::rvbDouble),
    };
    Sheet.Color = Qt::white;
}

} // namespace

void TfrmVIZFragen::CreateComponents()
{
    setObjectName(QString::fromUtf8("frmVIZFragen"));
    setWindowTitle(QString::fromUtf8("Vavoduvuzadiv  UKW-Sprechfunkzeugnis für den Binnenschifffahrtsfunk (VIZ)"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clBtnFace());
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(MakeFont(QString::fromUtf8("Arial"), -16));

    MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
    QMenu* programm = MainMenu1->addMenu(QString::fromUtf8("Programm"));
    QAction* einstellungen = programm->addAction(QString::fromUtf8("Einstellungen..."));
    einstellungen->setObjectName(QString::fromUtf8("Einstellungen1"));
    programm->addSeparator();
    QAction* drucken = programm->addAction(QString::fromUtf8("Fragebögen drucken..."));
    drucken->setObjectName(QString::fromUtf8("Drucken1"));
    programm->addSeparator();
    QAction* beenden = programm->addAction(QString::fromUtf8("Beenden"));
    beenden->setObjectName(QString::fromUtf8("Beenden1"));
    // Only Beenden and Hilfe aufrufen are connected here; the other four items are connected by
    // name in ConnectDialogs.
    connect(beenden, &QAction::triggered, this, [this] { Beenden1Click(this); });
    QMenu* hilfe = MainMenu1->addMenu(QString::fromUtf8("Hilfe"));
    hilfe->addAction(QString::fromUtf8("Über"))->setObjectName(QString::fromUtf8("ber1"));
    hilfe->addAction(QString::fromUtf8("Hotline und Adresse"))->setObjectName(QString::fromUtf8("HotlineundAdresse1"));
    hilfe->addSeparator();
    QAction* hilfeAufrufen = hilfe->addAction(QString::fromUtf8("Hilfe aufrufen"));
    hilfeAufrufen->setObjectName(QString::fromUtf8("Hilfeaufrufen1"));
    connect(hilfeAufrufen, &QAction::triggered, this, [this] { Hilfeaufrufen1Click(this); });
    // The position in this list is the index passed to MenuPicture, so reordering it changes which
    // picture each item gets.
    const char* const pictured[] = {"Einstellungen1", "Drucken1", "Beenden1", "ber1", "HotlineundAdresse1",
                                    "Hilfeaufrufen1"};
    for (int i = 0; i < 6; ++i)
        if (QAction* item = MainMenu1->findChild<QAction*>(QString::fromUtf8(pictured[i])))
            item->setIcon(QIcon(QPixmap::fromImage(MenuPicture(i))));

    // Everything the resizer scales lies on the client area between the menu and the status bar.
    Client = new QWidget(this);
    // The client area starts at the design size of 784 x 520. PlaceMenuAndStatusBar sets its real
    // geometry at the end.
    Client->resize(784, 520);

    // The status bar's position is set only by PlaceMenuAndStatusBar, which gives it a height of
    // 22.
    SBar = Named(new QLabel(this), "SBar");
    SBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SBar->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -13));
    SBar->setIndent(2);

    Panel2 = Named(new QWidget(Client), "Panel2");
    Panel2->setGeometry(0, 0, 784, 520);
    Panel2->setFont(MakeFont(QString::fromUtf8("Arial"), -13));
    Panel2->setMouseTracking(true);

    ColorBevel5 = MakeFrame(Panel2, "ColorBevel5", QRect(10, 10, 763, 55));
    ColorBevel2 = MakeFrame(Panel2, "ColorBevel2", QRect(10, 75, 763, 51));
    ColorBevel1 = MakeFrame(Panel2, "ColorBevel1", QRect(10, 136, 311, 323));
    ColorBevel4 = MakeFrame(Panel2, "ColorBevel4", QRect(332, 136, 441, 323));
    ColorBevel3 = MakeFrame(Panel2, "ColorBevel3", QRect(10, 469, 763, 45));

    Label12 = MakeLabel(Panel2, "Label12", 23, 16, "Fragebogen Auswahl");

    ImageList1 = Named(new TImageList(16, 16, this), "ImageList1");
    // Three pictures, indexed 0 to 2, for the entries of the sheet combo box.
    for (int i = 0; i < 3; ++i)
        ImageList1->Add(QPixmap::fromImage(SheetPicture(i)));
    FBwahl = Named(new TPicComboBox(Panel2), "FBwahl");
    FBwahl->setImages(ImageList1);
    FBwahl->setGeometry(23, 35, 353, 22);
    setScreenCursor(FBwahl, crHandPoint);

    // The indices into made follow the order of Buttons; reordering that table would hand the
    // wrong button to each field below.
    TStyleSpeedButton* made[std::size(Buttons)];
    for (size_t i = 0; i < std::size(Buttons); ++i)
        made[i] = MakeButton(Panel2, Buttons[i]);
    NewBog = made[0];
    FRCheck = made[1];
    StartB = made[2];
    PauseB = made[3];
    AuswB = made[4];
    VFB = made[5];
    NFB = made[6];
    Cheat = made[7];
    NewBog->setFont(MakeFont(QString::fromUtf8("Arial"), -11));
    NewBog->hide();
    FRCheck->hide();
    // The forward button shows its glyph to the right of its caption.
    NFB->setButtonLayout(TSpeedButton::blGlyphRight);

    NormPruef = Named(new QCheckBox(QString::fromUtf8(" Vollständige VIZ-Prüfung"), Panel2), "NormPruef");
    NormPruef->setGeometry(429, 14, 200, 17);
    NormPruef->hide();
    KPruef = Named(new QCheckBox(QString::fromUtf8(" Vereinfachte VIZ-Prüfung"), Panel2), "KPruef");
    KPruef->setGeometry(429, 27, 200, 17);
    // The simplified exam starts checked; both boxes are hidden.
    KPruef->setChecked(true);
    KPruef->hide();

    Label3 = Named(new QLabel(Panel2), "Label3");
    Label3->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -16, true));
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, clBlue());
    Label3->setPalette(blue);

    Label10 = MakeLabel(Panel2, "Label10", 23, 82, "Fragebereich:");
    Label11 = MakeLabel(Panel2, "Label11", 560, 82, "Anzahl der Fragen");
    Label1 = MakeLabel(Panel2, "Label1", 23, 103, "Frage Nr.:");
    Label2 = MakeLabel(Panel2, "Label2", 286, 103, "Verbleibende Zeit:");
    Label13 = MakeLabel(Panel2, "Label13", 560, 103, "Frage");

    Panel1 = MakePanel(Panel2, "Panel1", QRect(21, 82, 743, 39), clRed(), Qt::white,
                       MakeFont(QString::fromUtf8("Arial"), -16, true));
    Panel1->hide();
    EndePr = Named(new TTransparentBtn(Panel1), "EndePr");
    // Right-aligned in Panel1 with a margin of 4: 743 - 4 - 300 gives a left edge of 439.
    EndePr->setGeometry(743 - 4 - 300, 4, 300, 31);
    EndePr->setCaption(QString::fromUtf8("Bitte bestätigen, Prüfung ist beendet"));
    EndePr->setFont(MakeFont(QString::fromUtf8("Arial"), -15, true));
    QPalette white = EndePr->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    white.setColor(QPalette::ButtonText, Qt::white);
    EndePr->setPalette(white);

    Label9 = MakeLabel(Panel2, "Label9", 23, 141, "Frage");
    Label14 = MakeLabel(Panel2, "Label14", 343, 141, "Bitte wählen Sie eine Antwort durch anklicken aus");

    TImage** stores[] = {&S1, &S2, &S3, &S4, &S5, &S6};
    const char* storeNames[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
    // S1 to S4 get letter pictures 0 to 3, S5 FacePicture(true) and S6 FacePicture(false). They
    // sit 40 pixels apart from x = 75, so S6 is at 275. All six start hidden.
    for (int i = 0; i < 6; ++i) {
        const QImage picture = i < 4 ? LetterPicture(i) : FacePicture(i == 4);
        *stores[i] = MakePicture(Panel2, storeNames[i], QRect(75 + 40 * i, 136, 32, 32), picture);
        (*stores[i])->hide();
    }

    RVStyle1 = Named(new TRVStyle(this), "RVStyle1");
    FillStyleSheet(*RVStyle1);

    // Table and data source before the data-aware panes.
    Table1 = Named(new TDbf(this), "Table1");
    // The data source is bound to the table before any pane receives it in MakePane.
    DataSource1 = Named(new TDataSource(this), "DataSource1");
    DataSource1->setDataSet(Table1);

    const int answerTops[4] = {160, 233, 307, 380};
    // Each letter sits 19 pixels below its pane's top, which centres a 32-pixel image on a
    // 70-pixel pane: (70 - 32) / 2 = 19.
    const int letterTops[4] = {179, 252, 326, 399};
    const char* paneNames[4] = {"RVAntw", "RVAntw2", "RVAntw3", "RVAntw4"};
    const char* fields[4] = {"LOESUNG", "LOESUNG2", "LOESUNG3", "LOESUNG4"};
    const char* letterNames[4] = {"A1", "A2", "A3", "A4"};
    TDBRichView** panes[4] = {&RVAntw, &RVAntw2, &RVAntw3, &RVAntw4};
    TClickImage** letters[4] = {&A1, &A2, &A3, &A4};
    // Answer i gets letter image Ai at x = 343 and pane RVAntw... at x = 383, 380 x 70, bound to
    // field LOESUNG... of the table.
    for (int i = 0; i < 4; ++i) {
        *letters[i] = Named(new TClickImage(Panel2), letterNames[i]);
        (*letters[i])->setGeometry(343, letterTops[i], 32, 32);
        (*letters[i])->setStretch(true);
        (*letters[i])->setPicture(LetterPicture(i));
        setScreenCursor(*letters[i], crHandPoint);
        *panes[i] = MakePane(Panel2, paneNames[i], QRect(383, answerTops[i], 380, 70), RVStyle1, DataSource1,
                                fields[i]);
        // The cursor goes on the viewport, because the viewport is what the mouse is over.
        setScreenCursor((*panes[i])->viewport(), crHandPoint);
        (*panes[i])->setTabStop(false);
        (*panes[i])->setEnabled(false);
    }

    DBNav = Named(new TDBNavigator(Panel2), "DBNav");
    DBNav->setGeometry(163, 0, 10, 10);
    // The navigator moves through the same data source the panes show.
    DBNav->setDataSource(DataSource1);

    // On the form itself, above the client panel.
    RVFrage = MakePane(Client, "RVFrage", QRect(21, 160, 289, 289), RVStyle1, DataSource1, "FRAGE");

    // The container of the skip warning. It starts hidden; its size and its children's places come
    // from PlaceSkipWarning, not from these design values.
    Panel3 = Named(new QWidget(Client), "Panel3");
    Panel3->setGeometry(28, 276, 275, 158);
    Panel3->setAutoFillBackground(true);
    Panel3->hide();
    Panel4 = MakePanel(Panel3, "Panel4", QRect(0, 0, 275, 33), clRed(), Qt::white,
                       MakeFont(QString::fromUtf8("Arial"), -16, true));
    Panel4->setText(QString::fromUtf8("Wichtiger Hinweis!"));
    Label4 = Named(new QLabel(Panel3), "Label4");
    Label4->setGeometry(12, 40, 321, 81);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Built from a TButtonRow written in place, in the same look as the table's buttons.
    PAnotCheck = MakeButton(Panel3, {"PAnotCheck", 11, 122, 118, 27, "Weiter", true, "Weiter"});
    PACheck = MakeButton(Panel3, {"PACheck", 148, 122, 118, 27, "Antworten", true, "Antworten"});

    // Each show or hide of the warning places it anew and reshapes the question pane's text area
    // above it.
    new TVisibilityWatch(Panel3, [this] { PlaceSkipWarning(); });

    // Panel5 holds a 32-pixel bold caption. Panel6 spans y 417 to 447 and so overlaps the lower
    // part of Panel5, which spans y 371 to 447.
    Panel5 = MakePanel(Client, "Panel5", QRect(23, 371, 286, 76), clBtnFace(), Qt::black,
                       MakeFont(QString::fromUtf8("Arial"), -32, true));
    Panel5->hide();
    Panel6 = MakePanel(Client, "Panel6", QRect(23, 417, 286, 30), clBtnFace(), QColor(128, 0, 0),
                       MakeFont(QString::fromUtf8("Arial"), -13, true));
    Panel6->hide();

    // The question pane, the verdict, the note and the warning lie over the client panel.
    RVFrage->raise();
    Panel5->raise();
    Panel6->raise();
    Panel3->raise();

    // The resizer is created on Client, so it is tied to the client area and not to the menu or
    // the status bar.
    FormR = Named(new TFormResizer(Client), "FormR");
    Timer1 = Named(new TTimer(this), "Timer1");
    Timer1->setEnabled(false);
    // Timer1 and Timer3 tick each second and Timer2 every five seconds; none of them runs until it
    // is enabled.
    Timer1->setInterval(1000);
    Timer2 = Named(new TTimer(this), "Timer2");
    Timer2->setEnabled(false);
    Timer2->setInterval(5000);
    Timer3 = Named(new TTimer(this), "Timer3");
    Timer3->setEnabled(false);
    Timer3->setInterval(1000);
    ZIP = Named(new TZipMaster(this), "ZIP");
    // Extraction overwrites existing files.
    ZIP->setExtrOverwrite(true);
    ThemeManager1 = Named(new TThemeManager(this), "ThemeManager1");
    ThemeManager1->setOptions(TThemeManager::toAllowNonClientArea | TThemeManager::toAllowControls
                              | TThemeManager::toSubclassPanel | TThemeManager::toSubclassSpeedButtons
                              | TThemeManager::toSubclassWinControl | TThemeManager::toResetMouseCapture
                              | TThemeManager::toSetTransparency);

    PopFR = Named(new QMenu(this), "PopFR");
    NFrage = PopFR->addAction(QString::fromUtf8("Nächste Frage"));
    VFrage = PopFR->addAction(QString::fromUtf8("Vorherige Frage"));
    Antwortpr = PopFR->addAction(QString::fromUtf8("Antwort prüfen"));
    PopFR->addSeparator();
    StartLA = PopFR->addAction(QString::fromUtf8("Start des Lernabschnitts"));
    LAPause = PopFR->addAction(QString::fromUtf8("Lernabschnitts pausieren"));
    EErgebnis = PopFR->addAction(QString::fromUtf8("Erreichtes Ergebnis"));
    // Question moves, answer checking and pause start disabled; StartLA and EErgebnis stay
    // enabled.
    for (QAction* item : {NFrage, VFrage, Antwortpr, LAPause})
        item->setEnabled(false);

    // The two hints that contain a "|" belong to NewBog and FBwahl, the only controls switched to
    // show tips below.
    const QPair<QWidget*, const char*> hints[] = {
        {StartB, " Lernabschnitt / Prüfung starten (Alt+Shortcut oder  Funktionstaste F2)"},
        {PauseB, " Lernabschnitt / Prüfung pausieren (Alt+P oder  Funktionstaste F4)"},
        {AuswB, " Zeigt Ihnen das erreichte Ergebnis an und den aktuellen Stand der Bearbeitung"},
        {VFB, " Zur vorherigen Frage wechseln (Alt+Z oder Funktionstaste F5)"},
        {NFB, " Zur nächsten Frage wechseln (Alt+V oder Funktionstaste F8)"},
        {FRCheck, " Nachdem Sie Ihre Antwort eingegeben haben klicken Sie bitte hier um die Antwort zu prüfen (F3)"},
        {Cheat, " Zeigt die Musterantwort zu der gestellten Frage an"},
        {NewBog, "Klicken Sie hier wenn Sie einen neuen\rFragebogen beginnen möchten. Dann\rwählen Sie den Bogen im "
                 "Dropdown\raus.\r| Einen anderen Fragebogen auswählen."},
        {FBwahl, "Wählen Sie hier den Fragebogen\raus den Sie bearbeiten möchten.|Wählen Sie hier den Fragebogen aus "
                 "den Sie bearbeiten möchten."},
        {EndePr, " Bitte klicken Sie hier um diesen Lehrnabschnitt zu beenden"},
        {PACheck, " Prüfen Sie Ihre Antwort hier auf Richtigkeit"},
    };
    // Hints are stored first; the show-hint switches below then decide which controls pop them up.
    for (const auto& h : hints)
        setHint(h.first, QString::fromUtf8(h.second));
    // Only these two pop up their short part as a tip; every hint goes to the status bar.
    for (QWidget* w : std::initializer_list<QWidget*>{this, Panel2, Client})
        setShowHint(w, false);
    setShowHint(NewBog, true);
    setShowHint(FBwahl, true);

    // Height is client 520 plus status bar 22 plus the menu: with a 21-pixel menu the form gets
    // 784 x 563.
    resize(784, 520 + 22 + MainMenu1->sizeHint().height());
    // Menu, client area and status bar are placed once here; the constructor's sizes alone do not
    // place them.
    PlaceMenuAndStatusBar();
}

void TfrmVIZFragen::PlaceSkipWarning()
{
    // The label's left edge grows with the window while the panel's margin stays 12: held to the
    // panel's right edge, the warning wraps inside the panel instead of running out of it.
    const int labelWidth = RVFrage->width() - 4 - qMax(12, Label4->x());
    // SkipWarningPlace works out the panel's rectangle, the header and label heights and the
    // buttons' top from the pane's geometry and the label's wrapped height.
    const TSkipWarningPlace place =
        SkipWarningPlace(RVFrage->geometry(), Label4->y(), Label4->heightForWidth(labelWidth), PAnotCheck->height());
    Panel3->setGeometry(place.Panel);
    Panel4->resize(Panel3->width(), place.HeaderHeight);
    Label4->resize(labelWidth, place.LabelHeight);
    // Only the buttons' tops change; they keep their horizontal places.
    PAnotCheck->move(PAnotCheck->x(), place.ButtonsTop);
    PACheck->move(PACheck->x(), place.ButtonsTop);
    // While the warning shows, the question's text stays above it and scrolls there when it is longer.
    // (The formatting rectangle is in the pane's coordinates inside its frame.)
    const int frame = RVFrage->frameWidth();
    // Without the warning, the text may use the pane's whole inner height.
    int visibleBottom = RVFrage->height() - 2 * frame;
    if (!Panel3->isHidden())
        visibleBottom = qMin(visibleBottom, Panel3->y() - RVFrage->y() - frame);
    QRect text = RVFrage->FormatRect();
    // The -1 is needed because QRect's bottom is inclusive. With a bottom margin of 10 the example
    // above ends at 104.
    text.setBottom(visibleBottom - 1 - RVFrage->BottomMargin());
    RVFrage->setFormatRect(text);
}

void TfrmVIZFragen::PlaceMenuAndStatusBar()
{
    const int menu = MainMenu1->sizeHint().height();
    // The menu keeps its preferred height across the full width, the status bar the last 22
    // pixels. Client fills the space between them.
    MainMenu1->setGeometry(0, 0, width(), menu);
    SBar->setGeometry(0, height() - 22, width(), 22);
    // The client height is clamped at 0 for very short windows. A 563-pixel form with a 21-pixel
    // menu gives 563 - 21 - 22 = 520.
    Client->setGeometry(0, menu, width(), qMax(0, height() - menu - 22));
}
