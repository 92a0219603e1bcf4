// Builds the demo catalogue archive from its human-editable source:
//
//   build_catalogue <fragen.txt> <arbeitsordner> <archiv>
//       checks the source and the table of question pairs beside it (paare.txt), writes ZANDOKAT.dbf +
//       ZANDOKAT.DBT, UBIvoll.rvf and UBIvollA.rvf into the working folder and zips the four,
//       password-protected, into the archive.
//   build_catalogue --generate <anzahl> <ordner>
//       writes a table of that many made-up questions (for the benchmarks).
//
// Exit code 1 with one message per fault when the source is bad, 2 for other failures.

#include "ArchivePassword.h"
#include "AtomicFile.h"
#include "CatalogueLayout.h"
#include "Cp1252.h"
#include "Dbf.h"
#include "RtfWriter.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The five question areas; a question's AreaId is its index here plus one, and the same name goes
// into the BEREICH column and the printed documents.
const char* const Areas[5] = {
    "Binnenschifffahrtsfunk",
    "Funkeinrichtungen und Schiffsfunkstellen",
    "Verkehrskreise",
    "Sprechfunk",
    "Betriebsverfahren und Rangfolgen",
};

// The keys of one question block, in the one order TakeBlock accepts; a block must carry exactly
// these eleven, each once.
const char* const Keys[11] = {"FRNR", "BEREICH", "PUNKTE", "BOGEN", "NICHTKURZ", "RICHTIG",
                              "FRAGE", "A", "B", "C", "D"};

// The date the catalogue carries; fixed, so that a build gives the same table every time.
const QDate CatalogueDate(2024, 9, 1);

// One parsed question. Parser-filled ones have every field checked by TakeBlock; GenerateTable
// fills all but Line directly.
struct TQuestion
{
    // Source line of the block's first key, the FRNR line.
    int Line = 0;
    int Frnr = 0;
    // 1..5 as an index into Areas plus one; 0 until the BEREICH value matches, and a question
    // keeps 0 only if an error was recorded.
    int AreaId = 0;
    int Points = 0;
    // Sheet numbers 1..12 without duplicates, in source order; empty when BOGEN is blank.
    QList<int> Sheets;
    // True for "ja": such a question stays out of every sheet and out of the catalogue point
    // total.
    bool NotShort = false;
    int Correct = 0; // 1..4
    QString Text;
    QString Answers[4];
};

// Messages are written as UTF-8 whatever the console's encoding, one per line.
void PrintLine(FILE* Stream, const QString& Text)
{
    const QByteArray utf8 = Text.toUtf8();
    std::fprintf(Stream, "%s\n", utf8.constData());
}

bool IsRtf(const QString& Value)
{
    // Only the prefix decides: a value starting with {\rtf is kept as RTF, anything else counts as
    // plain text.
    return Value.startsWith(QString::fromLatin1("{\\rtf"));
}

// Braces balanced, escaped ones not counted.
bool RtfBalanced(const QString& Value)
{
    int depth = 0;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        // A backslash skips the character after it, so \{ and \} do not change depth; for example
        // {a\}b} reaches depth 1 and back to 0 and passes, while }{ fails at once.
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}')) {
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0;
}

// Turns the UTF-8 source into questions: Parse splits the text into blank-line separated blocks of
// "key: value" entries and hands each to TakeBlock, which checks the keys and values and keeps the
// question only if it added no error. Errors are collected rather than stopping the run, so one
// pass reports every fault.
class TSourceParser
{
public:
    // FileName appears only as the prefix of messages.
    explicit TSourceParser(const QString& FileName) : FFileName(FileName) {}

    bool Parse(const QByteArray& Data);
    const std::vector<TQuestion>& Questions() const { return FQuestions; }
    const QStringList& Errors() const { return FErrors; }

private:
    // One "key: value" entry, with continuation lines already joined to Value by newlines.
    struct TEntry
    {
        QString Key;
        QString Value;
        int Line;
    };
    // Messages read "file:line: text", the form editors and build tools jump to.
    void Error(int Line, const QString& Message)
    {
        FErrors.append(QString::fromUtf8("%1:%2: %3").arg(FFileName).arg(Line).arg(Message));
    }
    void TakeBlock(const QList<TEntry>& Block);
    bool CheckText(const TEntry& Entry, QString& Out);

    QString FFileName;
    std::vector<TQuestion> FQuestions;
    // FRNR to the line where it was first seen, so a duplicate message can point back to the first
    // use.
    QHash<int, int> FFrnrLines;
    QStringList FErrors;
};

bool TSourceParser::Parse(const QByteArray& Data)
{
    const QString text = QString::fromUtf8(Data);
    // Invalid bytes decode to replacement characters, so encoding the text again does not give the
    // input back; that difference rejects the file before any block is read.
    if (text.toUtf8() != Data) {
        Error(1, QString::fromUtf8("Die Datei ist kein gültiges UTF-8."));
        return false;
    }
    // Splitting on LF alone and chopping a trailing CR below accepts both LF and CRLF files.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<TEntry> block;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = i + 1;
        // A '#' only counts in the first column; a comment line does not end a block.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // A blank or whitespace-only line ends the current block; several blank lines in a row do
        // nothing more.
        if (line.trimmed().isEmpty()) {
            if (!block.isEmpty())
                TakeBlock(block);
            block.clear();
            continue;
        }
        // A line starting with whitespace continues the last entry's value: "FRAGE: Wer" followed
        // by "   ruft?" gives the value "Wer\nruft?".
        if (line[0].isSpace()) {
            if (block.isEmpty()) {
                Error(lineNo, QString::fromUtf8("Fortsetzungszeile ohne vorangehenden Schlüssel."));
                continue;
            }
            qsizetype start = 0;
            while (start < line.size() && line[start].isSpace())
                ++start;
            block.last().Value += QLatin1Char('\n') + line.mid(start);
            continue;
        }
        // A colon in first place (empty key) or no colon at all is an error; the line is skipped
        // and the block goes on.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            Error(lineNo, QString::fromUtf8("Zeile ohne \"Schlüssel: Wert\"."));
            continue;
        }
        // Only the space after the colon is dropped; trailing spaces stay until CheckText or a
        // trimmed() removes them.
        QString value = line.mid(colon + 1);
        qsizetype start = 0;
        while (start < value.size() && value[start].isSpace())
            ++start;
        block.append({line.left(colon).trimmed(), value.mid(start), lineNo});
    }
    // The file may end without a blank line, so the open block is taken here.
    if (!block.isEmpty())
        TakeBlock(block);
    // The "no question" message is added only when nothing else went wrong, since a file whose
    // blocks all failed already has its reasons.
    if (FQuestions.empty() && FErrors.isEmpty())
        Error(1, QString::fromUtf8("Die Quelle enthält keine Frage."));
    return FErrors.isEmpty();
}

bool TSourceParser::CheckText(const TEntry& Entry, QString& Out)
{
    QString value = Entry.Value;
    // Plain text loses trailing spaces on each line and leading and trailing blank lines; RTF
    // stays as written, because its spaces can be part of control words.
    if (!IsRtf(value)) {
        QStringList lines = value.split(QLatin1Char('\n'));
        for (QString& l : lines) {
            while (!l.isEmpty() && l.back().isSpace())
                l.chop(1);
        }
        value = lines.join(QLatin1Char('\n')).trimmed();
    } else if (!RtfBalanced(value)) {
        Error(Entry.Line, QString::fromUtf8("%1: RTF mit unausgeglichenen Klammern.").arg(Entry.Key));
        return false;
    }
    // Checked after the cleanup, so a value of only spaces and continuation lines counts as empty.
    if (value.trimmed().isEmpty()) {
        Error(Entry.Line, QString::fromUtf8("%1 ist leer.").arg(Entry.Key));
        return false;
    }
    QByteArray encoded;
    // When the whole value cannot be encoded, each character is tried alone so the message names
    // the first one Windows-1252 lacks, with its code point in four hex digits.
    if (!StringToWin1252(value, encoded)) {
        for (const QChar c : value) {
            QByteArray one;
            if (!StringToWin1252(QString(c), one)) {
                Error(Entry.Line, QString::fromUtf8("%1: Zeichen \"%2\" (U+%3) gibt es in Windows-1252 nicht.")
                                      .arg(Entry.Key, QString(c))
                                      .arg(c.unicode(), 4, 16, QLatin1Char('0')));
                break;
            }
        }
        return false;
    }
    // Out is only written on success; on failure the question is discarded anyway, because
    // TakeBlock sees the added error.
    Out = value;
    return true;
}

void TSourceParser::TakeBlock(const QList<TEntry>& Block)
{
    const int firstLine = Block.first().Line;
    // The keys are compared by position, so a missing, misspelled or reordered key stops this
    // block at the first mismatch with one message, and none of its values are checked.
    for (int k = 0; k < 11; ++k) {
        const QString expected = QString::fromLatin1(Keys[k]);
        if (k >= Block.size()) {
            Error(Block.last().Line, QString::fromUtf8("Schlüssel %1 fehlt (Frage ab Zeile %2).").arg(expected).arg(firstLine));
            return;
        }
        if (Block[k].Key != expected) {
            Error(Block[k].Line, QString::fromUtf8("Schlüssel %1 erwartet, %2 gefunden.").arg(expected, Block[k].Key));
            return;
        }
    }
    // A twelfth entry after D is rejected the same way.
    if (Block.size() > 11) {
        Error(Block[11].Line, QString::fromUtf8("Unerwarteter Schlüssel %1 nach D.").arg(Block[11].Key));
        return;
    }

    TQuestion q;
    q.Line = firstLine;
    // Every value below is checked even after one fails, so a block reports all its faults; the
    // error count taken here decides at the end whether the question is kept.
    const size_t errorsBefore = size_t(FErrors.size());
    bool ok = false;
    // toInt fails on text or on a number beyond int, and the range test covers 0 and negatives;
    // only a valid, new FRNR is recorded in FFrnrLines.
    q.Frnr = Block[0].Value.trimmed().toInt(&ok);
    if (!ok || q.Frnr < 1 || q.Frnr > 999999) {
        Error(Block[0].Line, QString::fromUtf8("FRNR muss eine ganze Zahl von 1 bis 999999 sein."));
    } else if (FFrnrLines.contains(q.Frnr)) {
        Error(Block[0].Line, QString::fromUtf8("FRNR %1 doppelt (zuerst in Zeile %2).").arg(q.Frnr).arg(FFrnrLines[q.Frnr]));
    } else {
        FFrnrLines.insert(q.Frnr, Block[0].Line);
    }

    // An exact match after trimming; a differing case or spelling leaves AreaId at 0.
    const QString area = Block[1].Value.trimmed();
    for (int a = 0; a < 5; ++a)
        if (area == QString::fromUtf8(Areas[a]))
            q.AreaId = a + 1;
    if (q.AreaId == 0)
        Error(Block[1].Line, QString::fromUtf8("BEREICH \"%1\" ist keiner der fünf Fragebereiche.").arg(area));

    const QString points = Block[2].Value.trimmed();
    // Only the exact strings "1" and "2" pass, so "01" or "2.0" are rejected even though toInt
    // would read them.
    if (points == QLatin1String("1") || points == QLatin1String("2"))
        q.Points = points.toInt();
    else
        Error(Block[2].Line, QString::fromUtf8("PUNKTE muss 1 oder 2 sein."));

    const QString sheets = Block[3].Value.trimmed();
    // For example "3, 7" gives Sheets [3, 7]; "3,,7" reports the empty middle part as no sheet
    // number, and "3, 3" reports the duplicate.
    if (!sheets.isEmpty()) {
        for (const QString& part : sheets.split(QLatin1Char(','))) {
            const int n = part.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > 12) {
                Error(Block[3].Line, QString::fromUtf8("BOGEN: \"%1\" ist keine Bogennummer von 1 bis 12.").arg(part.trimmed()));
            } else if (q.Sheets.contains(n)) {
                Error(Block[3].Line, QString::fromUtf8("BOGEN: Bogen %1 doppelt genannt.").arg(n));
            } else {
                q.Sheets.append(n);
            }
        }
    }

    const QString notShort = Block[4].Value.trimmed();
    if (notShort == QLatin1String("ja"))
        q.NotShort = true;
    else if (notShort != QLatin1String("nein"))
        Error(Block[4].Line, QString::fromUtf8("NICHTKURZ muss ja oder nein sein."));

    const QString correct = Block[5].Value.trimmed();
    // The letter becomes a number 1..4: "C" gives 3. Lowercase letters and longer values are
    // rejected.
    if (correct.size() == 1 && correct[0] >= QLatin1Char('A') && correct[0] <= QLatin1Char('D'))
        q.Correct = correct[0].unicode() - 'A' + 1;
    else
        Error(Block[5].Line, QString::fromUtf8("RICHTIG muss A, B, C oder D sein."));

    // The return values are not needed here: a failed check has added an error, which the count
    // below picks up.
    CheckText(Block[6], q.Text);
    for (int a = 0; a < 4; ++a)
        CheckText(Block[7 + a], q.Answers[a]);

    // A question with any fault is dropped whole, so a later stage never sees half-checked values.
    if (size_t(FErrors.size()) == errorsBefore)
        FQuestions.push_back(q);
}

// The trainer's pass marks are fixed: 17 points on a sheet, 100 on the whole catalogue. Both are 80 % only
// when every sheet offers 21 points and the whole catalogue 125, so a catalogue that drifts from these
// sums would pass or fail learners by another measure than the exam's.
const int SheetCount = 12;
// The sheet sizes and the catalogue point total that CheckSheets enforces.
const int SheetQuestions = 16;
const int SheetPoints = 21;
const int CataloguePoints = 125;

// The questions a sheet offers: every one marked for it that is part of the simplified exam.
bool OnSheet(const TQuestion& Q, int Sheet)
{
    return !Q.NotShort && Q.Sheets.contains(Sheet);
}

void CheckSheets(const QString& FileName, const std::vector<TQuestion>& Questions, QStringList& Errors)
{
    // The total counts every question not marked NICHTKURZ, whether or not it sits on a sheet.
    int total = 0;
    for (const TQuestion& q : Questions)
        if (!q.NotShort)
            total += q.Points;
    for (int s = 1; s <= SheetCount; ++s) {
        int count = 0, points = 0;
        for (const TQuestion& q : Questions) {
            if (OnSheet(q, s)) {
                ++count;
                points += q.Points;
            }
        }
        // Count and points are checked on their own, so one sheet can give two messages.
        if (count != SheetQuestions)
            Errors.append(QString::fromUtf8("%1: Bogen %2 hat %3 Fragen, verlangt sind %4.")
                              .arg(FileName).arg(s).arg(count).arg(SheetQuestions));
        if (points != SheetPoints)
            Errors.append(QString::fromUtf8("%1: Bogen %2 hat %3 Punkte, verlangt sind %4 (Bestehensgrenze 17 Punkte = 80 %).")
                              .arg(FileName).arg(s).arg(points).arg(SheetPoints));
    }
    // For example 125 points with a pass mark of 100 is 80 %; 124 would lower the share needed to
    // pass.
    if (total != CataloguePoints)
        Errors.append(QString::fromUtf8("%1: Der Gesamtkatalog bietet %2 Punkte an, verlangt sind %3 (Bestehensgrenze 100 Punkte = 80 %).")
                          .arg(FileName).arg(total).arg(CataloguePoints));
}

// The table of question pairs: two question numbers a line, where one question gives away the answer
// of the other, so that no sheet may hold both. '#' starts a comment.
void CheckPairs(const QString& FileName, const QByteArray& Data, const std::vector<TQuestion>& Questions,
                QStringList& Errors)
{
    // The pointers point into Questions, which stays unchanged while the pairs are checked.
    QHash<int, const TQuestion*> byNumber;
    for (const TQuestion& q : Questions)
        byNumber.insert(q.Frnr, &q);
    const QString text = QString::fromUtf8(Data);
    // The same UTF-8 round trip as in TSourceParser::Parse; a bad file gives a single message and
    // no pair is checked.
    if (text.toUtf8() != Data) {
        Errors.append(QString::fromUtf8("%1: Die Datei ist kein gültiges UTF-8.").arg(FileName));
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QString::fromUtf8("%1:%2").arg(FileName).arg(i + 1);
        // Cutting at the first '#' and collapsing white space leaves the single-space form the
        // split expects: "12   34  # Funk" becomes "12 34".
        const QString line = lines[i].section(QLatin1Char('#'), 0, 0).simplified();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(' '));
        int numbers[2] = {0, 0};
        // Exactly two parts that both read as integers are required; the loop stops at the first
        // part that fails.
        bool ok = parts.size() == 2;
        for (int k = 0; ok && k < 2; ++k)
            numbers[k] = parts[k].toInt(&ok);
        if (!ok) {
            Errors.append(QString::fromUtf8("%1: Zwei Fragenummern erwartet, gefunden \"%2\".").arg(where, line));
            continue;
        }
        if (numbers[0] == numbers[1]) {
            Errors.append(QString::fromUtf8("%1: Frage %2 bildet kein Paar mit sich selbst.").arg(where).arg(numbers[0]));
            continue;
        }
        // Each unknown number gets its own message before the pair is skipped.
        bool known = true;
        for (int n : numbers) {
            if (!byNumber.contains(n)) {
                Errors.append(QString::fromUtf8("%1: Frage %2 gibt es im Katalog nicht.").arg(where).arg(n));
                known = false;
            }
        }
        if (!known)
            continue;
        // The pair is checked on every sheet, so a pair sharing two sheets gives two messages.
        for (int s = 1; s <= SheetCount; ++s) {
            if (OnSheet(*byNumber[numbers[0]], s) && OnSheet(*byNumber[numbers[1]], s))
                Errors.append(QString::fromUtf8("%1: Bogen %2 enthält beide Fragen des Paares %3 und %4.")
                                  .arg(where).arg(s).arg(numbers[0]).arg(numbers[1]));
        }
    }
}

// Memos are stored as Windows text: CR LF line ends, Windows-1252.
QByteArray MemoBytes(const QString& Value)
{
    QString text = Value;
    // Lines in the source are joined by LF only, so "a\nb" is stored as "a\r\nb".
    text.replace(QLatin1Char('\n'), QString::fromLatin1("\r\n"));
    QByteArray out;
    // The result is not checked; parsed texts already passed CheckText's Windows-1252 test.
    StringToWin1252(text, out);
    return out;
}

// Builds one table row with values in the order CatalogueColumns gives, matching each column by
// name, so the column list alone decides the record's layout.
QList<QVariant> CatalogueRecord(const TQuestion& Q)
{
    const QList<TDbfColumn> columns = CatalogueColumns();
    QList<QVariant> v;
    v.reserve(columns.size());
    // Sheet columns carry their number after the name: BOGEN7 gets 1 when the question is on sheet
    // 7 and 0 otherwise.
    for (const TDbfColumn& c : columns) {
        const QString n = c.Name;
        if (n == QLatin1String("FRAGE"))
            v.append(MemoBytes(Q.Text));
        else if (n == QLatin1String("BEREICH"))
            v.append(QString::fromUtf8(Areas[Q.AreaId - 1]));
        else if (n == QLatin1String("LOESUNG"))
            v.append(MemoBytes(Q.Answers[0]));
        else if (n == QLatin1String("LOESUNG2"))
            v.append(MemoBytes(Q.Answers[1]));
        else if (n == QLatin1String("LOESUNG3"))
            v.append(MemoBytes(Q.Answers[2]));
        else if (n == QLatin1String("LOESUNG4"))
            v.append(MemoBytes(Q.Answers[3]));
        else if (n == QLatin1String("F1"))
            v.append(Q.Correct);
        else if (n == QLatin1String("F2"))
            v.append(0);
        else if (n == QLatin1String("RICHTIGF"))
            v.append(false);
        else if (n == QLatin1String("DATE"))
            v.append(CatalogueDate);
        else if (n == QLatin1String("NICHTKURZ"))
            v.append(Q.NotShort);
        else if (n == QLatin1String("BEREICHID"))
            v.append(Q.AreaId);
        else if (n == QLatin1String("FRNR"))
            v.append(Q.Frnr);
        else if (n == QLatin1String("PUNKTE"))
            v.append(Q.Points);
        else if (n.startsWith(QLatin1String("BOGEN")))
            v.append(Q.Sheets.contains(n.mid(5).toInt()) ? 1 : 0);
        else if (n.startsWith(QLatin1String("NORMBO")))
            v.append(0);
        else
            v.append(QVariant()); // ANTWORT, SW1..SW5, NICHTBEI: empty
    }
    return v;
}

bool WriteTable(const std::vector<TQuestion>& Questions, QByteArray& Table, QByteArray& Memo, QString& Error)
{
    // The fixed date set here and in each record is what makes two builds of the same source give
    // byte-equal tables.
    TDbfWriter writer(CatalogueColumns());
    writer.setLastUpdate(CatalogueDate);
    for (const TQuestion& q : Questions) {
        if (!writer.AppendRecord(CatalogueRecord(q))) {
            Error = writer.errorString();
            return false;
        }
    }
    // Both buffers write straight into the caller's arrays; WriteOnly starts them empty.
    QBuffer table(&Table);
    QBuffer memo(&Memo);
    table.open(QIODevice::WriteOnly);
    memo.open(QIODevice::WriteOnly);
    // The table and memo file are written in one call, since records refer to memo blocks by
    // position.
    if (!writer.Write(&table, &memo)) {
        Error = writer.errorString();
        return false;
    }
    return true;
}

// The text of a memo for the documents: RTF memos lose their formatting there.
QString PlainText(const QString& Value)
{
    // Reduces an RTF memo to its text: groups are counted by depth, control words are read with
    // their optional signed number and one following space, and groups that hold no text are
    // skipped until their closing brace. For example {\rtf1 Hallo\par Welt} gives "Hallo\nWelt".
    if (!IsRtf(Value))
        return Value;
    QString out;
    int depth = 0;
    int skipDepth = -1; // inside a destination that holds no text
    int skipChars = 0;  // fallback characters after \u
    // Raw CR and LF in RTF are only source formatting, so they are dropped; text breaks come from
    // \par and \line.
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        if (c == QLatin1Char('{')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char('}')) {
            // Leaving the group that started the skip ends it; inner groups only change depth.
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c != QLatin1Char('\\')) {
            if (skipDepth < 0) {
                if (skipChars > 0)
                    --skipChars;
                else
                    out += c;
            }
            continue;
        }
        // A backslash at the very end of the value ends the scan.
        if (++i >= Value.size())
            break;
        const QChar d = Value[i];
        if (!d.isLetter()) {
            // \* marks a destination a reader may ignore, so its whole group is skipped from here.
            if (d == QLatin1Char('*')) {
                if (skipDepth < 0)
                    skipDepth = depth;
            } else if (d == QLatin1Char('\'')) {
                // \'hh is one Windows-1252 byte in two hex digits: \'e4 gives the byte 0xE4,
                // decoded through Win1252ToString.
                const uint byte = Value.mid(i + 1, 2).toUInt(nullptr, 16);
                i += 2;
                if (skipDepth < 0)
                    out += Win1252ToString(QByteArray(1, char(byte)));
            } else if (skipDepth < 0 && d != QLatin1Char('\n') && d != QLatin1Char('\r')) {
                out += d == QLatin1Char('~') ? QChar(0xA0) : d;
            }
            continue;
        }
        // A control word is its letters, then an optional minus or digit and further digits as the
        // parameter, then one space that belongs to the word; i is set so the loop continues right
        // after it.
        qsizetype j = i;
        while (j < Value.size() && Value[j].isLetter())
            ++j;
        const QString word = Value.mid(i, j - i);
        qsizetype k = j;
        if (k < Value.size() && (Value[k] == QLatin1Char('-') || Value[k].isDigit()))
            ++k;
        while (k < Value.size() && Value[k].isDigit())
            ++k;
        const int param = Value.mid(j, k - j).toInt();
        if (k < Value.size() && Value[k] == QLatin1Char(' '))
            ++k;
        i = k - 1;
        if (skipDepth >= 0)
            continue;
        // These destinations hold tables, metadata or pictures, never text for the reader, so
        // their groups are skipped whole.
        static const QStringList skipped = {QString::fromLatin1("fonttbl"), QString::fromLatin1("colortbl"),
                                            QString::fromLatin1("stylesheet"), QString::fromLatin1("info"),
                                            QString::fromLatin1("pict")};
        if (skipped.contains(word))
            skipDepth = depth;
        else if (word == QLatin1String("par") || word == QLatin1String("line"))
            out += QLatin1Char('\n');
        else if (word == QLatin1String("tab"))
            out += QLatin1Char('\t');
        else if (word == QLatin1String("u")) {
            out += QChar(char16_t(param < 0 ? param + 65536 : param));
            skipChars = 1;
        }
    }
    return out.trimmed();
}

// "UBIvoll.rvf" (WithAnswers false) and "UBIvollA.rvf" (true): the whole catalogue as one RTF document.
QByteArray CatalogueDocument(const std::vector<TQuestion>& Questions, bool WithAnswers)
{
    QByteArray d;
    // The colour table gives index 1 black, 2 blue and 3 green; the title uses blue, the marked
    // answers green.
    d += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
         "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}\r\n"
         "\\pard\\sa120\\f0\\fs24 {\\f1\\fs32\\b\\cf2 ";
    d += RtfText(WithAnswers ? QString::fromUtf8("UKW-Sprechfunk Binnenschifffahrt: Fragenkatalog mit Lösungen")
                             : QString::fromUtf8("UKW-Sprechfunk Binnenschifffahrt: Fragenkatalog"));
    d += "}\\par\r\n";
    for (const TQuestion& q : Questions) {
        // \keepn keeps each question heading on the same page as the text below it.
        d += "\\pard\\sb240\\sa60\\keepn {\\b ";
        d += RtfText(QString::fromUtf8("Frage %1").arg(q.Frnr));
        d += "} (";
        d += RtfText(QString::fromUtf8(Areas[q.AreaId - 1]));
        d += RtfText(QString::fromUtf8(", %1 Pkt.)").arg(q.Points));
        d += "\\par\r\n\\pard\\sa60 ";
        d += RtfText(PlainText(q.Text));
        d += "\\par\r\n";
        for (int a = 0; a < 4; ++a) {
            // A 426-twip left indent with the same negative first-line indent hangs the letter and
            // tab out, so wrapped answer lines align with the text.
            d += "\\pard\\li426\\fi-426\\sa40 ";
            // Only the answer sheet marks the correct answer; Correct 3 makes the third answer, C,
            // bold and green.
            const bool mark = WithAnswers && a + 1 == q.Correct;
            if (mark)
                d += "{\\b\\cf3 ";
            d += char('A' + a);
            d += ")\\tab ";
            d += RtfText(PlainText(q.Answers[a]));
            if (mark)
                d += '}';
            d += "\\par\r\n";
        }
        if (WithAnswers) {
            d += "\\pard\\sa60 {\\i ";
            // Correct 1..4 maps to the letters A..D.
            d += RtfText(QString::fromUtf8("Richtig: %1").arg(QChar('A' + q.Correct - 1)));
            d += "}\\par\r\n";
        }
    }
    d += "}\r\n";
    return d;
}

bool SaveFile(const QString& Path, const QByteArray& Data, QString& Error)
{
    // Turns the failed write into a message naming the path.
    if (!WriteFileAtomically(Path, Data)) {
        Error = QString::fromUtf8("%1 kann nicht geschrieben werden.").arg(Path);
        return false;
    }
    return true;
}

// One archive member: its name inside the zip and its bytes.
struct TArchiveEntry
{
    const char* Name;
    QByteArray Data;
};

// Writes the archive next to its final place and renames it there, so a failed build leaves no half archive.
bool WriteArchive(const QString& Path, const std::vector<TArchiveEntry>& Entries, QString& Error)
{
    // Removing a stale temp file first means a crashed earlier run cannot leave members behind,
    // together with ZIP_TRUNCATE below.
    const QString temp = Path + QString::fromLatin1(".tmp");
    QFile::remove(temp);
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        Error = QString::fromUtf8("%1 kann nicht angelegt werden (libzip-Fehler %2).").arg(temp).arg(err);
        return false;
    }
    for (const TArchiveEntry& e : Entries) {
        // The buffer is not copied and not freed by libzip; libzip reads it only in zip_close, so
        // Entries must live until then.
        zip_source_t* source = zip_source_buffer(zip, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
        // A source passes to the archive only when zip_file_add succeeds, so on failure it is
        // freed here.
        const zip_int64_t index = source ? zip_file_add(zip, e.Name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            Error = QString::fromUtf8("%1 kann nicht ins Archiv: %2").arg(QString::fromLatin1(e.Name),
                                                                            QString::fromUtf8(zip_strerror(zip)));
            zip_discard(zip);
            return false;
        }
        // Traditional zip encryption: what the original unzip library and Info-ZIP's unzip read. Its check
        // byte is taken from the source's time, so the entry keeps that time (libzip 1.7 would write a
        // check byte that does not match a time set with zip_file_set_mtime).
        if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0
            || zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, ArchivePassword()) != 0
            || zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
            Error = QString::fromUtf8("Archiv: %1").arg(QString::fromUtf8(zip_strerror(zip)));
            zip_discard(zip);
            return false;
        }
    }
    if (zip_close(zip) != 0) {
        Error = QString::fromUtf8("%1 kann nicht geschrieben werden: %2").arg(temp, QString::fromUtf8(zip_strerror(zip)));
        zip_discard(zip);
        return false;
    }
    // The finished archive gets its final name only after zip_close succeeded, so the target never
    // holds a partly written zip.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(Path).constData()) != 0) {
        Error = QString::fromUtf8("%1 kann nicht nach %2 umbenannt werden.").arg(temp, Path);
        return false;
    }
    return true;
}

int BuildCatalogue(const QString& SourceFile, const QString& WorkDir, const QString& ArchiveFile)
{
    QFile source(SourceFile);
    if (!source.open(QIODevice::ReadOnly)) {
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1 kann nicht gelesen werden.").arg(SourceFile));
        return 2;
    }
    // Messages name only the file, not its full path.
    TSourceParser parser(QFileInfo(SourceFile).fileName());
    if (!parser.Parse(source.readAll())) {
        for (const QString& e : parser.Errors())
            PrintLine(stderr, e);
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1 Fehler in der Quelle, kein Katalog gebaut.")
                              .arg(parser.Errors().size()));
        return 1;
    }
    const std::vector<TQuestion>& questions = parser.Questions();

    // The pairs table lies beside the source, so that both are edited together.
    const QString pairsFile = QFileInfo(SourceFile).dir().filePath(QString::fromLatin1("paare.txt"));
    // A missing pairs file counts as a fault in the source, with exit code 1, not as a failure to
    // build.
    QFile pairs(pairsFile);
    if (!pairs.open(QIODevice::ReadOnly)) {
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1 kann nicht gelesen werden; die Tabelle der Fragenpaare "
                                            "gehört neben die Quelle.").arg(pairsFile));
        return 1;
    }
    QStringList ruleErrors;
    // Sheet and pair rules are checked together so one run lists the faults of both.
    CheckSheets(QFileInfo(SourceFile).fileName(), questions, ruleErrors);
    CheckPairs(QFileInfo(pairsFile).fileName(), pairs.readAll(), questions, ruleErrors);
    if (!ruleErrors.isEmpty()) {
        for (const QString& e : ruleErrors)
            PrintLine(stderr, e);
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1 Fehler in den Fragebogen, kein Katalog gebaut.")
                              .arg(ruleErrors.size()));
        return 1;
    }

    QString error;
    QByteArray table, memo;
    // The table is built in memory before any folder is made or file written, so a failure here
    // leaves the disk as it was.
    if (!WriteTable(questions, table, memo, error)) {
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1").arg(error));
        return 1;
    }
    // The same four byte arrays go into the working folder and into the archive, so both hold
    // identical files.
    const std::vector<TArchiveEntry> entries = {
        {"ZANDOKAT.dbf", table},
        {"ZANDOKAT.DBT", memo},
        {"UBIvoll.rvf", CatalogueDocument(questions, false)},
        {"UBIvollA.rvf", CatalogueDocument(questions, true)},
    };
    // The archive's folder is made too, because the temp file and the rename both need it.
    if (!QDir().mkpath(WorkDir) || !QDir().mkpath(QFileInfo(ArchiveFile).absolutePath())) {
        PrintLine(stderr, QString::fromUtf8("build_catalogue: Ordner können nicht angelegt werden."));
        return 2;
    }
    for (const TArchiveEntry& e : entries) {
        if (!SaveFile(QDir(WorkDir).filePath(QString::fromLatin1(e.Name)), e.Data, error)) {
            PrintLine(stderr, QString::fromUtf8("build_catalogue: %1").arg(error));
            return 2;
        }
    }
    // Working files written before a failed archive stay in the working folder.
    if (!WriteArchive(ArchiveFile, entries, error)) {
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1").arg(error));
        return 2;
    }

    // The summary repeats the counts CheckSheets tested, after the archive is written: with all
    // rules met it shows 125 points and 16/21 for each sheet.
    int points = 0, notShort = 0;
    // Indexed by sheet number 1..12, slot 0 unused; the parser allows no other sheet numbers.
    int sheetCount[13] = {}, sheetPoints[13] = {};
    for (const TQuestion& q : questions) {
        if (q.NotShort) {
            ++notShort;
            continue;
        }
        points += q.Points;
        for (int s : q.Sheets) {
            ++sheetCount[s];
            sheetPoints[s] += q.Points;
        }
    }
    QString sheets;
    for (int s = 1; s <= 12; ++s)
        sheets += QString::fromUtf8(" %1:%2/%3").arg(s).arg(sheetCount[s]).arg(sheetPoints[s]);
    PrintLine(stdout, QString::fromUtf8("build_catalogue: %1 Fragen (%2 NICHTKURZ), %3 Punkte; Bogen:Fragen/Punkte%4")
                          .arg(questions.size()).arg(notShort).arg(points).arg(sheets));
    return 0;
}

// Made-up questions in the catalogue's layout, always the same for the same count.
int GenerateTable(int Count, const QString& Folder)
{
    // The fixed seed makes the same count give the same questions on every run, so benchmark
    // inputs can be compared.
    QRandomGenerator random(4711);
    const QString words = QString::fromUtf8(
        "Kanal Funkstelle Schiff Brücke Sprechfunk Verkehrskreis Leistung Rufzeichen Meldung Schleuse "
        "Revierzentrale Hafen Notruf Ausweichen Fahrwasser Wasserstraße Überholen Nautische Information "
        "Gerät Antenne Zuständigkeit Bordfunk Kennung ATIS Strompolizei Fähre Begegnung Sicht");
    const QStringList pool = words.split(QLatin1Char(' '));
    auto sentence = [&](int Min, int Max) {
        // bounded(n) yields 0..n-1, so sentence(4, 12) has 4 + 0..8 words, that is 4 to 12.
        const int n = Min + int(random.bounded(Max - Min + 1));
        QStringList w;
        for (int i = 0; i < n; ++i)
            w.append(pool[int(random.bounded(int(pool.size())))]);
        return w.join(QLatin1Char(' ')) + QLatin1Char('?');
    };
    std::vector<TQuestion> questions;
    questions.reserve(size_t(Count));
    for (int i = 1; i <= Count; ++i) {
        TQuestion q;
        q.Frnr = i;
        q.AreaId = 1 + int(random.bounded(5));
        q.Points = 1 + int(random.bounded(2));
        // About one question in twenty is NICHTKURZ, and about one in ten gets a second sheet; a
        // repeated sheet is left out.
        q.NotShort = random.bounded(20) == 0;
        q.Correct = 1 + int(random.bounded(4));
        q.Sheets.append(1 + int(random.bounded(12)));
        if (random.bounded(10) == 0) {
            const int second = 1 + int(random.bounded(12));
            if (!q.Sheets.contains(second))
                q.Sheets.append(second);
        }
        q.Text = sentence(12, 30);
        for (QString& a : q.Answers)
            a = sentence(4, 12);
        questions.push_back(q);
    }
    QString error;
    QByteArray table, memo;
    // Generated tables skip the sheet and pair checks, and only the table and memo file are
    // written, with no documents and no archive.
    if (!WriteTable(questions, table, memo, error) || !QDir().mkpath(Folder)
        || !SaveFile(QDir(Folder).filePath(QString::fromLatin1("ZANDOKAT.dbf")), table, error)
        || !SaveFile(QDir(Folder).filePath(QString::fromLatin1("ZANDOKAT.DBT")), memo, error)) {
        PrintLine(stderr, QString::fromUtf8("build_catalogue: %1").arg(error));
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Arguments are decoded with the local 8-bit encoding, so paths with non-ASCII characters
    // reach QFile intact.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() == 3 && args[0] == QLatin1String("--generate")) {
        bool ok = false;
        const int count = args[1].toInt(&ok);
        // A count that is not a number or lies outside 1..999999, the FRNR range, falls through to
        // the usage message with exit code 2.
        if (ok && count > 0 && count <= 999999)
            return GenerateTable(count, args[2]);
    } else if (args.size() == 3 && !args[0].startsWith(QLatin1String("--"))) {
        // A first argument starting with -- is never taken as a source file, so a misspelled
        // option gets the usage message.
        return BuildCatalogue(args[0], args[1], args[2]);
    }
    PrintLine(stderr, QString::fromUtf8("Aufruf: build_catalogue <fragen.txt> <arbeitsordner> <archiv>\n"
                                        "        build_catalogue --generate <anzahl> <ordner>"));
    return 2;
}
