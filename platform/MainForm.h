#pragma once

#include <QWidget>

class QScreen;

// The behaviour every main window shares: its size stays between 640 x 480 and 1280 x 1024, it maximises
// itself once right after it is first shown (through a private message it posts to itself), and on
// screens wider than 1280 pixels it stands in the middle while it is maximised.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    // How the window counts its show state: the launcher goes 0 -> 1 when maximised; a module window
    // goes 0 -> 1 when shown and -> 2 when maximised.
    enum TShowCounting { LauncherCounting, ModuleCounting };

    // MaximizeOnceMsg: the window's own message number (WM_USER + n).
    TMainForm(int MaximizeOnceMsg, TShowCounting Counting, QWidget* Parent = nullptr);

    static constexpr int WM_USER = 0x0400;
    static constexpr QSize MinTrackSize{640, 480};
    static constexpr QSize MaxTrackSize{1280, 1024};

    int MaximizeOnceMessage() const { return FMaximizeOnceMsg; }
    quint8 ShowState() const { return FShowState; }

    // Public so that tests and the launcher can call them as the window would.
    void CenterOnWideScreen();
    // The screen size the window lays itself out against; tests can set one.
    QSize ScreenSize() const;
    void setScreenSizeOverride(QSize Size) { FScreenOverride = Size; }

protected:
    quint8 FShowState = 0;

    // Handlers in the form's own words; the defaults do what every main window does.
    virtual void FormShow();
    virtual void FormResize() {}
    virtual void FormClose() {}
    virtual void WMMaximizeOnce();
    // Window state change to maximised; the simulator also places its panel here.
    virtual void Maximize();

    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;

private:
    // The tracking limits are for the whole window; Qt applies them to the inside, so the frame
    // is taken off once the window manager has put one around the window.
    void UpdateTrackLimits();

    int FMaximizeOnceMsg;
    QSize FFrameExtra;
    TShowCounting FCounting;
    QSize FScreenOverride;
};
