#include "Dbf.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FormatSettings.h"
#include "Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

quint16 Le16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 Le32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

void PutLe16(char* p, quint32 v)
{
    qToLittleEndian<quint16>(quint16(v), p);
}

void PutLe32(char* p, quint32 v)
{
    qToLittleEndian<quint32>(v, p);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\0';
}

// The field's bytes without blanks on both sides.
std::pair<const char*, const char*> TrimBoth(const char* b, const char* e)
{
    while (b < e && IsBlank(*b))
        ++b;
    while (e > b && IsBlank(e[-1]))
        --e;
    return {b, e};
}

bool ParseInt(const char* b, const char* e, qint64& Value)
{
    std::tie(b, e) = TrimBoth(b, e);
    if (b == e)
        return false;
    if (*b == '+')
        ++b;
    auto r = std::from_chars(b, e, Value);
    return r.ec == std::errc() && r.ptr == e;
}

bool ParseFloat(const char* b, const char* e, double& Value)
{
    std::tie(b, e) = TrimBoth(b, e);
    if (b == e)
        return false;
    if (*b == '+')
        ++b;
    auto r = std::from_chars(b, e, Value);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(Value);
}

bool ParseDate(const char* b, const char* e, QDate& Value)
{
    std::tie(b, e) = TrimBoth(b, e);
    if (e - b != 8)
        return false;
    for (const char* p = b; p < e; ++p)
        if (*p < '0' || *p > '9')
            return false;
    auto num = [](const char* p, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (p[i] - '0');
        return v;
    };
    Value = QDate(num(b, 4), num(b + 4, 2), num(b + 6, 2));
    return Value.isValid();
}

// -1 null, 0 false, 1 true.
int ParseLogical(const char* b, const char* e)
{
    std::tie(b, e) = TrimBoth(b, e);
    if (e - b != 1)
        return -1;
    switch (*b) {
    case 'T': case 't': case 'Y': case 'y':
        return 1;
    case 'F': case 'f': case 'N': case 'n':
        return 0;
    default:
        return -1;
    }
}

constexpr int MemoBlockSize = 512;

// Where a memo's text lies in the memo file, and whether its block claims more than the file holds.
struct TMemoText
{
    qint64 Offset = 0;
    qint64 Length = 0;
    bool Damaged = false;
};

// The memo that starts at Start in a memo file of Size bytes, the same for a file read whole and one
// read on demand: Read(Offset, Max) gives up to Max bytes from Offset. A dBase IV block starts with its
// marker and its length (the 8 header bytes included); a dBase III memo runs up to the end-of-file mark.
// End-of-file marks at the end are no part of the text.
template <class TRead>
TMemoText LocateMemo(qint64 Start, qint64 Size, const TRead& Read)
{
    TMemoText t;
    const QByteArray head = Read(Start, 8);
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    if (head.size() == 8 && h[0] == 0xFF && h[1] == 0xFF && h[2] == 0x08 && h[3] == 0x00) {
        const qint64 length = Le32(h + 4);
        if (length < 8 || Start + length > Size) {
            t.Damaged = true;
            return t;
        }
        t.Offset = Start + 8;
        t.Length = length - 8;
    } else {
        t.Offset = Start;
        for (qint64 at = Start;;) {
            const QByteArray chunk = Read(at, 64 * 1024);
            const qsizetype mark = chunk.indexOf('\x1A');
            if (mark >= 0 || chunk.isEmpty()) {
                t.Length = at + qMax<qsizetype>(mark, 0) - Start;
                break;
            }
            at += chunk.size();
        }
    }
    while (t.Length > 0 && Read(t.Offset + t.Length - 1, 1).startsWith('\x1A'))
        --t.Length;
    return t;
}

} // namespace

EDbfError::EDbfError(const QString& Message)
    : std::runtime_error(Message.toUtf8().toStdString())
{
}

TFieldType TDbfColumn::DataType() const
{
    switch (Type) {
    case 'C': return TFieldType::ftString;
    case 'N': return Decimals == 0 ? TFieldType::ftInteger : TFieldType::ftFloat;
    case 'F': return TFieldType::ftFloat;
    case 'L': return TFieldType::ftBoolean;
    case 'D': return TFieldType::ftDate;
    case 'M': return TFieldType::ftMemo;
    default: return TFieldType::ftUnknown;
    }
}

int TDbfTable::ColumnIndex(const QString& Name) const
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TDbfTable::IsDeleted(int Rec) const
{
    return FData.constData()[FRecordsOffset + qsizetype(Rec) * FRecordSize] == '*';
}

const char* TDbfTable::FieldData(int Rec, int Col) const
{
    return FData.constData() + FRecordsOffset + qsizetype(Rec) * FRecordSize + 1 + FColumns[Col].Offset;
}

const TDbfTable::TMemoSpan& TDbfTable::MemoSpan(int Rec, int Col) const
{
    return FMemoSpans[size_t(Rec) * FMemoColumns + FMemoSlot[Col]];
}

QByteArray TDbfTable::TrimmedField(int Rec, int Col) const
{
    const char* b = FieldData(Rec, Col);
    const char* e = b + FColumns[Col].Length;
    if (FColumns[Col].Type == 'C') {
        while (e > b && IsBlank(e[-1]))
            --e;
    } else {
        std::tie(b, e) = TrimBoth(b, e);
    }
    return QByteArray(b, e - b);
}

bool TDbfTable::IsNull(int Rec, int Col) const
{
    const TDbfColumn& c = FColumns[Col];
    const char* b = FieldData(Rec, Col);
    const char* e = b + c.Length;
    switch (c.Type) {
    case 'N':
    case 'F': {
        if (c.Decimals == 0 && c.Type == 'N') {
            qint64 v;
            return !ParseInt(b, e, v);
        }
        double d;
        return !ParseFloat(b, e, d);
    }
    case 'L':
        return ParseLogical(b, e) < 0;
    case 'D': {
        QDate d;
        return !ParseDate(b, e, d);
    }
    case 'M':
        return MemoSpan(Rec, Col).Offset < 0;
    default: {
        auto [tb, te] = TrimBoth(b, e);
        return tb == te;
    }
    }
}

qint64 TDbfTable::AsLargeInt(int Rec, int Col) const
{
    const TDbfColumn& c = FColumns[Col];
    const char* b = FieldData(Rec, Col);
    const char* e = b + c.Length;
    switch (c.Type) {
    case 'N':
    case 'F':
    case 'C': {
        qint64 v = 0;
        if (ParseInt(b, e, v))
            return v;
        double d = 0;
        if (ParseFloat(b, e, d) && std::fabs(d) < 9.2e18)
            return qint64(std::llround(d));
        return 0;
    }
    case 'L':
        return ParseLogical(b, e) == 1 ? 1 : 0;
    default:
        return 0;
    }
}

double TDbfTable::AsFloat(int Rec, int Col) const
{
    const TDbfColumn& c = FColumns[Col];
    const char* b = FieldData(Rec, Col);
    const char* e = b + c.Length;
    switch (c.Type) {
    case 'N':
    case 'F':
    case 'C': {
        double d = 0;
        return ParseFloat(b, e, d) ? d : 0.0;
    }
    case 'L':
        return ParseLogical(b, e) == 1 ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

bool TDbfTable::AsBoolean(int Rec, int Col) const
{
    const TDbfColumn& c = FColumns[Col];
    if (c.Type == 'L') {
        const char* b = FieldData(Rec, Col);
        return ParseLogical(b, b + c.Length) == 1;
    }
    if (c.Type == 'N' || c.Type == 'F')
        return AsFloat(Rec, Col) != 0.0;
    return false;
}

QDate TDbfTable::AsDate(int Rec, int Col) const
{
    const TDbfColumn& c = FColumns[Col];
    QDate d;
    if (c.Type == 'D') {
        const char* b = FieldData(Rec, Col);
        if (!ParseDate(b, b + c.Length, d))
            d = QDate();
    }
    return d;
}

QByteArray TDbfTable::AsBytes(int Rec, int Col) const
{
    if (FColumns[Col].Type == 'M') {
        const TMemoSpan& s = MemoSpan(Rec, Col);
        if (s.Offset < 0)
            return QByteArray();
        if (s.Length < 0)
            return ReadMemoBlock(s.Offset);
        return FMemo.mid(s.Offset, s.Length);
    }
    return TrimmedField(Rec, Col);
}

QByteArray TDbfTable::ReadMemoBlock(qint64 Start) const
{
    // The file may have changed since the table was opened: whatever does not read back as a whole
    // memo is an empty one.
    QFile& f = *FMemoFile;
    const auto read = [&f](qint64 Offset, qint64 Max) { return f.seek(Offset) ? f.read(Max) : QByteArray(); };
    const TMemoText t = LocateMemo(Start, f.size(), read);
    if (t.Damaged)
        return QByteArray();
    const QByteArray text = read(t.Offset, t.Length);
    return text.size() == t.Length ? text : QByteArray();
}

QString TDbfTable::AsString(int Rec, int Col) const
{
    const TDbfColumn& c = FColumns[Col];
    switch (c.Type) {
    case 'N':
    case 'F':
        if (IsNull(Rec, Col))
            return QString();
        if (c.Type == 'N' && c.Decimals == 0)
            return QString::number(AsLargeInt(Rec, Col));
        return QString::number(AsFloat(Rec, Col), 'f', c.Decimals);
    case 'L':
        if (IsNull(Rec, Col))
            return QString();
        return AsBoolean(Rec, Col) ? QString::fromLatin1("True") : QString::fromLatin1("False");
    case 'D': return DateToStr(AsDate(Rec, Col));
    default:
        return Win1252ToString(AsBytes(Rec, Col));
    }
}

QVariant TDbfTable::Value(int Rec, int Col) const
{
    if (IsNull(Rec, Col))
        return QVariant();
    switch (FColumns[Col].DataType()) {
    case TFieldType::ftInteger: return QVariant(AsLargeInt(Rec, Col));
    case TFieldType::ftFloat: return QVariant(AsFloat(Rec, Col));
    case TFieldType::ftBoolean: return QVariant(AsBoolean(Rec, Col));
    case TFieldType::ftDate: return QVariant(AsDate(Rec, Col));
    default: return QVariant(AsString(Rec, Col));
    }
}

bool TDbfReader::Fail(const QString& Message)
{
    FError = Message;
    FTable.reset();
    return false;
}

bool TDbfReader::Read(QIODevice* Table, QIODevice* Memo)
{
    FError.clear();
    FTable.reset();
    if (!Table || !Table->isReadable())
        return Fail(QString::fromUtf8("Die Tabelle kann nicht gelesen werden."));
    const QByteArray data = Table->readAll();
    if (!Memo)
        return Read(data, nullptr);
    if (!Memo->isReadable())
        return Fail(QString::fromUtf8("Die Memodatei kann nicht gelesen werden."));
    const QByteArray memo = Memo->readAll();
    return Read(data, &memo);
}

bool TDbfReader::Read(const QByteArray& Data, const QByteArray* Memo)
{
    return Read(Data, Memo, nullptr);
}

bool TDbfReader::ReadWithMemoFile(const QByteArray& Data, std::shared_ptr<QFile> Memo)
{
    return Read(Data, nullptr, std::move(Memo));
}

bool TDbfReader::Read(const QByteArray& Data, const QByteArray* Memo, std::shared_ptr<QFile> MemoFile)
{
    FError.clear();
    FTable.reset();
    auto t = std::make_shared<TDbfTable>();
    const uchar* p = reinterpret_cast<const uchar*>(Data.constData());
    const qint64 size = Data.size();
    if (size < 32)
        return Fail(QString::fromUtf8("Die Datei ist keine dBase-Tabelle (zu kurz)."));
    const uchar version = p[0];
    // dBase III and IV (table level 4): version 3 in the low bits; 0x83/0x8B say a memo file belongs to it.
    if ((version & 0x07) != 3)
        return Fail(QString::fromUtf8("Die Datei ist keine dBase-IV-Tabelle."));
    const quint32 recCount = Le32(p + 4);
    const int headerSize = Le16(p + 8);
    const int recSize = Le16(p + 10);
    if (headerSize < 33 || headerSize > size)
        return Fail(QString::fromUtf8("Der Kopf der Tabelle ist beschädigt."));

    int off = 32;
    int fieldEnd = 0;
    for (;;) {
        if (off >= headerSize)
            return Fail(QString::fromUtf8("Die Feldliste der Tabelle ist nicht abgeschlossen."));
        if (p[off] == 0x0D)
            break;
        if (off + 32 > headerSize)
            return Fail(QString::fromUtf8("Die Feldliste der Tabelle ist beschädigt."));
        const uchar* d = p + off;
        int n = 0;
        while (n < 11 && d[n] != 0)
            ++n;
        TDbfColumn c;
        c.Name = QString::fromLatin1(reinterpret_cast<const char*>(d), n).trimmed();
        c.Type = char(d[11]);
        c.Length = d[16];
        c.Decimals = d[17];
        c.Offset = fieldEnd;
        if (c.Name.isEmpty())
            return Fail(QString::fromUtf8("Ein Feld der Tabelle hat keinen Namen."));
        bool lengthOk = false;
        switch (c.Type) {
        case 'C': lengthOk = c.Length >= 1; c.Decimals = 0; break;
        case 'N':
        case 'F': lengthOk = c.Length >= 1 && c.Length <= 32 && c.Decimals < c.Length; break;
        case 'L': lengthOk = c.Length == 1; break;
        case 'D': lengthOk = c.Length == 8; break;
        case 'M': lengthOk = c.Length == 10; break;
        default:
            return Fail(QString::fromUtf8("Das Feld %1 hat einen unbekannten Typ.").arg(c.Name));
        }
        if (!lengthOk)
            return Fail(QString::fromUtf8("Das Feld %1 hat eine ungültige Länge.").arg(c.Name));
        fieldEnd += c.Length;
        t->FColumns.append(c);
        off += 32;
    }
    if (t->FColumns.isEmpty())
        return Fail(QString::fromUtf8("Die Tabelle hat keine Felder."));
    if (1 + fieldEnd > recSize)
        return Fail(QString::fromUtf8("Die Satzlänge der Tabelle passt nicht zu ihren Feldern."));
    if (recCount > quint32(INT_MAX) || headerSize + qint64(recCount) * recSize > size)
        return Fail(QString::fromUtf8("Die Tabelle ist unvollständig (abgeschnitten)."));

    t->FData = Data;
    t->FRecordsOffset = headerSize;
    t->FRecordSize = recSize;
    t->FRecordCount = int(recCount);
    if (!ReadMemos(*t, Memo, std::move(MemoFile), version == 0x83))
        return false;
    FTable = std::move(t);
    return true;
}

bool TDbfReader::ReadMemos(TDbfTable& T, const QByteArray* Memo, std::shared_ptr<QFile> MemoFile, bool Dbase3)
{
    T.FMemoSlot.assign(size_t(T.FColumns.size()), -1);
    T.FMemoColumns = 0;
    for (int i = 0; i < T.FColumns.size(); ++i)
        if (T.FColumns[i].Type == 'M')
            T.FMemoSlot[size_t(i)] = T.FMemoColumns++;
    if (T.FMemoColumns == 0)
        return true;
    if (!Memo && !MemoFile)
        return Fail(QString::fromUtf8("Die Memodatei der Tabelle fehlt."));

    QByteArray head;
    qint64 memoSize = 0;
    const bool fromFile = MemoFile != nullptr;
    if (fromFile) {
        memoSize = MemoFile->size();
        if (!MemoFile->seek(0))
            return Fail(QString::fromUtf8("Die Memodatei kann nicht gelesen werden."));
        head = MemoFile->read(22);
        T.FMemoFile = std::move(MemoFile);
    } else {
        T.FMemo = *Memo;
        memoSize = T.FMemo.size();
        head = T.FMemo.left(22);
    }
    qint64 blockSize = MemoBlockSize;
    if (!Dbase3 && head.size() >= 22) {
        const int stored = Le16(reinterpret_cast<const uchar*>(head.constData()) + 20);
        if (stored >= 32)
            blockSize = stored;
    }

    T.FMemoSpans.assign(size_t(T.FRecordCount) * size_t(T.FMemoColumns), TDbfTable::TMemoSpan());
    for (int rec = 0; rec < T.FRecordCount; ++rec) {
        for (int col = 0; col < T.FColumns.size(); ++col) {
            const int slot = T.FMemoSlot[size_t(col)];
            if (slot < 0)
                continue;
            const char* b = T.FieldData(rec, col);
            auto [rb, re] = TrimBoth(b, b + 10);
            if (rb == re)
                continue;
            qint64 block = 0;
            auto r = std::from_chars(rb, re, block);
            if (r.ec != std::errc() || r.ptr != re || block < 0)
                return Fail(QString::fromUtf8("Ein Memoverweis der Tabelle ist beschädigt (Satz %1).").arg(rec + 1));
            if (block == 0)
                continue;
            const qint64 start = block * blockSize;
            if (start >= memoSize)
                return Fail(QString::fromUtf8("Ein Memoverweis zeigt hinter das Ende der Memodatei (Satz %1).")
                                .arg(rec + 1));
            TDbfTable::TMemoSpan span;
            if (fromFile) {
                span.Offset = start;
                span.Length = -1;
            } else {
                const QByteArray& memo = T.FMemo;
                const TMemoText t = LocateMemo(start, memoSize, [&memo](qint64 Offset, qint64 Max) {
                    return QByteArray::fromRawData(memo.constData() + Offset, qMax<qint64>(0, qMin(Max, memo.size() - Offset)));
                });
                if (t.Damaged)
                    return Fail(QString::fromUtf8("Ein Memo reicht über das Ende der Memodatei (Satz %1).")
                                    .arg(rec + 1));
                span.Offset = t.Offset;
                span.Length = t.Length;
            }
            T.FMemoSpans[size_t(rec) * T.FMemoColumns + slot] = span;
        }
    }
    return true;
}

TDbfWriter::TDbfWriter(const QList<TDbfColumn>& Columns)
    : FColumns(Columns)
    , FLastUpdate(QDate::currentDate())
{
    int offset = 0;
    for (TDbfColumn& c : FColumns) {
        c.Offset = offset;
        offset += c.Length;
    }
    FRecordSize = 1 + offset;
}

bool TDbfWriter::Fail(const QString& Message)
{
    if (FError.isEmpty())
        FError = Message;
    return false;
}

bool TDbfWriter::HasMemo() const
{
    return std::any_of(FColumns.begin(), FColumns.end(), [](const TDbfColumn& c) { return c.Type == 'M'; });
}

bool TDbfWriter::AppendRecord(const QList<QVariant>& Values, bool Deleted)
{
    if (Values.size() != FColumns.size())
        return Fail(QString::fromUtf8("Satz %1: %2 Werte für %3 Felder.")
                        .arg(FRecordCount + 1).arg(Values.size()).arg(FColumns.size()));
    QByteArray rec(FRecordSize, ' ');
    rec[0] = Deleted ? '*' : ' ';
    for (int i = 0; i < FColumns.size(); ++i) {
        const TDbfColumn& c = FColumns[i];
        const QVariant& v = Values[i];
        char* dst = rec.data() + 1 + c.Offset;
        const QString where = QString::fromUtf8("Satz %1, Feld %2").arg(FRecordCount + 1).arg(c.Name);
        if (v.isNull())
            continue;
        QByteArray text;
        switch (c.Type) {
        case 'C':
        case 'M':
            if (v.typeId() == QMetaType::QByteArray)
                text = v.toByteArray();
            else if (!StringToWin1252(v.toString(), text))
                return Fail(where + QString::fromUtf8(": Zeichen außerhalb von Windows-1252."));
            break;
        case 'N':
        case 'F':
            if (c.Decimals == 0 && c.Type == 'N')
                text = QByteArray::number(v.toLongLong());
            else
                text = QByteArray::number(v.toDouble(), 'f', c.Decimals);
            break;
        case 'L':
            text = v.toBool() ? "T" : "F";
            break;
        case 'D':
            text = v.toDate().toString(QString::fromLatin1("yyyyMMdd")).toLatin1();
            if (text.size() != 8)
                return Fail(where + QString::fromUtf8(": ungültiges Datum."));
            break;
        default:
            return Fail(where + QString::fromUtf8(": unbekannter Feldtyp."));
        }
        if (c.Type == 'M') {
            if (text.isEmpty())
                continue;
            // The memo goes into whole blocks after the header block: marker, length with the 8 header bytes.
            const qint64 block = 1 + FMemo.size() / MemoBlockSize;
            QByteArray head(8, '\0');
            head[0] = char(0xFF);
            head[1] = char(0xFF);
            head[2] = 0x08;
            PutLe32(head.data() + 4, quint32(text.size() + 8));
            FMemo += head;
            FMemo += text;
            FMemo.append((MemoBlockSize - FMemo.size() % MemoBlockSize) % MemoBlockSize, '\0');
            text = QByteArray::number(block).rightJustified(10, ' ');
        } else if (text.size() > c.Length) {
            return Fail(where + QString::fromUtf8(": Wert zu lang (%1 statt höchstens %2 Zeichen).")
                                    .arg(text.size()).arg(c.Length));
        } else if (c.Type == 'N' || c.Type == 'F') {
            text = text.rightJustified(c.Length, ' ');
        }
        std::memcpy(dst, text.constData(), size_t(text.size()));
    }
    FRecords += rec;
    ++FRecordCount;
    return true;
}

bool TDbfWriter::Write(QIODevice* Table, QIODevice* Memo)
{
    if (hasError())
        return false;
    const int headerSize = 32 + 32 * int(FColumns.size()) + 1;
    if (FColumns.isEmpty() || headerSize > 0xFFFF || FRecordSize > 0xFFFF)
        return Fail(QString::fromUtf8("Die Tabelle hat keine oder zu viele Felder."));
    QByteArray header(headerSize, '\0');
    char* h = header.data();
    const bool memo = HasMemo();
    h[0] = char(memo ? 0x8B : 0x03);
    h[1] = char(qBound(0, FLastUpdate.year() - 1900, 255));
    h[2] = char(FLastUpdate.month());
    h[3] = char(FLastUpdate.day());
    PutLe32(h + 4, quint32(FRecordCount));
    PutLe16(h + 8, quint32(headerSize));
    PutLe16(h + 10, quint32(FRecordSize));
    h[29] = char(0x57); // language driver: Windows ANSI (1252)
    for (int i = 0; i < FColumns.size(); ++i) {
        const TDbfColumn& c = FColumns[i];
        char* d = h + 32 + 32 * i;
        const QByteArray name = c.Name.toLatin1();
        if (name.isEmpty() || name.size() > 10)
            return Fail(QString::fromUtf8("Ungültiger Feldname \"%1\".").arg(c.Name));
        std::memcpy(d, name.constData(), size_t(name.size()));
        d[11] = c.Type;
        d[16] = char(c.Length);
        d[17] = char(c.Decimals);
    }
    h[headerSize - 1] = 0x0D;

    QByteArray table = header + FRecords;
    table.append(char(0x1A));
    if (Table->write(table) != table.size())
        return Fail(QString::fromUtf8("Die Tabelle kann nicht geschrieben werden."));
    if (memo) {
        if (!Memo)
            return Fail(QString::fromUtf8("Die Memodatei fehlt."));
        QByteArray block0(MemoBlockSize, '\0');
        PutLe32(block0.data(), quint32(1 + FMemo.size() / MemoBlockSize));
        PutLe16(block0.data() + 20, MemoBlockSize);
        if (Memo->write(block0) != block0.size() || Memo->write(FMemo) != FMemo.size())
            return Fail(QString::fromUtf8("Die Memodatei kann nicht geschrieben werden."));
    }
    return true;
}

bool TDbfWriter::WriteFiles(const QString& TableFile, const QString& MemoFile)
{
    QBuffer table;
    QBuffer memo;
    table.open(QIODevice::WriteOnly);
    memo.open(QIODevice::WriteOnly);
    const bool withMemo = HasMemo();
    if (!Write(&table, withMemo ? &memo : nullptr))
        return false;
    if (withMemo && !WriteFileAtomically(MemoFile, memo.data()))
        return Fail(QString::fromUtf8("%1 kann nicht geschrieben werden.").arg(MemoFile));
    if (!WriteFileAtomically(TableFile, table.data()))
        return Fail(QString::fromUtf8("%1 kann nicht geschrieben werden.").arg(TableFile));
    return true;
}

TField::TField(TDbf* DataSet, const QString& Name, TFieldType Type)
    : FDataSet(DataSet)
    , FName(Name)
    , FType(Type)
{
}

int TField::Size() const
{
    const auto& t = FDataSet->FTable;
    return t && FColumn >= 0 ? t->Columns()[FColumn].Length : 0;
}

template <class T, class F>
T TField::Read(T Default, F Get) const
{
    const TDbfTable* t = FDataSet->FTable.get();
    const int rec = FDataSet->CurrentRecord();
    if (!t || FColumn < 0 || rec < 0)
        return Default;
    return Get(*t, rec, FColumn);
}

bool TField::IsNull() const
{
    return Read(true, [](const TDbfTable& t, int r, int c) { return t.IsNull(r, c); });
}

QString TField::AsString() const
{
    return Read(QString(), [](const TDbfTable& t, int r, int c) { return t.AsString(r, c); });
}

int TField::AsInteger() const
{
    return Read(0, [](const TDbfTable& t, int r, int c) {
        return int(std::clamp<qint64>(t.AsLargeInt(r, c), INT_MIN, INT_MAX));
    });
}

qint64 TField::AsLargeInt() const
{
    return Read(qint64(0), [](const TDbfTable& t, int r, int c) { return t.AsLargeInt(r, c); });
}

double TField::AsFloat() const
{
    return Read(0.0, [](const TDbfTable& t, int r, int c) { return t.AsFloat(r, c); });
}

bool TField::AsBoolean() const
{
    return Read(false, [](const TDbfTable& t, int r, int c) { return t.AsBoolean(r, c); });
}

QDate TField::AsDate() const
{
    return Read(QDate(), [](const TDbfTable& t, int r, int c) { return t.AsDate(r, c); });
}

QByteArray TField::AsBytes() const
{
    return Read(QByteArray(), [](const TDbfTable& t, int r, int c) { return t.AsBytes(r, c); });
}

QVariant TField::Value() const
{
    return Read(QVariant(), [](const TDbfTable& t, int r, int c) { return t.Value(r, c); });
}

TDbf::TDbf(QObject* Parent)
    : QObject(Parent)
{
}

TDbf::~TDbf() = default;

void TDbf::setFilePath(const QString& Value)
{
    FFilePath = Value;
}

QString TDbf::Folder() const
{
    // The trainer builds its folder setting with a trailing "\" as on the original platform.
    const QString folder = ExcludeTrailingPathDelimiter(FFilePath);
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

QString TDbf::FilePathFull() const
{
    return QDir(Folder()).absolutePath();
}

void TDbf::setFilePathFull(const QString& Value)
{
    FFilePath = Value;
}

void TDbf::setTableName(const QString& Value)
{
    FTableName = Value;
}

TField* TDbf::AddField(const QString& Name, TFieldType Type)
{
    if (Active())
        throw EDbfError(QString::fromUtf8("Felder können nur bei geschlossener Tabelle angelegt werden."));
    for (const auto& f : FPersistent)
        if (f->FName.compare(Name, Qt::CaseInsensitive) == 0)
            throw EDbfError(QString::fromUtf8("Das Feld %1 ist schon angelegt.").arg(Name));
    FPersistent.push_back(std::unique_ptr<TField>(new TField(this, Name, Type)));
    return FPersistent.back().get();
}

namespace {

// A file in Dir whose name equals Name, the letter case ignored; empty when there is none.
QString FindFileNoCase(const QDir& Dir, const QString& Name)
{
    const QStringList entries = Dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(Name, Qt::CaseInsensitive) == 0)
            return Dir.filePath(e);
    return QString();
}

// The table file's bytes, read whole. Not mapped: a table copied over in place while it is open would
// take the mapped pages away under the reader (SIGBUS).
bool ReadWhole(const QString& Path, QByteArray& Data)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Data = file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace

QString TDbf::MemoFileFor(const QString& TableFile) const
{
    const QFileInfo info(TableFile);
    QString base = info.fileName();
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    const QDir dir = info.absoluteDir();
    for (const char* ext : {".DBT", ".dbt"}) {
        const QString candidate = dir.filePath(base + QString::fromLatin1(ext));
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return FindFileNoCase(dir, base + QString::fromLatin1(".dbt"));
}

void TDbf::Open()
{
    if (Active())
        return;
    const QDir dir(Folder());
    QString tableFile = dir.filePath(FTableName);
    if (!QFileInfo(tableFile).isFile())
        tableFile = FindFileNoCase(dir, FTableName);
    if (FTableName.isEmpty() || tableFile.isEmpty())
        throw EDbfError(QString::fromUtf8("Die Tabelle %1 wurde nicht gefunden.").arg(dir.filePath(FTableName)));

    QByteArray tableData;
    if (!ReadWhole(tableFile, tableData))
        throw EDbfError(QString::fromUtf8("Die Tabelle %1 kann nicht gelesen werden.").arg(tableFile));
    // The memo file (the larger part, of which a sheet shows a few memos) stays open and is read memo
    // by memo.
    const QString memoFile = MemoFileFor(tableFile);
    std::shared_ptr<QFile> memo;
    if (!memoFile.isEmpty()) {
        memo = std::make_shared<QFile>(memoFile);
        if (!memo->open(QIODevice::ReadOnly))
            throw EDbfError(QString::fromUtf8("Die Memodatei %1 kann nicht gelesen werden.").arg(memoFile));
    }
    TDbfReader reader;
    if (!reader.ReadWithMemoFile(tableData, memo))
        throw EDbfError(QString::fromUtf8("%1: %2").arg(QFileInfo(tableFile).fileName(), reader.errorString()));
    std::shared_ptr<TDbfTable> data = reader.Table();

    if (!FPersistent.empty()) {
        for (const auto& f : FPersistent) {
            const int col = data->ColumnIndex(f->FName);
            if (col < 0)
                throw EDbfError(QString::fromUtf8("Feld '%1' nicht gefunden.").arg(f->FName));
            if (data->Columns()[col].DataType() != f->FType)
                throw EDbfError(QString::fromUtf8("Typ für Feld '%1' stimmt nicht überein.").arg(f->FName));
        }
        for (const auto& f : FPersistent)
            f->FColumn = data->ColumnIndex(f->FName);
    } else {
        FDynamic.clear();
        for (int i = 0; i < data->Columns().size(); ++i) {
            const TDbfColumn& c = data->Columns()[i];
            FDynamic.push_back(std::unique_ptr<TField>(new TField(this, c.Name, c.DataType())));
            FDynamic.back()->FColumn = i;
        }
    }

    FTable = std::move(data);
    try {
        ApplyFilter(-1);
    } catch (...) {
        Close();
        throw;
    }
    Q_EMIT ActiveChanged();
    Notify();
}

void TDbf::Close()
{
    if (!Active())
        return;
    FTable.reset();
    for (const auto& f : FPersistent)
        f->FColumn = -1;
    FDynamic.clear();
    FAccepted.clear();
    FPos = -1;
    FRecord = -1;
    FFilterRecord = -1;
    FBof = FEof = true;
    Q_EMIT ActiveChanged();
}

void TDbf::setActive(bool Value)
{
    if (Value)
        Open();
    else
        Close();
}

void TDbf::ApplyFilter(int KeepRecord)
{
    std::vector<int> accepted;
    FAccepted.clear();
    FPos = -1;
    FRecord = -1;
    FBof = FEof = true;
    const int count = FTable->RecordCount();
    accepted.reserve(size_t(count));
    struct TFilterGuard
    {
        int& Rec;
        ~TFilterGuard() { Rec = -1; }
    } guard{FFilterRecord};
    for (int rec = 0; rec < count; ++rec) {
        if (FTable->IsDeleted(rec))
            continue;
        if (FFiltered && OnFilterRecord) {
            FFilterRecord = rec;
            bool accept = true;
            OnFilterRecord(this, accept);
            if (!accept)
                continue;
        }
        accepted.push_back(rec);
    }
    FFilterRecord = -1;
    FAccepted.swap(accepted);
    if (FAccepted.empty())
        return;
    const auto it = KeepRecord >= 0 ? std::find(FAccepted.begin(), FAccepted.end(), KeepRecord) : FAccepted.end();
    if (it != FAccepted.end()) {
        FPos = int(it - FAccepted.begin());
        FBof = FEof = false;
    } else {
        FPos = 0;
        FBof = true;
        FEof = false;
    }
    FRecord = FAccepted[size_t(FPos)];
}

void TDbf::Notify()
{
    if (FDisableCount == 0 && Active())
        Q_EMIT DataEvent();
}

void TDbf::First()
{
    if (!Active())
        return;
    FPos = FAccepted.empty() ? -1 : 0;
    FRecord = FPos < 0 ? -1 : FAccepted[size_t(FPos)];
    FBof = true;
    FEof = FAccepted.empty();
    Notify();
}

void TDbf::Last()
{
    if (!Active())
        return;
    FPos = int(FAccepted.size()) - 1;
    FRecord = FPos < 0 ? -1 : FAccepted[size_t(FPos)];
    FEof = true;
    FBof = FAccepted.empty();
    Notify();
}

void TDbf::Next()
{
    if (!Active() || FEof)
        return;
    FBof = false;
    if (FPos + 1 < int(FAccepted.size()))
        FRecord = FAccepted[size_t(++FPos)];
    else
        FEof = true;
    Notify();
}

void TDbf::Prior()
{
    if (!Active() || FBof)
        return;
    FEof = false;
    if (FPos > 0)
        FRecord = FAccepted[size_t(--FPos)];
    else
        FBof = true;
    Notify();
}

int TDbf::RecNo() const
{
    return FRecord + 1;
}

TField* TDbf::FindField(const QString& Name) const
{
    const auto& list = FPersistent.empty() ? FDynamic : FPersistent;
    for (const auto& f : list)
        if (f->FName.compare(Name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDbf::FieldByName(const QString& Name) const
{
    TField* f = FindField(Name);
    if (!f)
        throw EDbfError(QString::fromUtf8("Feld '%1' nicht gefunden.").arg(Name));
    return f;
}

QList<TField*> TDbf::Fields() const
{
    QList<TField*> result;
    for (const auto& f : FPersistent.empty() ? FDynamic : FPersistent)
        result.append(f.get());
    return result;
}

void TDbf::setFiltered(bool Value)
{
    FFiltered = Value;
    if (!Active())
        return;
    ApplyFilter(-1);
    Notify();
}

void TDbf::Refresh()
{
    if (!Active())
        return;
    ApplyFilter(FRecord);
    Notify();
}

void TDbf::DisableControls()
{
    ++FDisableCount;
}

void TDbf::EnableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0)
        Notify();
}

TDataSource::TDataSource(QObject* Parent)
    : QObject(Parent)
{
}

void TDataSource::setDataSet(TDbf* Value)
{
    if (Value == FDataSet)
        return;
    for (const auto& c : FConnections)
        disconnect(c);
    FConnections.clear();
    FDataSet = Value;
    if (FDataSet) {
        FConnections.append(connect(FDataSet, &TDbf::DataEvent, this, [this] {
            Q_EMIT RecordChanged();
            Q_EMIT OnDataChange(this, nullptr);
        }));
        FConnections.append(connect(FDataSet, &TDbf::ActiveChanged, this, [this] { Q_EMIT RecordChanged(); }));
        FConnections.append(connect(FDataSet, &QObject::destroyed, this, [this] {
            FDataSet = nullptr;
            FConnections.clear();
            Q_EMIT RecordChanged();
        }));
    }
    Q_EMIT RecordChanged();
}
