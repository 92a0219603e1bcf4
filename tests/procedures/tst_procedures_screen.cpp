// The procedures module as the learner sees it: the launcher started on a real X display with a
// window manager (run through on-x-display.sh), the module opened from it and a situation chosen from
// its list by real clicks. The page's two panes are read from the X server's picture of the window.
#include "XScreen.h"

#include <QDir>
#include <QTest>

using namespace XScreen;

namespace {

// The module's window is laid out at 784 x 562 and scaled whole.
const QSize Designed(784, 562);
const QRect SituationList(25, 58, 741, 27);
// The task on the left, the explanation and later the proposed solution on the right; the upper part
// of each, left of where a scroll bar would stand.
const QRect TaskPane(25 + 8, 118 + 4, 280, 150);
const QRect SolutionPane(404 + 8, 118 + 4, 280, 150);

} // namespace

class TestProceduresScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chosenSituationShows();
};

void TestProceduresScreen::initTestCase()
{
    TDisplay display;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || !display.Connected())
        QSKIP("needs an X display (tests/common/on-x-display.sh)");
    if (QStandardPaths::findExecutable(QString::fromLatin1("xdotool")).isEmpty())
        QSKIP("needs xdotool for real clicks and keys");
}

void TestProceduresScreen::chosenSituationShows()
{
    TDisplay display;
    TLauncher launcher;
    QVERIFY(launcher.Start(QString::fromLatin1(OLVARO_BIN_DIR), QString::fromLatin1(OLVARO_DATA_DIR)));
    const TWindowLook window = OpenModule(display, 247, QString::fromUtf8("Meldungen Binnenschifffahrtsfunk"));
    QVERIFY2(window.Id, "no procedures window");
    auto place = [&](const QRect& R) { return Scaled(R, Designed, QRect(QPoint(0, 0), window.Size)); };

    const QImage before = display.Picture(window.Id);
    QVERIFY2(PickNextInList(display, launcher.Pid(), window.Id, place(SituationList).center()),
             "no situation picked from the list");
    QImage picture;
    const bool shown = WaitFor(
        [&] {
            picture = display.Picture(window.Id);
            return !picture.isNull() && picture.copy(place(TaskPane)) != before.copy(place(TaskPane))
                   && InkRows(picture, place(TaskPane)) >= TextRows
                   && InkRows(picture, place(SolutionPane)) >= TextRows;
        },
        10000);
    if (!shown) {
        const QString file = QDir::current().absoluteFilePath(
            QString::fromLatin1("tst_procedures_screen-%1x%2-failed.png").arg(picture.width()).arg(picture.height()));
        picture.save(file);
        QFAIL(qPrintable(QString::fromLatin1("the chosen situation's page is not shown (picture: %1)").arg(file)));
    }
    QVERIFY(launcher.Running());
}

QTEST_GUILESS_MAIN(TestProceduresScreen)
#include "tst_procedures_screen.moc"
