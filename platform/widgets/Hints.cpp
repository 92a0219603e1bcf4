/*
 * Keeps each control's hint and its show-hint flag as Qt properties, and searches up through the
 * parents for either. A hint splits at its first bar into a short pop-up part and a long part. One
 * application-wide event filter turns enter and leave events into a single queued update of the
 * long hint. That update emits OnHint only when the text changes. The same filter answers tooltip
 * events with the short part.
 */
#include "Hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

const char* const HintProperty = "Hint";
const char* const ShowHintProperty = "ShowHint";

} // namespace

QString GetShortHint(const QString& Hint)
{
    // For example, "Start|Begin the lesson" gives "Start", and "a|b|c" gives "a".
    const qsizetype Bar = Hint.indexOf(QLatin1Char('|'));
    return Bar < 0 ? Hint : Hint.left(Bar);
}

QString GetLongHint(const QString& Hint)
{
    const qsizetype Bar = Hint.indexOf(QLatin1Char('|'));
    // Only the first bar splits the hint, so "a|b|c" gives "b|c".
    return Bar < 0 ? Hint : Hint.mid(Bar + 1);
}

QString ControlHint(const QWidget* Control)
{
    return Control ? Control->property(HintProperty).toString() : QString();
}

QString GetHint(const QWidget* Control)
{
    // An empty hint counts as no hint, so the search goes on to the parent.
    for (const QWidget* W = Control; W; W = W->parentWidget()) {
        const QString Hint = ControlHint(W);
        if (!Hint.isEmpty())
            return Hint;
    }
    return QString();
}

void setHint(QWidget* Control, const QString& Hint)
{
    Control->setProperty(HintProperty, Hint);
}

bool GetShowHint(const QWidget* Control)
{
    for (const QWidget* W = Control; W; W = W->parentWidget()) {
        const QVariant Value = W->property(ShowHintProperty);
        // isValid tells a ShowHint set to false from no property at all: a child set to false
        // stops the search even when a parent is true.
        if (Value.isValid())
            return Value.toBool();
    }
    return false;
}

void setShowHint(QWidget* Control, bool Value)
{
    Control->setProperty(ShowHintProperty, Value);
}

TApplicationHints::TApplicationHints()
{
    // Without an application object no filter is installed, and this instance never sees events.
    if (qApp)
        qApp->installEventFilter(this);
}

TApplicationHints::~TApplicationHints()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TApplicationHints::setHint(const QString& Value)
{
    // Setting the same text again emits nothing.
    if (Value == FHint)
        return;
    FHint = Value;
    Q_EMIT OnHint(this);
}

void TApplicationHints::HintMouseMove(QWidget* Control)
{
    setHint(GetLongHint(GetHint(Control)));
}

bool TApplicationHints::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!Watched->isWidgetType())
        return false;
    auto* Widget = static_cast<QWidget*>(Watched);
    switch (Event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        // One move of the pointer sends a leave and several enters (each parent, then the child);
        // the hint changes once, to the control where the pointer ends up.
        FPointerOver = Event->type() == QEvent::Enter ? Widget
                       : Widget->isWindow()           ? nullptr
                                                      : Widget->parentWidget();
        // All enter and leave events of one pointer move queue just one call. FPointerOver is a
        // QPointer, so a widget deleted before the call runs gives nullptr and an empty hint.
        if (!FPending) {
            FPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    FPending = false;
                    HintMouseMove(FPointerOver);
                },
                Qt::QueuedConnection);
        }
        return false;
    case QEvent::ToolTip: {
        const QString Text = GetShortHint(GetHint(Widget));
        // Returning true here and below keeps Qt from showing its own toolTip.
        if (!FShowHint || !GetShowHint(Widget) || Text.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        QString Shown = Text;
        // CR LF is replaced before lone CR. For example, "a\r\nb\rc" becomes "a\nb\nc"; the
        // reverse order would give two breaks for "\r\n".
        Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), Shown, Widget);
        return true;
    }
    default:
        return false;
    }
}

TApplicationHints& ApplicationHints()
{
    // Created on the first call and destroyed at exit or library unload.
    static TApplicationHints Hints;
    return Hints;
}
