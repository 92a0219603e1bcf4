// The trainer as the learner sees it: the launcher started on a real X display with a window manager
// (run through on-x-display.sh), the question catalogue opened from it, and a whole sheet walked by
// clicks and keys. At each step the question pane and the four answer panes are read from the X
// server's picture of the window, which keeps whatever was painted last: a pane that was never
// repainted after its document changed shows there as it is, blank or stale.
#include "XScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace XScreen;

namespace {

const QString TrainerTitle = QString::fromUtf8("^Vavoduvuzadiv  UKW-Sprechfunkzeugnis");

// The trainer's client area as designed, between its menu bar and its 22-pixel status bar.
const QSize TrainerClient(784, 520);
const QRect QuestionPane(21, 160, 289, 289);
const int AnswerTops[4] = {160, 233, 307, 380};
const QRect StartButton(23, 478, 110, 27);
const QRect ForwardButton(521, 478, 110, 27);
const QRect SheetList(23, 35, 353, 22);

QPoint Centre(const QRect& R)
{
    return R.center();
}

// The menu bar's height: it ends in a line of its own across the window, the first row below its
// top that differs from it in the middle of the window, where no menu title stands.
int MenuBarHeight(const QImage& Picture)
{
    const int x = Picture.width() / 2;
    for (int y = 1; y < qMin(60, Picture.height()); ++y)
        if (Picture.pixel(x, y) != Picture.pixel(x, 0))
            return y + 1;
    return 0;
}

} // namespace

class TestTrainerScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wholeSheetShowsEveryQuestion();

private:
    // Where a control of the designed client area stands in the window.
    QRect Place(const QRect& Designed) const { return Scaled(Designed, TrainerClient, FClient); }
    QRect QuestionArea() const;
    QRect AnswerArea(int Index) const;
    // Waits until the five panes show text (and, when Before is given, the question pane no longer
    // shows what it showed there); a failure names the panes and keeps the picture.
    bool PanesShowText(const QString& Step, const QImage& Before = {});
    QImage QuestionPicture() const;

    TDisplay FDisplay;
    TWindowLook FTrainer;
    QRect FClient;
    QString FFailure;
};

void TestTrainerScreen::initTestCase()
{
    const QString missing = MissingForScreenTest(FDisplay);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
}

QRect TestTrainerScreen::QuestionArea() const
{
    // The upper part, where every question starts: the verdict lies over the lower part.
    const QRect pane = Place(QuestionPane);
    return QRect(pane.left() + pane.width() / 20, pane.top() + pane.height() / 40, pane.width() * 3 / 4,
                 pane.height() * 2 / 5);
}

QRect TestTrainerScreen::AnswerArea(int Index) const
{
    // Inside the frame, left of where a scroll bar would stand.
    const QRect pane = Place(QRect(383, AnswerTops[Index], 380, 70));
    return QRect(pane.left() + pane.width() / 40, pane.top() + pane.height() / 10, pane.width() * 3 / 4,
                 pane.height() * 8 / 10);
}

QImage TestTrainerScreen::QuestionPicture() const
{
    return FDisplay.Picture(FTrainer.Id).copy(QuestionArea());
}

bool TestTrainerScreen::PanesShowText(const QString& Step, const QImage& Before)
{
    QImage picture;
    QStringList blank;
    const bool shown = WaitFor(
        [&] {
            picture = FDisplay.Picture(FTrainer.Id);
            if (picture.isNull())
                return false;
            blank.clear();
            if (!Before.isNull() && picture.copy(QuestionArea()) == Before)
                blank << QString::fromLatin1("question (unchanged)");
            if (InkRows(picture, QuestionArea()) < TextRows)
                blank << QString::fromLatin1("question");
            for (int i = 0; i < 4; ++i)
                if (InkRows(picture, AnswerArea(i)) < TextRows)
                    blank << QString::fromLatin1("answer %1").arg(i + 1);
            return blank.isEmpty();
        },
        20000);
    if (qEnvironmentVariableIsSet("OLVARO_SCREEN_SHOTS"))
        picture.save(QString::fromLatin1("%1/%2x%3 %4.png")
                         .arg(qEnvironmentVariable("OLVARO_SCREEN_SHOTS"))
                         .arg(picture.width())
                         .arg(picture.height())
                         .arg(Step));
    if (!shown) {
        const QString file = KeepPicture(picture, "tst_trainer_screen");
        FFailure = QString::fromLatin1("%1: blank on the screen: %2 (picture: %3)")
                       .arg(Step, blank.join(QString::fromLatin1(", ")), file);
    }
    return shown;
}

void TestTrainerScreen::wholeSheetShowsEveryQuestion()
{
    TLauncher launcher;
    QVERIFY(launcher.Start(QString::fromLatin1(OLVARO_BIN_DIR), QString::fromLatin1(OLVARO_DATA_DIR)));
    FTrainer = OpenModule(FDisplay, 53, TrainerTitle);
    QVERIFY2(FTrainer.Id, "no trainer window");
    const int menu = MenuBarHeight(FDisplay.Picture(FTrainer.Id));
    QVERIFY2(menu > 0, "no menu bar seen");
    FClient = QRect(0, menu, FTrainer.Size.width(), FTrainer.Size.height() - menu - 22);

    QVERIFY2(PanesShowText(QString::fromLatin1("first question before the start")), qPrintable(FFailure));
    Click(FTrainer.Id, Centre(Place(StartButton)));
    for (int n = 1; n <= 16; ++n) {
        const QString at = QString::fromLatin1("question %1").arg(n);
        Click(FTrainer.Id, Centre(AnswerArea(0)));
        QVERIFY2(PanesShowText(at + QString::fromLatin1(" answered")), qPrintable(FFailure));
        if (n == 3) {
            // Back by F5 and forward again.
            QImage before = QuestionPicture();
            Key("F5");
            QVERIFY2(PanesShowText(at + QString::fromLatin1(", back by F5"), before), qPrintable(FFailure));
            Click(FTrainer.Id, Centre(AnswerArea(1)));
            before = QuestionPicture();
            Click(FTrainer.Id, Centre(Place(ForwardButton)));
            QVERIFY2(PanesShowText(at + QString::fromLatin1(", forward again"), before), qPrintable(FFailure));
            Click(FTrainer.Id, Centre(AnswerArea(0)));
        }
        if (n == 5) {
            // A pause by F4 and the run continued by F2.
            Key("F4");
            QVERIFY2(WaitFor([&] { return FindWindow(TrainerTitle) == FTrainer.Id; }, 1000), "trainer gone");
            QVERIFY2(PanesShowText(at + QString::fromLatin1(", paused")), qPrintable(FFailure));
            Key("F2");
            QVERIFY2(PanesShowText(at + QString::fromLatin1(", continued")), qPrintable(FFailure));
        }
        const QImage before = QuestionPicture();
        Click(FTrainer.Id, Centre(Place(ForwardButton)));
        if (n < 16) {
            QVERIFY2(PanesShowText(at + QString::fromLatin1(" left with \"Vor\""), before), qPrintable(FFailure));
        }
    }
    // Past the last question: the end is told in a box, confirmed by Enter once the window manager has
    // given it the focus (asked again while the box stays).
    const QString box = QString::fromLatin1("^Information$");
    QVERIFY2(WaitFor([&] { return FindWindow(box) != 0; }, 20000), "no box at the end of the sheet");
    int tries = 0;
    QVERIFY2(WaitFor(
                 [&] {
                     const quint32 id = FindWindow(box);
                     if (id && tries++ % 25 == 0) {
                         Activate(id);
                         Key("Return");
                     }
                     return id == 0;
                 },
                 20000),
             "the box at the end of the sheet stays");
    QVERIFY2(PanesShowText(QString::fromLatin1("last question after the end")), qPrintable(FFailure));

    // Another sheet.
    const QImage before = QuestionPicture();
    // The list takes no keys: the learner clicks the entry below the marked one.
    QVERIFY2(PickNextInList(FDisplay, launcher.Pid(), FTrainer.Id, Centre(Place(SheetList))),
             "no other sheet picked from the list");
    QVERIFY2(PanesShowText(QString::fromLatin1("second sheet"), before), qPrintable(FFailure));
    QVERIFY(launcher.Running());
}

QTEST_GUILESS_MAIN(TestTrainerScreen)
#include "tst_trainer_screen.moc"
