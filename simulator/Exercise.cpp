#include "Exercise.h"

#include "IniFile.h"
#include "MV_StringRoutine.h"

#include <QFileInfo>

namespace Exercise {

namespace {

QString S(const char* Latin1)
{
    return QString::fromLatin1(Latin1);
}

} // namespace

QString SectionName(int Number)
{
    return QString::number(qMax(Number, 1)).left(2);
}

int StepCountOf(const QString& Text)
{
    const std::optional<int> n = IniStrToInt(Text);
    return n && *n >= 1 ? *n : 1;
}

bool FileTooLarge(const QString& FileName)
{
    const QFileInfo info(FileName);
    return info.isFile() && info.size() > MaxFileSize;
}

bool ReadTask(const QString& FileName, int Number, TTaskState& Task)
{
    const QFileInfo info(FileName);
    if (!info.isFile() || info.size() > MaxFileSize)
        return false;
    const TIniText ini = TIniFile(FileName).ReadText();
    const QString section = SectionName(Number);
    if (!ini.HasSection(section))
        return false;
    const auto read = [&](const char* Ident, const QString& Default) {
        return ini.Value(section, S(Ident)).value_or(Default);
    };
    const QString blank = S(" ");
    Task.TaskNo = Number;
    Task.TaskText = read("1", blank);
    Task.StepCount = StepCountOf(read("2", S("1")));
    for (int i = 0; i < 4; ++i)
        Task.StepTexts[i] = read(QByteArray::number(i + 3).constData(), blank);
    Task.Precondition = read("do", blank);
    Task.ExpectedList = read("ew1", S("0"));
    for (int i = 0; i < 5; ++i)
        Task.ResultTexts[i] = read(("R" + QByteArray::number(i + 1)).constData(), blank);
    const int last = qMin(Task.StepCount, TTaskState::Slots - 1);
    for (int i = 0; i <= last; ++i)
        Task.ExpectedCodes[i] = IniStrToInt(GetToken(Task.ExpectedList, QLatin1Char(','), i + 1)).value_or(0);
    return true;
}

TCheckResult Check(const TTaskState& Task, bool Sea, int SetModeStep)
{
    TCheckResult r;
    const auto& E = Task.ExpectedCodes;
    const auto& D = Task.DoneCodes;
    const auto& R = Task.ResultTexts;
    const auto text = [&r](const QString& T) {
        r.HasText = true;
        r.Text = T;
    };
    const auto progress = [&](const QString& T) {
        r.CountSteps = r.Show = r.BoldRed = true;
        text(T);
    };
    const auto solved = [&](const QString& T) {
        r.Show = r.BoldRed = r.Solved = true;
        text(T);
    };
    const QString nl(QLatin1Char('\n'));
    switch (Task.TaskNo) {
    case 1:
    case 2:
    case 4:
    case 8:
        if (E[0] == D[0])
            solved(R[0]);
        break;
    case 3:
        if (E[0] == D[0] && D[1] == 0)
            progress(R[0]);
        if (E[1] == D[1] && D[2] == 0)
            progress(R[1]);
        if (E[0] == D[0] && E[1] == D[1]) {
            text(R[2] + nl + R[3] + nl + R[4]);
            r.Solved = true;
        }
        break;
    case 5:
    case 6:
        if (E[0] == D[0] && D[1] == 0)
            progress(R[0]);
        if ((Task.TaskNo == 6 || E[0] == D[0]) && E[1] == D[1] && D[2] == 0)
            progress(R[1]);
        if (E[0] == D[0] && E[1] == D[1] && E[2] == D[2]) {
            r.CountSteps = r.BoldRed = r.Solved = true;
            text(R[4] + QLatin1Char(' ') + (Sea ? R[2] : R[3]));
        }
        break;
    case 7:
        if (E[0] == D[0])
            solved(R[0] + nl + R[1]);
        break;
    case 9:
        if (E[0] == D[0] && D[1] == 0)
            progress(R[0]);
        if (E[0] == D[0] && E[1] == D[1] && D[2] == 0) {
            r.CountSteps = r.Show = r.BoldRed = true;
            if (SetModeStep == 1)
                text(R[1]);
            else if (SetModeStep == 2)
                text(R[2]);
        }
        if (E[0] == D[0] && E[1] == D[1] && E[2] == D[2]) {
            r.CountSteps = r.BoldRed = r.Solved = true;
            text(R[3]);
        }
        break;
    default:
        break;
    }
    return r;
}

QString StepLabel(int StepCount, int StepsShown, bool Checking)
{
    if (StepCount == 1)
        return QString::fromUtf8("Lösungsschritte: einer");
    if (Checking && StepsShown == 0)
        return QString::fromUtf8("Lösungsschritt 1 von ") + QString::number(StepCount);
    return QString::fromUtf8("Lösungsschritt ") + QString::number(StepsShown) + QString::fromUtf8(" von ")
        + QString::number(StepCount);
}

} // namespace Exercise
