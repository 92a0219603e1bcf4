// The procedures module as the learner sees it: the launcher started on a real X display with a
// window manager (run through on-x-display.sh), the module opened from it and a situation chosen from
// its list and its solution asked for by real clicks. The page's two panes are read from the X server's picture of the window.
#include "XScreen.h"

#include <QDir>
#include <QTest>

using namespace XScreen;

namespace {

// The module's window is laid out at 784 x 562 and scaled whole.
const QSize Designed(784, 562);
const QRect SituationList(25, 58, 741, 27);
// The task on the left, the proposed solution on the right once asked for; the upper part of each,
// left of where a scroll bar would stand.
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
    const QString missing = MissingForScreenTest(display);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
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
    auto shows = [&](const QString& Step, const QRect& Pane, const QImage& Before) {
        const bool shown = WaitFor(
            [&] {
                picture = display.Picture(window.Id);
                return !picture.isNull() && picture.copy(place(Pane)) != Before.copy(place(Pane))
                       && InkRows(picture, place(Pane)) >= TextRows;
            },
            20000);
        if (!shown)
            qWarning("%s: not shown (picture: %s)", qPrintable(Step), qPrintable(KeepPicture(picture, "tst_procedures_screen")));
        return shown;
    };
    QVERIFY(shows(QString::fromLatin1("the chosen situation's task"), TaskPane, before));
    // "Lösungsvorschlag anzeigen".
    const QImage chosen = display.Picture(window.Id);
    Click(window.Id, place(QRect(280, 519, 234, 28)).center());
    QVERIFY(shows(QString::fromLatin1("the proposed solution"), SolutionPane, chosen));
    QVERIFY(launcher.Running());
}

QTEST_GUILESS_MAIN(TestProceduresScreen)
#include "tst_procedures_screen.moc"
