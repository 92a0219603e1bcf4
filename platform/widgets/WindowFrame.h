#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <optional>

class QWidget;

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
