#include "MessageBox.h"

#include "Seam.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace {

QMessageBox::Icon QtIcon(TMsgIcon Icon)
{
    switch (Icon) {
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Question: return QMessageBox::Question;
    case TMsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A window that is not shown yet (a form failing while it is made) has no place on the screen to
// centre on: its box stands in the middle of the screen instead of around the hidden window's corner.
class TMessageBoxWindow : public QMessageBox
{
public:
    TMessageBoxWindow(Icon Icon, const QString& Title, const QString& Text, StandardButtons Buttons, QWidget* Parent)
        : QMessageBox(Icon, Title, Text, Buttons, Parent)
    {
        // Qt wraps a long text at half the screen's width: on a small screen or at a large text
        // resolution a long help text then makes the box taller than the screen, its buttons below it.
        // Such a box takes the screen's width instead.
        new TWorkAreaFit(this, [this](const QSize& Room) {
            auto* label = findChild<QLabel*>(QString::fromLatin1("qt_msgbox_label"));
            if (!label || height() <= Room.height())
                return;
            label->setMinimumWidth(qMax(0, Room.width() - (width() - label->width())));
            setText(text());
        });
    }
    QScreen* FScreen = nullptr;

protected:
    void showEvent(QShowEvent* Event) override
    {
        QMessageBox::showEvent(Event);
        if (parentWidget() || Event->spontaneous())
            return;
        const QScreen* s = FScreen ? FScreen : QGuiApplication::primaryScreen();
        if (s)
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
};

class TQtBoxShower : public TMessageBoxShower
{
public:
    QMessageBox::StandardButton Show(QWidget* Owner, const TMessageBoxCall& Call,
                                     QMessageBox::StandardButtons Buttons) override
    {
        QWidget* shown = Owner && Owner->isVisible() ? Owner : nullptr;
        TMessageBoxWindow box(QtIcon(Call.Icon), Call.Caption, Call.Text, Buttons, shown);
        box.FScreen = Owner ? Owner->screen() : nullptr;
        box.setTextFormat(Qt::PlainText);
        return QMessageBox::StandardButton(box.exec());
    }
};

TSeam<TMessageBoxShower, TQtBoxShower> FShower;

} // namespace

TMessageBoxShower& MessageBoxShower()
{
    return FShower.Current();
}

void setMessageBoxShower(TMessageBoxShower* Shower)
{
    FShower.Install(Shower);
}

QMessageBox::StandardButton MessageBox(QWidget* Owner, const QString& Text, const QString& Caption,
                                       TMsgIcon Icon, QMessageBox::StandardButtons Buttons)
{
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return MessageBoxShower().Show(Owner, {text, Caption, Icon}, Buttons);
}
