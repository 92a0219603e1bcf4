#pragma once

#include "Dbf.h"
#include "RichView.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

// The data-aware rich-text pane of the question form: shows the memo field DataField of the current
// record of its data source (RTF when it starts with "{\rtf", else plain text) and nothing when the
// table is closed or has no current record.
class TDBRichView : public TRichView
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)

public:
    explicit TDBRichView(QWidget* Parent = nullptr);

    TDataSource* DataSource() const { return FDataSource; }
    void setDataSource(TDataSource* Value);
    QString DataField() const { return FDataField; }
    void setDataField(const QString& Value);

private:
    void RecordChanged();

    QPointer<TDataSource> FDataSource;
    QString FDataField;
    QMetaObject::Connection FConnection;
    // What the pane shows, so that a notification for the same text does not load it again.
    QByteArray FShown;
    bool FEmpty = true;
};
