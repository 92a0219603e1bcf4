#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// How an answer is marked on the question form and how it counts in the run.
namespace Pelmira {

// The pane colours of a marked answer.
inline QColor RightPaneColor() { return QColor(0, 255, 0); }      // clLime
inline QColor WrongPaneColor() { return QColor(0xB6, 0xB6, 0xB6); } // $B6B6B6

// What a letter picture beside an answer pane shows after the answer.
enum class TLetterMark { Letter, Laughing, Frowning };

// The look of the four answers after Answer (1..4) was chosen; Correct is 1..4, or 0 for a question
// whose right answer is unknown (then every answer is wrong and no face is shown).
struct TAnswerLook
{
    bool Right = false;
    QString Verdict;
    // An invalid colour leaves the pane as it is.
    QColor Pane[4];
    TLetterMark Letter[4] = {TLetterMark::Letter, TLetterMark::Letter, TLetterMark::Letter, TLetterMark::Letter};
};
TAnswerLook JudgeAnswer(int Answer, int Correct);

// The counters of one run. AnsweredList holds the catalogue number of every question answered in the
// run, sorted and once each; only the first answer to a question scores.
struct TRunScore
{
    int RightCount = 0;
    int WrongCount = 0;
    int DoubleCount = 0;
    int PointsReached = 0;
    QStringList AnsweredList;

    void Clear();
    // Counts an answer to the question with catalogue number Number.
    void Count(const QString& Number, bool Right, int Points);
};

} // namespace Pelmira
