#include "AnswerScore.h"

#include "MV_StringRoutine.h"

#include <algorithm>

namespace Pelmira {

TAnswerLook JudgeAnswer(int Answer, int Correct)
{
    TAnswerLook look;
    const QString letter = QString(QChar(u'A' + (Answer - 1)));
    const bool known = Correct >= 1 && Correct <= 4;
    look.Right = known && Answer == Correct;
    if (look.Right) {
        look.Pane[Answer - 1] = RightPaneColor();
        look.Letter[Answer - 1] = TLetterMark::Laughing;
        look.Verdict = letter + QString::fromLatin1(". ist ") + QString::fromLatin1("Richtig !");
        return look;
    }
    for (int i = 0; i < 4; ++i) {
        if (i == Correct - 1) {
            look.Letter[i] = TLetterMark::Laughing;
        } else {
            look.Pane[i] = WrongPaneColor();
            if (known)
                look.Letter[i] = TLetterMark::Frowning;
        }
    }
    look.Verdict = letter + QString::fromLatin1(". ist ") + QString::fromLatin1("leider Falsch!");
    return look;
}

void TRunScore::Clear()
{
    RightCount = WrongCount = DoubleCount = PointsReached = 0;
    AnsweredList.clear();
}

void TRunScore::Count(const QString& Number, bool Right, int Points)
{
    if (IndexOfText(AnsweredList, Number) != -1) {
        ++DoubleCount;
        return;
    }
    AnsweredList.insert(std::lower_bound(AnsweredList.begin(), AnsweredList.end(), Number), Number);
    if (Right) {
        ++RightCount;
        PointsReached += Points;
    } else {
        ++WrongCount;
    }
}

} // namespace Pelmira
