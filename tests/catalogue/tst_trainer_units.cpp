/*
 * Unit tests for the trainer's widget-free logic: which records a sheet holds, the caption and
 * time-label texts, font sizes by window width and dpi, countdown and overtime ticks, the
 * evaluation report compared byte by byte with stored RTF files, the controls and transitions of
 * each run state, answer judging and scoring, and how stored settings are written and parsed. Most
 * checks are pairs: a _data slot builds rows of inputs and expected results, and the slot of the
 * same name fetches each row and calls one free function once. Only the settings round trip
 * touches files, through a scoped settings file and a temporary directory.
 */
#include "AnswerScore.h"
#include "Countdown.h"
#include "EvaluationReport.h"
#include "FontBands.h"
#include "QuestionSheets.h"
#include "RunState.h"
#include "RunStateText.h"
#include "ScopedRegistry.h"
#include "TrainerSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHash>
#include <QTest>

#include <functional>

using namespace Pelmira;

namespace {

// Every expected text in the tables is built through this, so that both sides of a comparison are
// QStrings decoded from UTF-8.
QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

// A record on the given sheet with the given value; other sheets null unless Others is set.
TSheetRecord Record(int Sheet, std::optional<qint64> Value, std::optional<bool> NichtKurz,
                    std::optional<qint64> Others = std::nullopt)
{
    // Every sheet slot first takes Others, so a null default leaves the record's sheet columns
    // null. For example, Record(4, 1, false, 0) holds 0 in every slot except Bogen[3], which holds
    // 1.
    TSheetRecord r;
    for (auto& b : r.Bogen)
        b = Others;
    // A sheet of 0 or less sets no slot, which gives the "on no sheet" records of the
    // whole-catalogue rows.
    if (Sheet >= 1)
        r.Bogen[Sheet - 1] = Value;
    r.NichtKurz = NichtKurz;
    return r;
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the trainer's own types as table cells.
Q_DECLARE_METATYPE(TSheetRecord)
Q_DECLARE_METATYPE(TLetterMark)
Q_DECLARE_METATYPE(TRunState)
Q_DECLARE_METATYPE(TRunContext)
Q_DECLARE_METATYPE(TRunControls)


// The widget-free parts of the trainer: which records a sheet holds, how answers are marked and
// counted, and how stored settings are read.
class TestTrainerUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ItemIndex is the zero-based entry of the sheet list: 2 is sheet 3 (Bogen[2]), 11 is sheet
    // 12, and 12 is the whole catalogue.
    void sheetFilter_data()
    {
        QTest::addColumn<int>("ItemIndex");
        QTest::addColumn<TSheetRecord>("Record");
        QTest::addColumn<bool>("Accepted");
        QTest::newRow("sheet 3, BOGEN3 1") << 2 << Record(3, 1, false) << true;
        QTest::newRow("sheet 3, BOGEN3 2") << 2 << Record(3, 2, false) << true;
        // The rows for 0 and -1 both reject, so a record belongs to a sheet only when its value
        // there is above zero.
        QTest::newRow("sheet 3, BOGEN3 0") << 2 << Record(3, 0, false) << false;
        QTest::newRow("sheet 3, BOGEN3 negative") << 2 << Record(3, -1, false) << false;
        QTest::newRow("sheet 3, BOGEN3 2 but full exam only") << 2 << Record(3, 2, true) << false;
        // Others = 0 makes BOGEN3 a zero rather than null, and the record is still rejected.
        QTest::newRow("sheet 3, member of sheet 4 only") << 2 << Record(4, 1, false, 0) << false;
        // A null BOGEN3 rejects the record even though every other sheet holds 1.
        QTest::newRow("sheet 3, BOGEN3 null") << 2 << Record(3, std::nullopt, false, 1) << false;
        // A null NICHTKURZ is read as "not restricted to the full exam", so the record stays.
        QTest::newRow("sheet 1, NICHTKURZ null") << 0 << Record(1, 1, std::nullopt) << true;
        QTest::newRow("sheet 12") << 11 << Record(12, 3, false) << true;
        // For the whole catalogue the sheet columns do not matter, zero or null, but NICHTKURZ =
        // true still rejects the record on the next row but one.
        QTest::newRow("whole catalogue, on no sheet") << 12 << Record(0, 0, false, 0) << true;
        QTest::newRow("whole catalogue, null sheets") << 12 << Record(0, 0, std::nullopt) << true;
        QTest::newRow("whole catalogue, full exam only") << 12 << Record(1, 1, true) << false;
        // An index on either side of the 13 list entries accepts nothing.
        QTest::newRow("no item chosen") << -1 << Record(1, 1, false, 1) << false;
        QTest::newRow("item beyond the list") << 13 << Record(1, 1, false, 1) << false;
    }
    void sheetFilter()
    {
        QFETCH(int, ItemIndex);
        QFETCH(TSheetRecord, Record);
        QFETCH(bool, Accepted);
        QCOMPARE(AcceptRecord(ItemIndex, Record), Accepted);
    }

    // Sheet captions begin with two blanks, and index 12 is the whole catalogue. The image index
    // is 1 for any sheet and 2 for the catalogue.
    void sheetTexts()
    {
        QCOMPARE(SheetCaption(0), U("  Fragebogen 1"));
        QCOMPARE(SheetCaption(11), U("  Fragebogen 12"));
        QCOMPARE(SheetCaption(12), U("  Alle Fragen des Katalogs"));
        QCOMPARE(SheetImageIndex(0), 1);
        QCOMPARE(SheetImageIndex(12), 2);
        QCOMPARE(QuestionLine(1, 2), U("Frage Nr.:  1    Wertigkeit:  2 Pkt."));
        QCOMPARE(QuestionLine(17, 0), U("Frage Nr.:  17    Wertigkeit:  0 Pkt."));
        QCOMPARE(CountLine(0), U("Anzahl der Fragen 0"));
        QCOMPARE(SheetHeading(U("  Fragebogen 1")), U("Frage aus -  Fragebogen 1"));
        // When timed, both ends of the sheet range show 30 minutes and the catalogue shows six
        // hours. When untimed (first argument true), the item makes no difference and the waiting
        // status is shown.
        QCOMPARE(WaitingTimeText(false, 0), U("Verbleibende Zeit: 30:00 Min"));
        QCOMPARE(WaitingTimeText(false, 11), U("Verbleibende Zeit: 30:00 Min"));
        QCOMPARE(WaitingTimeText(false, 12), U("Verbleibende Zeit: 06:00:00 Std"));
        QCOMPARE(WaitingTimeText(true, 0), U("Keine Zeitvorgabe, Status: Warte"));
        QCOMPARE(WaitingTimeText(true, 12), U("Keine Zeitvorgabe, Status: Warte"));
    }

    // The widths go in pairs on either side of each band edge (699/700, 800/801, 850/851,
    // 950/951), so a shifted boundary fails exactly one row.
    void fontBands_data()
    {
        QTest::addColumn<int>("Width");
        QTest::addColumn<bool>("HighDpi");
        // Text, buttons, verdict, note, red panels, EndePr, Label3, question count (-1 unchanged).
        QTest::addColumn<QList<int>>("Sizes");
        QTest::newRow("699 at 96") << 699 << false << QList<int>{9, 9, 14, 10, 10, 9, 10, -1};
        QTest::newRow("700 at 96") << 700 << false << QList<int>{10, 10, 16, 8, 12, 11, 12, 0};
        QTest::newRow("800 at 96") << 800 << false << QList<int>{10, 10, 16, 8, 12, 11, 12, 0};
        QTest::newRow("801 at 96") << 801 << false << QList<int>{10, 10, 20, 9, 12, 11, 12, 1};
        QTest::newRow("850 at 96") << 850 << false << QList<int>{10, 10, 20, 9, 12, 11, 12, 1};
        QTest::newRow("851 at 96") << 851 << false << QList<int>{10, 10, 22, 10, 12, 11, 12, 1};
        QTest::newRow("950 at 96") << 950 << false << QList<int>{10, 10, 22, 10, 12, 11, 12, 1};
        QTest::newRow("951 at 96") << 951 << false << QList<int>{10, 10, 24, 14, 12, 11, 12, 1};
        // Above 96 dpi, text, buttons, red panels, EndePr and Label3 are two points smaller than
        // at 96 dpi, the verdict is four to six points smaller, the note keeps its size, and the
        // question count is never changed.
        QTest::newRow("699 above 96") << 699 << true << QList<int>{7, 7, 10, 10, 8, 7, 8, -1};
        QTest::newRow("700 above 96") << 700 << true << QList<int>{8, 8, 12, 8, 10, 9, 10, -1};
        QTest::newRow("801 above 96") << 801 << true << QList<int>{8, 8, 14, 9, 10, 9, 10, -1};
        QTest::newRow("851 above 96") << 851 << true << QList<int>{8, 8, 16, 10, 10, 9, 10, -1};
        QTest::newRow("1280 above 96") << 1280 << true << QList<int>{8, 8, 18, 14, 10, 9, 10, -1};
    }
    void fontBands()
    {
        QFETCH(int, Width);
        QFETCH(bool, HighDpi);
        QFETCH(QList<int>, Sizes);
        const TFontBand b = FontBandFor(Width, HighDpi);
        // The list is built in the same order as the Sizes column, so a change to the column's
        // order must be made here as well.
        QCOMPARE((QList<int>{b.Text, b.Buttons, b.Verdict, b.Note, b.Red, b.EndePr, b.Label3, b.CountShown}), Sizes);
    }

    // In sheet mode only minutes and seconds count: the hours value of 6 in those rows never
    // appears in the label. Warnings are 1 at 10:00, 2 at 5:00 and 3 at expiry.
    void countdownTick_data()
    {
        QTest::addColumn<bool>("HoursMode");
        QTest::addColumn<QList<int>>("Before"); // hours, minutes, seconds
        QTest::addColumn<QString>("Flags");      // U time up, Z no working time, W no warnings, S no sound
        QTest::addColumn<QString>("Label");
        QTest::addColumn<int>("Warning");
        QTest::addColumn<QString>("Out"); // s sound, p panel, x expired
        QTest::newRow("first tick of a sheet") << false << QList<int>{6, 30, 0} << QString()
                                               << U("Verbleibende Zeit: 29:59 Min") << 0 << QString();
        // The tick from 10:01 that lands on 10:00 raises warning 1 with sound and panel. The row
        // after next shows that a tick from 10:00 to 9:59 raises nothing, so the warning fires
        // only on the tick that reaches the mark.
        QTest::newRow("ten minutes") << false << QList<int>{6, 10, 1} << QString()
                                     << U("Verbleibende Zeit: 10:00 Min") << 1 << U("sp");
        QTest::newRow("five minutes") << false << QList<int>{6, 5, 1} << QString()
                                      << U("Verbleibende Zeit: 05:00 Min") << 2 << U("sp");
        QTest::newRow("a second past ten") << false << QList<int>{6, 10, 0} << QString()
                                           << U("Verbleibende Zeit: 09:59 Min") << 0 << QString();
        // The expiry zeroes every counter, including the 6 hours, as the check at the end of
        // countdownTick confirms.
        QTest::newRow("expiry") << false << QList<int>{6, 0, 1} << QString() << U("Verbleibende Zeit: 00:00 Min")
                                << 3 << U("spx");
        // With warnings off, the ten-minute warning disappears, but the expiry still sounds, shows
        // the panel and expires.
        QTest::newRow("ten minutes, warnings off") << false << QList<int>{6, 10, 1} << U("W")
                                                   << U("Verbleibende Zeit: 10:00 Min") << 0 << QString();
        QTest::newRow("expiry, warnings off") << false << QList<int>{6, 0, 1} << U("W")
                                              << U("Verbleibende Zeit: 00:00 Min") << 3 << U("spx");
        // No sound removes only the beep. The panel and the warning level stay.
        QTest::newRow("ten minutes, no sound") << false << QList<int>{6, 10, 1} << U("S")
                                               << U("Verbleibende Zeit: 10:00 Min") << 1 << U("p");
        // Without working time the label stays empty and no sound or panel comes. The warning
        // level is still reported, and the expiry is still flagged.
        QTest::newRow("ten minutes, no working time") << false << QList<int>{6, 10, 1} << U("Z") << QString() << 1
                                                      << QString();
        QTest::newRow("expiry, no working time") << false << QList<int>{6, 0, 1} << U("Z") << QString() << 3
                                                 << U("x");
        // Once time is up, passing 10:00 again reports no warning.
        QTest::newRow("ten minutes after the expiry") << false << QList<int>{6, 10, 1} << U("U")
                                                      << U("Verbleibende Zeit: 10:00 Min") << 0 << QString();
        // In hours mode the first tick borrows an hour: 6:00:00 becomes 5:59:59.
        QTest::newRow("first tick of the catalogue") << true << QList<int>{6, 0, 0} << QString()
                                                     << U("Verbleibende Zeit: 05:59:59 Std") << 0 << QString();
        QTest::newRow("an hour carried") << true << QList<int>{1, 0, 0} << QString()
                                         << U("Verbleibende Zeit: 00:59:59 Std") << 0 << QString();
        // In hours mode, reaching ten minutes warns only in the last hour: 5:10:00 is silent,
        // while 0:10:00 on the second-to-last row raises warning 1.
        QTest::newRow("ten minutes in the fifth hour") << true << QList<int>{5, 10, 1} << QString()
                                                       << U("Verbleibende Zeit: 05:10:00 Std") << 0 << QString();
        QTest::newRow("zero minutes in the first hour") << true << QList<int>{1, 0, 1} << QString()
                                                        << U("Verbleibende Zeit: 01:00:00 Std") << 0 << QString();
        QTest::newRow("ten minutes in the last hour") << true << QList<int>{0, 10, 1} << QString()
                                                      << U("Verbleibende Zeit: 00:10:00 Std") << 1 << U("sp");
        QTest::newRow("expiry of the catalogue") << true << QList<int>{0, 0, 1} << QString()
                                                 << U("Verbleibende Zeit: 00:00:00 Std") << 3 << U("spx");
    }
    void countdownTick()
    {
        QFETCH(bool, HoursMode);
        QFETCH(QList<int>, Before);
        QFETCH(QString, Flags);
        QFETCH(QString, Label);
        QFETCH(int, Warning);
        QFETCH(QString, Out);
        // TCountdown is filled seconds, minutes, hours, the reverse of the Before column, so the
        // indexes run backwards.
        TCountdown t{Before[2], Before[1], Before[0]};
        TTickSettings settings;
        settings.HoursMode = HoursMode;
        settings.TimeUp = Flags.contains(u'U');
        settings.NoZeit = Flags.contains(u'Z');
        // WEnde means warnings are on, so it is the inverse of the W flag.
        settings.WEnde = !Flags.contains(u'W');
        settings.NotSound = Flags.contains(u'S');
        const TTickOutcome o = CountdownTick(t, settings);
        QCOMPARE(o.Label, Label);
        QCOMPARE(int(o.Warning), Warning);
        QCOMPARE(o.Sound, Out.contains(u's'));
        QCOMPARE(o.Panel, Out.contains(u'p'));
        QCOMPARE(o.Expired, Out.contains(u'x'));
        // After an expiry the three counters must add up to zero.
        if (o.Expired)
            QCOMPARE(t.Hours + t.Minutes + t.Seconds, 0);
    }

    // Sixty seconds carry into a minute: 65 ticks from 0:00 give 1:05.
    void overtimeCarries()
    {
        int m = 0, s = 0;
        for (int i = 0; i < 65; ++i)
            OvertimeTick(m, s);
        QCOMPARE(QList<int>({m, s}), QList<int>({1, 5}));
        // 65 + 5935 = 6000 ticks, which is 100:00. The minutes count past 99 without wrapping, and
        // the seconds end at zero.
        for (int i = 0; i < 99 * 60 - 5; ++i)
            OvertimeTick(m, s);
        QCOMPARE(QList<int>({m, s}), QList<int>({100, 0}));
    }

    // File picks the expected report erg_<File>.rtf in the test data's trainer folder. Numbers
    // follow the order of the fields array in reportBytes.
    void reportBytes_data()
    {
        QTest::addColumn<QString>("File");
        // A, M, N, a, r, w, d, sheet index, item index, hours, minutes, seconds, overtime m, s
        QTest::addColumn<QList<int>>("Numbers");
        QTest::addColumn<QString>("ItemText");
        QTest::addColumn<QString>("Flags"); // X time exceeded, E end confirmed, Z no working time
        QTest::addColumn<bool>("Passed");
        // This row has 17 points and the next has 16, one on each side of 17, the pass mark that
        // elapsedTime checks for sheet index 11.
        QTest::newRow("passed sheet, 12:20 left") << U("passed_sheet")
                                                  << QList<int>{17, 22, 20, 20, 17, 3, 0, 0, 0, 6, 12, 20, 0, 0}
                                                  << U("  Fragebogen 1") << QString() << true;
        QTest::newRow("failed sheet with 16") << U("failed_sheet_16")
                                              << QList<int>{16, 22, 20, 15, 12, 3, 2, 3, 3, 6, 25, 0, 0, 0}
                                              << U("  Fragebogen 4") << QString() << false;
        QTest::newRow("whole catalogue with 100, 5:00:30 left")
            << U("catalogue_100") << QList<int>{100, 150, 120, 120, 100, 20, 0, 12, 12, 5, 0, 30, 0, 0}
            << SheetCaption(12) << QString() << true;
        // Overtime of 3:00 with no working time, an exceeded time and a confirmed end. With 10
        // points the sheet fails.
        QTest::newRow("no working time") << U("no_working_time")
                                         << QList<int>{10, 22, 20, 5, 4, 1, 0, 0, 0, 6, 30, 0, 3, 0}
                                         << U("  Fragebogen 1") << U("XEZ") << false;
        QTest::newRow("expiry confirmed, one unanswered")
            << U("expired_unanswered") << QList<int>{18, 22, 20, 19, 16, 3, 0, 0, 0, 0, 0, 0, 0, 0}
            << U("  Fragebogen 1") << U("E") << true;
        QTest::newRow("after the expiry, all answered")
            << U("expired_all") << QList<int>{20, 22, 20, 20, 18, 2, 1, 1, 1, 0, 0, 0, 1, 5} << U("  Fragebogen 2")
            << U("X") << true;
        QTest::newRow("100 minutes of overtime") << U("overtime_100")
                                                 << QList<int>{5, 22, 20, 7, 5, 2, 0, 0, 0, 0, 0, 0, 100, 0}
                                                 << U("  Fragebogen 1") << U("X") << false;
    }
    void reportBytes()
    {
        QFETCH(QString, File);
        QFETCH(QList<int>, Numbers);
        QFETCH(QString, ItemText);
        QFETCH(QString, Flags);
        QFETCH(bool, Passed);
        TReportInput in;
        // Each pointer receives the value at the same position in Numbers. A new report field
        // therefore needs a new column position, an entry here, and a new loop bound.
        int* fields[] = {&in.PointsReached, &in.PointsTotal, &in.QuestionCount, &in.AnsweredCount, &in.RightCount,
                         &in.WrongCount, &in.DoubleCount, &in.SheetIndex, &in.ItemIndex, &in.CountdownHours,
                         &in.CountdownMinutes, &in.CountdownSeconds, &in.OvertimeMinutes, &in.OvertimeSeconds};
        for (int i = 0; i < 14; ++i)
            *fields[i] = Numbers[i];
        in.ItemText = ItemText;
        in.TimeExceeded = Flags.contains(u'X');
        in.EndConfirmed = Flags.contains(u'E');
        in.NoZeit = Flags.contains(u'Z');
        // TEST_DATA_DIR is joined to the literal at compile time, so it must expand to a string
        // literal.
        QFile expected(QString::fromLatin1(TEST_DATA_DIR "/trainer/erg_") + File + U(".rtf"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const TReport report = EvaluationReport(in);
        QCOMPARE(report.Passed, Passed);
        // Both sides are split on '\n' only, so any '\r' stays part of its line and is compared as
        // a byte.
        const QList<QByteArray> got = report.Bytes.split('\n');
        const QList<QByteArray> want = expected.readAll().split('\n');
        // Comparing line by line first makes a failure show the first line that differs. The size
        // check that follows still catches lines that are missing or added at the end.
        for (int i = 0; i < qMin(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(got.size(), want.size());
    }

    // A sheet allows 30 minutes and the catalogue six hours, and the elapsed time is the allowance
    // minus what is left. For example, 30:00 − 12:20 = 17:40, and 6:00:00 − 5:00:30 = 0:59:30.
    void elapsedTime_data()
    {
        QTest::addColumn<int>("ItemIndex");
        QTest::addColumn<QList<int>>("Left");
        QTest::addColumn<QString>("Elapsed");
        // The hours value of 6 in the sheet rows is ignored: only minutes and seconds are
        // subtracted from 30:00.
        QTest::newRow("12:20 left") << 0 << QList<int>{6, 12, 20} << U("17:40");
        QTest::newRow("expired sheet") << 0 << QList<int>{0, 0, 0} << U("30:00");
        QTest::newRow("5:00:00 left") << 12 << QList<int>{5, 0, 0} << U("01:00:00");
        QTest::newRow("5:00:30 left") << 12 << QList<int>{5, 0, 30} << U("00:59:30");
        QTest::newRow("expired catalogue") << 12 << QList<int>{0, 0, 0} << U("06:00:00");
    }
    void elapsedTime()
    {
        QFETCH(int, ItemIndex);
        QFETCH(QList<int>, Left);
        TReportInput in;
        in.ItemIndex = ItemIndex;
        in.CountdownHours = Left[0];
        in.CountdownMinutes = Left[1];
        in.CountdownSeconds = Left[2];
        QTEST(ElapsedTime(in), "Elapsed");
        // The pass mark is 17 points for sheet index 11 and 100 for the whole catalogue.
        QCOMPARE(PassMark(11), 17);
        QCOMPARE(PassMark(12), 100);
    }

    // What each state of a run offers; the rows are the states, some at more than one place in the set.
    void runControls_data()
    {
        QTest::addColumn<TRunState>("State");
        QTest::addColumn<TRunContext>("At");
        QTest::addColumn<TRunControls>("Controls");
        // Question numbers count from 1, so "first" has no earlier question to go back to.
        const TRunContext first{.QuestionNo = 1, .QuestionCount = 4};
        const TRunContext middle{.QuestionNo = 2, .QuestionCount = 4};
        const TRunContext last{.QuestionNo = 4, .QuestionCount = 4};
        // PastEnd on the last question is the state after the extra move forward, and there
        // Forward switches off.
        const TRunContext pastEnd{.QuestionNo = 4, .QuestionCount = 4, .PastEnd = true};
        const TRunContext hint{.QuestionNo = 2, .QuestionCount = 4, .HintTaken = true};
        const TRunContext continued{.QuestionNo = 2, .QuestionCount = 4, .Continued = true};
        const TRunContext asked{.QuestionNo = 2, .QuestionCount = 4, .Continued = true, .NewSheetAsked = true};
        const QString start = U("&Start");
        const QString weiter = U("&Weiter");
        // Running in the middle of the set; the other going states differ from it in a few fields.
        const TRunControls running{.StartCaption = start, .Pause = true, .Answers = true, .Hint = true,
                                   .Check = true, .Back = true, .Forward = true, .SheetList = true,
                                   .Evaluation = true, .Countdown = true, .PauseItem = true, .MoveItems = true,
                                   .CheckItem = true};
        // C is taken by value, so each row alters its own copy and running stays the same for the
        // rows after it.
        auto with = [](TRunControls C, const std::function<void(TRunControls&)>& Change) {
            Change(C);
            return C;
        };

        QTest::newRow("idle") << TRunState::Idle << first
                              << TRunControls{.Start = true, .StartCaption = start, .SheetList = true,
                                              .StartItem = true, .Idle = true};
        // A paused idle run also offers a new sheet. Once a new sheet has been asked for, the next
        // row shows that choice gone.
        QTest::newRow("idle paused") << TRunState::IdlePaused << first
                                     << TRunControls{.Start = true, .StartCaption = start, .SheetList = true,
                                                     .NewSheet = true, .StartItem = true, .Paused = true,
                                                     .Idle = true};
        QTest::newRow("idle paused, another sheet asked")
            << TRunState::IdlePaused << TRunContext{.QuestionNo = 1, .QuestionCount = 4, .NewSheetAsked = true}
            << TRunControls{.Start = true, .StartCaption = start, .SheetList = true, .StartItem = true,
                            .Paused = true, .Idle = true};
        QTest::newRow("running") << TRunState::Running << middle << running;
        QTest::newRow("running, first question") << TRunState::Running << first
                                                 << with(running, [](TRunControls& C) { C.Back = false; });
        // Forward stays on at the last question, so that one more move reaches the end of the set.
        QTest::newRow("running, last question") << TRunState::Running << last << running;
        QTest::newRow("running, past the end") << TRunState::Running << pastEnd
                                               << with(running, [](TRunControls& C) { C.Forward = false; });
        QTest::newRow("running, one question")
            << TRunState::Running << TRunContext{.QuestionNo = 1, .QuestionCount = 1}
            << with(running, [](TRunControls& C) { C.Back = false; });
        // An empty set (QuestionCount 0) offers neither move, although QuestionNo is 1.
        QTest::newRow("running, empty set")
            << TRunState::Running << TRunContext{.QuestionNo = 1, .QuestionCount = 0}
            << with(running, [](TRunControls& C) { C.Back = C.Forward = false; });
        QTest::newRow("running, hint taken") << TRunState::Running << hint
                                             << with(running, [](TRunControls& C) { C.Hint = false; });
        QTest::newRow("running, continued") << TRunState::Running << continued
                                            << with(running, [&](TRunControls& C) { C.StartCaption = weiter; });
        // When paused, the sheet list is off and NewSheet is on. After a new sheet is asked for,
        // the next row swaps them.
        QTest::newRow("paused") << TRunState::Paused << continued
                                << TRunControls{.Start = true, .StartCaption = weiter, .NewSheet = true,
                                                .Evaluation = true, .StartItem = true, .Paused = true};
        QTest::newRow("paused, another sheet asked")
            << TRunState::Paused << asked
            << TRunControls{.Start = true, .StartCaption = weiter, .SheetList = true, .Evaluation = true,
                            .StartItem = true, .Paused = true};
        // The warning takes pause, evaluation, moves and the sheet list away until one of its buttons.
        QTest::newRow("skip warning") << TRunState::SkipWarning << middle
                                      << TRunControls{.StartCaption = start, .Warning = true};
        QTest::newRow("skip warning, continued") << TRunState::SkipWarning << continued
                                                 << TRunControls{.StartCaption = weiter, .Warning = true};
        QTest::newRow("time up") << TRunState::TimeUp << middle
                                 << with(running, [](TRunControls& C) { C.Countdown = false; });
        QTest::newRow("overtime") << TRunState::Overtime << middle
                                  << with(running, [](TRunControls& C) { C.Countdown = false; });
        // A failed start is captioned "&Start" with two trailing blanks, which makes it a
        // different text from start.
        QTest::newRow("start failed") << TRunState::StartFailed << TRunContext{}
                                      << TRunControls{.Start = true, .StartCaption = U("&Start  "),
                                                      .SheetList = true, .StartItem = true, .Idle = true};
    }
    void runControls()
    {
        QFETCH(TRunState, State);
        QFETCH(TRunContext, At);
        QFETCH(TRunControls, Controls);
        QCOMPARE(RunControls(State, At), Controls);
    }

    // Where the start and the pause lead from each state, and which function keys act there.
    void runTransitions_data()
    {
        QTest::addColumn<TRunState>("State");
        QTest::addColumn<TRunState>("AfterPause");
        QTest::addColumn<QString>("Start"); // "fresh", "continue" or empty: the start does nothing
        QTest::addColumn<QString>("Keys");  // the function keys that act
        // Idle and running states pause into their own paused state. The paused states stay as
        // they are, and only they answer to F2.
        QTest::newRow("idle") << TRunState::Idle << TRunState::IdlePaused << U("fresh") << U("F1 F3 F4 F5 F8");
        QTest::newRow("idle paused") << TRunState::IdlePaused << TRunState::IdlePaused << U("fresh") << U("F1 F2");
        QTest::newRow("running") << TRunState::Running << TRunState::Paused << QString() << U("F1 F3 F4 F5 F8");
        QTest::newRow("paused") << TRunState::Paused << TRunState::Paused << U("continue") << U("F1 F2");
        // F4 does what the pause button would do, and the warning has taken that away.
        QTest::newRow("skip warning") << TRunState::SkipWarning << TRunState::SkipWarning << QString()
                                      << U("F1 F3 F5 F8");
        // Time up and overtime pause like a running set, but neither can be started.
        QTest::newRow("time up") << TRunState::TimeUp << TRunState::Paused << QString() << U("F1 F3 F4 F5 F8");
        QTest::newRow("overtime") << TRunState::Overtime << TRunState::Paused << QString() << U("F1 F3 F4 F5 F8");
        QTest::newRow("start failed") << TRunState::StartFailed << TRunState::StartFailed << QString()
                                      << U("F1 F3 F4 F5 F8");
    }
    void runTransitions()
    {
        QFETCH(TRunState, State);
        QFETCH(TRunState, AfterPause);
        QFETCH(QString, Start);
        QFETCH(QString, Keys);
        // The start column drives two checks: a non-empty value means CanStart is true, and only
        // "fresh" means IsFreshStart is true.
        QCOMPARE(PausedState(State), AfterPause);
        QCOMPARE(CanStart(State), !Start.isEmpty());
        QCOMPARE(IsFreshStart(State), Start == U("fresh"));
        QStringList acting;
        // Qt's codes for F1 to F12 are consecutive, so Key_F1 + n − 1 is Fn. The keys are
        // collected in ascending order to match the Keys column.
        for (int n = 1; n <= 12; ++n)
            if (FunctionKeyActs(State, Qt::Key_F1 + n - 1))
                acting << QString::fromLatin1("F%1").arg(n);
        QCOMPARE(acting.join(u' '), Keys);
        // A key that is not a function key never acts, whatever the state.
        QVERIFY(!FunctionKeyActs(State, Qt::Key_A));
    }

    // The going state depends on both flags: without TimeUp it is Running, whatever TimeExceeded
    // says. With TimeUp, TimeExceeded picks Overtime over TimeUp.
    void goingStates_data()
    {
        QTest::addColumn<bool>("TimeUp");
        QTest::addColumn<bool>("TimeExceeded");
        QTest::addColumn<TRunState>("State");
        QTest::newRow("running") << false << false << TRunState::Running;
        QTest::newRow("time up") << true << false << TRunState::TimeUp;
        QTest::newRow("overtime") << true << true << TRunState::Overtime;
        // A confirmed end of an earlier set does not stop the countdown of a new one.
        QTest::newRow("new set after overtime") << false << true << TRunState::Running;
    }
    void goingStates()
    {
        QFETCH(bool, TimeUp);
        QFETCH(bool, TimeExceeded);
        QTEST(GoingState(TimeUp, TimeExceeded), "State");
    }

    // Answer and Correct count from 1 (A = 1, C = 3), and 0 for Correct means no right answer is
    // known.
    void answerLook_data()
    {
        QTest::addColumn<int>("Answer");
        QTest::addColumn<int>("Correct");
        QTest::addColumn<bool>("Right");
        QTest::addColumn<QString>("Verdict");
        // Per answer: pane colour (L lime, G grey, - unchanged) and letter (A letter, + laughing, x frowning).
        QTest::addColumn<QString>("Panes");
        QTest::addColumn<QString>("Letters");
        // A right answer turns only its own pane lime and gives it the laughing mark. The other
        // panes keep their colour and their letters.
        QTest::newRow("right C") << 3 << 3 << true << U("C. ist Richtig !") << U("--L-") << U("AA+A");
        // A wrong answer turns every pane grey except the right one, which keeps its colour and
        // laughs. All the others frown, the chosen one included.
        QTest::newRow("wrong B, D right") << 2 << 4 << false << U("B. ist leider Falsch!") << U("GGG-")
                                          << U("xxx+");
        QTest::newRow("wrong A, A not right") << 1 << 2 << false << U("A. ist leider Falsch!") << U("G-GG")
                                              << U("x+xx");
        // With no right answer known, all panes go grey, but no letter changes.
        QTest::newRow("no right answer known") << 4 << 0 << false << U("D. ist leider Falsch!") << U("GGGG")
                                               << U("AAAA");
    }
    void answerLook()
    {
        QFETCH(int, Answer);
        QFETCH(int, Correct);
        QFETCH(bool, Right);
        QFETCH(QString, Verdict);
        QFETCH(QString, Panes);
        QFETCH(QString, Letters);
        const TAnswerLook look = JudgeAnswer(Answer, Correct);
        QCOMPARE(look.Right, Right);
        QCOMPARE(look.Verdict, Verdict);
        for (int i = 0; i < 4; ++i) {
            const QChar pane = Panes[i];
            // '-' maps to an invalid QColor, which stands for a pane whose colour the judgement
            // leaves alone.
            const QColor expected = pane == u'L' ? QColor(0, 255, 0) : pane == u'G' ? QColor(182, 182, 182) : QColor();
            QCOMPARE(look.Pane[i], expected);
            const QChar letter = Letters[i];
            const TLetterMark mark = letter == u'+'   ? TLetterMark::Laughing
                                     : letter == u'x' ? TLetterMark::Frowning
                                                      : TLetterMark::Letter;
            QCOMPARE(look.Letter[i], mark);
        }
    }

    // Only the first answer of a run to a question scores; later visits count as repeated answers.
    void counting()
    {
        // The third argument is the question's worth in points. Trace: "12" right gives 2 points.
        // "7" wrong adds one wrong. The second "12" and the second "7" each add only a repeat.
        // "100" right brings the total to 3 points and 2 right.
        TRunScore s;
        s.Count(U("12"), true, 2);
        s.Count(U("7"), false, 3);
        s.Count(U("12"), false, 2);
        s.Count(U("7"), true, 3);
        s.Count(U("100"), true, 1);
        QCOMPARE(s.RightCount, 2);
        QCOMPARE(s.WrongCount, 1);
        QCOMPARE(s.DoubleCount, 2);
        QCOMPARE(s.PointsReached, 3);
        // The answered list comes back in text order ("100" < "12" < "7"), not in the order of
        // answering and not in numeric order.
        QCOMPARE(s.AnsweredList, QStringList({U("100"), U("12"), U("7")}));
        QCOMPARE(s.RightCount + s.WrongCount, int(s.AnsweredList.size()));
        s.Clear();
        QCOMPARE(s.RightCount + s.WrongCount + s.DoubleCount + s.PointsReached, 0);
        QVERIFY(s.AnsweredList.isEmpty());
    }

    void timeLabelAfterSettings_data()
    {
        QTest::addColumn<bool>("NoZeit");
        QTest::addColumn<bool>("Paused");
        QTest::addColumn<bool>("Idle");
        QTest::addColumn<int>("List");
        QTest::addColumn<QString>("Label");
        // The last three arguments are hours, minutes and seconds. For a sheet, List / 12 is 0,
        // giving 5, 12, 5, which shows as 12:05. For the catalogue they are 5, 3, 0, which shows
        // as 05:03:00.
        QTest::newRow("paused sheet") << false << true << false << 0 << U("Verbleibende Zeit: 12:05 min");
        QTest::newRow("running catalogue") << false << false << false << 12 << U("Verbleibende Zeit: 05:03:00 Std");
        QTest::newRow("waiting sheet") << false << false << true << 3 << U("Verbleibende Zeit: 30:00 Min");
        // Idle wins over Paused: a waiting catalogue shows its full six hours even while paused.
        QTest::newRow("waiting catalogue") << false << true << true << 12 << U("Verbleibende Zeit: 06:00:00 Std");
        QTest::newRow("untimed, paused") << true << true << false << 0 << U("Keine Zeitvorgabe, Status: Pause");
        QTest::newRow("untimed, waiting") << true << false << true << 12 << U("Keine Zeitvorgabe, Status: Warte");
        QTest::newRow("untimed, running") << true << false << false << 0
                                          << U("Keine Zeitvorgabe, Status: Fragebearbeitung");
    }
    void timeLabelAfterSettings()
    {
        QFETCH(bool, NoZeit);
        QFETCH(bool, Paused);
        QFETCH(bool, Idle);
        QFETCH(int, List);
        QFETCH(QString, Label);
        // Integer division makes List / 12 either 0 or 1 for the lists used here, which switches
        // the given time between the sheet and catalogue values.
        QCOMPARE(SettingsTimeLabel(NoZeit, Paused, Idle, List, 5, 12 - 9 * (List / 12), 5 * (1 - List / 12)), Label);
    }

    // All five go into the file at once and come back as they went; a file that cannot be written
    // says why.
    void settingsStoredAndReadBack()
    {
        TScopedRegistryFile registry;
        // Before anything has been stored, warnings are on by default.
        QCOMPARE(StoredSettings().WEnde, true);
        const TTrainerSettings chosen{.NoZeit = true, .WEnde = false, .NotSound = true, .Mauswert = false, .AutoNFr = true};
        QString error;
        QVERIFY(StoreSettings(chosen, error));
        const TTrainerSettings back = StoredSettings();
        QCOMPARE(back.NoZeit, true);
        QCOMPARE(back.WEnde, false);
        QCOMPARE(back.NotSound, true);
        QCOMPARE(back.Mauswert, false);
        QCOMPARE(back.AutoNFr, true);
        QFile file(registry.FileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Values are stored as quoted text under a group path with backslashes.
        QVERIFY(text.contains(U("[Software\\Morvane\\VIZ]")));
        QVERIFY(text.contains(U("AutoNFr=\"true\"")));
        file.close();
        // A file where the settings folder would go: nothing can be written below it.
        QTemporaryDir dir;
        // A plain file stands where the settings folder must be created, so StoreSettings cannot
        // make the folder. It then returns false and puts a reason in error.
        QFile blocker(dir.filePath(U("Morvane")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        setRegistryFileName(dir.filePath(U("Morvane/VIZ.conf")));
        QVERIFY(!StoreSettings(chosen, error));
        QVERIFY(!error.isEmpty());
    }

    void storedSettings_data()
    {
        QTest::addColumn<bool>("KeyExists");
        QTest::addColumn<QString>("Stored"); // name=value pairs separated by ";"
        QTest::addColumn<bool>("NoZeit");
        QTest::addColumn<bool>("WEnde");
        QTest::addColumn<bool>("NotSound");
        QTest::addColumn<bool>("Mauswert");
        // Without the key, the stored values are ignored and the defaults hold: all flags off
        // except WEnde.
        QTest::newRow("no key") << false << U("NoZeit=true") << false << true << false << false;
        QTest::newRow("key without values") << true << QString() << false << true << false << false;
        QTest::newRow("all true") << true << U("NoZeit=true;WEnde=true;NotSound=true;Mauswert=true") << true
                                  << true << true << true;
        QTest::newRow("all false") << true << U("NoZeit=false;WEnde=false;NotSound=false;Mauswert=false")
                                   << false << false << false << false;
        // Only the exact lowercase "true" turns a flag on, so "True" and "TRUE" leave NoZeit and
        // NotSound off.
        QTest::newRow("capital True") << true << U("NoZeit=True;NotSound=TRUE") << false << true << false
                                      << false;
        // WEnde switches off only on the exact text "false". "False", "false " with a trailing
        // blank, and "nein" all leave it on.
        QTest::newRow("WEnde False stays on") << true << U("WEnde=False") << false << true << false << false;
        QTest::newRow("WEnde blank-padded") << true << U("WEnde=false ") << false << true << false << false;
        QTest::newRow("WEnde nonsense") << true << U("WEnde=nein") << false << true << false << false;
    }
    void storedSettings()
    {
        QFETCH(bool, KeyExists);
        QFETCH(QString, Stored);
        QHash<QString, QString> values;
        // section(u'=', 1) keeps everything after the first '=', including trailing blanks, so
        // "false " reaches the parser unchanged.
        for (const QString& pair : Stored.split(u';', Qt::SkipEmptyParts))
            values.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        // A name that is missing from the row comes back as an empty string through QHash::value.
        const TTrainerSettings s = SettingsFromTexts(KeyExists, [&values](const QString& Name) {
            return values.value(Name);
        });
        QTEST(s.NoZeit, "NoZeit");
        QTEST(s.WEnde, "WEnde");
        QTEST(s.NotSound, "NotSound");
        QTEST(s.Mauswert, "Mauswert");
    }
};

QTEST_MAIN(TestTrainerUnits)
#include "tst_trainer_units.moc"
