#pragma once

// Usage
//   A control's hint is its "Hint" property ("short|long"): setHint(StartB, " Lernabschnitt starten").
//   Controls of ours publish Hint/ShowHint as Qt properties; for any other widget these helpers set
//   dynamic properties of the same names. A control without a hint shows its parent's.
//   The pop-up tip (the short part, CR as line break) shows only where ShowHint is set, on the
//   control or, when it has no such property, on its nearest parent that has one.
//   The form connects the application's hint event and reads the long part from it:
//     connect(&ApplicationHints(), &TApplicationHints::OnHint, this, &TfrmVIZFragen::AppHint);
//     void AppHint(QObject*) { SBar->showMessage(ApplicationHints().Hint()); }   // disconnect at close
//   The hint follows the pointer (enter and leave events); a test calls
//   ApplicationHints().HintMouseMove(Control) for "the pointer is now over Control".
//   Once a deliverable uses ApplicationHints(), its tips come only from Hint (Qt's toolTip is not shown).

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The part before the first "|" (the whole hint when it has none) and the part after it
// (the whole hint when it has none), as the class library splits them.
QString GetShortHint(const QString& Hint);
QString GetLongHint(const QString& Hint);

// The control's own hint, and the hint it shows: its own or else its nearest parent's.
QString ControlHint(const QWidget* Control);
QString GetHint(const QWidget* Control);
void setHint(QWidget* Control, const QString& Hint);
// Whether the control pops up its short hint (its own ShowHint or its nearest parent's; off when none).
bool GetShowHint(const QWidget* Control);
void setShowHint(QWidget* Control, bool Value);

// The application's side of the hints: the long hint of the control under the pointer,
// an event when it changes, and the pop-up tips.
class TApplicationHints : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)

public:
    TApplicationHints();
    ~TApplicationHints() override;

    QString Hint() const { return FHint; }
    // Fires OnHint when the text changes.
    void setHint(const QString& Value);
    // Off: no control pops up a tip.
    bool ShowHint() const { return FShowHint; }
    void setShowHint(bool Value) { FShowHint = Value; }

    // The pointer is over Control (nullptr: over none of ours): the hint becomes its long hint.
    void HintMouseMove(QWidget* Control);

Q_SIGNALS:
    void OnHint(QObject* Sender);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QString FHint;
    bool FShowHint = true;
    // Where the pointer went; settled once the enter and leave events of one move are through.
    QPointer<QWidget> FPointerOver;
    bool FPending = false;
};

// The deliverable's one instance. Each module library has its own; it goes when the library unloads.
TApplicationHints& ApplicationHints();
