#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QFile;
#include <vector>

class QIODevice;
class TDbf;

// Raised when a table cannot be opened (missing or damaged file, a bound field missing or of another
// type) and when a field is asked for by a name the table does not have. what() is UTF-8 German text.
class EDbfError : public std::runtime_error
{
public:
    explicit EDbfError(const QString& Message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// The kinds of field the trainer binds; a numeric column without decimals is an integer field.
enum class TFieldType {
    ftUnknown,
    ftString,  // C
    ftInteger, // N without decimals
    ftFloat,   // N with decimals, F
    ftBoolean, // L
    ftDate,    // D
    ftMemo,    // M (text in the memo file)
};

// One column of a table file as its header describes it.
struct TDbfColumn
{
    QString Name;
    char Type = 'C';
    int Length = 0;
    int Decimals = 0;
    int Offset = 0; // within the record, after the deleted flag
    TFieldType DataType() const;
};

// A whole dBase III/IV table with its memo file, read into memory and checked. Values are decoded
// on request; text is Windows-1252.
//
// Null values: a blank character, numeric or date field, a blank or "?" logical, and a blank (or zero)
// memo reference. Reading a null gives the empty or zero value.
class TDbfTable
{
public:
    const QList<TDbfColumn>& Columns() const { return FColumns; }
    int RecordCount() const { return FRecordCount; }
    // Column by name, letter case ignored; -1 when there is none.
    int ColumnIndex(const QString& Name) const;
    bool IsDeleted(int Rec) const;

    bool IsNull(int Rec, int Col) const;
    QString AsString(int Rec, int Col) const;
    qint64 AsLargeInt(int Rec, int Col) const;
    double AsFloat(int Rec, int Col) const;
    bool AsBoolean(int Rec, int Col) const;
    QDate AsDate(int Rec, int Col) const;
    // The stored bytes: a memo's text, a character field without its trailing blanks.
    QByteArray AsBytes(int Rec, int Col) const;
    QVariant Value(int Rec, int Col) const;

private:
    friend class TDbfReader;
    friend class TDbf;
    struct TMemoSpan
    {
        qint64 Offset = -1; // -1: null
        qint64 Length = 0;  // -1: not known yet; the memo is read from FMemoFile when asked for
    };
    const char* FieldData(int Rec, int Col) const;
    QByteArray TrimmedField(int Rec, int Col) const;
    const TMemoSpan& MemoSpan(int Rec, int Col) const;
    QByteArray ReadMemoBlock(qint64 Start) const;

    QList<TDbfColumn> FColumns;
    std::vector<int> FMemoSlot; // per column: index among the memo columns, -1 for the others
    int FMemoColumns = 0;
    int FRecordCount = 0;
    int FRecordSize = 0;
    qsizetype FRecordsOffset = 0;
    QByteArray FData; // the whole table file
    QByteArray FMemo;
    std::shared_ptr<QFile> FMemoFile; // read block by block instead of FMemo when set
    std::vector<TMemoSpan> FMemoSpans; // per record and memo column
};

// Reads a table and its memo file into a TDbfTable. Refuses anything that is not a dBase table with
// the record layout its header announces, and memo references that point outside the memo file.
class TDbfReader
{
public:
    // Memo may be null when there is no memo file (an error if the table has a memo column).
    bool Read(QIODevice* Table, QIODevice* Memo);
    bool Read(const QByteArray& Table, const QByteArray* Memo);
    // Memo, an open file, stays with the table and each memo is read from it when it is asked for: a
    // memo's damage then shows as an empty memo instead of refusing the whole table.
    bool ReadWithMemoFile(const QByteArray& Table, std::shared_ptr<QFile> Memo);
    bool hasError() const { return !FError.isEmpty(); }
    QString errorString() const { return FError; }
    std::shared_ptr<TDbfTable> Table() const { return FTable; }

private:
    bool Fail(const QString& Message);
    bool Read(const QByteArray& Table, const QByteArray* Memo, std::shared_ptr<QFile> MemoFile);
    bool ReadMemos(TDbfTable& Table, const QByteArray* Memo, std::shared_ptr<QFile> MemoFile, bool Dbase3);

    QString FError;
    std::shared_ptr<TDbfTable> FTable;
};

// Writes a dBase IV table (with its ".DBT" memo file when it has memo columns). Values by column:
// a null QVariant is blank; strings are stored in Windows-1252 (a character the code page lacks is an
// error), a QByteArray as it is; integers, doubles, bools and QDates for N/F, L and D columns.
class TDbfWriter
{
public:
    explicit TDbfWriter(const QList<TDbfColumn>& Columns);

    void setLastUpdate(const QDate& Date) { FLastUpdate = Date; }
    // False (with errorString) when a value does not fit its column.
    bool AppendRecord(const QList<QVariant>& Values, bool Deleted = false);
    bool Write(QIODevice* Table, QIODevice* Memo);
    // Writes both files atomically; MemoFile is ignored when the table has no memo column.
    bool WriteFiles(const QString& TableFile, const QString& MemoFile);
    bool HasMemo() const;

    bool hasError() const { return !FError.isEmpty(); }
    QString errorString() const { return FError; }

private:
    bool Fail(const QString& Message);

    QList<TDbfColumn> FColumns;
    int FRecordSize = 1;
    QDate FLastUpdate;
    QByteArray FRecords;
    int FRecordCount = 0;
    QByteArray FMemo; // memo blocks after the header block
    QString FError;
};

// A field of an open table: a persistent one that the owner binds by name and type before opening,
// or one the table makes for every column when it has no persistent fields. It reads the current
// record (during filtering: the record being filtered).
class TField
{
public:
    QString FieldName() const { return FName; }
    TFieldType DataType() const { return FType; }
    // The column's width in the file (0 while the table is closed).
    int Size() const;

    bool IsNull() const;
    QString AsString() const;
    // Saturates outside the 32-bit range.
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QByteArray AsBytes() const;
    QVariant Value() const;

private:
    friend class TDbf;
    TField(TDbf* DataSet, const QString& Name, TFieldType Type);
    template <class T, class F>
    T Read(T Default, F Get) const;

    TDbf* FDataSet;
    QString FName;
    TFieldType FType;
    int FColumn = -1;
};

// The trainer's dBase component: opens "<FilePath>/<TableName>" with its memo file (found whatever
// the letter case of its ".dbt" extension) and walks the records that the filter accepts, as the
// class library's data sets do:
// - First sets Bof, Last sets Eof; Next on the last record sets Eof and Prior on the first sets Bof
//   without moving; a move clears the other flag. So "Last; while not Bof: ...; Prior" visits every
//   accepted record once and ends on the first.
// - Deleted records are never shown. OnFilterRecord decides for every other record while Filtered is
//   on; it runs anew for every record when Filtered is set (also to the value it has) and on Refresh.
// - DataEvent fires on opening, on every move (also Next at the end and Prior at the start, once),
//   and when the filter is applied; not while the controls are disabled. EnableControls fires it once
//   when the last DisableControls is undone.
class TDbf : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FilePath READ FilePath WRITE setFilePath)
    Q_PROPERTY(QString FilePathFull READ FilePathFull WRITE setFilePathFull)
    Q_PROPERTY(QString TableName READ TableName WRITE setTableName)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(bool Filtered READ Filtered WRITE setFiltered)

public:
    using TFilterRecordEvent = std::function<void(TDbf* DataSet, bool& Accept)>;

    explicit TDbf(QObject* Parent = nullptr);
    ~TDbf() override;

    QString FilePath() const { return FFilePath; }
    void setFilePath(const QString& Value);
    QString FilePathFull() const;
    void setFilePathFull(const QString& Value);
    QString TableName() const { return FTableName; }
    void setTableName(const QString& Value);

    // A persistent field, kept by the table for its lifetime; only allowed while it is closed.
    TField* AddField(const QString& Name, TFieldType Type);

    // Throws EDbfError; the table stays closed then.
    void Open();
    void Close();
    bool Active() const { return FTable != nullptr; }
    void setActive(bool Value);

    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return FAccepted.empty(); }
    // Number of the current record in the file (1-based); 0 when there is none.
    int RecNo() const;
    // Records the filter accepts.
    int RecordCount() const { return int(FAccepted.size()); }

    // Throws EDbfError when there is no such field.
    TField* FieldByName(const QString& Name) const;
    TField* FindField(const QString& Name) const;
    QList<TField*> Fields() const;

    TFilterRecordEvent OnFilterRecord;
    bool Filtered() const { return FFiltered; }
    void setFiltered(bool Value);
    // Runs the filter again and stays on the current record when it is still accepted.
    void Refresh();

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // The table as read (null while closed).
    std::shared_ptr<const TDbfTable> Table() const { return FTable; }

Q_SIGNALS:
    // The current record or the set of records changed.
    void DataEvent();
    // The table was opened or closed.
    void ActiveChanged();

private:
    friend class TField;
    // The record fields read: the one being filtered, else the current one; -1 for none.
    int CurrentRecord() const { return FFilterRecord >= 0 ? FFilterRecord : FRecord; }
    // FilePath without a trailing delimiter; the working folder when it is empty.
    QString Folder() const;
    void Notify();
    // Rebuilds the list of accepted records (running the filter) and goes to KeepRecord or the first.
    void ApplyFilter(int KeepRecord);
    QString MemoFileFor(const QString& TableFile) const;

    QString FFilePath;
    QString FTableName;
    bool FFiltered = false;
    int FDisableCount = 0;
    std::shared_ptr<TDbfTable> FTable;
    std::vector<std::unique_ptr<TField>> FPersistent;
    std::vector<std::unique_ptr<TField>> FDynamic;
    std::vector<int> FAccepted; // physical record numbers, in order
    int FPos = -1;              // index into FAccepted
    int FRecord = -1;           // physical record of FPos
    int FFilterRecord = -1;
    bool FBof = true;
    bool FEof = true;
};

// Connects a table to the data-aware controls and to the form's data-change handler. Controls listen
// to RecordChanged, which comes before OnDataChange, as the class library notifies its data links
// before the data source's own event.
class TDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(QObject* Parent = nullptr);

    TDbf* DataSet() const { return FDataSet; }
    void setDataSet(TDbf* Value);

Q_SIGNALS:
    // For the controls: show the current record (or nothing, when the table is closed).
    void RecordChanged();
    void OnDataChange(QObject* Sender, TField* Field);

private:
    TDbf* FDataSet = nullptr;
    QList<QMetaObject::Connection> FConnections;
};

