#pragma once

#include "TaskState.h"

#include <QString>

// The guided exercises without widgets: reading one from the task file, and the checker that compares
// the recorded action codes with the expected ones (codes in, verdict out).
namespace Exercise {

inline constexpr const char* FileName = "AUFGABEDemo.tvs";
// A task file larger than this is no task file.
inline constexpr qint64 MaxFileSize = 1024 * 1024;

// True when FileName is there but larger than MaxFileSize (ReadTask refuses it).
bool FileTooLarge(const QString& FileName);

// The section of exercise Number: its decimal text cut to two characters (numbers below 1 read as 1).
QString SectionName(int Number);

// Reads exercise Number from the task file into Task (texts, step count, precondition, expected codes;
// the codes are filled for slots 0 up to the step count, at most the last slot). False when the file
// is missing, too large or has no such section: Task is then left as it was.
bool ReadTask(const QString& FileName, int Number, TTaskState& Task);

// The step count as the file gives it: a number of at least 1; anything else counts as 1.
int StepCountOf(const QString& Text);

// What one run of the checker does to the task area. Several outputs of one run merge: the last text
// wins and every effect asked for happens.
struct TCheckResult
{
    bool HasText = false;
    QString Text;
    bool Show = false;       // the result label is made visible
    bool BoldRed = false;    // its font is made bold and red
    bool CountSteps = false; // the steps shown become the number of actions done
    bool Solved = false;     // the solution buttons go and the exercise ends a little later
};

// The checker's table for exercises 1..9; Sea and SetModeStep are the set's state where a text
// depends on them. Lines of one text are separated by line breaks.
TCheckResult Check(const TTaskState& Task, bool Sea, int SetModeStep);

// The step label's text for the step count and the steps shown.
QString StepLabel(int StepCount, int StepsShown, bool Checking);

} // namespace Exercise
