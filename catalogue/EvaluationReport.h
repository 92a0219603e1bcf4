#pragma once

#include <QByteArray>
#include <QString>

// The evaluation report "erg.rtf": the bytes of the document, made from the run's counters alone.
namespace Pelmira {

struct TReportInput
{
    int PointsReached = 0;
    int PointsTotal = 0;
    int QuestionCount = 0;
    int AnsweredCount = 0; // questions answered at least once in the run
    int RightCount = 0;
    int WrongCount = 0;
    int DoubleCount = 0;
    int SheetIndex = 0;   // the set the run was started on: the pass mark
    int ItemIndex = 0;    // the set chosen now: the sheet line and the time mode
    QString ItemText;     // its caption
    int CountdownHours = 6;
    int CountdownMinutes = 30;
    int CountdownSeconds = 0;
    int OvertimeMinutes = 0;
    int OvertimeSeconds = 0;
    bool TimeExceeded = false;
    bool EndConfirmed = false;
    bool NoZeit = false;
};

struct TReport
{
    QByteArray Bytes; // Windows-1252, lines ended by CR LF
    bool Passed = false;
};

TReport EvaluationReport(const TReportInput& In);

// The points a sheet (17) or the whole catalogue (100) needs.
int PassMark(int SheetIndex);
// The working time used: the preset less the remaining time ("17:40" or "01:00:00").
QString ElapsedTime(const TReportInput& In);
// The name in the document's author and operator fields.
QString ReportAuthor();

} // namespace Pelmira
