/*
 * Builds the evaluation report as RTF bytes from the run's counters: a fixed header, a result
 * block with the pass mark, a reason when time ran out or questions were left open, and a summary
 * of counts and working time. Text lines are written as UTF-8 literals, decoded by L and turned
 * into Windows-1252 by TReportLines, each ending in CR LF. The pass mark follows SheetIndex, while
 * the sheet wording and the time mode follow ItemIndex through HoursMode. The report carries
 * Passed next to the bytes, so the caller needs no second comparison.
 */
#include "EvaluationReport.h"

#include "Cp1252.h"
#include "QuestionSheets.h"
#include "RtfWriter.h"

namespace Pelmira {

namespace {

// The fixed header up to the generator's name.
const char* const HeaderStart[] = {
    R"rtf({\rtf1\ansi\ansicpg1252\uc1\deff0\stshfdbch0\stshfloch0\stshfhich0\stshfbi0\deflang1031\deflangfe1031{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f64\froman\fcharset238\fprq2 Times New Roman CE;})rtf",
    R"rtf({\f65\froman\fcharset204\fprq2 Times New Roman Cyr;}{\f67\froman\fcharset161\fprq2 Times New Roman Greek;}{\f68\froman\fcharset162\fprq2 Times New Roman Tur;}{\f69\froman\fcharset177\fprq2 Times New Roman (Hebrew);})rtf",
    R"rtf({\f70\froman\fcharset178\fprq2 Times New Roman (Arabic);}{\f71\froman\fcharset186\fprq2 Times New Roman Baltic;}{\f72\froman\fcharset163\fprq2 Times New Roman (Vietnamese);}}{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;)rtf",
    R"rtf(\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;)rtf",
    R"rtf(\red128\green128\blue128;\red192\green192\blue192;}{\stylesheet{\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs24\lang1031\langfe1031\cgrid\langnp1031\langfenp1031 \snext0 Normal;}{\*\cs10 \additive \ssemihidden)rtf",
    R"rtf(Default Paragraph Font;}{\*\ts11\tsrowd\trftsWidthB3\trpaddl108\trpaddr108\trpaddfl3\trpaddft3\trpaddfb3\trpaddfr3\trcbpat1\trcfpat1\tscellwidthfts0\tsvertalt\tsbrdrt\tsbrdrl\tsbrdrb\tsbrdrr\tsbrdrdgl\tsbrdrdgr\tsbrdrh\tsbrdrv)rtf",
    R"rtf(\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs20\lang1024\langfe1024\cgrid\langnp1024\langfenp1024 \snext11 \ssemihidden Normal Table;}}{\*\latentstyles\lsdstimax156\lsdlockeddef0}{\*\rsidtbl \rsid15681184}{\*\generator )rtf",
};

// The rest of the fixed header after the information group.
const char* const HeaderEnd[] = {
    R"rtf(\margl1418\margr1418\margt1418\margb1134 \widowctrl\ftnbj\aenddoc\hyphhotz425\noxlattoyen\expshrtn\noultrlspc\dntblnsbdb\nospaceforul\hyphcaps0\horzdoc\dghspace120\dgvspace120\dghorigin1701\dgvorigin1984\dghshow0\dgvshow3)rtf",
    R"rtf(\jcompress\viewkind4\viewscale100\nolnhtadjtbl\rsidroot15681184 \fet0\sectd \psz1\linex0\sectdefaultcl\sectrsid15681184\sftnbj {\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang {\pntxta .}})rtf",
    R"rtf({\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang {\pntxta )}}{\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (})rtf",
    R"rtf({\pntxta )}}{\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}\pard\plain)rtf",
    R"rtf(\ql \li0\ri0\nowidctlpar\tx426\faauto\rin0\lin0\itap0 \fs24\lang1031\langfe1031\cgrid\langnp1031\langfenp1031 {\insrsid15681184 \tab)rtf",
};

// %.2d pads with zeros to at least two digits: 5 gives "05", while 123 stays "123".
QString TwoDigits(int Value)
{
    return QString::asprintf("%.2d", Value);
}

// The report's lines in Windows-1252, each ended by CR LF.
class TReportLines
{
public:
    // Goes through StringToWin1252, so characters such as ü written in the literals are stored as
    // single Windows-1252 bytes.
    void Line(const QString& Text)
    {
        QByteArray bytes;
        StringToWin1252(Text, bytes);
        Line(bytes);
    }
    // Raw bytes are appended unchanged; the caller must supply text already in the document's
    // encoding.
    void Line(const QByteArray& Bytes) { FBytes += Bytes + "\r\n"; }
    QByteArray Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// The literals are UTF-8 source text; decoding them here keeps their non-ASCII characters intact
// until Line encodes them.
QString L(const char* Text)
{
    return QString::fromUtf8(Text);
}

} // namespace

QString ReportAuthor()
{
    return QString::fromLatin1("Morvane");
}

int PassMark(int SheetIndex)
{
    // Any index at or beyond WholeCatalogue counts as the whole catalogue and needs 100; a single
    // sheet needs 17.
    return SheetIndex >= WholeCatalogue ? 100 : 17;
}

QString ElapsedTime(const TReportInput& In)
{
    // The hours mode counts down from 6:00:00: with 5:00:00 left, 3600 seconds are used, shown as
    // "01:00:00".
    if (HoursMode(In.ItemIndex)) {
        const int left = In.CountdownHours * 3600 + In.CountdownMinutes * 60 + In.CountdownSeconds;
        const int used = 6 * 3600 - left;
        return TwoDigits(used / 3600) + QLatin1Char(':') + TwoDigits(used % 3600 / 60) + QLatin1Char(':')
               + TwoDigits(used % 60);
    }
    // The sheet mode counts down from 30:00: 12:20 left is 740 seconds, so 1060 are used, shown as
    // "17:40".
    const int used = 30 * 60 - (In.CountdownMinutes * 60 + In.CountdownSeconds);
    return TwoDigits(used / 60) + QLatin1Char(':') + TwoDigits(used % 60);
}

TReport EvaluationReport(const TReportInput& In)
{
    TReport report;
    const int mark = PassMark(In.SheetIndex);
    // Reaching the mark exactly passes: 17 points on a sheet gives true.
    report.Passed = In.PointsReached >= mark;
    const bool sheet = !HoursMode(In.ItemIndex);
    // No reason is given while the working time does not count.
    const bool exceeded = !In.NoZeit && In.TimeExceeded;
    // Counts as a reason only when the run ended by confirmation or by timeout with answers
    // missing; e.g. 40 of 50 answered after the time ran out makes both flags true, and the
    // combined reason line is written.
    const bool unanswered =
        !In.NoZeit && (In.EndConfirmed || In.TimeExceeded) && In.AnsweredCount < In.QuestionCount;

    TReportLines out;
    for (const char* line : HeaderStart)
        out.Line(L(line));
    // This literal closes the generator group left open by the last HeaderStart line, then writes
    // the information group with ReportAuthor as author and operator; its remaining fields are
    // fixed.
    out.Line(L(R"rtf(Morvane Word Editor;}{\info{\author )rtf") + ReportAuthor() + L(R"rtf(}{\operator )rtf") + ReportAuthor() + L(R"rtf(}{\creatim\yr2004\mo6\dy15\hr15\min35}{\revtim\yr2004\mo6\dy15\hr15\min36}{\version2}{\edmins0}{\nofpages1}{\nofwords154}{\nofchars975}{\*\company nil}{\nofcharsws1127}{\vern24689}})rtf"));
    for (const char* line : HeaderEnd)
        out.Line(L(line));
    out.Line(L(R"rtf(\par }\pard \ql \li0\ri0\sa120\nowidctlpar\tx426\faauto\rin0\lin0\itap0\pararsid6451460 {\insrsid15681184  \tab }{\b\ul\insrsid15681184\charrsid6357029 Erreichtes Gesamtergebnis)rtf"));
    out.Line(L(R"rtf(\par }\pard \ql \li0\ri0\nowidctlpar\tx426\tx851\faauto\rin0\lin0\itap0\pararsid6642017 {\insrsid15681184 \tab }{\b\insrsid6642017 )rtf") + QString::number(In.PointsReached) + L(R"rtf(}{\b\insrsid3438751 }{\insrsid15681184       Punkte von   {\b\insrsid6642017 )rtf") + QString::number(In.PointsTotal)
             + L(R"rtf(}   möglichen Punkten wurden erreicht)rtf"));
    out.Line(L(R"rtf(\par \tab }{\b\insrsid6642017 )rtf") + QString::number(mark) + L(R"rtf(}{\b\insrsid3438751 \tab }{\insrsid15681184  Punkte müssen erreicht werden um die Prüfung zu bestehen.)rtf"));
    out.Line(L(R"rtf(\par }\pard \ql \li0\ri0\nowidctlpar\tx426\faauto\rin0\lin0\itap0 {\fs16\insrsid15681184\charrsid6642017 \tab)rtf"));
    // Each branch ends with a group still open, and the next line's leading "\par }" closes it, so
    // both branches must stay balanced with the lines that follow.
    if (report.Passed) {
        out.Line(L(R"rtf(\par }{\b\cf2\insrsid15681184\charrsid6642017 \tab }{\b\cf2\insrsid6642017 Sie haben die Pr\'fcfung bestanden!}{\b\cf2\insrsid15681184\charrsid6642017  }{\cf2\insrsid15681184\charrsid6642017 (Gl\'fcckwunsch}{\cf2\insrsid6642017\charrsid6642017 )}{)rtf"));
        out.Line(L(R"rtf(\b\cf2\insrsid15681184\charrsid6642017)rtf"));
    } else {
        out.Line(L(R"rtf(\par }{\b\cf6\insrsid15681184\charrsid6642017 \tab Sie haben die Pr\'fcfung leider }{\b\ul\cf6\insrsid15681184\charrsid6642017 nicht}{\b\cf6\insrsid15681184\charrsid6642017  bestanden!}{\b\cf6\insrsid15681184)rtf"));
    }
    // Both conditions are tested together first, so a run failing on both gets one combined reason
    // instead of two lines.
    if (exceeded && unanswered)
        out.Line(L(R"rtf(\par }{\insrsid15681184 \tab Grund: Zeit verstrichen und nicht alle Fragen beantwortet!)rtf"));
    else if (exceeded)
        out.Line(L(R"rtf(\par }{\insrsid15681184 \tab Grund: Zeit verstrichen!)rtf"));
    else if (unanswered)
        out.Line(L(R"rtf(\par }{\insrsid15681184 \tab Grund: Nicht alle Fragen beantwortet!)rtf"));
    out.Line(L(R"rtf(\par)rtf"));
    out.Line(L(R"rtf(\par }\pard \ql \li0\ri0\sa80\nowidctlpar\tx426\faauto\rin0\lin0\itap0\pararsid6911321 {\insrsid6642017\charrsid6642017 \tab }{\ul\insrsid6642017\charrsid6642017 Pr\'fcfungszusammenfassung)rtf"));
    // Only a single sheet is named by its caption; the catalogue mode gets a fixed line about all
    // sheets.
    if (sheet) {
        // The sheet's name goes in as text of the document, never as its markup.
        out.Line(QByteArray(R"rtf(\par }{\insrsid15681184 \tab Fragen aus)rtf") + RtfText(In.ItemText) + QByteArray(R"rtf( wurden bearbeitet)rtf"));
    } else {
        out.Line(L(R"rtf(\par }{\insrsid15681184 \tab Alle Fragen der Frageb\'f6gen wurden bearbeitet)rtf"));
    }
    out.Line(L(R"rtf(\par \tab )rtf") + QString::number(In.QuestionCount) + L(R"rtf( Fragen werden in dieser Lerneinheit gestellt)rtf"));
    // The not-answered count is derived as QuestionCount minus AnsweredCount: 50 questions with 42
    // answered shows 8.
    out.Line(L(R"rtf(\par }{\insrsid5519438 \tab )rtf") + QString::number(In.AnsweredCount) + L(R"rtf(}{\insrsid15681184  beantwortete Frage(n) / )rtf")
             + QString::number(In.QuestionCount - In.AnsweredCount) + L(R"rtf( nicht bearbeitete Frage(n))rtf"));
    out.Line(L(R"rtf(\par }{\insrsid5519438 \tab )rtf") + QString::number(In.RightCount) + L(R"rtf(}{\insrsid15681184  Richtig beantwortete Frage(n))rtf"));
    out.Line(L(R"rtf(\par }{\insrsid5519438 \tab )rtf") + QString::number(In.WrongCount) + L(R"rtf(}{\insrsid15681184  Falsch beantwortete Frage(n))rtf"));
    out.Line(L(R"rtf(\par }{\insrsid5519438 \tab )rtf") + QString::number(In.DoubleCount) + L(R"rtf(}{\insrsid15681184  Doppelt beantwortetet Frage(n)}{\insrsid6911321  }{\fs18\insrsid6911321 Gewertet wird}{\fs18\insrsid15681184\charrsid6911321  nur Erste Beantwortungen}{\insrsid15681184)rtf"));
    // The time line follows a fixed precedence: no preset time comes before overtime, and only a
    // run within its time shows the elapsed time against its 30-minute or 6-hour preset.
    if (In.NoZeit) {
        out.Line(L(R"rtf(\par }{\insrsid5519438 \tab}{\insrsid15681184 Bearbeitungszeit wurde nicht vorgegeben)rtf"));
    } else if (In.TimeExceeded) {
        // Overtime comes from its own counters, not from ElapsedTime: 2 minutes and 5 seconds show
        // as "02:05".
        out.Line(L(R"rtf(\par }{\insrsid5519438 \tab Bearbeitungszeit wurde um )rtf") + TwoDigits(In.OvertimeMinutes) + QLatin1Char(':') + TwoDigits(In.OvertimeSeconds)
                 + L(R"rtf(}{\insrsid15681184  Minuten \'fcberschritten)rtf"));
    } else if (sheet) {
        out.Line(L(R"rtf(\par }{\insrsid5519438 \tab )rtf") + ElapsedTime(In) + L(R"rtf(}{\insrsid15681184  Min Bearbeitungszeit ohne Pausen)rtf"));
        out.Line(L(R"rtf(\par \tab Die vorgegebene Bearbeitungszeit }{\insrsid6911321 von 30:00 Min }{\insrsid15681184 wurde eingehalten)rtf"));
    } else {
        out.Line(L(R"rtf(\par }{\insrsid5519438 \tab )rtf") + ElapsedTime(In) + L(R"rtf(}{\insrsid15681184  Std Bearbeitungszeit ohne Pausen)rtf"));
        out.Line(L(R"rtf(\par \tab Die vorgegebene Bearbeitungszeit }{\insrsid6911321 von 06:00 Std }{\insrsid15681184 wurde eingehalten)rtf"));
    }
    out.Line(L(R"rtf(\par }\pard \ql \li0\ri0\nowidctlpar\tx426\faauto\rin0\lin0\itap0 {\insrsid6911321)rtf"));
    out.Line(L(R"rtf(\par)rtf"));
    // The two braces close the last open text group and the group opened at the very start of the
    // header.
    out.Line(L(R"rtf(\par }})rtf"));
    report.Bytes = out.Bytes();
    return report;
}

} // namespace Pelmira
