/*
 * Builds, shows and tears down a modal message dialog at run time. ShowCustomDialog takes caption,
 * colour and placement from the active window and calls BuildCustomDialog in lettered mode.
 * BuildCustomDialog either decodes Windows-style flags through DecodeDialogFlags into lettered
 * buttons or makes one button per given caption. It then creates the widgets, asks
 * LayoutCustomDialog where each goes, centres the form and runs it. The caption, font and
 * button-size globals are read on every call, CustomDialog points at the form while it runs, and
 * the beep goes through a replaceable seam.
 */
#include "mb.h"

#include "DialogPictures.h"
#include "Image.h"
#include "ImageList.h"
#include "Seam.h"
#include "SysColors.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace Pelmira {

QString CaptionYes;
QString CaptionNo;
QString CaptionCancel;
QString CaptionOK;
QString CaptionRetry;
QString CaptionAbort;
QString CaptionIgnore;
QFont* ButtonFont = nullptr;
QFont* LabelFont = nullptr;
int ButtonHeight = 0;
int ButtonWidth = 0;
// Set just after the form is created and cleared after exec returns or on any exception, so it is
// non-null only while a dialog is being built or shown.
QDialog* CustomDialog = nullptr;

namespace {

class TSystemBeep : public TDialogBeep
{
public:
    void Beep() override { QApplication::beep(); }
};

// The beep DialogBeep hands out; setDialogBeep installs another in its place.
TSeam<TDialogBeep, TSystemBeep> FBeep;

// Fills only an empty caption, so a caption the program set before the first lettered dialog is
// kept.
void Default(QString& Caption, const char* Value)
{
    if (Caption.isEmpty())
        Caption = QString::fromUtf8(Value);
}

struct TLetterButton
{
    QString Caption;
    int Result = 0;
};

// The results are the Windows message box's button ids (IDOK 1 to IDNO 7). The caption is copied
// here, so the defaults must already be filled in. Any other letter gives an empty caption and
// result 0, which the click handler ignores.
TLetterButton LetterButton(QChar Letter)
{
    switch (Letter.toUpper().unicode()) {
    case u'O': return {CaptionOK, 1};
    case u'C': return {CaptionCancel, 2};
    case u'A': return {CaptionAbort, 3};
    case u'R': return {CaptionRetry, 4};
    case u'I': return {CaptionIgnore, 5};
    case u'Y': return {CaptionYes, 6};
    case u'N': return {CaptionNo, 7};
    default: return {};
    }
}

// Escape and the window's close give the cancel result where there is one and are ignored otherwise:
// 0 stays the answer of a dialog that could not be shown.
class TCustomDialogForm : public QDialog
{
public:
    explicit TCustomDialogForm(int CancelResult)
        : QDialog(nullptr), FCancelResult(CancelResult)
    {
    }

    void reject() override
    {
        if (FCancelResult != 0)
            done(FCancelResult);
    }

private:
    int FCancelResult;
};

// The owner brought forward: restored when minimised, else made the active window.
void BringOwnerToFront(QWidget* Owner)
{
    if (!Owner)
        return;
    if (Owner->isMinimized())
        Owner->showNormal();
    else {
        Owner->raise();
        Owner->activateWindow();
    }
}

} // namespace

TDialogBeep& DialogBeep()
{
    return FBeep.Current();
}

void setDialogBeep(TDialogBeep* Beep)
{
    FBeep.Install(Beep);
}

// Parts are taken off by size, largest first, not by bit masks. For example, 0x10124 sets
// BringToFront and leaves 0x124. That is at least 0x100, so DefaultButton is 2, leaving 0x24. That
// is at least 0x20, so Icon is 6, leaving 4, which gives "yn". A repeated part or an unknown bit
// leaves a remainder outside 0..5, and Valid stays false.
TDialogFlags DecodeDialogFlags(int Flags)
{
    TDialogFlags d;
    int rest = Flags;
    if (rest >= 0x10000) {
        d.BringToFront = true;
        rest -= 0x10000;
    }
    // 0x100, 0x200 and 0x300 give default buttons 2, 3 and 4; without any of them it stays 1.
    for (const int step : {0x300, 0x200, 0x100}) {
        if (rest >= step) {
            d.DefaultButton = step / 0x100 + 1;
            rest -= step;
            break;
        }
    }
    const QPair<int, int> icons[] = {{0x40, 4}, {0x30, 2}, {0x20, 6}, {0x10, 5}};
    for (const auto& [value, icon] : icons) {
        if (rest >= value) {
            d.Icon = icon;
            rest -= value;
            break;
        }
    }
    const char* const letters[] = {"o", "oc", "ari", "ync", "yn", "rc"};
    // "ync" and "rc" give CancelResult 2, "o" gives 1, and "yn" and "ari" give 0, so Escape does
    // nothing there.
    if (rest >= 0 && rest <= 5) {
        d.Letters = QString::fromLatin1(letters[rest]);
        d.Valid = true;
        // As the system's message box: Escape is the cancel button, or the one button of a plain message.
        d.CancelResult = d.Letters.contains(QLatin1Char('c')) ? 2 : d.Letters == QLatin1String("o") ? 1 : 0;
    }
    return d;
}

// Returns client coordinates only and creates nothing. With a 32×32 icon, Image is (18,18), the
// text starts at x = 18+32+16 = 66, and a 13-pixel-high text has its top at 16+18−6 = 28. A 16×16
// icon gets Image (10,10), and the small-icon shifts move it to (18,18) with the text at x 50.
TDialogLayout LayoutCustomDialog(const QSize& IconSize, const QSize& TextSize, int ButtonCount,
                                 const QSize& ButtonSize, bool Lettered)
{
    TDialogLayout l;
    int x = 18;
    int y = 18;
    // Without an icon the text is still centred on a 32-pixel band starting at the 18-pixel
    // margin.
    int iconBand = 32;
    if (!IconSize.isEmpty()) {
        const int w = IconSize.width();
        const int h = IconSize.height();
        l.Image = QPoint(w / 2 + 2, h / 2 + 2);
        x = l.Image.x() + w + w / 2;
        y = l.Image.y();
        iconBand = h;
        if (w <= 16) {
            x += 16;
            l.Image.rx() += 8;
        }
        if (h <= 16) {
            y += 8;
            l.Image.ry() += 8;
        }
    }
    // A text lower than the icon is centred on the icon's band.
    const int textTop = TextSize.height() < iconBand ? (iconBand / 2 + y) - TextSize.height() / 2 : y;
    l.Text = QPoint(x, textTop);
    y = textTop + TextSize.height();
    const int right = x + TextSize.width();

    const int n = ButtonCount;
    const int w = ButtonSize.width();
    const int h = ButtonSize.height();
    const int g = h / 2;
    // 1 button per row for one button; 2 for two or four (a 2×2 grid); 3 for up to nine; 4 beyond,
    // where columns run from −1 so a row wraps after four.
    const int perRow = n == 1 ? 1 : (n == 2 || n == 4) ? 2 : n <= 9 ? 3 : 4;
    const int firstColumn = n > 9 ? -1 : 0;
    int column = firstColumn;
    int bx = x;
    int mw = 0;
    y += g;
    // The button block is moved toward the text's middle only when a full row is narrower than the
    // text's right edge. With x 66, text width 200, two 75×25 buttons and g 12: 174 < 266, so bx =
    // (66+266−150)/2 = 91.
    if (perRow * (w + g) < right) {
        const int spare[] = {0, 0, g, 3 * g, 4 * g};
        bx = (bx + right - perRow * w - spare[perRow]) / 2;
    }
    const int rowStart = bx;
    for (int i = 1; i <= n; ++i) {
        // Lettered buttons sit 18 pixels left of the computed column.
        l.Buttons.append(QPoint(Lettered ? bx - 18 : bx, y));
        // With four buttons the second jumps the column to 3, forcing the wrap that makes the 2×2
        // grid.
        column = (n == 4 && i == 2) ? 3 : column + 1;
        if (column >= 3) {
            y += h + g;
            column = firstColumn;
            bx = rowStart;
        } else {
            bx += w + g;
            // A partly filled last row still adds its height, so y ends below the last row in
            // every case.
            if (i == n)
                y += h + g;
        }
        mw = qMax(mw, bx);
    }
    // In rows of three or four, the last button of a full row wraps before bx passes it. Its width
    // and margins are added here; for one, two or four buttons, mw already includes them.
    if (n > 2 && n != 4)
        mw += w + 2 * g;
    // A text wider than the buttons sets the width: its right edge plus two gaps.
    if (right + g > mw)
        mw = right + 2 * g;
    l.Client = QSize(mw, y);
    l.Bevel = QRect(3, 3, mw - 6, y - 6);
    return l;
}

int BuildCustomDialog(const QString& Text, const QString& Caption, int Flags, const QImage* Picture,
                      const QStringList* Captions, TImageList* Glyphs, bool Silent, TPosition Position,
                      bool StayOnTop, bool BringToFront, const QColor& Color, int DefaultButton)
{
    try {
        const bool lettered = Captions == nullptr;
        QImage icon;
        QList<TLetterButton> buttons;
        int defaultButton = DefaultButton;
        bool toFront = BringToFront;
        int cancelResult = 0;
        if (lettered) {
            const TDialogFlags flags = DecodeDialogFlags(Flags);
            if (!flags.Valid)
                return 0;
            Default(CaptionYes, "&Ja");
            Default(CaptionNo, "&Nein");
            Default(CaptionCancel, "&Abbrechen");
            Default(CaptionOK, "&OK");
            Default(CaptionRetry, "&Wiederholen");
            Default(CaptionAbort, "&Abbrechen");
            Default(CaptionIgnore, "Ignorieren");
            for (const QChar c : flags.Letters)
                buttons.append(LetterButton(c));
            icon = DialogIcon(flags.Icon);
            defaultButton = flags.DefaultButton;
            // Either the caller or the 0x10000 flag can ask for the owner to come forward.
            toFront = toFront || flags.BringToFront;
            cancelResult = flags.CancelResult;
        } else {
            // Without a caption there is no button to answer with.
            if (Captions->isEmpty())
                return 0;
            for (int i = 0; i < Captions->size(); ++i)
                buttons.append({Captions->at(i), i + 11});
            if (Picture)
                icon = *Picture;
        }

        // Read before the form exists, so this is the window that was active at the call.
        QWidget* owner = QApplication::activeWindow();
        // The QPointer turns null if the form is destroyed while it runs, which the click handler
        // and the final delete depend on.
        QPointer<QDialog> form = new TCustomDialogForm(cancelResult);
        CustomDialog = form;
        form->setObjectName(QString::fromUtf8("CustomDialog"));
        Qt::WindowFlags wf = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
        if (StayOnTop)
            wf |= Qt::WindowStaysOnTopHint;
        form->setWindowFlags(wf);
        form->setWindowTitle(Caption);
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, Color);
        form->setPalette(pal);
        form->setAutoFillBackground(true);

        // The beep sounds only for lettered dialogs without an icon: no icon flag, or DialogIcon
        // gave a null image.
        if (lettered && !Silent && icon.isNull())
            DialogBeep().Beep();

        auto* bevel = new QFrame(form);
        bevel->setObjectName(QString::fromUtf8("Bevel"));
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);

        TImage* image = nullptr;
        if (!icon.isNull()) {
            image = new TImage(form);
            image->setObjectName(QString::fromUtf8("Image"));
            image->setPicture(icon);
            image->resize(icon.size());
        }
        auto* label = new QLabel(Text, form);
        label->setObjectName(QString::fromUtf8("Label"));
        if (LabelFont)
            label->setFont(*LabelFont);
        // Sized to its text here because LayoutCustomDialog reads label->size().
        label->adjustSize();

        QList<QPushButton*> made;
        for (int i = 0; i < buttons.size(); ++i) {
            auto* b = new QPushButton(buttons[i].Caption, form);
            b->setObjectName(QString::fromLatin1("Button%1").arg(i + 1));
            if (ButtonFont)
                b->setFont(*ButtonFont);
            // Enter presses the button that has the focus, wherever Tab has taken it.
            b->setAutoDefault(true);
            // A global size of 0 falls back to 75×25.
            b->resize(ButtonWidth ? ButtonWidth : 75, ButtonHeight ? ButtonHeight : 25);
            // Glyphs go to captioned buttons by index, only as far as the image list reaches.
            if (!lettered && Glyphs && i < Glyphs->Count())
                b->setIcon(QIcon(Glyphs->Image(i)));
            const int result = buttons[i].Result;
            QObject::connect(b, &QPushButton::clicked, form, [form, result] {
                // A button without a result leaves the dialog open.
                if (result != 0 && form)
                    form->done(result);
            });
            made.append(b);
        }

        const TDialogLayout layout = LayoutCustomDialog(image ? icon.size() : QSize(), label->size(), made.size(),
                                                        made.isEmpty() ? QSize(75, 25) : made.first()->size(), lettered);
        if (image)
            image->move(layout.Image);
        label->move(layout.Text);
        for (int i = 0; i < made.size(); ++i)
            made[i]->move(layout.Buttons[i]);
        form->setFixedSize(layout.Client);
        bevel->setGeometry(layout.Bevel);
        // Lowered so the frame lies beneath the icon, text and buttons added before it.
        bevel->lower();

        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        QRect area = screen ? screen->availableGeometry() : QRect();
        // Main-form and owner-form centring use the owner's frame. Every other placement except
        // poDesigned centres on the screen's available area, and poDesigned leaves the position to
        // Qt.
        if (owner && (Position == poMainFormCenter || Position == poOwnerFormCenter))
            area = owner->frameGeometry();
        if (area.isValid() && Position != poDesigned)
            form->move(area.center() - QPoint(layout.Client.width() / 2, layout.Client.height() / 2));

        // The focus starts on the default button (the first when there is no such button).
        if (QPushButton* focus = made.value(defaultButton - 1, made.value(0)))
            focus->setFocus();
        if (toFront)
            BringOwnerToFront(owner);

        const int result = form->exec();
        // Cleared before the delete so the global never points at a destroyed form.
        CustomDialog = nullptr;
        delete form;
        return result;
    } catch (...) {
        CustomDialog = nullptr;
        return 0;
    }
}

// Without an active window, Position is ignored and the dialog is centred on the desktop with the
// button-face colour. With one, its title fills an empty caption and its window colour becomes the
// background. The form always stays on top.
int ShowCustomDialog(const QString& Text, const QString& Caption, bool Silent, TPosition Position, int Flags)
{
    QString caption = Caption;
    QColor color = clBtnFace();
    TPosition position = poDesktopCenter;
    if (const QWidget* active = QApplication::activeWindow()) {
        if (caption.isEmpty())
            caption = active->windowTitle();
        color = active->palette().color(QPalette::Window);
        position = Position;
    }
    return BuildCustomDialog(Text, caption, Flags, nullptr, nullptr, nullptr, Silent, position, true, false, color, 1);
}

} // namespace Pelmira
