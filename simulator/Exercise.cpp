/*
 * Reads one guided exercise from the task file into a TTaskState and judges the learner's recorded
 * action codes against it, with no widgets and no shared state. ReadTask finds the section through
 * SectionName and parses it with StepCountOf and IniStrToInt. SlotOf, StartsOver and CountsIn
 * decide where and whether an action code is recorded. Check compares expected with done codes to
 * produce the task area's text and flags, the Phase helpers step through set mode, and StepLabel
 * words the step counter.
 */
#include "Exercise.h"

#include "IniFile.h"

#include <QFileInfo>

namespace Drumola::Exercise {

namespace {

// Converts the plain ASCII key names and defaults that ReadTask passes to the INI text.
QString S(const char* Latin1)
{
    return QString::fromLatin1(Latin1);
}

} // namespace

// Any code not listed, such as 77 or 205, lands in slot 0; 22, 199, 203 and 208 go to slot 1, and
// 201, 204 and 209 go to slot 2.
int SlotOf(TActionCode Code)
{
    switch (Code) {
    case TActionCode::KnobAt22:
    case TActionCode::CallChannelPicked:
    case TActionCode::NameCharTaken:
    case TActionCode::SetModeStepDone:
        return 1;
    case TActionCode::CallChannelStored:
    case TActionCode::NameStored:
    case TActionCode::SetModeLeft:
        return 2;
    default:
        return 0;
    }
}

bool StartsOver(TActionCode Code)
{
    return Code == TActionCode::CallChannelBegun || Code == TActionCode::NameEditBegun
        || Code == TActionCode::SetModePower;
}

bool CountsIn(TActionCode Code, const std::array<int, TTaskState::Slots>& Expected)
{
    TActionCode begun = TActionCode::None;
    // Each step maps to the code that begins its function, and it counts only when that code is
    // the exercise's first expected one: with Expected[0] 202, code 199 maps to 200 and is
    // dropped, while 203 maps to 202 and counts. Codes outside the three functions always count.
    switch (Code) {
    case TActionCode::CallChannelBegun:
    case TActionCode::CallChannelPicked:
    case TActionCode::CallChannelStored:
        begun = TActionCode::CallChannelBegun;
        break;
    case TActionCode::NameEditBegun:
    case TActionCode::NameCharTaken:
    case TActionCode::NameStored:
        begun = TActionCode::NameEditBegun;
        break;
    case TActionCode::SetModePower:
    case TActionCode::SetModeStepDone:
    case TActionCode::SetModeLeft:
        begun = TActionCode::SetModePower;
        break;
    default:
        return true;
    }
    return Expected[0] == int(begun);
}

bool InSetMode(int Phase, bool SpecialFunction)
{
    // There is no upper bound, so any phase from 1003 (AtisCheck) upward counts while the special
    // function is on.
    return Phase >= Phase::AtisCheck && SpecialFunction;
}

bool SetModeChainRuns(int Phase, bool SpecialFunction)
{
    return Phase >= Phase::SetModeChosen && Phase <= Phase::SetModePowerOn && SpecialFunction;
}

int NextSetModePoint(int Phase)
{
    // Worked: 1004 gives 1005, Lamp (1008) wraps to 1003, and a phase outside set mode such as 0
    // or 1001 enters at 1003.
    return Phase >= Phase::Lamp || Phase < Phase::AtisCheck ? Phase::AtisCheck : Phase + 1;
}

TPrecondition PreconditionOf(const QString& Text)
{
    // Matches are exact and case-sensitive; any other text, ReadTask's single-space default
    // included, gives None.
    if (Text == QLatin1String("down"))
        return TPrecondition::SetOff;
    if (Text == QLatin1String("up"))
        return TPrecondition::SetOn;
    if (Text == QLatin1String("sfunk"))
        return TPrecondition::SeaMode;
    return TPrecondition::None;
}

TPreparation PreparationOf(TPrecondition Precondition, const QString& ExpectedList)
{
    struct TRow
    {
        TPrecondition Precondition;
        const char* ExpectedList;
        TPreparation Preparation;
    };
    // The lists are compared as the file spells them, as whole texts.
    static const TRow rows[] = {
        {TPrecondition::SetOff, "77", TPreparation::KeepOnPowerOff},
        {TPrecondition::SetOff, "207,208,209", TPreparation::KeepOnPowerOff},
        {TPrecondition::SetOn, "111", TPreparation::KnobTo25Focused},
        {TPrecondition::SetOn, "202,203,204", TPreparation::EndDualWatch},
        {TPrecondition::SetOn, "205", TPreparation::ArmSquelch},
        {TPrecondition::SetOn, "206", TPreparation::KnobTo25ScramblerOff},
        {TPrecondition::SeaMode, "88,22", TPreparation::KnobTo25},
    };
    // The first row matching both fields wins; any other pair, including a list spelled with
    // spaces such as "202, 203,204", gives None.
    for (const TRow& r : rows)
        if (r.Precondition == Precondition && ExpectedList == QLatin1String(r.ExpectedList))
            return r.Preparation;
    return TPreparation::None;
}

QString SectionName(int Number)
{
    // Worked: 7 gives "7", 123 gives "12", and 0 or -4 give "1".
    return QString::number(qMax(Number, 1)).left(2);
}

int StepCountOf(const QString& Text)
{
    const std::optional<int> n = IniStrToInt(Text);
    // Text IniStrToInt cannot read, or a value of 0 or less, counts as one step.
    return n && *n >= 1 ? *n : 1;
}

bool FileTooLarge(const QString& FileName)
{
    // A missing path or a directory is not too large, so the answer is false and ReadTask refuses
    // that case on its own check.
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
    // Nothing in Task is written before the section is found, so every false return leaves Task as
    // it was.
    if (!ini.HasSection(section))
        return false;
    // A key missing from the section takes Default: a single space for texts, "1" for the step
    // count and "0" for the expected list.
    const auto read = [&](const char* Ident, const QString& Default) {
        return ini.Value(section, S(Ident)).value_or(Default);
    };
    const QString blank = S(" ");
    Task.TaskNo = Number;
    Task.TaskText = read("1", blank);
    Task.StepCount = StepCountOf(read("2", S("1")));
    // Keys 3 to 6 hold the four step texts, and R1 to R5 hold the five result texts.
    for (int i = 0; i < 4; ++i)
        Task.StepTexts[i] = read(QByteArray::number(i + 3).constData(), blank);
    Task.Precondition = read("do", blank);
    Task.ExpectedList = read("ew1", S("0"));
    for (int i = 0; i < 5; ++i)
        Task.ResultTexts[i] = read(("R" + QByteArray::number(i + 1)).constData(), blank);
    // Slots 0 through last inclusive are filled, so StepCount n fills n + 1 slots while n is below
    // the last slot: StepCount 2 with "202,203,204" gives 202, 203, 204. A field IniStrToInt
    // cannot read gives 0, and slots above last keep their previous codes.
    const int last = qMin(Task.StepCount, TTaskState::Slots - 1);
    for (int i = 0; i <= last; ++i)
        Task.ExpectedCodes[i] = IniStrToInt(Task.ExpectedList.section(QLatin1Char(','), i, i)).value_or(0);
    return true;
}

TCheckResult Check(const TTaskState& Task, bool Sea, int SetModeStep)
{
    TCheckResult r;
    const auto& E = Task.ExpectedCodes;
    const auto& D = Task.DoneCodes;
    const auto& R = Task.ResultTexts;
    // The helpers compose: progress and solved both call text, so within one run the last matching
    // branch sets Text, while every flag set by an earlier branch stays set.
    const auto text = [&r](const QString& T) {
        r.HasText = true;
        r.Text = T;
    };
    const auto progress = [&](const QString& T) {
        r.CountSteps = r.Show = r.BoldRed = true;
        text(T);
    };
    // StepsDone starts as the count of recorded codes; only exercise 9 overrides it.
    r.StepsDone = Task.CountDoneCodes();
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
    // The first progress text shows while slot 1 is empty and the second while slot 2 is empty;
    // once both codes match, the three closing lines replace them, and Show and BoldRed come only
    // from a progress branch in the same run.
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
    // Exercise 6 shows the second progress text even when slot 0 does not match; the solved text
    // joins result [4] with [2] at sea or [3] inland, and that branch sets no Show of its own.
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
    // A set-mode step of 1 or 2 picks the matching text, any other step keeps the earlier text,
    // and at step 1 StepsDone is held at 1.
    case 9:
        if (E[0] == D[0] && D[1] == 0)
            progress(R[0]);
        if (E[0] == D[0] && E[1] == D[1] && D[2] == 0) {
            r.CountSteps = r.Show = r.BoldRed = true;
            if (SetModeStep == 1)
                text(R[1]);
            else if (SetModeStep == 2)
                text(R[2]);
            // "16" alone chose the next point; the step that changes a value is still to be done.
            if (SetModeStep == 1)
                r.StepsDone = 1;
        }
        if (E[0] == D[0] && E[1] == D[1] && E[2] == D[2]) {
            r.CountSteps = r.BoldRed = r.Solved = true;
            text(R[3]);
        }
        break;
    // Exercise numbers outside 1..9 return only StepsDone, with every flag false.
    default:
        break;
    }
    return r;
}

QString StepLabel(int StepCount, int StepsShown, bool Checking)
{
    // Worked with StepCount 3: StepsShown 0 gives "1 von 3" while checking and "0 von 3"
    // otherwise; StepsShown 2 gives "2 von 3" either way.
    if (StepCount == 1)
        return QString::fromUtf8("Lösungsschritte: einer");
    if (Checking && StepsShown == 0)
        return QString::fromUtf8("Lösungsschritt 1 von ") + QString::number(StepCount);
    return QString::fromUtf8("Lösungsschritt ") + QString::number(StepsShown) + QString::fromUtf8(" von ")
        + QString::number(StepCount);
}

} // namespace Drumola::Exercise
