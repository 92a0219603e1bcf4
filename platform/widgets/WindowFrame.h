#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <functional>
#include <optional>

class QRect;
class QSize;
class QWidget;

// Where a window of the wanted inner size goes on a work area when the window manager's frame
// around it is Frame: as large as wanted as far as the framed window fits, centred with its frame.
QRect WorkAreaPlace(const QRect& WorkArea, const QSize& Wanted, const QMargins& Frame);

// Asks the window manager to show a minimised window again, as a task bar would, without touching
// any of its other states. False off X.
bool RequestDeiconify(QWidget* Window);

// The frame a window manager puts around one top-level window, as the window system reports it.
// Until the window manager has said how wide the frame is, nothing is known: guessing would make
// the window's size limits and its place on the screen wrong by the guess.
class TWindowFrame : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit TWindowFrame(QWidget* Window);
    ~TWindowFrame() override;

    // The frame once it is known. Without a window manager, or off X, what the toolkit knows.
    std::optional<QMargins> Margins() const;

Q_SIGNALS:
    // The window manager has told a new frame.
    void Changed();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    QWidget* FWindow;
    quint32 FExtentsAtom = 0;
    mutable bool FReportsExtents = false;
    // Whether the window manager has told the frame since the window was last shown: until then the
    // window may still carry what it was told when it let the window go.
    bool FToldSinceShown = false;
};

// Keeps a window other than a main window (a dialog, a box, the help window) whole on its screen's work
// area, frame included. A window laid out for a larger screen or a larger text resolution would
// otherwise stand with its buttons off the screen. Once the window manager has told the frame of the
// shown window, a window that reaches past the work area is given the room there is and centred.
class TWorkAreaFit : public QObject
{
    Q_OBJECT

public:
    // Fit lays the window out for the inner size it may have at most (a word-wrapped text can take
    // more width for less height); without one the window is only made smaller.
    using TFit = std::function<void(const QSize& Room)>;
    explicit TWorkAreaFit(QWidget* Window, TFit Fit = {});

    // Before the show, when the frame is not known yet: made to fit and centred as if it had none.
    void PlaceUnframed();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FitFramed();
    void FitInto(const QRect& Area, const QMargins& Frame);

    QWidget* FWindow;
    TWindowFrame* FFrame;
    TFit FFit;
};
