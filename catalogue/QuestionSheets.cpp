/*
 * Maps a position in the sheet list to its caption, picture and record filter, and builds the
 * fixed texts the question form shows for a loaded set. Positions 0..11 stand for sheets 1..12 and
 * WholeCatalogue for all questions. The caption, the picture and the time text all hang on that
 * one index.
 */
#include "QuestionSheets.h"

namespace Pelmira {

QString SheetCaption(int Index)
{
    // Captions count from 1, so index 0 gives "  Fragebogen 1" and index 11 gives "  Fragebogen
    // 12". An index below 0 or above 12 gives an empty string.
    if (Index >= 0 && Index < WholeCatalogue)
        return QString::fromLatin1("  Fragebogen %1").arg(Index + 1);
    if (Index == WholeCatalogue)
        return QString::fromUtf8("  Alle Fragen des Katalogs");
    return QString();
}

int SheetImageIndex(int Index)
{
    // Every other index, out-of-range ones included, gets picture 1.
    return Index == WholeCatalogue ? 2 : 1;
}

bool AcceptRecord(int ItemIndex, const TSheetRecord& Record)
{
    // The exam-only mark is checked first, so such records are left out even of the whole
    // catalogue.
    if (Record.NichtKurz.value_or(false))
        return false;
    if (ItemIndex == WholeCatalogue)
        return true;
    if (ItemIndex < 0 || ItemIndex > WholeCatalogue)
        return false;
    // ItemIndex is 0..11 here. A null sheet value counts as 0, so the record is on the sheet only
    // with a value of 1 or more.
    return Record.Bogen[ItemIndex].value_or(0) >= 1;
}

QString QuestionLine(int No, int Points)
{
    return QString::fromLatin1("Frage Nr.:  %1    Wertigkeit:  %2 Pkt.").arg(No).arg(Points);
}

QString CountLine(int Count)
{
    return QString::fromLatin1("Anzahl der Fragen %1").arg(Count);
}

QString WaitingTimeText(bool NoZeit, int ItemIndex)
{
    if (NoZeit)
        return QString::fromLatin1("Keine Zeitvorgabe, Status: Warte");
    return HoursMode(ItemIndex) ? QString::fromLatin1("Verbleibende Zeit: 06:00:00 Std")
                                : QString::fromLatin1("Verbleibende Zeit: 30:00 Min");
}

QString SheetHeading(const QString& Caption)
{
    return QString::fromLatin1("Frage aus -") + Caption;
}

} // namespace Pelmira
