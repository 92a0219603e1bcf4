#pragma once

// The launcher as a learner meets it on an X display with a window manager (run through
// on-x-display.sh): started as its own process with a data folder laid out from the installation
// data, driven by real clicks and keys (xdotool), and looked at through the X server's picture of a
// window, which shows what was painted last, not what a fresh paint would give.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace XScreen {

inline QString RunTool(const QStringList& Arguments, int TimeoutMs = 10000)
{
    QProcess p;
    p.start(QString::fromLatin1("xdotool"), Arguments);
    if (!p.waitForFinished(TimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Polls Condition until it holds or the time is up; the event loop runs in between.
inline bool WaitFor(const std::function<bool()>& Condition, int TimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!Condition()) {
        if (clock.elapsed() > TimeoutMs)
            return false;
        QTest::qWait(40);
    }
    return true;
}

// The first visible window whose title matches Pattern (a regular expression), or 0.
inline quint32 FindWindow(const QString& Pattern)
{
    const QString out = RunTool({QString::fromLatin1("search"), QString::fromLatin1("--onlyvisible"),
                                 QString::fromLatin1("--name"), Pattern});
    const QStringList ids = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.isEmpty() ? 0 : ids.first().toUInt();
}

// The windows of the process that are mapped (pop-up lists and menus among them).
inline QStringList VisibleWindows(qint64 Pid)
{
    const QString out = RunTool({QString::fromLatin1("search"), QString::fromLatin1("--onlyvisible"),
                                 QString::fromLatin1("--pid"), QString::number(Pid)});
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline void MovePointer(quint32 Window, QPoint At)
{
    RunTool({QString::fromLatin1("mousemove"), QString::fromLatin1("--window"), QString::number(Window),
             QString::number(At.x()), QString::number(At.y())});
}

// Mouse button Number (1 left, 3 right) pressed (Down) or released where the pointer stands.
inline void MouseButton(int Number, bool Down)
{
    RunTool({QString::fromLatin1(Down ? "mousedown" : "mouseup"), QString::number(Number)});
}

inline void Click(quint32 Window, QPoint At)
{
    RunTool({QString::fromLatin1("mousemove"), QString::fromLatin1("--window"), QString::number(Window),
             QString::number(At.x()), QString::number(At.y()), QString::fromLatin1("click"), QString::fromLatin1("1")});
}

// Asks the window manager to give Window the focus, and waits until it has.
inline void Activate(quint32 Window)
{
    RunTool({QString::fromLatin1("windowactivate"), QString::fromLatin1("--sync"), QString::number(Window)});
}

// A key pressed and released on the X server; it goes to the window that has the focus.
inline void Key(const char* Name)
{
    RunTool({QString::fromLatin1("key"), QString::fromLatin1(Name)});
}

// The connection to the X server the pictures are read from.
class TDisplay
{
public:
    TDisplay() : FConnection(xcb_connect(nullptr, nullptr)) {}
    ~TDisplay() { xcb_disconnect(FConnection); }
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    bool Connected() const { return !xcb_connection_has_error(FConnection); }

    QSize WindowSize(quint32 Window) const
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, Window), nullptr), &std::free);
        return g ? QSize(g->width, g->height) : QSize();
    }

    // The window's contents as the X server holds them (a null image when the window is gone).
    QImage Picture(quint32 Window) const
    {
        const QSize size = WindowSize(Window);
        if (size.isEmpty())
            return {};
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(FConnection,
                                xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0, 0, size.width(),
                                              size.height(), ~0u),
                                nullptr),
            &std::free);
        // The displays the tests start are 24 bits deep, stored as 32-bit pixels.
        if (!reply || reply->depth != 24
            || xcb_get_image_data_length(reply.get()) < size.width() * size.height() * 4)
            return {};
        return QImage(xcb_get_image_data(reply.get()), size.width(), size.height(), size.width() * 4,
                      QImage::Format_RGB32)
            .copy();
    }

private:
    xcb_connection_t* FConnection;
};

// Why a test on the X display cannot run here (empty when it can).
inline QString MissingForScreenTest(const TDisplay& Display)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || !Display.Connected())
        return QString::fromLatin1("needs an X display (tests/common/on-x-display.sh)");
    if (QStandardPaths::findExecutable(QString::fromLatin1("xdotool")).isEmpty())
        return QString::fromLatin1("needs xdotool for real clicks and keys");
    return {};
}

// How many rows of Area carry ink: pixels far from the area's most frequent colour (its background).
// A frame line or a scroll bar's edge crossing the area gives a row or two; a line of text gives ten.
inline int InkRows(const QImage& Picture, const QRect& Area)
{
    const QRect r = Area & Picture.rect();
    if (r.isEmpty())
        return 0;
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[Picture.pixel(x, y) & 0xffffff];
    QRgb back = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    int rows = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int ink = 0;
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = Picture.pixel(x, y);
            const int d = qMax(qAbs(qRed(p) - qRed(back)), qMax(qAbs(qGreen(p) - qGreen(back)), qAbs(qBlue(p) - qBlue(back))));
            if (d > 100)
                ++ink;
        }
        if (ink >= 2)
            ++rows;
    }
    return rows;
}

// Keeps the picture of a failed step beside the test, named after the test and the window's size;
// gives the file's path.
inline QString KeepPicture(const QImage& Picture, const char* Test)
{
    const QString file = QDir::current().absoluteFilePath(
        QString::fromLatin1("%1-%2x%3-failed.png").arg(QLatin1String(Test)).arg(Picture.width()).arg(Picture.height()));
    Picture.save(file);
    return file;
}

// Enough rows of ink for a line of text at the smallest window size.
constexpr int TextRows = 6;

// The launcher started from the program folder with the installation data laid out in the data folder,
// as `tools/olvaro run` does; ended when this goes.
class TLauncher
{
public:
    bool Start(const QString& BinDir, const QString& InstallData)
    {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QString::fromLatin1("/Morvane/VIZ");
        QDirIterator it(InstallData, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = data + QLatin1Char('/') + QDir(InstallData).relativeFilePath(from);
            if (!QDir().mkpath(QFileInfo(to).path()) || !(QFile::exists(to) || QFile::copy(from, to)))
                return false;
        }
        FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
        FProcess.start(BinDir + QString::fromLatin1("/Olvaro"), {});
        return FProcess.waitForStarted(10000);
    }
    ~TLauncher()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(10000);
        }
    }
    bool Running() const { return FProcess.state() == QProcess::Running; }
    qint64 Pid() const { return FProcess.processId(); }

private:
    QProcess FProcess;
};

// A window of the program found by its title once it is shown; its client area is laid out in
// pixels of a designed size and scaled to the window's size, as the forms scale their controls.
struct TWindowLook
{
    quint32 Id = 0;
    QSize Size;
};

// Waits for a visible window whose title matches Pattern and whose size stays put for a moment
// (the window manager maximises a main window once after mapping it).
inline TWindowLook WaitForWindow(const TDisplay& Display, const QString& Pattern, int TimeoutMs = 30000)
{
    TWindowLook look;
    QSize last;
    int steady = 0;
    WaitFor(
        [&] {
            look.Id = FindWindow(Pattern);
            if (!look.Id)
                return false;
            const QSize size = Display.WindowSize(look.Id);
            steady = size == last && size.isValid() ? steady + 1 : 0;
            last = size;
            look.Size = size;
            return steady >= 5;
        },
        TimeoutMs);
    if (steady < 5)
        look.Id = 0;
    return look;
}

// Scales a rectangle of a layout of size Designed standing at Client in the window.
inline QRect Scaled(const QRect& Bounds, QSize Designed, const QRect& Client)
{
    auto sx = [&](int x) { return Client.left() + x * Client.width() / Designed.width(); };
    auto sy = [&](int y) { return Client.top() + y * Client.height() / Designed.height(); };
    return QRect(QPoint(sx(Bounds.left()), sy(Bounds.top())),
                 QPoint(sx(Bounds.left() + Bounds.width()) - 1, sy(Bounds.top() + Bounds.height()) - 1));
}

// The launcher's window, then the module window its button at Top (in the launcher's layout of
// 792 x 566) opens, found by its title.
inline TWindowLook OpenModule(const TDisplay& Display, int Top, const QString& Title)
{
    const TWindowLook launcher = WaitForWindow(Display, QString::fromUtf8("^Lernprogramm für das UKW"));
    if (!launcher.Id)
        return {};
    Click(launcher.Id, Scaled(QRect(32, Top, 729, 70), QSize(792, 566), QRect(QPoint(0, 0), launcher.Size)).center());
    return WaitForWindow(Display, Title);
}

// The row of an open list that is marked as its current entry (in the highlight colour).
inline QRect MarkedRow(const QImage& Picture)
{
    QRect row;
    const int x = Picture.width() / 2;
    for (int y = 0; y < Picture.height(); ++y) {
        const QRgb p = Picture.pixel(x, y);
        if (qBlue(p) > 150 && qRed(p) < 120 && qBlue(p) - qRed(p) > 80)
            row |= QRect(0, y, Picture.width(), 1);
    }
    return row;
}

// Opens the drop-down list at At in Window by a click and clicks the entry below the marked one, as
// the learner picks the next entry. False when the list does not open or does not follow the pointer.
inline bool PickNextInList(const TDisplay& Display, qint64 Pid, quint32 Window, QPoint At)
{
    const QStringList windows = VisibleWindows(Pid);
    Click(Window, At);
    quint32 list = 0;
    QRect marked;
    const bool opened = WaitFor(
        [&] {
            for (const QString& id : VisibleWindows(Pid))
                if (!windows.contains(id))
                    list = id.toUInt();
            marked = list ? MarkedRow(Display.Picture(list)) : QRect();
            return !marked.isEmpty();
        },
        20000);
    if (!opened)
        return false;
    // The pointer marks the entry it stands on; a list opened by a press ignores a release for a
    // double-click time after it opened.
    const QPoint next = marked.center() + QPoint(0, marked.height());
    MovePointer(list, next);
    if (!WaitFor([&] { return MarkedRow(Display.Picture(list)).contains(next); }, 20000))
        return false;
    QTest::qWait(600);
    Click(list, next);
    return true;
}

} // namespace XScreen
