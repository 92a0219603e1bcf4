/*
 * Keeps the rich-text pane in step with its data source. A new source, a new field name or a
 * record notification all reload the current record's memo, and the remembered copy of what is
 * shown stops the same bytes from being loaded again.
 */
#include "DBRichView.h"

#include "Dbf.h"

TDBRichView::TDBRichView(QWidget* Parent)
    : TRichView(Parent)
{
}

void TDBRichView::setDataSource(TDataSource* Value)
{
    if (Value == FDataSource)
        return;
    disconnect(FConnection);
    FDataSource = Value;
    if (FDataSource)
        FConnection = connect(FDataSource, &TDataSource::RecordChanged, this, &TDBRichView::RecordChanged);
    RecordChanged();
}

void TDBRichView::setDataField(const QString& Value)
{
    FDataField = Value;
    RecordChanged();
}

void TDBRichView::RecordChanged()
{
    TDbf* table = FDataSource ? FDataSource->DataSet() : nullptr;
    // A closed table, or a RecNo of zero or less, counts as no current record.
    TField* field = table && table->Active() && table->RecNo() > 0 ? table->FindField(FDataField) : nullptr;
    if (!field) {
        if (!FEmpty)
            Clear();
        FEmpty = true;
        FShown.clear();
        return;
    }
    const QByteArray memo = field->AsBytes();
    if (!FEmpty && memo == FShown)
        return;
    LoadRtf(memo);
    FShown = memo;
    FEmpty = false;
}
