/*
 * Exercises a dBase table library: TDbfWriter turns rows of values into table and memo bytes,
 * TDbfReader parses such bytes back into a table of values, and TDbf opens the files from a
 * directory and moves through the records, with filters, Bof/Eof and change notifications through
 * a TDataSource. Helpers in the anonymous namespace build a six-column sample of four records, the
 * second deleted, in memory. They also write an eight-record numbered table once into FDir during
 * initTestCase, and the navigation tests open that table. The damage tests patch raw header or
 * field bytes at offsets worked out from the header-size and record-size words, then expect a
 * refusal whose message contains a given substring.
 */
#include "Dbf.h"
#include "FormatSettings.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Decimals matters only for 'N' columns; AMOUNT uses width 7 with 2 decimals, which holds 3.5 and
// 0.25.
TDbfColumn Column(const char* Name, char Type, int Length, int Decimals = 0)
{
    TDbfColumn c;
    c.Name = QString::fromLatin1(Name);
    c.Type = Type;
    c.Length = Length;
    c.Decimals = Decimals;
    return c;
}

QList<TDbfColumn> SampleColumns()
{
    // The field widths add up to 12 + 4 + 7 + 1 + 8 + 10 = 42; FieldPos adds one more byte in
    // front of the first field, so a record spans 43 bytes.
    return {Column("NAME", 'C', 12), Column("NUM", 'N', 4),  Column("AMOUNT", 'N', 7, 2),
            Column("FLAG", 'L', 1),  Column("DAY", 'D', 8), Column("TEXT", 'M', 10)};
}

// Table-file and memo-file bytes of one written sample, kept in memory so a test can damage them
// before reading.
struct TSample
{
    QByteArray Table;
    QByteArray Memo;
};

// Four records, the second one deleted.
TSample WriteSample()
{
    // Each value list follows the SampleColumns order, and a QVariant() leaves that field blank,
    // which reads back as null. The true passed to the second AppendRecord marks that record
    // deleted.
    TDbfWriter w(SampleColumns());
    w.setLastUpdate(QDate(2024, 9, 1));
    // The && chain stops at the first refused record, which leaves ok false; qFatal then aborts
    // the whole run, because every sample-based test needs these bytes.
    const bool ok = w.AppendRecord({QString::fromUtf8("Größe €"), 12, 3.5, true, QDate(2024, 1, 15),
                                    QByteArray("Zeile 1\r\nZeile 2")})
        && w.AppendRecord({QString::fromUtf8("gelöscht"), 1, 1.0, true, QDate(2024, 1, 1), QByteArray("weg")}, true)
        && w.AppendRecord({QVariant(), -7, QVariant(), false, QVariant(), QByteArray("{\\rtf1 {\\b fett}}")})
        && w.AppendRecord({QString::fromLatin1("  links"), QVariant(), 0.25, QVariant(), QDate(1999, 12, 31), QVariant()});
    TSample s;
    // The QBuffers write straight into the sample's byte arrays, so once Write succeeds they hold
    // the finished files.
    QBuffer table(&s.Table), memo(&s.Memo);
    table.open(QIODevice::WriteOnly);
    memo.open(QIODevice::WriteOnly);
    if (!ok || !w.Write(&table, &memo))
        qFatal("sample table: %s", qPrintable(w.errorString()));
    return s;
}

// Reads the header size as the little-endian word in bytes 8 and 9; for example, bytes 0xE1 0x00
// give 225.
int HeaderSize(const QByteArray& T)
{
    return uchar(T[8]) | (uchar(T[9]) << 8);
}

// Reads the record length as the little-endian word in bytes 10 and 11 of the header.
int RecordSize(const QByteArray& T)
{
    return uchar(T[10]) | (uchar(T[11]) << 8);
}

// Position of a field of a record in the table file (columns of SampleColumns()).
int FieldPos(const QByteArray& T, int Rec, int Col)
{
    int offset = 0;
    const QList<TDbfColumn> cols = SampleColumns();
    for (int i = 0; i < Col; ++i)
        offset += cols[i].Length;
    // Skips the deletion-flag byte that opens each record; for example, FieldPos(T, 0, 3) for FLAG
    // is HeaderSize + 0 + 1 + (12 + 4 + 7) = HeaderSize + 24.
    return HeaderSize(T) + Rec * RecordSize(T) + 1 + offset;
}

void Put(QByteArray& Data, int Pos, const QByteArray& Bytes)
{
    // The replacement has the same length as the bytes it covers, so the data keeps its size and
    // only these bytes change.
    Data.replace(Pos, Bytes.size(), Bytes);
}

using TDamage = std::function<void(TSample&, bool& WithMemo)>;

// A table of eight records numbered 1..8 in NUM (the fourth deleted); FLAG is set on odd numbers.
void WriteNumbered(const QString& Dir)
{
    // The loop marks record 4 deleted (n == 4), so a reader that skips deleted records sees seven:
    // 1, 2, 3, 5, 6, 7, 8. The memos hold "Frage n".
    TDbfWriter w({Column("NUM", 'N', 3), Column("FLAG", 'L', 1), Column("TEXT", 'M', 10)});
    for (int n = 1; n <= 8; ++n)
        w.AppendRecord({n, n % 2 == 1, QByteArray("Frage ") + QByteArray::number(n)}, n == 4);
    // TDbf opens tables by directory and name, so this table goes to disk; the memo name is upper
    // case while the table's extension is lower case.
    if (!w.WriteFiles(Dir + QLatin1String("/NUMBERS.dbf"), Dir + QLatin1String("/NUMBERS.DBT")))
        qFatal("numbered table: %s", qPrintable(w.errorString()));
}

} // namespace

// Registering these types lets them serve as columns in the QTest data tables.
Q_DECLARE_METATYPE(TDamage)
Q_DECLARE_METATYPE(TFieldType)

// The dBase table: reader, writer, field binding and the data set's navigation.
class TestDbf : public QObject
{
    Q_OBJECT

private:
    // Holds NUMBERS.dbf for the whole test object; OpenNumbered reads it from here.
    QTemporaryDir FDir;

    // Writes the sample's table and memo files into Dir under the names given.
    static void WriteSampleFiles(const QString& Dir, const TSample& Sample, const char* TableName, const QString& MemoName)
    {
        // QVERIFY returns only from this helper, so the caller carries on after a failed write,
        // while QTest still records the failure.
        QFile table(Dir + QLatin1Char('/') + QLatin1String(TableName));
        QFile memo(Dir + QLatin1Char('/') + MemoName);
        QVERIFY(table.open(QIODevice::WriteOnly) && table.write(Sample.Table) == Sample.Table.size());
        QVERIFY(memo.open(QIODevice::WriteOnly) && memo.write(Sample.Memo) == Sample.Memo.size());
    }

    // Writes the sample as TABLE.dbf with its memo file named MemoName into Dir and opens it.
    static void OpenSample(TDbf& Table, const QString& Dir, const TSample& Sample, const QString& MemoName)
    {
        WriteSampleFiles(Dir, Sample, "TABLE.dbf", MemoName);
        // The memo file is not named here; TDbf finds it next to the table.
        Table.setFilePath(Dir);
        Table.setTableName(QString::fromLatin1("TABLE.dbf"));
        Table.Open();
    }

    // The numbered table, opened; the filter accepts what Accept says.
    std::unique_ptr<TDbf> OpenNumbered(std::function<bool(TDbf*)> Accept = nullptr)
    {
        auto t = std::make_unique<TDbf>();
        t->setFilePath(FDir.path() + QLatin1String("\\"));
        t->setTableName(QString::fromLatin1("NUMBERS.dbf"));
        // Only sets the callback; walksVisitEveryRecordOnce shows it is called only once
        // setFiltered(true) is set.
        if (Accept)
            t->OnFilterRecord = [Accept](TDbf* D, bool& A) { A = Accept(D); };
        t->Open();
        return t;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The expected date texts, such as "31.12.1999", rely on the day.month.year form these
        // settings select.
        UseGermanFormats();
        QVERIFY(FDir.isValid());
        // Written once for the whole class; every OpenNumbered call reads this copy.
        WriteNumbered(FDir.path());
    }

    void readsValues_data()
    {
        QTest::addColumn<int>("rec");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");

        // Each row gives a record index, a column name in any case, the expected value (an invalid
        // QVariant for null) and the AsString text, which is empty for null.
        QTest::newRow("character in Windows-1252") << 0 << "NAME" << QVariant(QString::fromUtf8("Größe €")) << QString::fromUtf8("Größe €");
        QTest::newRow("character keeps leading blanks") << 3 << "name" << QVariant(QString::fromLatin1("  links")) << "  links";
        QTest::newRow("blank character is null") << 2 << "NAME" << QVariant() << "";
        QTest::newRow("integer") << 0 << "NUM" << QVariant(qint64(12)) << "12";
        QTest::newRow("negative integer") << 2 << "NUM" << QVariant(qint64(-7)) << "-7";
        QTest::newRow("blank numeric is null") << 3 << "NUM" << QVariant() << "";
        QTest::newRow("decimals") << 3 << "AMOUNT" << QVariant(0.25) << "0.25";
        QTest::newRow("logical true") << 0 << "FLAG" << QVariant(true) << "True";
        QTest::newRow("logical false") << 2 << "FLAG" << QVariant(false) << "False";
        QTest::newRow("blank logical is null") << 3 << "FLAG" << QVariant() << "";
        QTest::newRow("date") << 3 << "DAY" << QVariant(QDate(1999, 12, 31)) << "31.12.1999";
        QTest::newRow("blank date is null") << 2 << "DAY" << QVariant() << "";
        QTest::newRow("memo") << 0 << "TEXT" << QVariant(QString::fromLatin1("Zeile 1\r\nZeile 2")) << "Zeile 1\r\nZeile 2";
        QTest::newRow("memo with RTF") << 2 << "Text" << QVariant(QString::fromLatin1("{\\rtf1 {\\b fett}}")) << "{\\rtf1 {\\b fett}}";
        QTest::newRow("empty memo reference is null") << 3 << "TEXT" << QVariant() << "";
    }

    void readsValues()
    {
        QFETCH(int, rec);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        const TSample s = WriteSample();
        TDbfReader reader;
        QVERIFY2(reader.Read(s.Table, &s.Memo), qPrintable(reader.errorString()));
        const auto t = reader.Table();
        // The deleted record is counted and stays at index 1, so the indexes 0..3 match the append
        // order.
        QCOMPARE(t->RecordCount(), 4);
        QVERIFY(t->IsDeleted(1));
        // The rows use "name" and "Text", so ColumnIndex must match names without regard to case.
        const int col = t->ColumnIndex(field);
        QVERIFY(col >= 0);
        // Checks null separately from Value, so that a blank field is reported by IsNull as well
        // as by an invalid QVariant.
        QCOMPARE(t->IsNull(rec, col), !value.isValid());
        QCOMPARE(t->Value(rec, col), value);
        QCOMPARE(t->AsString(rec, col), text);
    }

    void logicalLetters_data()
    {
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<QVariant>("value");
        // T, t, Y and y read as true, and F, f, N and n as false; a blank or any other letter is
        // null.
        QTest::newRow("T") << QByteArray("T") << QVariant(true);
        QTest::newRow("t") << QByteArray("t") << QVariant(true);
        QTest::newRow("Y") << QByteArray("Y") << QVariant(true);
        QTest::newRow("y") << QByteArray("y") << QVariant(true);
        QTest::newRow("F") << QByteArray("F") << QVariant(false);
        QTest::newRow("f") << QByteArray("f") << QVariant(false);
        QTest::newRow("N") << QByteArray("N") << QVariant(false);
        QTest::newRow("n") << QByteArray("n") << QVariant(false);
        QTest::newRow("blank is null") << QByteArray(" ") << QVariant();
        QTest::newRow("other letter is null") << QByteArray("J") << QVariant();
    }

    void logicalLetters()
    {
        QFETCH(QByteArray, letter);
        QFETCH(QVariant, value);
        TSample s = WriteSample();
        // Overwrites FLAG (column 3) of record 0, which was written as true, with the row's one
        // byte.
        Put(s.Table, FieldPos(s.Table, 0, 3), letter);
        TDbfReader reader;
        QVERIFY(reader.Read(s.Table, &s.Memo));
        QCOMPARE(reader.Table()->IsNull(0, 3), !value.isValid());
        QCOMPARE(reader.Table()->Value(0, 3), value);
        // AsBoolean of a null logical is false, the same as toBool() of an invalid QVariant.
        QCOMPARE(reader.Table()->AsBoolean(0, 3), value.toBool());
    }

    void questionMarkLogicalIsNull()
    {
        TSample s = WriteSample();
        // '?' reads as null, like a blank, and not as an unknown-letter case to refuse.
        Put(s.Table, FieldPos(s.Table, 0, 3), "?");
        TDbfReader reader;
        QVERIFY(reader.Read(s.Table, &s.Memo));
        QVERIFY(reader.Table()->IsNull(0, 3));
        QCOMPARE(reader.Table()->AsBoolean(0, 3), false);
    }

    void datesFollowTheDateFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("record");
        // Each row gives ShortDateFormat, DateSeparator, the expected text and a record: 3 holds
        // 1999-12-31 and 0 holds 2024-01-15. The second row shows the separator setting replacing
        // the '/' written in the format.
        QTest::newRow("German") << "dd.mm.yyyy" << "." << "31.12.1999" << 3;
        QTest::newRow("separator from the setting") << "yyyy/mm/dd" << "-" << "1999-12-31" << 3;
        QTest::newRow("short forms") << "d/m/yy" << "/" << "31/12/99" << 3;
        QTest::newRow("leading zeros in the long forms") << "dd.mm.yyyy" << "." << "15.01.2024" << 0;
        QTest::newRow("none in the short forms") << "d.m.yy" << "." << "15.1.24" << 0;
    }

    void datesFollowTheDateFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QFETCH(int, record);
        const TSample s = WriteSample();
        TDbfReader reader;
        QVERIFY(reader.Read(s.Table, &s.Memo));
        // FormatSettings() is shared, so it is restored before QCOMPARE; a failing QCOMPARE
        // returns at once and would otherwise leave the changed format for later tests.
        const TFormatSettings saved = FormatSettings();
        FormatSettings().ShortDateFormat = format;
        FormatSettings().DateSeparator = separator.at(0);
        const QString shown = reader.Table()->AsString(record, reader.Table()->ColumnIndex(QString::fromLatin1("DAY")));
        FormatSettings() = saved;
        QCOMPARE(shown, text);
    }

    void refusesDamagedInput_data()
    {
        QTest::addColumn<TDamage>("damage");
        QTest::addColumn<QString>("message");

        // Each row damages a freshly written sample and gives a substring the reader's error
        // message must contain.
        QTest::newRow("shorter than a header") << TDamage([](TSample& s, bool&) { s.Table.truncate(20); }) << "zu kurz";
        // Byte 0 is the version byte; the row's FoxPro value 0x30 is refused as a non-dBase table.
        QTest::newRow("FoxPro table") << TDamage([](TSample& s, bool&) { s.Table[0] = char(0x30); }) << "keine dBase";
        // Sets the header-size word to 0x7fff, far beyond the file.
        QTest::newRow("header size beyond the file")
            << TDamage([](TSample& s, bool&) { Put(s.Table, 8, QByteArray("\xff\x7f", 2)); }) << "Kopf";
        // The last header byte ends the field list; overwriting it leaves the list without its
        // terminator.
        QTest::newRow("field list without end")
            << TDamage([](TSample& s, bool&) { s.Table[HeaderSize(s.Table) - 1] = 'X'; }) << "Feldliste";
        // Field descriptors are 32 bytes each and start at byte 32, with the type letter at offset
        // 11, so this changes NAME's type to 'B'.
        QTest::newRow("unknown field type") << TDamage([](TSample& s, bool&) { s.Table[32 + 11] = 'B'; }) << "unbekannten Typ";
        // 32 * 5 is the start of the fifth descriptor (DAY), and offset 16 holds its length, which
        // becomes 7 instead of 8.
        QTest::newRow("date of wrong width") << TDamage([](TSample& s, bool&) { s.Table[32 * 5 + 16] = 7; }) << "Länge";
        // A record length of 10 is less than the 43 bytes the fields need.
        QTest::newRow("record size smaller than the fields")
            << TDamage([](TSample& s, bool&) { Put(s.Table, 10, QByteArray("\x0a\x00", 2)); }) << "Satzlänge";
        // Drops the last record's bytes, so the record count in the header promises more data than
        // the file holds.
        QTest::newRow("records cut off") << TDamage([](TSample& s, bool&) { s.Table.chop(RecordSize(s.Table)); }) << "abgeschnitten";
        // Bytes 4..7 hold the record count, which becomes 0x7fffffff.
        QTest::newRow("record count beyond the file")
            << TDamage([](TSample& s, bool&) { Put(s.Table, 4, QByteArray("\xff\xff\xff\x7f", 4)); }) << "abgeschnitten";
        // The memo field holds its reference as digits; 9999 points past the end of the memo file.
        QTest::newRow("memo reference beyond the memo file")
            << TDamage([](TSample& s, bool&) { Put(s.Table, FieldPos(s.Table, 0, 5), "      9999"); }) << "Ende der Memodatei";
        // 512 + 4 is the length word of the first memo; 0x7fffffff runs past the end of the memo
        // file.
        QTest::newRow("memo longer than the memo file")
            << TDamage([](TSample& s, bool&) { Put(s.Memo, 512 + 4, QByteArray("\xff\xff\xff\x7f", 4)); }) << "Ende der Memodatei";
        // "1x2" does not parse as a number, so the reference is refused.
        QTest::newRow("memo reference not a number")
            << TDamage([](TSample& s, bool&) { Put(s.Table, FieldPos(s.Table, 0, 5), "      1x2 "); }) << "Memoverweis";
        // Without a memo file the M column cannot be read, so the table is refused as a whole.
        QTest::newRow("memo file missing") << TDamage([](TSample&, bool& withMemo) { withMemo = false; }) << "Memodatei";
        QTest::newRow("memo file empty") << TDamage([](TSample& s, bool&) { s.Memo.clear(); }) << "Memodatei";
    }

    void refusesDamagedInput()
    {
        QFETCH(TDamage, damage);
        QFETCH(QString, message);
        TSample s = WriteSample();
        bool withMemo = true;
        damage(s, withMemo);
        TDbfReader reader;
        // nullptr stands for an absent memo file when the row cleared withMemo.
        QVERIFY(!reader.Read(s.Table, withMemo ? &s.Memo : nullptr));
        QVERIFY2(reader.errorString().contains(message), qPrintable(reader.errorString()));
        // A refused read leaves no partly filled table behind.
        QVERIFY(!reader.Table());
    }

    void openRaisesErrorAndStaysClosed()
    {
        QTemporaryDir dir;
        TSample s = WriteSample();
        // Cutting 40 bytes cuts into the last 43-byte record, so the reader refuses the table.
        s.Table.chop(40);
        WriteSampleFiles(dir.path(), s, "BROKEN.dbf", QString::fromLatin1("BROKEN.DBT"));

        TDbf t;
        t.setFilePath(dir.path());
        t.setTableName(QString::fromLatin1("BROKEN.dbf"));
        // Open reports a reader failure by throwing EDbfError and leaves the data set inactive; a
        // missing table file is treated the same way.
        QVERIFY_THROWS_EXCEPTION(EDbfError, t.Open());
        QVERIFY(!t.Active());
        t.setTableName(QString::fromLatin1("MISSING.dbf"));
        QVERIFY_THROWS_EXCEPTION(EDbfError, t.Open());
        QVERIFY(!t.Active());
    }

    void findsMemoFileWhateverItsCase_data()
    {
        QTest::addColumn<QString>("memoName");
        // Only the case of the memo extension varies, and the lookup has to find each form on
        // case-sensitive file systems.
        QTest::newRow("upper") << "TABLE.DBT";
        QTest::newRow("lower") << "TABLE.dbt";
        QTest::newRow("mixed") << "TABLE.Dbt";
    }

    void findsMemoFileWhateverItsCase()
    {
        QFETCH(QString, memoName);
        QTemporaryDir dir;
        TDbf t;
        OpenSample(t, dir.path(), WriteSample(), memoName);
        QCOMPARE(t.FieldByName(QString::fromLatin1("text"))->AsString(), QString::fromLatin1("Zeile 1\r\nZeile 2"));
    }

    // A table copied over in place while it is open (the files shrink under it) keeps what was read;
    // memos, read when asked for, come back empty once their file lost them.
    void filesShrunkWhileOpenDoNotHarm()
    {
        QTemporaryDir dir;
        WriteNumbered(dir.path());
        TDbf t;
        t.setFilePath(dir.path());
        t.setTableName(QString::fromLatin1("NUMBERS.dbf"));
        t.Open();
        QCOMPARE(t.FieldByName(QString::fromLatin1("TEXT"))->AsString(), QString::fromLatin1("Frage 1"));
        // Cuts both files to zero bytes while t still has them open.
        for (const char* name : {"/NUMBERS.dbf", "/NUMBERS.DBT"})
            QVERIFY(QFile::resize(dir.path() + QLatin1String(name), 0));
        QStringList seen;
        for (t.First(); !t.Eof(); t.Next())
            seen.append(t.FieldByName(QString::fromLatin1("NUM"))->AsString() + QLatin1Char(':')
                        + t.FieldByName(QString::fromLatin1("TEXT"))->AsString());
        // The NUM values come from what Open read, but the memo text is read on each request, so
        // even "Frage 1", shown earlier, is now empty; the deleted 4 is skipped.
        QCOMPARE(seen, QString::fromLatin1("1: 2: 3: 5: 6: 7: 8:").split(QLatin1Char(' ')));
    }

    // An opened table reads each memo from its file when it is asked for; a damaged memo is an empty
    // one, and the table's other values stay readable.
    void memosComeFromTheFile_data()
    {
        QTest::addColumn<TDamage>("damage");
        QTest::addColumn<QString>("first");
        // Each row damages the memo bytes and gives the expected text of record 0's memo; the
        // other fields must stay readable.
        QTest::newRow("whole") << TDamage([](TSample&, bool&) {}) << QString::fromLatin1("Zeile 1\r\nZeile 2");
        QTest::newRow("longer than the memo file")
            << TDamage([](TSample& s, bool&) { Put(s.Memo, 512 + 4, QByteArray("\xff\xff\xff\x7f", 4)); }) << QString();
        // A stored length of 4 is less than the memo's own header, so the memo reads as empty.
        QTest::newRow("shorter than its header")
            << TDamage([](TSample& s, bool&) { Put(s.Memo, 512 + 4, QByteArray("\x04\x00\x00\x00", 4)); }) << QString();
        // Plain text at 512 ending in two 0x1a bytes forms a memo without a header, and the reader
        // takes the text up to the end mark.
        QTest::newRow("without a header, up to the end mark")
            << TDamage([](TSample& s, bool&) { Put(s.Memo, 512, QByteArray("alte Form\x1a\x1a")); })
            << QString::fromLatin1("alte Form");
    }

    void memosComeFromTheFile()
    {
        QFETCH(TDamage, damage);
        QFETCH(QString, first);
        QTemporaryDir dir;
        TSample s = WriteSample();
        bool withMemo = true;
        damage(s, withMemo);
        TDbf t;
        OpenSample(t, dir.path(), s, QString::fromLatin1("TABLE.DBT"));
        TField* text = t.FieldByName(QString::fromLatin1("TEXT"));
        QCOMPARE(text->AsString(), first);
        QCOMPARE(t.FieldByName(QString::fromLatin1("NUM"))->AsInteger(), 12);
        // Next skips the deleted record 1 and lands on index 2 with its RTF memo; the next step
        // reaches index 3, whose memo reference is blank and so null.
        t.Next();
        QCOMPARE(text->AsString(), QString::fromLatin1("{\\rtf1 {\\b fett}}"));
        t.Next();
        QVERIFY(text->IsNull());
    }

    void bindsPersistentFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TFieldType>("type");
        QTest::addColumn<QString>("error");

        // Each row gives a persistent field name and type to add before Open, and the text the
        // error must contain, which is empty when binding should succeed.
        QTest::newRow("memo") << "TEXT" << TFieldType::ftMemo << "";
        // Binding matches the column name without regard to case.
        QTest::newRow("name in other case") << "num" << TFieldType::ftInteger << "";
        QTest::newRow("missing field") << "PUNKTE" << TFieldType::ftInteger << "PUNKTE";
        // A type that does not fit the column (N as text, N with decimals as integer, M as text)
        // fails Open, and the message names the field.
        QTest::newRow("integer bound as text") << "NUM" << TFieldType::ftString << "NUM";
        QTest::newRow("decimals bound as integer") << "AMOUNT" << TFieldType::ftInteger << "AMOUNT";
        QTest::newRow("memo bound as text") << "TEXT" << TFieldType::ftString << "TEXT";
    }

    void bindsPersistentFields()
    {
        QFETCH(QString, name);
        QFETCH(TFieldType, type);
        QFETCH(QString, error);
        QTemporaryDir dir;
        WriteSampleFiles(dir.path(), WriteSample(), "T.dbf", QString::fromLatin1("T.DBT"));

        TDbf t;
        t.setFilePath(dir.path());
        t.setTableName(QString::fromLatin1("T.dbf"));
        // FLAG is added in every row, so the success rows also check that two persistent fields
        // bind side by side.
        TField* flag = t.AddField(QString::fromLatin1("FLAG"), TFieldType::ftBoolean);
        TField* f = t.AddField(name, type);
        if (error.isEmpty()) {
            t.Open();
            QVERIFY(flag->AsBoolean());
            QVERIFY(!f->IsNull());
            // Only the persistent fields are there.
            QCOMPARE(t.Fields().size(), 2);
            QVERIFY(!t.FindField(QString::fromLatin1("NAME")));
        } else {
            // QFAIL ends the test if Open returns normally; the catch checks that the message
            // names the offending field.
            try {
                t.Open();
                QFAIL("opened a table with a field that does not bind");
            } catch (const EDbfError& e) {
                QVERIFY2(e.Message().contains(error), e.what());
            }
            QVERIFY(!t.Active());
            // After the failed Open the added field holds no value.
            QVERIFY(f->IsNull());
        }
    }

    void writerRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QList<QVariant>>("values");
        QTest::addColumn<QString>("message");

        // NAME is 11 wide here, and "dreizehn Zei" has 12 characters.
        QTest::newRow("text too long") << QList<QVariant>{QString::fromLatin1("dreizehn Zei"), 1} << "zu lang";
        QTest::newRow("character outside the code page") << QList<QVariant>{QString::fromUtf8("→"), 1} << "Windows-1252";
        // 12345 needs five digits, and NUM holds four.
        QTest::newRow("number too wide") << QList<QVariant>{QVariant(), 12345} << "zu lang";
        // Two columns but only one value.
        QTest::newRow("too few values") << QList<QVariant>{QVariant()} << "Werte";
    }

    void writerRefusesWhatItCannotStore()
    {
        QFETCH(QList<QVariant>, values);
        QFETCH(QString, message);
        TDbfWriter w({Column("NAME", 'C', 11), Column("NUM", 'N', 4)});
        QVERIFY(!w.AppendRecord(values));
        QVERIFY2(w.errorString().contains(message), qPrintable(w.errorString()));
        QByteArray out;
        QBuffer b(&out);
        b.open(QIODevice::WriteOnly);
        // After a refused append, Write refuses too, even with no memo device.
        QVERIFY(!w.Write(&b, nullptr));
    }

    // "Last; while not Bof: ...; Prior" visits every accepted record once and ends on the first.
    void walksVisitEveryRecordOnce_data()
    {
        // A divisor of 0 means no filter; setFiltered stays off, so the % 0 in the callback is
        // never evaluated.
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QList<int>>("visited");
        // The visits are listed in the order Last and Prior give, from 8 down, with the deleted 4
        // left out.
        QTest::newRow("no filter") << 0 << QList<int>{8, 7, 6, 5, 3, 2, 1};
        QTest::newRow("even numbers") << 2 << QList<int>{8, 6, 2};
        // Only 5 among 1..8 is divisible by 5.
        QTest::newRow("one record") << 5 << QList<int>{5};
        // No number in 1..8 is divisible by 9, so the walk must visit nothing.
        QTest::newRow("nothing accepted") << 9 << QList<int>{};
    }

    void walksVisitEveryRecordOnce()
    {
        QFETCH(int, divisor);
        QFETCH(QList<int>, visited);
        int calls = 0;
        auto t = OpenNumbered([&](TDbf* D) {
            ++calls;
            return D->FieldByName(QString::fromLatin1("NUM"))->AsInteger() % divisor == 0;
        });
        TField* num = t->FieldByName(QString::fromLatin1("NUM"));
        // Switching the filter on offers the seven undeleted records once each; with no filter the
        // callback is not called at all.
        if (divisor)
            t->setFiltered(true);
        // Deleted records are never offered to the filter.
        QCOMPARE(calls, divisor ? 7 : 0);

        QList<int> seen;
        t->Last();
        while (!t->Bof()) {
            seen.append(num->AsInteger());
            t->Prior();
        }
        QCOMPARE(seen, visited);
        // With a filter on, RecordCount counts only the accepted records.
        QCOMPARE(t->RecordCount(), int(visited.size()));
        // Prior on the first accepted record sets Bof and stays there; with nothing accepted, the
        // table reports empty and Eof, and the field is null.
        if (!visited.isEmpty())
            QCOMPARE(num->AsInteger(), visited.last());
        else
            QVERIFY(t->IsEmpty() && t->Eof() && num->IsNull());

        // The trainer's walk: First, then Next until Eof; it visits nothing when nothing is accepted.
        QList<int> forward;
        t->First();
        // The size cap ends the loop after nine values if Eof is never reached, so a broken Next
        // fails the comparison instead of hanging.
        while (!t->Eof() && forward.size() <= 8) {
            forward.append(num->AsInteger());
            t->Next();
        }
        // The forward walk, reversed, must match the backward one.
        std::reverse(forward.begin(), forward.end());
        QCOMPARE(forward, visited);
    }

    void firstOnAnEmptyTableSetsEof()
    {
        QTemporaryDir dir;
        TDbfWriter w({Column("NUM", 'N', 3)});
        // An empty memo path writes no memo file; the table has no M column to need one.
        QVERIFY(w.WriteFiles(dir.filePath(QLatin1String("EMPTY.dbf")), QString()));
        TDbf t;
        t.setFilePath(dir.path());
        t.setTableName(QString::fromLatin1("EMPTY.dbf"));
        t.Open();
        QVERIFY(t.IsEmpty());
        // Next on an empty table does nothing, and both First and Last leave Bof and Eof true
        // together.
        t.Next();
        t.First();
        QVERIFY(t.Bof() && t.Eof());
        t.Last();
        QVERIFY(t.Bof() && t.Eof());
    }

    void bofAndEofFollowTheMoves()
    {
        auto t = OpenNumbered();
        TField* num = t->FieldByName(QString::fromLatin1("num"));
        // Open lands on the first record with Bof set.
        QVERIFY(t->Bof() && !t->Eof());
        QCOMPARE(num->AsInteger(), 1);
        // Back on the first physical record by a step: a refresh keeps it and does not claim Bof.
        t->Next();
        t->Prior();
        QVERIFY(!t->Bof());
        t->Refresh();
        QVERIFY(!t->Bof() && !t->Eof());
        // RecNo counts physical records from 1.
        QCOMPARE(t->RecNo(), 1);
        // Prior on the first record sets Bof and keeps that record.
        t->Prior();
        QVERIFY(t->Bof());
        QCOMPARE(num->AsInteger(), 1);
        t->Next();
        QVERIFY(!t->Bof() && !t->Eof());
        QCOMPARE(num->AsInteger(), 2);
        t->Next();
        t->Next();
        QCOMPARE(num->AsInteger(), 5); // the deleted fourth is skipped
        t->Last();
        QVERIFY(t->Eof() && !t->Bof());
        // The deleted record keeps its number, so the last record is number 8; Last sets Eof right
        // away.
        QCOMPARE(t->RecNo(), 8);
        t->Prior();
        QVERIFY(!t->Eof());
        t->Next();
        t->Next();
        // Next from the last record sets Eof and keeps record 8 current.
        QVERIFY(t->Eof());
        QCOMPARE(num->AsInteger(), 8);
    }

    void filterRunsAnewWhenSwitchedOnOrRefreshed()
    {
        // When wanted is 1 the filter accepts records with FLAG set (odd numbers); when it is 2 it
        // accepts those without.
        int wanted = 1;
        QList<int> offered;
        auto t = OpenNumbered([&](TDbf* D) {
            const int n = D->FieldByName(QString::fromLatin1("NUM"))->AsInteger();
            offered.append(n);
            return D->FieldByName(QString::fromLatin1("FLAG"))->AsBoolean() == (wanted == 1);
        });
        TField* num = t->FieldByName(QString::fromLatin1("NUM"));
        t->setFiltered(true);
        // The deleted 4 is not offered to the filter.
        QCOMPARE(offered, (QList<int>{1, 2, 3, 5, 6, 7, 8}));
        QCOMPARE(t->RecordCount(), 4); // 1, 3, 5, 7
        t->Next();
        QCOMPARE(num->AsInteger(), 3);

        // The same value again still applies the filter with what it reads now.
        wanted = 2;
        offered.clear();
        // Setting Filtered to true again while it is already on runs the filter anew.
        t->setFiltered(true);
        QCOMPARE(offered.size(), 7);
        QCOMPARE(t->RecordCount(), 3); // 2, 6, 8
        // Refiltering goes back to the first accepted record and sets Bof.
        QCOMPARE(num->AsInteger(), 2);
        QVERIFY(t->Bof());

        t->Next();
        // Refresh runs the filter again; the current record stays if it is still accepted, and
        // otherwise the table moves to the first accepted one.
        t->Refresh();
        QCOMPARE(num->AsInteger(), 6); // still accepted: it stays
        wanted = 1;
        t->Refresh();
        QCOMPARE(num->AsInteger(), 1); // no longer accepted: back to the first

        t->setFiltered(false);
        QCOMPARE(t->RecordCount(), 7);
    }

    void dataChangeOncePerMoveAndOnResume()
    {
        auto t = std::make_unique<TDbf>();
        t->setFilePath(FDir.path());
        // The name differs in case from NUMBERS.dbf on disk, and Open still finds the file.
        t->setTableName(QString::fromLatin1("numbers.DBF"));
        TDataSource source;
        source.setDataSet(t.get());
        QStringList order;
        // order keeps the sequence of both signals, to check that RecordChanged comes before
        // OnDataChange.
        connect(&source, &TDataSource::RecordChanged, this, [&] { order.append(QString::fromLatin1("record")); });
        connect(&source, &TDataSource::OnDataChange, this, [&] { order.append(QString::fromLatin1("data")); });
        QSignalSpy change(&source, &TDataSource::OnDataChange);

        t->Open();
        // Open gives one data change, just after a record change.
        QCOMPARE(change.count(), 1);
        QCOMPARE(order.last(), QString::fromLatin1("data"));
        QCOMPARE(order.at(order.size() - 2), QString::fromLatin1("record"));
        t->Next();
        QCOMPARE(change.count(), 2);
        t->Last();
        t->Next(); // Last has set Eof already: nothing
        QCOMPARE(change.count(), 3);
        t->Prior();
        t->Next();
        // Prior and Next each notify once, which makes five.
        QCOMPARE(change.count(), 5);
        t->Next(); // on the last record: Eof is set, the record stays, one notification
        t->Next(); // nothing more
        QCOMPARE(change.count(), 6);

        // Two disables need two enables; the moves in between notify nothing, and only the enable
        // that lifts the last disable notifies, once.
        t->DisableControls();
        t->DisableControls();
        t->First();
        t->setFiltered(true);
        t->Last();
        while (!t->Bof())
            t->Prior();
        t->EnableControls();
        QCOMPARE(change.count(), 6);
        t->EnableControls();
        QCOMPARE(change.count(), 7);
        t->EnableControls(); // unbalanced: ignored
        QCOMPARE(change.count(), 7);

        order.clear();
        // Close emits RecordChanged but no data change, and First on a closed table emits nothing.
        t->Close();
        QCOMPARE(order, QStringList{QString::fromLatin1("record")});
        QCOMPARE(change.count(), 7);
        t->First();
        QCOMPARE(change.count(), 7);
    }
};

QTEST_GUILESS_MAIN(TestDbf)
#include "tst_dbf.moc"
