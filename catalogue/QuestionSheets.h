#pragma once

#include <QString>

#include <optional>

// The question sets the learner chooses from: twelve sheets and the whole catalogue, which records
// belong to each, and the texts the question form shows for a loaded set.
namespace Pelmira {

// Positions in the sheet list: 0..11 are sheets 1..12, 12 is the whole catalogue.
inline constexpr int SheetItems = 13;
inline constexpr int WholeCatalogue = 12;

QString SheetCaption(int Index);
// Picture of the item in the form's image list.
int SheetImageIndex(int Index);

// A whole-catalogue run is timed in hours, a sheet run in minutes.
inline bool HoursMode(int ItemIndex)
{
    return ItemIndex >= WholeCatalogue;
}

// What the record filter reads of one record; a null field is empty.
struct TSheetRecord
{
    std::optional<qint64> Bogen[12];
    std::optional<bool> NichtKurz;
};

// Whether the set chosen at ItemIndex holds the record. Questions of the full exam only are never
// offered. A record without a value for a sheet is not on that sheet, one without the exam mark is
// offered.
bool AcceptRecord(int ItemIndex, const TSheetRecord& Record);

// "Frage Nr.:  <No>    Wertigkeit:  <Points> Pkt."
QString QuestionLine(int No, int Points);
// "Anzahl der Fragen <Count>"
QString CountLine(int Count);
// The time line of a loaded set that waits for its start.
QString WaitingTimeText(bool NoZeit, int ItemIndex);
// The heading above the question: the item's caption behind "Frage aus -".
QString SheetHeading(const QString& Caption);

} // namespace Pelmira
