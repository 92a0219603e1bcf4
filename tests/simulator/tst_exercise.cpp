/*
 * Checks the exercise engine's free functions in Exercise one table at a time: each _data slot
 * adds rows, and its partner slot fetches one row and compares it with a single call. The tables
 * fix the numbers of the action codes and phases, the expected-list slot each code fills, the
 * set-mode predicates and the order of its points, and how a precondition and an expected list
 * choose a preparation. They also fix which codes count in which exercise, the checker's text,
 * verdict and step count for a task state, the step label, and how a task section is read. Only
 * readTask touches the disk, rewriting one task file in a temporary directory for each row.
 */
#include "Exercise.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Drumola;
using Drumola::Exercise::TActionCode;
using Drumola::Exercise::TPrecondition;
using Drumola::Exercise::TPreparation;
namespace Phase = Drumola::Exercise::Phase;

// Registering the three enum types lets QTest keep them in data columns and lets QFETCH read them
// back.
Q_DECLARE_METATYPE(TActionCode)
Q_DECLARE_METATYPE(TPrecondition)
Q_DECLARE_METATYPE(TPreparation)

namespace {

// Converts a UTF-8 literal, so expected texts with umlauts such as "Lösungsschritt" compare
// correctly.
QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

// Builds a running task state for the checker table. Expected and Done fill ExpectedCodes and
// DoneCodes from slot 0 on, so a 0 in Done marks a step not taken: in Task(3, {88, 22}, {0, 22})
// only the second step is done. Slots past the lists keep TTaskState's own values. The lists are
// written without a bound, so each must fit its array.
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
    // Result texts R1 to R5 let a row name the result it expects: "R5 R3" means ResultTexts[4], a
    // blank and ResultTexts[2].
    for (int r = 0; r < 5; ++r)
        t.ResultTexts[r] = QStringLiteral("R%1").arg(r + 1);
    return t;
}

} // namespace

// The exercise engine without the window: the action codes, the phases, the preparations, the task
// file and the checker's verdicts.
class TestExercise : public QObject
{
    Q_OBJECT

private:
    // One temporary directory serves the whole test object, so every readTask row writes the same
    // path, and opening it WriteOnly truncates the previous row's file.
    QTemporaryDir FDir;

    QString TaskFile() const { return FDir.path() + U("/AUFGABEDemo.tvs"); }
    // On failure, QVERIFY here returns only from this helper; the failure is still recorded and
    // fails the row.
    void WriteTaskFile(const QByteArray& Text)
    {
        QFile f(TaskFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }

private Q_SLOTS:
    void actionCodes_data();
    void actionCodes();
    void phases_data();
    void phases();
    void setModePoints_data();
    void setModePoints();
    void preparations_data();
    void preparations();
    void functionCodesCountInTheirExercise_data();
    void functionCodesCountInTheirExercise();
    void checker_data();
    void checker();
    void stepLabel();
    void readTask_data();
    void readTask();
};

// The numbers are the task file's: its expected lists spell them.
void TestExercise::actionCodes_data()
{
    // Number is the value the task file's expected lists use. Slot is the index in the expected
    // list where the code lands, and startsOver marks the codes that begin a chain. The three
    // chains line up with their lists: call channel 200, 199, 201 in slots 0, 1, 2; channel name
    // 202, 203, 204; set mode 207, 208, 209. Each chain starts over on its first code.
    QTest::addColumn<TActionCode>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("startsOver");
    QTest::newRow("knob at 22") << TActionCode::KnobAt22 << 22 << 1 << false;
    QTest::newRow("power key") << TActionCode::PowerKey << 77 << 0 << false;
    QTest::newRow("to inland") << TActionCode::ToInland << 88 << 0 << false;
    QTest::newRow("to sea") << TActionCode::ToSea << 99 << 0 << false;
    QTest::newRow("knob at 10") << TActionCode::KnobAt10 << 111 << 0 << false;
    QTest::newRow("call channel picked") << TActionCode::CallChannelPicked << 199 << 1 << false;
    QTest::newRow("call channel begun") << TActionCode::CallChannelBegun << 200 << 0 << true;
    QTest::newRow("call channel stored") << TActionCode::CallChannelStored << 201 << 2 << false;
    QTest::newRow("name editing begun") << TActionCode::NameEditBegun << 202 << 0 << true;
    QTest::newRow("name character taken") << TActionCode::NameCharTaken << 203 << 1 << false;
    QTest::newRow("name stored") << TActionCode::NameStored << 204 << 2 << false;
    QTest::newRow("squelch opened") << TActionCode::SquelchOpened << 205 << 0 << false;
    QTest::newRow("scrambler switched") << TActionCode::ScramblerSwitched << 206 << 0 << false;
    QTest::newRow("set mode power") << TActionCode::SetModePower << 207 << 0 << true;
    QTest::newRow("set mode step done") << TActionCode::SetModeStepDone << 208 << 1 << false;
    QTest::newRow("set mode left") << TActionCode::SetModeLeft << 209 << 2 << false;
}

void TestExercise::actionCodes()
{
    QFETCH(TActionCode, code);
    QFETCH(int, number);
    QFETCH(int, slot);
    QFETCH(bool, startsOver);
    // Casting the enum to int pins its numbers to the file's, so renumbering an enumerator breaks
    // every task file that spells it.
    QCOMPARE(int(code), number);
    QCOMPARE(Exercise::SlotOf(code), slot);
    QCOMPARE(Exercise::StartsOver(code), startsOver);
}

void TestExercise::phases_data()
{
    // Phases are plain ints. Set mode proper runs from 1003 to 1008, 1000 to 1002 are the chain
    // that leads into it, and 0, 5 and 10 lie outside both.
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("setModeWithFunction");
    QTest::addColumn<bool>("chain"); // the pointers still lead into set mode
    QTest::newRow("normal") << Phase::Normal << 0 << false << false;
    QTest::newRow("squelch armed") << Phase::SquelchArmed << 5 << false << false;
    QTest::newRow("keep on power-off") << Phase::KeepOnPowerOff << 10 << false << false;
    QTest::newRow("set mode chosen") << Phase::SetModeChosen << 1000 << false << true;
    QTest::newRow("pointer over 16 next") << Phase::SetModePointer16 << 1001 << false << true;
    QTest::newRow("power-on enters set mode") << Phase::SetModePowerOn << 1002 << false << true;
    QTest::newRow("ATIS check") << Phase::AtisCheck << 1003 << true << false;
    QTest::newRow("channel mode") << Phase::ChannelMode << 1004 << true << false;
    QTest::newRow("scan") << Phase::Scan << 1005 << true << false;
    QTest::newRow("dual or tri") << Phase::DualTri << 1006 << true << false;
    QTest::newRow("key beep") << Phase::KeyBeep << 1007 << true << false;
    QTest::newRow("lamp") << Phase::Lamp << 1008 << true << false;
}

void TestExercise::phases()
{
    QFETCH(int, phase);
    QFETCH(int, number);
    QFETCH(bool, setModeWithFunction);
    QFETCH(bool, chain);
    QCOMPARE(phase, number);
    // Both predicates take a second flag. With it false, neither holds for any phase in the table,
    // so the chain and set mode exist only while that flag is set.
    QCOMPARE(Exercise::SetModeChainRuns(phase, true), chain);
    QVERIFY(!Exercise::SetModeChainRuns(phase, false));
    QCOMPARE(Exercise::InSetMode(phase, true), setModeWithFunction);
    // Without the special function no phase is set mode.
    QVERIFY(!Exercise::InSetMode(phase, false));
}

void TestExercise::setModePoints_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("next");
    // NextSetModePoint steps one point on and wraps: Lamp (1008) is followed by AtisCheck (1003),
    // never by a phase outside set mode.
    QTest::newRow("ATIS check to channel mode") << Phase::AtisCheck << Phase::ChannelMode;
    QTest::newRow("dual or tri to key beep") << Phase::DualTri << Phase::KeyBeep;
    QTest::newRow("lamp back to ATIS check") << Phase::Lamp << Phase::AtisCheck;
}

void TestExercise::setModePoints()
{
    QFETCH(int, phase);
    QFETCH(int, next);
    QCOMPARE(Exercise::NextSetModePoint(phase), next);
}

void TestExercise::preparations_data()
{
    // PreconditionOf matches only the exact words down, up and sfunk; any other word, or a
    // different case as in Down, gives None. PreparationOf then weighs the kind together with the
    // expected list as text, so the same list chooses differently under different kinds. For
    // example, 88,22 gives KnobTo25 under SeaMode but None under SetOn, and 207,208,209 under
    // SetOff keeps the set off just as 77 does.
    QTest::addColumn<QString>("precondition");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<TPrecondition>("kind");
    QTest::addColumn<TPreparation>("preparation");
    QTest::newRow("off, power key") << U("down") << U("77") << TPrecondition::SetOff << TPreparation::KeepOnPowerOff;
    QTest::newRow("off, set mode") << U("down") << U("207,208,209") << TPrecondition::SetOff
                                   << TPreparation::KeepOnPowerOff;
    QTest::newRow("off, other list") << U("down") << U("88") << TPrecondition::SetOff << TPreparation::None;
    QTest::newRow("on, distress channel") << U("up") << U("111") << TPrecondition::SetOn
                                          << TPreparation::KnobTo25Focused;
    QTest::newRow("on, channel name") << U("up") << U("202,203,204") << TPrecondition::SetOn
                                      << TPreparation::EndDualWatch;
    QTest::newRow("on, squelch") << U("up") << U("205") << TPrecondition::SetOn << TPreparation::ArmSquelch;
    QTest::newRow("on, scrambler") << U("up") << U("206") << TPrecondition::SetOn
                                   << TPreparation::KnobTo25ScramblerOff;
    QTest::newRow("on, call channel") << U("up") << U("200,199,201") << TPrecondition::SetOn << TPreparation::None;
    QTest::newRow("sea, channel 22") << U("sfunk") << U("88,22") << TPrecondition::SeaMode << TPreparation::KnobTo25;
    QTest::newRow("sea list under up") << U("up") << U("88,22") << TPrecondition::SetOn << TPreparation::None;
    // The list is compared as written: blanks after the commas make it a different string, so this
    // row gets no preparation although its codes equal the channel-name row's.
    QTest::newRow("list with blanks is another list") << U("up") << U("202, 203, 204") << TPrecondition::SetOn
                                                      << TPreparation::None;
    QTest::newRow("unknown precondition") << U("auf") << U("111") << TPrecondition::None << TPreparation::None;
    QTest::newRow("case counts") << U("Down") << U("77") << TPrecondition::None << TPreparation::None;
}

void TestExercise::preparations()
{
    QFETCH(QString, precondition);
    QFETCH(QString, expected);
    QFETCH(TPrecondition, kind);
    QFETCH(TPreparation, preparation);
    QCOMPARE(Exercise::PreconditionOf(precondition), kind);
    QCOMPARE(Exercise::PreparationOf(kind, expected), preparation);
}

void TestExercise::functionCodesCountInTheirExercise_data()
{
    // Expected is the first code of the exercise the code is tried in, and it is the only one
    // CountsIn gets here. Chain codes count only where that first code opens their own chain (200
    // for call channel, 202 for channel name, 207 for set mode). Power key, mode switch and knob
    // codes count whatever the first code is.
    QTest::addColumn<TActionCode>("code");
    QTest::addColumn<int>("expected"); // the exercise's first expected code
    QTest::addColumn<bool>("counts");
    QTest::newRow("call channel begun in exercise 5") << TActionCode::CallChannelBegun << 200 << true;
    QTest::newRow("call channel stored in exercise 5") << TActionCode::CallChannelStored << 200 << true;
    QTest::newRow("call channel picked in exercise 3") << TActionCode::CallChannelPicked << 88 << false;
    QTest::newRow("name begun in exercise 6") << TActionCode::NameEditBegun << 202 << true;
    QTest::newRow("name character in exercise 6") << TActionCode::NameCharTaken << 202 << true;
    QTest::newRow("name stored in exercise 5") << TActionCode::NameStored << 200 << false;
    QTest::newRow("name begun in exercise 3") << TActionCode::NameEditBegun << 88 << false;
    QTest::newRow("set mode entered in exercise 9") << TActionCode::SetModePower << 207 << true;
    QTest::newRow("set mode step in exercise 9") << TActionCode::SetModeStepDone << 207 << true;
    QTest::newRow("set mode left in exercise 9") << TActionCode::SetModeLeft << 207 << true;
    QTest::newRow("set mode step in exercise 1") << TActionCode::SetModeStepDone << 77 << false;
    QTest::newRow("power key anywhere") << TActionCode::PowerKey << 88 << true;
    QTest::newRow("mode switch anywhere") << TActionCode::ToSea << 88 << true;
    QTest::newRow("knob at 22 anywhere") << TActionCode::KnobAt22 << 200 << true;
}

// The steps of a set function count only in the exercise that asks for that function.
void TestExercise::functionCodesCountInTheirExercise()
{
    QFETCH(TActionCode, code);
    QFETCH(int, expected);
    QFETCH(bool, counts);
    // The array is value-initialised, so every slot but the first is 0.
    std::array<int, TTaskState::Slots> e{};
    e[0] = expected;
    QCOMPARE(Exercise::CountsIn(code, e), counts);
}

void TestExercise::checker_data()
{
    // Each row runs Check on a task, the sea flag and the set-mode step. Text is the result shown,
    // empty for none. Steps is the count the step label gets, or -1 when the checker leaves the
    // label alone.
    QTest::addColumn<TTaskState>("task");
    QTest::addColumn<bool>("sea");
    QTest::addColumn<int>("setModeStep");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<int>("steps"); // the steps done that the step label counts; -1: left as it was
    const QString none;
    QTest::newRow("1 solved") << Task(1, {77}, {77}) << false << 0 << U("R1") << true << -1;
    QTest::newRow("1 not yet") << Task(1, {77}, {}) << false << 0 << none << false << -1;
    QTest::newRow("8 solved") << Task(8, {206}, {206}) << false << 0 << U("R1") << true << -1;
    QTest::newRow("3 first step") << Task(3, {88, 22}, {88}) << false << 0 << U("R1") << false << 1;
    // Doing step 2 before step 1 in exercise 3 still earns R2 but counts no step: the count
    // follows the expected order, so 22 without 88 gives 0.
    QTest::newRow("3 second step first") << Task(3, {88, 22}, {0, 22}) << false << 0 << U("R2") << false << 0;
    QTest::newRow("3 done") << Task(3, {88, 22}, {88, 22}) << false << 0 << U("R3\nR4\nR5") << true << 2;
    QTest::newRow("5 step one") << Task(5, {200, 199, 201}, {200}) << true << 0 << U("R1") << false << 1;
    QTest::newRow("5 step two") << Task(5, {200, 199, 201}, {200, 199}) << true << 0 << U("R2") << false << 2;
    // A finished call channel joins R5 with R3 at sea and with R4 inland; the sea flag alone picks
    // which.
    QTest::newRow("5 done at sea") << Task(5, {200, 199, 201}, {200, 199, 201}) << true << 0 << U("R5 R3") << true
                                   << 3;
    QTest::newRow("5 done inland") << Task(5, {200, 199, 201}, {200, 199, 201}) << false << 0 << U("R5 R4") << true
                                   << 3;
    // In exercise 5, 199 without 200 gives no text and leaves the label alone, unlike exercise 6,
    // where 203 alone earns R2 with no step counted.
    QTest::newRow("5 needs step one for two") << Task(5, {200, 199, 201}, {0, 199}) << true << 0 << none << false
                                              << -1;
    QTest::newRow("6 takes step two alone") << Task(6, {202, 203, 204}, {0, 203}) << true << 0 << U("R2") << false
                                            << 0;
    QTest::newRow("7 two lines") << Task(7, {205}, {205}) << false << 0 << U("R1\nR2") << true << -1;
    QTest::newRow("9 entered") << Task(9, {207, 208, 209}, {207}) << false << 0 << U("R1") << false << 1;
    // In exercise 9 the third argument tells which set-mode action came last. With the same done
    // codes, 1 (a move to the next point) gives R2 with one step counted, 2 (a value change) gives
    // R3 with two, and 0 gives no text but still counts two.
    QTest::newRow("9 next point") << Task(9, {207, 208, 209}, {207, 208}) << false << 1 << U("R2") << false << 1;
    QTest::newRow("9 value changed") << Task(9, {207, 208, 209}, {207, 208}) << false << 2 << U("R3") << false
                                     << 2;
    QTest::newRow("9 second step before a set-mode step") << Task(9, {207, 208, 209}, {207, 208}) << false << 0
                                                          << none << false << 2;
    QTest::newRow("9 done") << Task(9, {207, 208, 209}, {207, 208, 209}) << false << 2 << U("R4") << true << 3;
    QTest::newRow("no exercise") << Task(0, {}, {}) << false << 0 << none << false << -1;
}

void TestExercise::checker()
{
    QFETCH(TTaskState, task);
    QFETCH(bool, sea);
    QFETCH(int, setModeStep);
    QFETCH(QString, text);
    QFETCH(bool, solved);
    QFETCH(int, steps);
    // A result with HasText false is read as an empty QString, so rows expecting none match
    // whatever Text holds then.
    const Exercise::TCheckResult r = Exercise::Check(task, sea, setModeStep);
    QCOMPARE(r.HasText ? r.Text : QString(), text);
    QCOMPARE(r.Solved, solved);
    // CountSteps must be set exactly for the rows with steps >= 0; StepsDone is checked only for
    // those rows.
    QCOMPARE(r.CountSteps, steps >= 0);
    if (steps >= 0)
        QCOMPARE(r.StepsDone, steps);
}

void TestExercise::stepLabel()
{
    // A count of one gives the one-step wording. With three steps, the label shows step 1 both for
    // 0 and for 1 done, so it never reads step 0; with two done and the flag false, it shows step
    // 2.
    QCOMPARE(Exercise::StepLabel(1, 0, true), U("Lösungsschritte: einer"));
    QCOMPARE(Exercise::StepLabel(3, 0, true), U("Lösungsschritt 1 von 3"));
    QCOMPARE(Exercise::StepLabel(3, 1, true), U("Lösungsschritt 1 von 3"));
    QCOMPARE(Exercise::StepLabel(3, 2, false), U("Lösungsschritt 2 von 3"));
}

void TestExercise::readTask_data()
{
    // Sections are headed [n] and lines end in CRLF. Key 1 is the task text, 2 the step count, do
    // the precondition and ew1 the expected list. As the rows show, a section without text reads
    // as a single blank, and a step count that is missing, not a number, or below 1 reads as 1.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << QByteArray("[4]\r\n1=Kanal 10\r\n2=1\r\ndo=up\r\new1=111\r\nR1=gut\r\n") << 4 << true << 1
                          << QList<int>{111, 0} << U("Kanal 10");
    // R6 is not read into the state. With nothing else in the section, every default shows: text "
    // ", one step, and codes 0.
    QTest::newRow("defaults") << QByteArray("[2]\r\nR6=unused\r\n") << 2 << true << 1 << QList<int>{0, 0} << U(" ");
    // Numbers 100 and 0 land on sections 10 and 1.
    QTest::newRow("100 reads section 10") << QByteArray("[10]\r\n1=zehn\r\n") << 100 << true << 1 << QList<int>{0}
                                          << U("zehn");
    QTest::newRow("0 reads section 1") << QByteArray("[1]\r\n1=eins\r\n") << 0 << true << 1 << QList<int>{0}
                                       << U("eins");
    QTest::newRow("step count not a number") << QByteArray("[3]\r\n2=drei\r\new1=88,22\r\n") << 3 << true << 1
                                             << QList<int>{88, 22} << U(" ");
    QTest::newRow("step count 0") << QByteArray("[3]\r\n2=0\r\n") << 3 << true << 1 << QList<int>{0} << U(" ");
    QTest::newRow("step count below 1") << QByteArray("[3]\r\n2=-4\r\new1=88,22\r\n") << 3 << true << 1
                                        << QList<int>{88, 22} << U(" ");
    // The unreadable token and the empty token after the trailing comma each read as 0 in their
    // slots, which keeps later codes in place; the step count 3 is kept as written.
    QTest::newRow("bad tokens count 0") << QByteArray("[5]\r\n2=3\r\new1=200,x,\r\n") << 5 << true << 3
                                        << QList<int>{200, 0, 0, 0} << U(" ");
    // A step count of 40 is kept even though the slots hold fewer codes; of the twelve codes
    // listed, only the first eleven are compared.
    QTest::newRow("step count above the slots")
        << QByteArray("[9]\r\n2=40\r\new1=1,2,3,4,5,6,7,8,9,10,11,12\r\n") << 9 << true << 40
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << U(" ");
    // A missing section makes ReadTask return false, leaving StepCount 0 and an empty text in the
    // state.
    QTest::newRow("missing section") << QByteArray("[1]\r\n1=eins\r\n") << 6 << false << 0 << QList<int>{} << U("");
    // The byte \xd6 is read as Windows-1252, so the text comes out as Öffnen; the empty codes list
    // compares nothing.
    QTest::newRow("windows-1252 text") << QByteArray("[7]\r\n1=\xd6" "ffnen\r\n") << 7 << true << 1 << QList<int>{}
                                       << U("Öffnen");
}

void TestExercise::readTask()
{
    QFETCH(QByteArray, file);
    QFETCH(int, number);
    QFETCH(bool, found);
    QFETCH(int, steps);
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);
    WriteTaskFile(file);
    TTaskState t;
    // ReadTask fills a fresh TTaskState, and its return value says whether the section was found.
    QCOMPARE(Exercise::ReadTask(TaskFile(), number, t), found);
    QCOMPARE(t.StepCount, steps);
    QCOMPARE(t.TaskText, text);
    // Only the listed codes are compared; the slots after them are not checked.
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(t.ExpectedCodes[i], codes[i]);
}

// No widget is built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestExercise)
#include "tst_exercise.moc"
