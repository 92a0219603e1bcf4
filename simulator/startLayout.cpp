// Construction of the simulator window: the radio set, the task area, the toolbar and its menus, built
// from tables at the layout's pixel positions.
#include "start.h"

#include "ExplorerButton.h"
#include "Fonts.h"
#include "Gpshape.h"
#include "Hints.h"
#include "Moved.h"
#include "Screen.h"
#include "SysColors.h"
#include "Swivels.h"
#include "Timer.h"
#include "TransBtn.h"

#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Copies the control's palette, changes only the one role and sets the copy back, so every other
// role the control inherited stays as it was.
void SetColor(QWidget* Control, QPalette::ColorRole Role, const QColor& Color)
{
    QPalette pal = Control->palette();
    pal.setColor(Role, Color);
    Control->setPalette(pal);
}

// Makes a named frame at fixed bounds and fills it with the converted colour; without
// setAutoFillBackground the Window colour set in the palette would not be painted.
QFrame* MakePanel(QWidget* Parent, const char* Name, const QRect& Bounds, TColor Color)
{
    auto* panel = new QFrame(Parent);
    panel->setObjectName(QString::fromUtf8(Name));
    panel->setGeometry(Bounds);
    SetColor(panel, QPalette::Window, ColorFromTColor(Color));
    panel->setAutoFillBackground(true);
    return panel;
}

// Every label is plain text, left and top aligned, and carries one font and one text colour;
// Bounds decides its size, as the branch below shows.
QLabel* MakeLabel(QWidget* Parent, const char* Name, const QRect& Bounds, const QString& Caption, const QFont& Font,
                  const QColor& Color)
{
    auto* label = new QLabel(Caption, Parent);
    label->setObjectName(QString::fromUtf8(Name));
    // Texts come from files the learner can edit: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font);
    SetColor(label, QPalette::WindowText, Color);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An empty rectangle means "place only": QRect(193, 113, 0, 0) for "SCAN" puts the label's
    // corner at 193,113 and lets adjustSize fit it to the text. Any rectangle with width and
    // height fixes the label's size instead.
    if (Bounds.isEmpty()) {
        label->move(Bounds.topLeft());
        label->adjustSize();
    } else {
        label->setGeometry(Bounds);
    }
    return label;
}

// One row of the shape table, with its fields in the order CreateRadio hands them to the
// TManyShape setters; the colours go through ColorFromTColor first.
struct TShapeDef
{
    const char* Name;
    int Left, Top, Width, Height;
    TManyShape::TGPShapeType Shape;
    int RoundPerc;
    TColor Back, GradientTo;
    TManyShape::TFillDirection Direction;
    TManyShape::TSurfaceType Surface;
    TColor Outline;
    int OutlineWidth;
};

using S = TManyShape;
// In painting order: what comes later lies on top.
const TShapeDef RadioShapes[] = {
    {"VHFShape1", 0, 0, 388, 249, S::gstRoundRect, 10, 3026478, 5723991, S::gdRight, S::stGradientFill, 3026478, 1},
    {"VHFShape2", 15, 18, 353, 226, S::gstRoundRect, 8, 0, 0, S::gdUp, S::stBrushOpaque, 0, 1},
    {"VHFShape3", 24, 19, 338, 224, S::gstRoundRect, 2, 5723991, 5723991, S::gdRight, S::stGradientFill, 0, 1},
    {"VHFShape4", 115, 23, 241, 164, S::gstRoundRect, 4, 0, 0, S::gdRight, S::stBrushOpaque, 0, 3},
    {"VHFShape5", 120, 24, 233, 161, S::gstRoundRect, 1, 5723991, 5723991, S::gdRight, S::stGradientFill, 0, 1},
    {"VHFShape6", 30, 24, 81, 17, S::gstRoundRect, 35, 3026478, 0, S::gdUp, S::stGradientFill, 0, 1},
    {"VHFShape7", 30, 45, 81, 17, S::gstRoundRect, 35, 3026478, 0, S::gdUp, S::stGradientFill, 0, 1},
    {"VHFShape8", 30, 66, 81, 17, S::gstRoundRect, 35, 3026478, 0, S::gdUp, S::stGradientFill, 0, 1},
    {"VHFShape9", 30, 87, 81, 17, S::gstRoundRect, 35, 3026478, 0, S::gdUp, S::stGradientFill, 0, 1},
    {"VHFShape10", 30, 108, 81, 17, S::gstRoundRect, 35, 3026478, 0, S::gdUp, S::stGradientFill, 0, 1},
    {"VHFShape11", 30, 129, 81, 17, S::gstRoundRect, 35, 3026478, 0, S::gdUp, S::stGradientFill, 0, 1},
    {"VHFShape12", 122, 27, 172, 75, S::gstRoundRect, 5, 0, 0, S::gdUp, S::stBrushOpaque, 0, 1},
    {"VHFShape22", 124, 29, 172, 75, S::gstRoundRect, 5, 8233611, 9608338, S::gdDown, S::stGradientFill, 8424576, 6},
    {"VHFShape13", 301, 38, 49, 49, S::gstRoundSquare, 25, 3026478, 5723991, S::gdDown, S::stBrushOpaque, 2039583, 2},
    {"VHFShape99", 306, 43, 39, 39, S::gstRoundSquare, 25, 13336861, 15581057, S::gdUp, S::stBrushOpaque, 0, 1},
    {"VHFShape14", 122, 110, 57, 33, S::gstRoundRect, 25, 3026478, 610480, S::gdLeft, S::stBrushOpaque, 2039583, 3},
    {"VHFShape15", 180, 110, 57, 33, S::gstRoundRect, 25, 3026478, 610480, S::gdLeft, S::stBrushOpaque, 2039583, 3},
    {"VHFShape16", 238, 110, 57, 33, S::gstRoundRect, 25, 3026478, 610480, S::gdLeft, S::stBrushOpaque, 2039583, 3},
    {"VHFShape17", 295, 110, 57, 33, S::gstRoundRect, 25, 3026478, 610480, S::gdLeft, S::stBrushOpaque, 2039583, 3},
    {"VHFShape18", 122, 148, 57, 33, S::gstRoundRect, 25, 3026478, 610480, S::gdLeft, S::stBrushOpaque, 2039583, 3},
    {"VHFShape19", 295, 148, 57, 33, S::gstRoundRect, 25, 3026478, 610480, S::gdLeft, S::stBrushOpaque, 2039583, 3},
    {"VHFShape20", 55, 159, 56, 26, S::gstRoundRect, 5, 6865610, 5723991, S::gdDown, S::stBrushOpaque, 0, 2},
    {"CallShape", 184, 114, 47, 24, S::gstRectangle, 25, 14807278, 0, S::gdUp, S::stBrushOpaque, 7895160, 1},
};

// One rubber key of the set: its object name, caption and bounds inside VHFPanel1.
struct TKeyDef
{
    const char* Name;
    const char* Caption;
    int Left, Top, Width, Height;
};

// Each key lies inside one of the shapes: BtnPower at 59,161 (48 by 20) stays inside VHFShape20 at
// 55,159 (56 by 26), and BtnDual at 127,114 stays inside VHFShape14 at 122,110. This order must
// match the keys array in CreateRadio, which binds row i to pointer i.
const TKeyDef RadioKeys[] = {
    {"BtnDual", "DUAL", 127, 114, 46, 24},     {"BtnDial", "DIAL", 243, 114, 46, 24},
    {"BtnCall", "CALL", 300, 114, 46, 24},     {"BtnHilo", "HI/LO", 127, 152, 46, 24},
    {"BtnDimmer", "DIMMER", 300, 152, 46, 24}, {"BtnPower", "Power", 59, 161, 48, 20},
};

// Height is passed negated to MakeFont; the label's actual height is then taken from the font's
// metrics, and its width is 290 minus Left.
struct TDisplayDef
{
    const char* Name;
    int Left, Top;
    const char* Family;
    int Height;
    bool Italic;
};

// The display labels share its inside; each reaches to the display's right edge.
const TDisplayDef DisplayDefs[] = {
    {"L_FD1", 186, 38, "Arial", 11, false},     {"L_FD2", 135, 54, "Arial", 11, false},
    {"L_FD3", 199, 54, "Arial", 11, false},     {"L_FD4", 135, 66, "Arial", 11, false},
    {"L_FD5", 208, 66, "Arial", 11, false},     {"L_FD6", 135, 78, "Courier New", 11, false},
    {"L_FD7", 238, 56, "Arial", 37, true},      {"L_FD8", 135, 38, "Arial", 11, false},
    {"L_FD9", 216, 78, "Arial", 11, false},     {"Label10", 172, 66, "Arial", 11, false},
    {"BlinkLbl", 200, 80, "Courier New", 11, false},
};

// The pointer picture: a white hand with a raised index finger on a red square.
QPixmap PointerPicture()
{
    // A 20 by 20 red square. The finger, fist and thumb are joined into one simplified path, so
    // overlapping outlines merge and only the outer edge is stroked.
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(220, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 1.5, 3.5, 10), 1.7, 1.7);  // index finger
    hand.addRoundedRect(QRectF(5, 9, 11, 9.5), 2.5, 2.5);    // fist
    hand.addRoundedRect(QRectF(3, 10.5, 4, 5), 1.8, 1.8);    // thumb
    p.drawPath(hand.simplified());
    p.setPen(QPen(Qt::black, 0.6));
    // Two short lines across the fist, drawn with a thinner pen after the outline.
    p.drawLine(QPointF(11.5, 12), QPointF(16, 12));
    p.drawLine(QPointF(11.5, 14.5), QPointF(16, 14.5));
    return QPixmap::fromImage(img);
}

} // namespace

// The module's cursor pictures: 3 a pointing hand, 4 a hand that grips (for moving things about).
QCursor TfrmStart::CursorPicture(int Number)
{
    // Only Number 3 gives the pointing hand; any other number, not just 4, gives the gripping
    // hand. Each is drawn on a transparent 32 by 32 image as one merged path.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    QPainterPath hand;
    // The pointing hand is a raised finger over a palm, with a thumb on the left.
    if (Number == 3) {
        hand.addRoundedRect(QRectF(5, 1, 5, 14), 2.5, 2.5);
        hand.addRoundedRect(QRectF(4, 11, 15, 13), 4, 4);
        hand.addRoundedRect(QRectF(1, 13, 5, 7), 2.5, 2.5);
    } else {
        // Four fingers stand on the palm. For i = 3 the finger starts at x 16.9 and ends at 20.9,
        // still inside the palm's 3..21.
        hand.addRoundedRect(QRectF(3, 6, 18, 14), 5, 5);
        for (int i = 0; i < 4; ++i)
            hand.addRoundedRect(QRectF(4 + 4.3 * i, 3, 4, 8), 2, 2);
    }
    p.drawPath(hand.simplified());
    p.end();
    // The hot spot is the fingertip (7,1) for the pointing hand and the palm's middle (12,12) for
    // the gripping one.
    return QCursor(QPixmap::fromImage(img), Number == 3 ? 7 : 12, Number == 3 ? 1 : 12);
}

// Drawn in code on a transparent 32 by 32 image: a dark rounded body, a display window, four slots
// on the left, a round knob and a short aerial line above the body.
QImage TfrmStart::WindowPicture()
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(1.5, 6.5, 29, 20), 3, 3);
    p.setBrush(QColor(245, 145, 40));
    p.drawRoundedRect(QRectF(12, 9, 16, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(4, 9 + 4 * i, 6, 2), 1, 1);
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QPointF(20, 22), 3, 3);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(26, 6.5), QPointF(26, 0.5));
    return img;
}

// A tick made of two strokes that meet at 6.5,12; the round caps close the joint between them.
QPixmap TfrmStart::ClosePicture()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 140, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
    p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
    p.end();
    return QPixmap::fromImage(img);
}

namespace {

// A small picture for a menu entry: a coloured tile with a sign.
QIcon MenuPicture(const QColor& Tile, const QString& Sign)
{
    // The outline is the tile colour darkened, and the sign is centred in white bold on the 16 by
    // 16 tile. CreateToolBar uses the same picture as the bitmap of its toolbar buttons.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Tile.darker(150));
    p.setBrush(Tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::white);
    QFont f = MakeFont(QString::fromUtf8("Arial"), -10, true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, Sign);
    p.end();
    return QIcon(QPixmap::fromImage(img));
}

// Appends the entry to Menu, so menus list entries in call order; the object name lets the entry
// be found by name.
QAction* MakeEntry(QMenu* Menu, const char* Name, const char* Caption, const QColor& Tile, const char* Sign)
{
    QAction* a = Menu->addAction(MenuPicture(Tile, QString::fromUtf8(Sign)), QString::fromUtf8(Caption));
    a->setObjectName(QString::fromUtf8(Name));
    return a;
}

} // namespace

// Sets up the window, then the toolbar, the radio set and the task area, and only then the
// pointers and timers. Later children lie above earlier ones, so the pointers sit on top of the
// rest of Panel1.
void TfrmStart::CreateComponents()
{
    setObjectName(QString::fromUtf8("frmStart"));
    setWindowTitle(QString::fromUtf8("Morvane Lernsoftware – Gerätebedienung Binnenschifffahrtsfunk für das UKW "
                        "Sprechfunkzeugnis (VIZ)"));
    setFont(MakeFont(QString::fromUtf8("MS Sans Serif"), -11));
    setWindowIcon(QIcon(QPixmap::fromImage(WindowPicture())));
    SetColor(this, QPalette::Window, clBtnFace());
    setAutoFillBackground(true);
    resize(792, 566);
    // Taken right after the resize, so the design size is always 792 by 566, whatever the window
    // later becomes.
    FDesignSize = size();

    // Panel1 covers the whole design size and carries everything else; StrongFocus lets it take
    // keyboard focus from a click or from Tab.
    Panel1 = MakePanel(this, "Panel1", QRect(0, 0, 792, 566), 16311512);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFont(MakeFont(QString::fromUtf8("Courier"), -11));
    Panel1->setFocusPolicy(Qt::StrongFocus);

    // A two-pixel rule at y 28, directly under the toolbar, which spans -1 to 28.
    Shape5 = MakePanel(Panel1, "Shape5", QRect(15, 28, 761, 2), 9669526);

    CreateToolBar();
    CreateRadio();
    CreateTaskArea();

    const QPixmap pointer = PointerPicture();
    Panel5 = MakePanel(Panel1, "Panel5", QRect(592, 314, 25, 26), 16311512);
    Panel6 = MakePanel(Panel1, "Panel6", QRect(623, 314, 25, 26), 16311512);
    Image1 = new QLabel(Panel5);
    Image2 = new QLabel(Panel6);
    // Both pointers show the same pixmap, scaled to their 25 by 26 labels.
    for (QLabel* image : {Image1, Image2}) {
        image->setObjectName(image == Image1 ? QString::fromUtf8("Image1") : QString::fromUtf8("Image2"));
        image->setGeometry(0, 0, 25, 26);
        image->setScaledContents(true);
        image->setPixmap(pointer);
    }
    // A pointer shows the key; it must not take the click meant for the key under it.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel5, Panel6, Image1, Image2})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    Panel5->hide();
    Panel6->hide();

    // Interval in milliseconds for each timer. Every timer starts disabled, and its name
    // Timer1..Timer5 comes from its place in this table, so the rows must stay in that order.
    const std::pair<TTimer**, int> timers[] = {
        {&Timer1, 150}, {&Timer2, 6000}, {&Timer3, 1500}, {&Timer4, 20}, {&Timer5, 300}};
    int n = 1;
    for (auto [timer, interval] : timers) {
        *timer = new TTimer(this);
        (*timer)->setObjectName(QString::fromUtf8("Timer") + QString::number(n++));
        (*timer)->setEnabled(false);
        (*timer)->setInterval(interval);
    }
}

// The five buttons tile the toolbar: lefts 0, 210, 420, 630 and 710 with widths 210, 210, 210, 80
// and 80 end exactly at 790, the toolbar's width.
void TfrmStart::CreateToolBar()
{
    ToolBar1 = MakePanel(Panel1, "ToolBar1", QRect(1, -1, 790, 29), 16311512);
    struct TButtonDef
    {
        TExplorerButton** Button;
        const char* Name;
        const char* Caption;
        int Left, Width;
        const char* Sign;
    };
    const TButtonDef buttons[] = {
        {&ProgZu, "ProgZu", "&Programm", 0, 210, "P"},
        {&SeeF, "SeeF", "             &Sonderfunktionen Maus", 210, 210, "S"},
        {&Aufgz, "Aufgz", "&Aufgaben", 420, 210, "A"},
        {&Hbut, "Hbut", "&Hilfe", 630, 80, "?"},
        {&ueber, "ueber", "&Info", 710, 80, "i"},
    };
    // Each row's member pointer is filled through d.Button, so the members are set once this loop
    // has run.
    for (const TButtonDef& d : buttons) {
        auto* b = new TExplorerButton(ToolBar1);
        *d.Button = b;
        b->setObjectName(QString::fromUtf8(d.Name));
        b->setGeometry(d.Left, 2, d.Width, 22);
        b->setCaption(QString::fromUtf8(d.Caption));
        b->setBitmap(MenuPicture(QColor(200, 40, 40), QString::fromUtf8(d.Sign)).pixmap(16, 16));
        b->setPopupMark(true);
        b->setMonoDisplay(true);
        b->setUnselectedFontColor(ColorFromTColor(9669526));
        b->setFontColor(Qt::red);
        b->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -13, true));
        setScreenCursor(b, crHandPoint);
    }

    // One tile colour per menu: info for PopupMenu1, tasks for PopupMenu2, mouse for PopupMenu3
    // and program for PopupMenu4.
    const QColor program(70, 110, 170), mouse(60, 140, 90), tasks(190, 110, 40), info(120, 80, 160);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QString::fromUtf8("PopupMenu1"));
    About = MakeEntry(PopupMenu1, "About", "Über", info, "i");
    Hotl = MakeEntry(PopupMenu1, "Hotl", "Hotline", info, "@");

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QString::fromUtf8("PopupMenu2"));
    // The signs number the entries 1 to 9 in menu order, but the object names don't follow it: A5
    // is third, A3 fourth and A4 seventh.
    A1 = MakeEntry(PopupMenu2, "A1", "Gerät einschalten", tasks, "1");
    A2 = MakeEntry(PopupMenu2, "A2", "Auf Binnenfunk wechseln", tasks, "2");
    A5 = MakeEntry(PopupMenu2, "A5", "Kanalauswahl", tasks, "3");
    A3 = MakeEntry(PopupMenu2, "A3", "Notruf Kanal einstellen (hier K 10)", tasks, "4");
    A6 = MakeEntry(PopupMenu2, "A6", "Anrufkanal programmieren", tasks, "5");
    A7 = MakeEntry(PopupMenu2, "A7", "Kanalbezeichnung ändern", tasks, "6");
    A4 = MakeEntry(PopupMenu2, "A4", "Squelch einstellen", tasks, "7");
    A8 = MakeEntry(PopupMenu2, "A8", "Scrambler einschalten", tasks, "8");
    A9 = MakeEntry(PopupMenu2, "A9", "Geräteeinstellungen ändern", tasks, "9");

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QString::fromUtf8("PopupMenu3"));
    AufB = MakeEntry(PopupMenu3, "AufB", "Auf Binnenfunk wechseln", mouse, "B");
    PopupMenu3->addSeparator();
    AnrufkanalP = MakeEntry(PopupMenu3, "AnrufkanalP", "Anrufkanal programmieren", mouse, "K");
    PopupMenu3->addSeparator();
    BZKanal = MakeEntry(PopupMenu3, "BZKanal", "Kanalbezeichnungen", mouse, "N");
    PopupMenu3->addSeparator();
    SCon = MakeEntry(PopupMenu3, "SCon", "Scrambler einschalten", mouse, "S");
    PopupMenu3->addSeparator();
    SetMode = MakeEntry(PopupMenu3, "SetMode", "Anlagen Einstellungen (SET MODE)", mouse, "E");

    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QString::fromUtf8("PopupMenu4"));
    Adjust = MakeEntry(PopupMenu4, "Adjust", "Einstellungen...", program, "E");
    PopupMenu4->addSeparator();
    Programmbeenden1 = MakeEntry(PopupMenu4, "Programmbeenden1", "Programm beenden", program, "X");
}

// The movable panel has the same 388 by 249 size as VHFShape1's table row; the shapes, keys,
// display labels and knob panels are all children of it.
void TfrmStart::CreateRadio()
{
    VHFPanel1 = new TMovedPanel(Panel1);
    VHFPanel1->setObjectName(QString::fromUtf8("VHFPanel1"));
    VHFPanel1->SetBounds(200, 50, 388, 249);
    SetColor(VHFPanel1, QPalette::Window, ColorFromTColor(16311512));
    VHFPanel1->setAutoFillBackground(true);
    VHFPanel1->setFocusPolicy(Qt::StrongFocus);

    // Must list the members in the same order as RadioShapes, because row i is stored through
    // shapes[i]; VHFShape22 therefore comes between VHFShape12 and VHFShape13 in both.
    TManyShape** shapes[] = {&VHFShape1,  &VHFShape2,  &VHFShape3,  &VHFShape4,  &VHFShape5,  &VHFShape6,
                             &VHFShape7,  &VHFShape8,  &VHFShape9,  &VHFShape10, &VHFShape11, &VHFShape12,
                             &VHFShape22, &VHFShape13, &VHFShape99, &VHFShape14, &VHFShape15, &VHFShape16,
                             &VHFShape17, &VHFShape18, &VHFShape19, &VHFShape20, &CallShape};
    int i = 0;
    for (const TShapeDef& d : RadioShapes) {
        auto* s = new TManyShape(VHFPanel1);
        *shapes[i++] = s;
        s->setObjectName(QString::fromUtf8(d.Name));
        s->setGeometry(d.Left, d.Top, d.Width, d.Height);
        s->setShape(d.Shape);
        s->setRoundPerc(d.RoundPerc);
        s->setBackColor(ColorFromTColor(d.Back));
        s->setGradientToColor(ColorFromTColor(d.GradientTo));
        s->setFillDirection(d.Direction);
        s->setSurfaceType(d.Surface);
        s->setOutlineColor(ColorFromTColor(d.Outline));
        s->setOutlineWidth(d.OutlineWidth);
    }
    // VHFShape1 gets the alClient alignment after its table geometry, which already equals the
    // panel's size.
    VHFShape1->setAlign(TManyShape::alClient);

    const QFont keyFont = MakeFont(QString::fromUtf8("Arial"), -11, true);
    Label1 = MakeLabel(VHFPanel1, "Label1", QRect(193, 113, 0, 0), QString::fromUtf8("SCAN"), keyFont, Qt::black);
    // The small panel behind the white "TAG" text. Label1, Shape1 and Label2 all lie inside
    // CallShape's bounds 184,114,47,24.
    Shape1 = MakePanel(VHFPanel1, "Shape1", QRect(195, 126, 26, 10), 0);
    Label2 = MakeLabel(VHFPanel1, "Label2", QRect(200, 126, 0, 0), QString::fromUtf8("TAG"),
                       MakeFont(QString::fromUtf8("Arial"), -8, true), Qt::white);

    // BtnScan has exactly CallShape's bounds. It is created after the SCAN and TAG texts, so it
    // lies above them and takes their clicks.
    BtnScan = new TTransparentBtn(VHFPanel1);
    BtnScan->setObjectName(QString::fromUtf8("BtnScan"));
    BtnScan->setGeometry(184, 114, 47, 24);
    BtnScan->setTopColor(ColorFromTColor(14807278));
    BtnScan->setBottomColor(ColorFromTColor(14807278));
    BtnScan->setBevelWidth(1);

    // Btn16 has exactly VHFShape99's bounds, 306,43,39,39.
    Btn16 = new TTransparentBtn(VHFPanel1);
    Btn16->setObjectName(QString::fromUtf8("Btn16"));
    Btn16->setGeometry(306, 43, 39, 39);
    Btn16->setCaption(QString::fromUtf8("16"));
    Btn16->setFont(MakeFont(QString::fromUtf8("Arial"), -12, true));
    SetColor(Btn16, QPalette::ButtonText, ColorFromTColor(14807278));
    SetColor(Btn16, QPalette::WindowText, ColorFromTColor(14807278));
    Btn16->setTopColor(ColorFromTColor(15581057));
    Btn16->setBottomColor(ColorFromTColor(15581057));
    Btn16->setBevelWidth(2);
    Btn16->setRoundedCorners(false);

    // Must follow the order of RadioKeys, since row i is stored through keys[i].
    QPushButton** keys[] = {&BtnDual, &BtnDial, &BtnCall, &BtnHilo, &BtnDimmer, &BtnPower};
    i = 0;
    for (const TKeyDef& d : RadioKeys) {
        auto* k = new QPushButton(QString::fromUtf8(d.Caption), VHFPanel1);
        *keys[i++] = k;
        k->setObjectName(QString::fromUtf8(d.Name));
        k->setGeometry(d.Left, d.Top, d.Width, d.Height);
        k->setFont(keyFont);
        setScreenCursor(k, crHandPoint);
        // TabFocus keeps a click on a key from taking focus away from the knobs and panels.
        k->setFocusPolicy(Qt::TabFocus);
        // Rubber keys of the set: dark grey with white print.
        k->setStyleSheet(QString::fromUtf8("QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5a5a5a, "
                              "stop:1 #2e2e2e); color: white; border: 1px solid #151515; border-radius: 3px; }"
                              "QPushButton:pressed { background: #202020; }"
                              "QPushButton:disabled { color: #c8c8c8; }"));
    }
    // These two are not QPushButtons, so they get the hand cursor outside the key loop.
    setScreenCursor(BtnScan, crHandPoint);
    setScreenCursor(Btn16, crHandPoint);

    // Must follow the order of DisplayDefs. Each label starts empty and hidden; L_FD1 at Left 186,
    // for example, is 290 - 186 = 104 pixels wide.
    QLabel** display[] = {&L_FD1, &L_FD2, &L_FD3, &L_FD4, &L_FD5, &L_FD6,
                          &L_FD7, &L_FD8, &L_FD9, &Label10, &BlinkLbl};
    i = 0;
    for (const TDisplayDef& d : DisplayDefs) {
        const QFont f = MakeFont(QString::fromUtf8(d.Family), -d.Height, true, d.Italic);
        const int height = QFontMetrics(f).height();
        QLabel* l = MakeLabel(VHFPanel1, d.Name, QRect(d.Left, d.Top, 290 - d.Left, height), QString(), f, Qt::black);
        *display[i++] = l;
        l->hide();
    }
    // Label10 keeps the fixed text "SC" and is shrunk to fit it. BlinkLbl is narrowed to 12
    // pixels, and L_FD7, the large italic line, gets a fixed width of 56.
    Label10->setText(QString::fromUtf8("SC"));
    Label10->resize(Label10->sizeHint());
    BlinkLbl->resize(12, BlinkLbl->height());
    L_FD7->resize(56, L_FD7->height());

    Label3 = MakeLabel(VHFPanel1, "Label3", QRect(177, 3, 0, 0), QString::fromUtf8("VHF Marine"), keyFont, Qt::white);

    // One hint text, shared by all three knobs.
    const QString knobHint = QString::fromUtf8("Links    = linke Maustaste\rRechts = rechte Maustaste|");
    Panel2 = MakePanel(VHFPanel1, "Panel2", QRect(30, 186, 162, 55), 5723991);
    // With mouse tracking on, Panel2 gets mouse-move events even while no button is held.
    Panel2->setMouseTracking(true);
    Panel2->setFocusPolicy(Qt::ClickFocus);
    const QFont printFont = MakeFont(QString::fromUtf8("Arial"), -8, true);
    Label4 = MakeLabel(Panel2, "Label4", QRect(66, 8, 0, 0), QString::fromUtf8("VOL"), printFont, Qt::white);
    Label5 = MakeLabel(Panel2, "Label5", QRect(128, 8, 0, 0), QString::fromUtf8("SQL"), printFont, Qt::white);
    // Panel3 holds the channel knob. The knob is placed at -2,-3 with a size of 95 inside this 92
    // by 93 panel, so its edges are clipped by the panel.
    Panel3 = MakePanel(VHFPanel1, "Panel3", QRect(193, 148, 92, 93), 5723991);

    tSwivel1 = new tSwivel(Panel2);
    tSwivel2 = new tSwivel(Panel2);
    tSwivel3 = new tSwivel(Panel3);
    // The first two knobs, on Panel2, run 0..100 in steps of 4; the channel knob runs
    // 0..RadioSet::ChannelKnobMax in steps of 1.
    const struct
    {
        tSwivel* Knob;
        const char* Name;
        int Left, Top, Size, Step, Max;
    } knobs[] = {{tSwivel1, "tSwivel1", 21, 7, 45, 4, 100},
                 {tSwivel2, "tSwivel2", 84, 6, 45, 4, 100},
                 {tSwivel3, "tSwivel3", -2, -3, 95, 1, Drumola::RadioSet::ChannelKnobMax}};
    for (const auto& k : knobs) {
        k.Knob->setObjectName(QString::fromUtf8(k.Name));
        k.Knob->setSize(k.Size);
        k.Knob->setGeometry(k.Left, k.Top, k.Size, k.Size);
        k.Knob->setMinVal(0);
        k.Knob->setMaxVal(k.Max);
        k.Knob->setStep(k.Step);
        k.Knob->setShowFrame(false);
        k.Knob->setScaleOn(true);
        k.Knob->setButtonColor(Qt::black);
        k.Knob->setMainButtonColor(clBtnFace());
        k.Knob->setFocusButtonColor(Qt::red);
        k.Knob->setButSize(4);
        k.Knob->setCtl3D(false);
        k.Knob->setFocusPolicy(Qt::StrongFocus);
        setHint(k.Knob, knobHint);
        setShowHint(k.Knob, true);
        // Cursor 8 is never registered: the knobs keep the arrow.
        setScreenCursor(k.Knob, 8);
    }
}

// Panel4 spans y 428 to 565 at the bottom of Panel1. Two rules at y 12 and 40 frame the task line:
// Label6 is the heading and Label7 the text that changes.
void TfrmStart::CreateTaskArea()
{
    Panel4 = MakePanel(Panel1, "Panel4", QRect(1, 428, 790, 137), 16311512);
    const QFont taskFont = MakeFont(QString::fromUtf8("Times New Roman"), -16);
    Panel4->setFont(taskFont);
    Label6 = MakeLabel(Panel4, "Label6", QRect(24, 18, 86, 20), QString::fromUtf8("Aufgabe"), taskFont, Qt::black);
    Label7 = MakeLabel(Panel4, "Label7", QRect(112, 18, 660, 20), QString(), taskFont, Qt::black);
    Shape3 = MakePanel(Panel4, "Shape3", QRect(15, 12, 761, 2), 9669526);
    Shape2 = MakePanel(Panel4, "Shape2", QRect(15, 40, 761, 2), 9669526);
    // Label8 and Label9 hold the step texts and stay hidden until they are shown. Label9 wraps
    // within its 577 by 57 area.
    Label8 = MakeLabel(Panel4, "Label8", QRect(35, 48, 560, 20), QString(), taskFont, Qt::black);
    Label8->hide();
    Label9 = MakeLabel(Panel4, "Label9", QRect(56, 69, 577, 57), QString(), taskFont, Qt::black);
    Label9->setWordWrap(true);
    Label9->hide();

    const struct
    {
        TTransparentBtn** Button;
        const char* Name;
        int Top;
        const char* Caption;
        const char* Hint;
    } buttons[] = {{&Loesung, "Loesung", 56, "LÖSUNG", "Lösungsschritte anzuzeigen|"},
                   {&LoesungCancel, "LoesungCancel", 86, "ABBRECHEN", "Aufgabe nicht weiter bearbeiten|"}};
    // Both buttons are 129 pixels wide at x 647, so their right edge at 776 meets the rules' right
    // end, 15 + 761.
    for (const auto& d : buttons) {
        auto* b = new TTransparentBtn(Panel4);
        *d.Button = b;
        b->setObjectName(QString::fromUtf8(d.Name));
        b->setGeometry(647, d.Top, 129, 25);
        b->setCaption(QString::fromUtf8(d.Caption));
        setHint(b, QString::fromUtf8(d.Hint));
        b->setBevelWidth(2);
        b->setTopColor(ColorFromTColor(9669526));
        b->setBottomColor(ColorFromTColor(9669526));
        b->setFont(MakeFont(QString::fromUtf8("Times New Roman"), -13));
    }
    // While no exercise runs, LÖSUNG is visible but disabled and ABBRECHEN is hidden.
    Loesung->setEnabled(false);
    LoesungCancel->hide();
}
