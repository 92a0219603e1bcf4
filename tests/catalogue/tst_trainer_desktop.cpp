// The question form on a real X display with a window manager (run through on-x-display.sh): keys
// come through the window system and message boxes are Qt's modal ones, so focus and activation
// change as they do on a learner's desktop.
#include "CatalogueFixture.h"

#include "DBRichView.h"
#include "RecordingWaveOutput.h"
#include "RichView.h"
#include "ScopedRegistry.h"
#include "UBIAWert.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "stylesb.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Pelmira;

namespace {

// A key pressed and released on the X server, as the learner's keyboard gives it.
void PressKey(const char* Name)
{
    QProcess::startDetached(QString::fromLatin1("xdotool"), {QString::fromLatin1("key"), QString::fromLatin1(Name)});
}

} // namespace

class TestTrainerDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void forwardAtTheLastQuestionShowsOneEndMessage();
    void evaluationWindowFitsTheWorkArea();

private:
    TRecordingWaveOutput FSound;
    TScopedWaveOutput FSoundGuard{FSound};
};

void TestTrainerDesktop::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (tests/common/on-x-display.sh)");
    if (QStandardPaths::findExecutable(QString::fromLatin1("xdotool")).isEmpty())
        QSKIP("needs xdotool for real key events");
}

// The end message is modal: while it is open the form is not the active window, and when it closes
// the window manager gives the focus back only a moment later. The key that opened it, ignored by the
// question pane and travelling on to the form, must not be taken for a new one there.
void TestTrainerDesktop::forwardAtTheLastQuestionShowsOneEndMessage()
{
    TScopedRegistryFile registry;
    QTemporaryDir dir;
    std::vector<TFixtureQuestion> questions;
    for (int n = 1; n <= 3; ++n) {
        TFixtureQuestion q;
        q.Frnr = n;
        q.Bogen = {{1, 1}};
        questions.push_back(q);
    }
    QVERIFY(MakeFixtureDataFolder(questions, dir.path()));
    ProgDir = QString::fromLatin1(OLVARO_BIN_DIR);
    DataDir = dir.path();

    TfrmVIZFragen form;
    QVERIFY(!form.StartFailed());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form, 20000));
    form.StartBClick(form.StartB);
    for (int n = 1; n < form.QuestionCount(); ++n) {
        form.RVAntwClick(form.RVAntw);
        form.NFBClick(form.NFB);
    }
    form.RVAntwClick(form.RVAntw);
    QCOMPARE(form.QuestionNo(), form.QuestionCount());
    // A control that lets the key go on to its parents has the focus, as the question pane does.
    form.RVFrage->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(form.RVFrage), 20000);

    // Each box is confirmed by Enter once the window manager has made it the active window.
    QStringList shown;
    QTimer confirm;
    confirm.setInterval(20);
    connect(&confirm, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || QApplication::activeWindow() != box || box->property("confirmed").toBool())
            return;
        box->setProperty("confirmed", true);
        shown << box->text();
        PressKey("Return");
    });
    confirm.start();
    PressKey("F8");
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
    // A second box would come at once, before the key's handling returns; give it time all the same.
    QTest::qWait(1000);
    confirm.stop();
    QCOMPARE(shown, QStringList({QString::fromUtf8("Letzte Frage ist erreicht.")}));
    QVERIFY(form.CatalogueEnd());
    QCOMPARE(form.QuestionNo(), form.QuestionCount());
}

// Scaled with the text resolution, the window is taller than a small screen; it must stand whole on the
// work area with its frame, its close button inside (run on 640 x 480 at 120 dpi as well).
void TestTrainerDesktop::evaluationWindowFitsTheWorkArea()
{
    QTemporaryDir dir;
    DataDir = dir.path();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromLatin1("^evaluation report .* could not be read$")));
    auto* w = new TUBIAusw;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), 20000);
    const QRect area = w->screen()->availableGeometry();
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(w->frameGeometry()),
                              qPrintable(QString::fromLatin1("%1,%2 %3x%4 on %5x%6")
                                             .arg(w->frameGeometry().x())
                                             .arg(w->frameGeometry().y())
                                             .arg(w->frameGeometry().width())
                                             .arg(w->frameGeometry().height())
                                             .arg(area.width())
                                             .arg(area.height())),
                              20000);
    QVERIFY(w->rect().contains(w->BitBtn1->geometry()));
    QVERIFY(w->Memo1->geometry().bottom() <= w->height());
    w->close();
}

QTEST_MAIN(TestTrainerDesktop)
#include "tst_trainer_desktop.moc"
