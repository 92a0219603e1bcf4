#include "Exercise.h"
#include "start.h"

#include "MemoryMixer.h"
#include "Gpshape.h"
#include "RecordingMessageBoxes.h"
#include "RecordingWaveOutput.h"
#include "Moved.h"
#include "Swivels.h"
#include "TestClock.h"
#include "Timer.h"
#include "TransBtn.h"
#include "WaveSound.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include "ExplorerButton.h"

namespace {

QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

TTaskState Task(int Number, std::initializer_list<int> Expected, std::initializer_list<int> Done)
{
    TTaskState t;
    t.TaskNo = Number;
    t.TaskRunning = true;
    int i = 0;
    for (int e : Expected)
        t.ExpectedCodes[i++] = e;
    i = 0;
    for (int d : Done)
        t.DoneCodes[i++] = d;
    for (int r = 0; r < 5; ++r)
        t.ResultTexts[r] = QStringLiteral("R%1").arg(r + 1);
    return t;
}

} // namespace

class TestExercises : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir* FDir = nullptr;
    TMemoryMixer FMixer;
    TRecordingWaveOutput FOutput;
    TScopedSpeakerMixer FMixerGuard{FMixer};
    TScopedWaveOutput FOutputGuard{FOutput};
    TScopedMessageBoxes FBoxesGuard{Recorder};
    TTestClock* FClock = nullptr;

    QString TaskFile() const { return FDir->path() + U("/AUFGABEDemo.tvs"); }
    void WriteTaskFile(const QByteArray& Text)
    {
        QFile f(TaskFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    void UseDemoTasks() { QVERIFY(QFile::copy(QString::fromLatin1(DEMO_TASKS), TaskFile())); }
    // The result label shows Text in bold red.
    void ExpectResult(TfrmStart& Form, const QString& Text)
    {
        QCOMPARE(Form.Label9->text(), Text);
        QVERIFY(!Form.Label9->isHidden());
        QVERIFY(Form.Label9->font().bold());
        QCOMPARE(Form.Label9->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    // Six seconds after a solution the exercise is over.
    void ExpectSolvedAndEnded(TfrmStart& Form)
    {
        QVERIFY(Form.Loesung->isHidden() || Form.FTask.StepCount > Form.FTask.StepsShown);
        // A solved exercise offers no solution any more, even when no step was asked for.
        QVERIFY(Form.Loesung->isHidden());
        QVERIFY(!Form.LoesungCancel->isEnabled());
        QVERIFY(Form.FTask.TaskRunning);
        FClock->Advance(5999);
        QVERIFY(Form.FTask.TaskRunning);
        FClock->Advance(1);
        QVERIFY(!Form.FTask.TaskRunning);
        QCOMPARE(Form.Label7->text(), U("Keine Aufgabe ausgewählt"));
        QCOMPARE(Form.Label6->text(), U("Aufgabe "));
        QVERIFY(Form.LoesungCancel->isHidden());
        QVERIFY(!Form.Loesung->isEnabled());
    }
    QString R(const TfrmStart& Form, int N) const { return Form.FTask.ResultTexts[N - 1]; }

private Q_SLOTS:
    void init()
    {
        FDir = new QTemporaryDir;
        start::DataDir = FDir->path();
        FMixer = TMemoryMixer();
        setWaveFolder(U("Drumola"));
        Boxes.clear();
        FClock = new TTestClock;
    }
    void cleanup()
    {
        delete FClock;
        delete FDir;
    }

    void checker_data();
    void checker();
    void stepLabel();
    void readTask_data();
    void readTask();
    void demoTextsFitTheirLabels();
    void exercise1SwitchOn();
    void exercise2Inland();
    void exercise3BothOrders_data();
    void exercise3BothOrders();
    void exercise4Distress();
    void exercise5CallChannel_data();
    void exercise5CallChannel();
    void exercise6ChannelName();
    void exercise7Squelch();
    void exercise8Scrambler();
    void exercise9SetMode();
    void solutionSteps();
    void abandonedAndSwitchedOff();
    void missingTaskFile();
    void keys();
    void functionsExcludeEachOther();
};

void TestExercises::checker_data()
{
    QTest::addColumn<TTaskState>("task");
    QTest::addColumn<bool>("sea");
    QTest::addColumn<int>("setModeStep");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<bool>("counts");
    const QString none;
    QTest::newRow("1 solved") << Task(1, {77}, {77}) << false << 0 << U("R1") << true << false;
    QTest::newRow("1 not yet") << Task(1, {77}, {}) << false << 0 << none << false << false;
    QTest::newRow("8 solved") << Task(8, {206}, {206}) << false << 0 << U("R1") << true << false;
    QTest::newRow("3 first step") << Task(3, {88, 22}, {88}) << false << 0 << U("R1") << false << true;
    QTest::newRow("3 second step first") << Task(3, {88, 22}, {0, 22}) << false << 0 << U("R2") << false << true;
    QTest::newRow("3 done") << Task(3, {88, 22}, {88, 22}) << false << 0 << U("R3\nR4\nR5") << true << true;
    QTest::newRow("5 step one") << Task(5, {200, 199, 201}, {200}) << true << 0 << U("R1") << false << true;
    QTest::newRow("5 step two") << Task(5, {200, 199, 201}, {200, 199}) << true << 0 << U("R2") << false << true;
    QTest::newRow("5 done at sea") << Task(5, {200, 199, 201}, {200, 199, 201}) << true << 0 << U("R5 R3") << true
                                   << true;
    QTest::newRow("5 done inland") << Task(5, {200, 199, 201}, {200, 199, 201}) << false << 0 << U("R5 R4") << true
                                   << true;
    QTest::newRow("5 needs step one for two") << Task(5, {200, 199, 201}, {0, 199}) << true << 0 << none << false
                                              << false;
    QTest::newRow("6 takes step two alone") << Task(6, {202, 203, 204}, {0, 203}) << true << 0 << U("R2") << false
                                            << true;
    QTest::newRow("7 two lines") << Task(7, {205}, {205}) << false << 0 << U("R1\nR2") << true << false;
    QTest::newRow("9 entered") << Task(9, {207, 208, 209}, {207}) << false << 0 << U("R1") << false << true;
    QTest::newRow("9 next point") << Task(9, {207, 208, 209}, {207, 208}) << false << 1 << U("R2") << false << true;
    QTest::newRow("9 value changed") << Task(9, {207, 208, 209}, {207, 208}) << false << 2 << U("R3") << false
                                     << true;
    QTest::newRow("9 done") << Task(9, {207, 208, 209}, {207, 208, 209}) << false << 2 << U("R4") << true << true;
    QTest::newRow("no exercise") << Task(0, {}, {}) << false << 0 << none << false << false;
}

void TestExercises::checker()
{
    QFETCH(TTaskState, task);
    QFETCH(bool, sea);
    QFETCH(int, setModeStep);
    QFETCH(QString, text);
    QFETCH(bool, solved);
    QFETCH(bool, counts);
    const Exercise::TCheckResult r = Exercise::Check(task, sea, setModeStep);
    QCOMPARE(r.HasText ? r.Text : QString(), text);
    QCOMPARE(r.Solved, solved);
    QCOMPARE(r.CountSteps, counts);
}

void TestExercises::stepLabel()
{
    QCOMPARE(Exercise::StepLabel(1, 0, true), U("Lösungsschritte: einer"));
    QCOMPARE(Exercise::StepLabel(3, 0, true), U("Lösungsschritt 1 von 3"));
    QCOMPARE(Exercise::StepLabel(3, 1, true), U("Lösungsschritt 1 von 3"));
    QCOMPARE(Exercise::StepLabel(3, 2, false), U("Lösungsschritt 2 von 3"));
}

void TestExercises::readTask_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << QByteArray("[4]\r\n1=Kanal 10\r\n2=1\r\ndo=up\r\new1=111\r\nR1=gut\r\n") << 4 << true << 1
                          << QList<int>{111, 0} << U("Kanal 10");
    QTest::newRow("defaults") << QByteArray("[2]\r\nR6=unused\r\n") << 2 << true << 1 << QList<int>{0, 0} << U(" ");
    QTest::newRow("100 reads section 10") << QByteArray("[10]\r\n1=zehn\r\n") << 100 << true << 1 << QList<int>{0}
                                          << U("zehn");
    QTest::newRow("0 reads section 1") << QByteArray("[1]\r\n1=eins\r\n") << 0 << true << 1 << QList<int>{0}
                                       << U("eins");
    QTest::newRow("step count not a number") << QByteArray("[3]\r\n2=drei\r\new1=88,22\r\n") << 3 << true << 1
                                             << QList<int>{88, 22} << U(" ");
    QTest::newRow("step count below 1") << QByteArray("[3]\r\n2=-4\r\new1=88,22\r\n") << 3 << true << 1
                                        << QList<int>{88, 22} << U(" ");
    QTest::newRow("bad tokens count 0") << QByteArray("[5]\r\n2=3\r\new1=200,x,\r\n") << 5 << true << 3
                                        << QList<int>{200, 0, 0, 0} << U(" ");
    QTest::newRow("step count above the slots")
        << QByteArray("[9]\r\n2=40\r\new1=1,2,3,4,5,6,7,8,9,10,11,12\r\n") << 9 << true << 40
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << U(" ");
    QTest::newRow("missing section") << QByteArray("[1]\r\n1=eins\r\n") << 6 << false << 0 << QList<int>{} << U("");
    QTest::newRow("windows-1252 text") << QByteArray("[7]\r\n1=\xd6" "ffnen\r\n") << 7 << true << 1 << QList<int>{}
                                       << U("Öffnen");
}

void TestExercises::readTask()
{
    QFETCH(QByteArray, file);
    QFETCH(int, number);
    QFETCH(bool, found);
    QFETCH(int, steps);
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);
    WriteTaskFile(file);
    TTaskState t;
    QCOMPARE(Exercise::ReadTask(TaskFile(), number, t), found);
    QCOMPARE(t.StepCount, steps);
    QCOMPARE(t.TaskText, text);
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(t.ExpectedCodes[i], codes[i]);
}

void TestExercises::demoTextsFitTheirLabels()
{
    UseDemoTasks();
    TfrmStart form;
    // The largest font the window gives the task texts: 12 points.
    QFont font = form.Label9->font();
    font.setPointSize(12);
    const QFontMetrics fm(font);
    const QRect area(0, 0, 577, 58);
    for (int n = 1; n <= 9; ++n) {
        TTaskState t;
        QVERIFY(Exercise::ReadTask(TaskFile(), n, t));
        QVERIFY2(fm.horizontalAdvance(t.TaskText) <= form.Label7->width(), qPrintable(t.TaskText));
        QStringList texts;
        for (const QString& s : t.StepTexts)
            texts << s;
        texts << t.ResultTexts[0] << t.ResultTexts[1] << t.ResultTexts[4] + U(" ") + t.ResultTexts[2]
              << t.ResultTexts[4] + U(" ") + t.ResultTexts[3]
              << t.ResultTexts[2] + U("\n") + t.ResultTexts[3] + U("\n") + t.ResultTexts[4];
        for (const QString& s : texts) {
            const QRect used = fm.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
            QVERIFY2(used.height() <= area.height(), qPrintable(QStringLiteral("%1: %2").arg(n).arg(s)));
        }
        // The step count covers every expected code.
        QVERIFY2(t.ExpectedList.split(QLatin1Char(',')).size() <= t.StepCount + 1, qPrintable(t.ExpectedList));
        QVERIFY(t.ExpectedCodes[0] != 0);
    }
    form.close();
}

void TestExercises::exercise1SwitchOn()
{
    UseDemoTasks();
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.A1Click(form.A1);
    QVERIFY(form.FTask.TaskRunning);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.Label6->text(), U("Aufgabe 1"));
    QCOMPARE(form.Label7->text(), U("Schalten Sie das Funkgerät ein."));
    QVERIFY(form.Loesung->isEnabled());
    QVERIFY(!form.LoesungCancel->isHidden());
    form.BtnPowerClick(form.BtnPower);
    ExpectResult(form, R(form, 1));
    QCOMPARE(form.Label8->text(), U("Lösungsschritte: einer"));
    ExpectSolvedAndEnded(form);
    QVERIFY(form.FPowerOn);
    form.close();
}

void TestExercises::exercise2Inland()
{
    UseDemoTasks();
    TfrmStart form;
    form.A2->trigger();
    QVERIFY(form.FPowerOn);
    QVERIFY(form.FSeaMode);
    QVERIFY(form.Panel5->isHidden()); // switched without a pointer
    form.AufBClick(form.AufB);
    QVERIFY(!form.FSeaMode);
    ExpectResult(form, R(form, 1));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise3BothOrders_data()
{
    QTest::addColumn<bool>("channelFirst");
    QTest::newRow("mode, then channel") << false;
    QTest::newRow("channel, then mode") << true;
}

void TestExercises::exercise3BothOrders()
{
    QFETCH(bool, channelFirst);
    UseDemoTasks();
    TfrmStart form;
    form.A5->trigger();
    QCOMPARE(form.FTask.TaskNo, 3);
    QCOMPARE(form.L_FD7->text(), U("25"));
    if (channelFirst) {
        form.tSwivel3->SetValue(22);
        ExpectResult(form, R(form, 2));
        QVERIFY(form.tSwivel3->Locked());
        QVERIFY(!form.tSwivel3->isEnabled());
        form.AufBClick(form.AufB);
    } else {
        form.AufBClick(form.AufB);
        ExpectResult(form, R(form, 1));
        QCOMPARE(form.Label8->text(), U("Lösungsschritt 1 von 2"));
        form.tSwivel3->SetValue(22);
    }
    QCOMPARE(form.Label9->text(), R(form, 3) + U("\n") + R(form, 4) + U("\n") + R(form, 5));
    QCOMPARE(form.L_FD1->text(), U("    ATIS"));
    ExpectSolvedAndEnded(form);
    QVERIFY(form.tSwivel3->isEnabled());
    QCOMPARE(form.L_FD7->text(), U("22"));
    form.close();
}

void TestExercises::exercise4Distress()
{
    UseDemoTasks();
    TfrmStart form;
    form.A3->trigger();
    QCOMPARE(form.FTask.TaskNo, 4);
    QCOMPARE(form.L_FD7->text(), U("25"));
    form.tSwivel3->SetValue(11);
    QVERIFY(form.Label9->isHidden());
    form.tSwivel3->SetValue(10);
    QCOMPARE(form.FTask.DoneCodes[0], 111);
    ExpectResult(form, R(form, 1));
    QCOMPARE(form.L_FD6->text(), U("SCH-SCHIFF"));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise5CallChannel_data()
{
    QTest::addColumn<bool>("sea");
    QTest::newRow("inland") << false;
    QTest::newRow("sea") << true;
}

void TestExercises::exercise5CallChannel()
{
    QFETCH(bool, sea);
    UseDemoTasks();
    TfrmStart form;
    sea ? form.SwitchToSea() : form.SwitchToInland();
    form.tSwivel3->SetValue(6);
    form.A6->trigger();
    QCOMPARE(form.FTask.TaskNo, 5);
    form.AnrufkanalPClick(form.AnrufkanalP);
    QVERIFY(form.FCallChannelEdit);
    QVERIFY(!form.SeeF->isEnabled());
    ExpectResult(form, R(form, 1));
    // The sea/inland entry and the scrambler wait while the channel is programmed.
    form.AufBClick(form.AufB);
    QCOMPARE(form.FSeaMode, sea);
    // The pointer hint, then the blinking number with the pointer over CALL.
    FClock->Advance(1500 + 20);
    QVERIFY(form.FBlinkStarted);
    QVERIFY(form.Timer5->Enabled());
    FClock->Advance(300);
    QCOMPARE(form.L_FD7->palette().color(QPalette::WindowText), form.VHFShape22->BackColor());
    form.tSwivel3->SetValue(10);
    QCOMPARE(form.FKeptChannel, 6);
    ExpectResult(form, R(form, 2));
    form.BtnCallClick(form.BtnCall);
    ExpectResult(form, R(form, 5) + U(" ") + (sea ? R(form, 3) : R(form, 4)));
    QVERIFY(!form.FCallChannelEdit);
    QVERIFY(form.SeeF->isEnabled());
    QCOMPARE(sea ? form.FSeeCh : form.FAtisCh, U("10"));
    QCOMPARE(form.tSwivel3->Value(), 6);
    QCOMPARE(form.L_FD7->text(), U(" 6"));
    QCOMPARE(form.L_FD7->palette().color(QPalette::WindowText), form.L_FD2->palette().color(QPalette::WindowText));
    QFile f(start::DataDir + U("/Funk.tvs"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains(sea ? "SeeCh=10" : "AtisCh=10"));
    ExpectSolvedAndEnded(form);
    // CALL now brings the stored channel back, with "CALL" on the display.
    form.BtnCallClick(form.BtnCall);
    QCOMPARE(form.L_FD7->text(), U("10"));
    QCOMPARE(form.L_FD3->text(), U("CALL"));
    form.tSwivel3->SetValue(11);
    QCOMPARE(form.L_FD3->text(), QString());
    form.close();
}

void TestExercises::exercise6ChannelName()
{
    UseDemoTasks();
    TfrmStart form;
    form.tSwivel3->SetValue(10);
    form.BtnPowerClick(form.BtnPower);
    form.BtnDualClick(form.BtnDual);
    QCOMPARE(form.L_FD6->text(), U("DUAL"));
    form.A7->trigger();
    QCOMPARE(form.FTask.TaskNo, 6);
    QVERIFY(!form.FDualWatch);
    form.BZKanalClick(form.BZKanal);
    QVERIFY(form.FNameEdit);
    QCOMPARE(form.FTask.NameBeforeEdit, U("SCH-SCHIFF"));
    ExpectResult(form, R(form, 1));
    const char word[] = "LOTSE";
    for (const char* c = word; *c; ++c) {
        int pos = 0;
        while (form.KnobPosToChar(pos) != QChar(QLatin1Char(*c)))
            ++pos;
        form.tSwivel3->SetValue(pos);
        QCOMPARE(form.BlinkLbl->text(), QString(QLatin1Char(*c)));
        form.BtnDialClick(form.BtnDial);
    }
    QCOMPARE(form.FChannel, 10);
    QCOMPARE(form.L_FD6->text(), U("LOTSE"));
    ExpectResult(form, R(form, 2));
    form.BtnCallClick(form.BtnCall);
    ExpectResult(form, R(form, 5) + U(" ") + R(form, 4));
    QVERIFY(!form.FNameEdit);
    QVERIFY(form.BlinkLbl->isHidden());
    QCOMPARE(form.FInlandNames[10], U("LOTSE"));
    QCOMPARE(form.L_FD6->text(), U("LOTSE"));
    QCOMPARE(form.tSwivel3->Value(), 10);
    ExpectSolvedAndEnded(form);
    form.close();
    TfrmStart again;
    QCOMPARE(again.FInlandNames[10], U("LOTSE"));
    again.close();
}

void TestExercises::exercise7Squelch()
{
    UseDemoTasks();
    TfrmStart form;
    form.A4->trigger();
    QCOMPARE(form.FTask.TaskNo, 7);
    QCOMPARE(form.FTask.Phase, 5);
    QVERIFY(!form.FSquelchOpen);
    form.tSwivel2->SetValue(32);
    QCOMPARE(form.L_FD8->text(), U("BUSY"));
    ExpectResult(form, R(form, 1) + U("\n") + R(form, 2));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise8Scrambler()
{
    UseDemoTasks();
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(6);
    form.SConClick(form.SCon);
    QVERIFY(form.FScramblerOn);
    FClock->Advance(1500);
    form.A8->trigger();
    // The exercise starts with the scrambler off, and without a pointer.
    QVERIFY(!form.FScramblerOn);
    QVERIFY(form.Panel5->isHidden());
    QCOMPARE(form.L_FD7->text(), U("25"));
    form.SConClick(form.SCon);
    QVERIFY(form.FScramblerOn);
    ExpectResult(form, R(form, 1));
    ExpectSolvedAndEnded(form);
    form.close();
}

void TestExercises::exercise9SetMode()
{
    UseDemoTasks();
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.A9->trigger();
    QVERIFY(!form.FPowerOn);
    QVERIFY(form.FTask.TaskRunning);
    QCOMPARE(form.FTask.Phase, 10);
    form.SetModeClick(form.SetMode);
    QVERIFY(form.FSpecialFunction);
    QVERIFY(!form.SeeF->isEnabled());
    FClock->Advance(1500 + 20);
    QVERIFY(!form.Panel6->isHidden()); // over "16"
    QCOMPARE(form.FTask.Phase, 1002);
    FClock->Advance(1500);
    QVERIFY(form.FPowerOn);
    QCOMPARE(form.FTask.Phase, 1003);
    QCOMPARE(form.L_FD8->text(), U("Set mode"));
    ExpectResult(form, R(form, 1));
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.FTask.Phase, 1004);
    ExpectResult(form, R(form, 2));
    form.tSwivel3->SetValue(form.tSwivel3->Value() + 1);
    ExpectResult(form, R(form, 3));
    QCOMPARE(form.FMode, form.L_FD7->text());
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.FTask.DoneCodes[0], 207);
    ExpectResult(form, R(form, 4));
    ExpectSolvedAndEnded(form);
    QVERIFY(!form.FSpecialFunction);
    QVERIFY(form.SeeF->isEnabled());
    form.close();
}

void TestExercises::solutionSteps()
{
    UseDemoTasks();
    TfrmStart form;
    form.A6->trigger();
    QCOMPARE(form.FTask.StepCount, 3);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[0]);
    QVERIFY(!form.Label9->font().bold());
    QCOMPARE(form.Loesung->Caption(), U("Nächster Schritt"));
    QCOMPARE(form.Label8->text(), U("Lösungsschritt 1 von 3"));
    // Doing the first step moves the solution on: the next press shows step 2.
    form.AnrufkanalPClick(form.AnrufkanalP);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[1]);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[2]);
    QVERIFY(form.Loesung->isHidden());
    form.LoesungClick(form.Loesung);
    QVERIFY(form.Label9->isHidden());
    QVERIFY(form.Label8->isHidden());
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    QVERIFY(form.FTask.TaskRunning);

    // Exercises 2 and 4 show only their first step.
    form.A3->trigger();
    form.FTask.StepCount = 3;
    form.FTask.StepTexts[1] = U("zwei");
    form.LoesungClick(form.Loesung);
    form.LoesungClick(form.Loesung);
    QCOMPARE(form.Label9->text(), form.FTask.StepTexts[0]);
    form.close();
}

void TestExercises::abandonedAndSwitchedOff()
{
    UseDemoTasks();
    TfrmStart form;
    form.A4->trigger();
    form.LoesungCancelClick(form.LoesungCancel);
    QVERIFY(!form.FTask.TaskRunning);
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    QVERIFY(form.LoesungCancel->isHidden());
    form.tSwivel2->SetValue(20);
    QVERIFY(form.FSquelchOpen);
    QCOMPARE(form.FTask.DoneCodes[0], 0);

    // Switching off ends exercise 7; the next exercise starts afresh.
    form.A4->trigger();
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FTask.TaskRunning);
    QCOMPARE(form.FTask.DoneCodes[0], 77);
    QCOMPARE(form.Label6->text(), U("Aufgabe "));
    form.A8->trigger();
    QCOMPARE(form.FTask.DoneCodes[0], 0);
    QVERIFY(form.FTask.TaskRunning);
    form.close();
}

void TestExercises::missingTaskFile()
{
    TfrmStart form;
    form.A1->trigger();
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Text, U("Kann Lösungsaufgaben nicht finden."));
    QCOMPARE(Boxes[0].Caption, U("Programmfehler"));
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY(!form.FTask.TaskRunning);
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(form.Label8->isHidden());

    // A missing section gets the same message; a file far too large is there and says what is wrong.
    WriteTaskFile("[1]\r\n1=eins\r\n");
    form.A9->trigger();
    QCOMPARE(Boxes.size(), 2);
    QCOMPARE(Boxes[1].Text, U("Kann Lösungsaufgaben nicht finden."));
    WriteTaskFile("[1]\r\n1=eins\r\n" + QByteArray(Exercise::MaxFileSize, ';'));
    form.A1->trigger();
    QCOMPARE(Boxes.size(), 3);
    QCOMPARE(Boxes[2].Text, U("Kann Lösungsaufgaben nicht lesen: die Datei ist größer als 1 MB."));
    QCOMPARE(Boxes[2].Caption, U("Programmfehler"));
    QVERIFY(!form.FTask.TaskRunning);

    // A loading exercise that switches the set off ends itself: it does not run.
    WriteTaskFile("[2]\r\n1=zwei\r\ndo=down\r\new1=88\r\n");
    form.A2->trigger();
    QVERIFY(!form.FTask.TaskRunning);
    QVERIFY(!form.FPowerOn);
    QCOMPARE(form.Label7->text(), U("Keine Aufgabe ausgewählt"));
    form.close();
}

void TestExercises::keys()
{
    TfrmStart form;
    form.BtnDualClick(form.BtnDual); // off: nothing
    QVERIFY(!form.FDualWatch);
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(6);
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.L_FD7->text(), U("16"));
    QCOMPARE(form.L_FD6->text(), U("SELEKTIV"));
    form.BtnHiloClick(form.BtnHilo);
    QVERIFY(form.FLowPower);
    QCOMPARE(form.L_FD2->text(), U("1W"));
    form.BtnDualClick(form.BtnDual);
    QCOMPARE(form.L_FD6->text(), U("DUAL"));
    QCOMPARE(form.L_FD9->text(), U("16"));
    form.BtnDualClick(form.BtnDual);
    QCOMPARE(form.L_FD6->text(), U("SELEKTIV"));
    form.BtnCallClick(form.BtnCall); // inland call channel 10
    QCOMPARE(form.L_FD7->text(), U("10"));
    QCOMPARE(form.L_FD3->text(), U("CALL"));
    form.BtnDialClick(form.BtnDial);
    form.BtnScanClick(form.BtnScan);
    QCOMPARE(form.L_FD7->text(), U("10"));
    // Set mode only while the set is off: now only the pointer at Power.
    form.SetModeClick(form.SetMode);
    QVERIFY(!form.FSpecialFunction);
    QVERIFY(!form.Panel5->isHidden());
    QCOMPARE(form.Panel5->x(), form.BtnPower->x() + form.VHFPanel1->x() + 24 - 12);
    // Set mode without an exercise: "16" walks through the points, Power leaves it.
    form.BtnPowerClick(form.BtnPower);
    form.SetModeClick(form.SetMode);
    FClock->Advance(3100);
    QVERIFY(form.FPowerOn);
    for (int phase = 1004; phase <= 1008; ++phase) {
        form.Btn16Click(form.Btn16);
        QCOMPARE(form.FTask.Phase, phase);
        QVERIFY(!form.L_FD7->isHidden());
    }
    form.Btn16Click(form.Btn16);
    QCOMPARE(form.FTask.Phase, 1003);
    form.BtnHiloClick(form.BtnHilo);
    QVERIFY(form.FLowPower); // keys wait while set mode runs
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FSpecialFunction);
    QCOMPARE(form.FTask.Phase, 0);
    QVERIFY(form.SeeF->isEnabled());
    form.close();
}

void TestExercises::functionsExcludeEachOther()
{
    TfrmStart form;
    form.BtnPowerClick(form.BtnPower);
    form.tSwivel3->SetValue(20);
    form.AnrufkanalPClick(form.AnrufkanalP);
    form.BZKanalClick(form.BZKanal);
    QVERIFY(!form.FNameEdit);
    form.BtnDualClick(form.BtnDual);
    QVERIFY(!form.FDualWatch);
    // Switching off ends the function; the knob is back on the kept channel.
    form.tSwivel3->SetValue(30);
    form.BtnPowerClick(form.BtnPower);
    QVERIFY(!form.FCallChannelEdit);
    QCOMPARE(form.tSwivel3->Value(), 20);
    QVERIFY(form.SeeF->isEnabled());
    QVERIFY(form.Panel5->isHidden());

    form.BtnPowerClick(form.BtnPower);
    form.BZKanalClick(form.BZKanal);
    form.AnrufkanalPClick(form.AnrufkanalP);
    QVERIFY(!form.FCallChannelEdit);
    // An exercise started now puts the name shown before editing back.
    QVERIFY(QFile::copy(QString::fromLatin1(DEMO_TASKS), TaskFile()));
    form.A1->trigger();
    QVERIFY(!form.FNameEdit);
    form.close();
}

QTEST_MAIN(TestExercises)
#include "tst_exercises.moc"
