/*
 * Reads and edits INI text in Windows-1252, keeping every untouched line's bytes, its comments and
 * the file's line-break style. TIniText::Parse splits the bytes into classified lines. Lookups go
 * through an index of the first header of each section name; the index is built when first needed,
 * and every edit marks it stale. TIniFile parses the file anew for every query. Each write goes
 * through Rewrite, which holds a write lock, rereads the file, applies the change and writes only
 * when the change reports one. Section and key names compare without letter case.
 */
#include "IniFile.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "Paths.h"

#include <QSet>

#include <algorithm>

namespace {

// CR and LF are not blanks here, because Parse has already split the text on them.
bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\v' || C == '\f';
}

QByteArray TrimBlanks(const QByteArray& Text)
{
    qsizetype Begin = 0;
    qsizetype End = Text.size();
    while (Begin < End && IsBlank(Text[Begin]))
        ++Begin;
    while (End > Begin && IsBlank(Text[End - 1]))
        --End;
    return Text.mid(Begin, End - Begin);
}

bool SameName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

QByteArray Encode(QString Text)
{
    // A line break would end the line early and turn the rest into a line of its own.
    Text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray Out;
    StringToWin1252(Text, Out);
    return Out;
}

} // namespace

// Raw is kept so that the line is written back byte for byte. A line that is empty or starts with
// ";" after trimming stays plain text, and so does a line without "=". A header name ends at the
// last "]", so "[a]b]" names "a]b"; without any "]" the rest of the line is the name. A key splits
// at the first "=", so "k=a=b" has the value "a=b".
TIniText::TLine TIniText::Classify(const QByteArray& Raw)
{
    TLine Line;
    Line.Raw = Raw;
    const QByteArray Text = TrimBlanks(Raw);
    if (Text.isEmpty() || Text.front() == ';')
        return Line;
    if (Text.front() == '[') {
        const qsizetype Close = Text.lastIndexOf(']');
        const QByteArray Name = Close > 0 ? Text.mid(1, Close - 1) : Text.mid(1);
        Line.Kind = TLine::Section;
        Line.Name = Win1252ToString(TrimBlanks(Name));
        return Line;
    }
    const qsizetype Equal = Text.indexOf('=');
    if (Equal < 0)
        return Line;
    Line.Kind = TLine::Key;
    Line.Name = Win1252ToString(TrimBlanks(Text.left(Equal)));
    Line.Value = Win1252ToString(TrimBlanks(Text.mid(Equal + 1)));
    return Line;
}

// The break style used for writing comes from the first break found. LF wins when it comes before
// any CR. A lone CR wins when the next byte is not LF. CR LF, a CR as the very last byte, or no
// break at all leave FLineBreak as initialized.
TIniText TIniText::Parse(const QByteArray& Bytes)
{
    TIniText Result;
    const qsizetype FirstLf = Bytes.indexOf('\n');
    const qsizetype FirstCr = Bytes.indexOf('\r');
    if (FirstLf >= 0 && (FirstCr < 0 || FirstCr > FirstLf))
        Result.FLineBreak = "\n";
    else if (FirstCr >= 0 && FirstCr + 1 < Bytes.size() && Bytes[FirstCr + 1] != '\n')
        Result.FLineBreak = "\r";

    // CR LF, LF and a lone CR each end a line.
    qsizetype Start = 0;
    qsizetype i = 0;
    while (i < Bytes.size()) {
        const char C = Bytes[i];
        if (C != '\n' && C != '\r') {
            ++i;
            continue;
        }
        // A CR directly followed by LF counts as one break, so "a\r\nb" gives two lines, not
        // three.
        Result.FLines.append(Classify(Bytes.mid(Start, i - Start)));
        i += (C == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n') ? 2 : 1;
        Start = i;
    }
    // Text after the last break becomes a final line with no break after it, and Bytes writes none
    // there either. When the bytes end in a break, no empty line is added.
    if (Start < Bytes.size()) {
        Result.FLines.append(Classify(Bytes.mid(Start)));
        Result.FFinalLineBreak = false;
    }
    return Result;
}

// Lines are joined with FLineBreak, and the last one gets a break only when FFinalLineBreak is
// set. Unchanged text from a file with a single break style therefore comes back exactly as read.
QByteArray TIniText::Bytes() const
{
    QByteArray Out;
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        Out += FLines[i].Raw;
        if (i + 1 < FLines.size() || FFinalLineBreak)
            Out += FLineBreak;
    }
    return Out;
}

// Only the first header of each folded name is indexed, so every lookup uses the first of
// duplicate sections.
void TIniText::IndexSections() const
{
    if (FIndexed)
        return;
    FSectionIndex.clear();
    for (qsizetype i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == TLine::Section) {
            const QString Folded = FLines[i].Name.toCaseFolded();
            if (!FSectionIndex.contains(Folded))
                FSectionIndex.insert(Folded, i);
        }
    FIndexed = true;
}

qsizetype TIniText::SectionLine(const QString& Section) const
{
    IndexSections();
    return FSectionIndex.value(Section.toCaseFolded(), -1);
}

// A section runs up to the next header or the end of the text; blank lines and comments in between
// belong to it.
qsizetype TIniText::SectionEnd(qsizetype Header) const
{
    qsizetype i = Header + 1;
    while (i < FLines.size() && FLines[i].Kind != TLine::Section)
        ++i;
    return i;
}

// Only the first matching key in the section is found, so Value and SetValue ignore later
// duplicates.
qsizetype TIniText::KeyLine(const QString& Section, const QString& Ident) const
{
    const qsizetype Header = SectionLine(Section);
    if (Header < 0)
        return -1;
    const qsizetype End = SectionEnd(Header);
    for (qsizetype i = Header + 1; i < End; ++i)
        if (FLines[i].Kind == TLine::Key && SameName(FLines[i].Name, Ident))
            return i;
    return -1;
}

std::optional<QString> TIniText::RawValue(const QString& Section, const QString& Ident) const
{
    const qsizetype Line = KeyLine(Section, Ident);
    if (Line < 0)
        return std::nullopt;
    return FLines[Line].Value;
}

// Strips one pair of matching outer quotes, double or single. "'x'" gives x, while a mismatched
// pair or a single quote character stays as it is.
QString TIniText::Unquoted(const QString& Value)
{
    if (Value.size() >= 2 && Value.front() == Value.back()
        && (Value.front() == QLatin1Char('"') || Value.front() == QLatin1Char('\'')))
        return Value.mid(1, Value.size() - 2);
    return Value;
}

std::optional<QString> TIniText::Value(const QString& Section, const QString& Ident) const
{
    const std::optional<QString> Raw = RawValue(Section, Ident);
    if (!Raw)
        return std::nullopt;
    return Unquoted(*Raw);
}

// Each name appears once, spelled as it first occurs, and only keys from the first section of that
// name are listed.
QStringList TIniText::Keys(const QString& Section) const
{
    QStringList Result;
    const qsizetype Header = SectionLine(Section);
    if (Header < 0)
        return Result;
    const qsizetype End = SectionEnd(Header);
    QSet<QString> Seen;
    for (qsizetype i = Header + 1; i < End; ++i)
        if (FLines[i].Kind == TLine::Key) {
            const QString Folded = FLines[i].Name.toCaseFolded();
            if (!Seen.contains(Folded)) {
                Seen.insert(Folded);
                Result.append(FLines[i].Name);
            }
        }
    return Result;
}

QStringList TIniText::Sections() const
{
    QStringList Result;
    QSet<QString> Seen;
    for (const TLine& Line : FLines)
        if (Line.Kind == TLine::Section) {
            const QString Folded = Line.Name.toCaseFolded();
            if (!Seen.contains(Folded)) {
                Seen.insert(Folded);
                Result.append(Line.Name);
            }
        }
    return Result;
}

bool TIniText::HasSection(const QString& Section) const
{
    return SectionLine(Section) >= 0;
}

// A blank line goes before the new header unless the last line is already blank. The new header
// ends the text, so FFinalLineBreak is set to end the file with a break. Returns the header's
// index.
qsizetype TIniText::AppendSection(const QString& Section)
{
    if (!FLines.isEmpty() && !TrimBlanks(FLines.back().Raw).isEmpty())
        FLines.append(Classify(QByteArray()));
    FLines.append(Classify('[' + Encode(Section) + ']'));
    FFinalLineBreak = true;
    FIndexed = false;
    return FLines.size() - 1;
}

void TIniText::AddSection(const QString& Section)
{
    if (!HasSection(Section))
        AppendSection(Section);
}

// An existing key keeps its position and the spelling of its name, but its line is rebuilt as
// Name=Value, which drops any spacing around "=".
void TIniText::SetValue(const QString& Section, const QString& Ident, const QString& Value)
{
    const qsizetype Existing = KeyLine(Section, Ident);
    if (Existing >= 0) {
        FLines[Existing] = Classify(Encode(FLines[Existing].Name) + '=' + Encode(Value));
        return;
    }
    // The header just added is used as it is, even where the name reads back otherwise (blanks, "]").
    qsizetype Header = SectionLine(Section);
    if (Header < 0)
        Header = AppendSection(Section);
    const qsizetype End = SectionEnd(Header);
    // After the section's last key, so that blank lines and comments before the next section stay there.
    qsizetype At = Header + 1;
    for (qsizetype i = Header + 1; i < End; ++i)
        if (FLines[i].Kind == TLine::Key)
            At = i + 1;
    FLines.insert(At, Classify(Encode(Ident) + '=' + Encode(Value)));
    FFinalLineBreak = true;
    FIndexed = false;
}

// Returns false and leaves the text as it is when there is no such section, so Rewrite writes
// nothing.
bool TIniText::EraseSection(const QString& Section)
{
    if (SectionLine(Section) < 0)
        return false;
    // One pass over the file, however many sections of that name it holds.
    QList<TLine> Kept;
    Kept.reserve(FLines.size());
    bool Inside = false;
    // Lines before the first header are never inside a section and are always kept. Comments and
    // blank lines inside a matching section go with it.
    for (TLine& Line : FLines) {
        if (Line.Kind == TLine::Section)
            Inside = SameName(Line.Name, Section);
        if (!Inside)
            Kept.append(std::move(Line));
    }
    FLines = std::move(Kept);
    FIndexed = false;
    return true;
}

// Removes every key of that name, but only from the first section of that name. remove_if keeps
// the order of the other lines, and false means nothing matched, so Rewrite skips the write.
bool TIniText::DeleteKey(const QString& Section, const QString& Ident)
{
    const qsizetype Header = SectionLine(Section);
    if (Header < 0)
        return false;
    const qsizetype End = SectionEnd(Header);
    const auto First = FLines.begin() + Header + 1;
    const auto Last = FLines.begin() + End;
    const auto Gone = std::remove_if(First, Last, [&](const TLine& Line) {
        return Line.Kind == TLine::Key && SameName(Line.Name, Ident);
    });
    if (Gone == Last)
        return false;
    FLines.erase(Gone, Last);
    FIndexed = false;
    return true;
}

EIniFileException::EIniFileException(const QString& Message)
    : std::runtime_error(Message.toStdString())
    , FMessage(Message)
{
}

// Accepts an optional sign, then "$" or "0x" for hexadecimal, then digits; a second sign is
// refused. For example, "-$10" gives -16 and "$FFFFFFFF" gives -1. "-2147483648" is the lowest
// decimal value accepted, and "2147483648" is refused.
std::optional<int> IniStrToInt(const QString& Text)
{
    const QString T = Text.trimmed();
    qsizetype i = 0;
    bool Negative = false;
    if (i < T.size() && (T[i] == QLatin1Char('+') || T[i] == QLatin1Char('-')))
        Negative = T[i++] == QLatin1Char('-');
    int Base = 10;
    if (i < T.size() && T[i] == QLatin1Char('$')) {
        Base = 16;
        ++i;
    } else if (i + 1 < T.size() && T[i] == QLatin1Char('0') && (T[i + 1] == QLatin1Char('x') || T[i + 1] == QLatin1Char('X'))) {
        Base = 16;
        i += 2;
    }
    const QStringView Digits = QStringView(T).mid(i);
    if (Digits.isEmpty() || Digits.front() == QLatin1Char('+') || Digits.front() == QLatin1Char('-'))
        return std::nullopt;
    bool Ok = false;
    const qulonglong Magnitude = Digits.toULongLong(&Ok, Base);
    if (!Ok)
        return std::nullopt;
    // Hexadecimal fills the 32 bits, so $FFFFFFFF is -1; decimal must fit a signed 32-bit number.
    if (Base == 16) {
        if (Magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const int Value = int(quint32(Magnitude));
        return Negative ? int(0u - quint32(Value)) : Value;
    }
    if (Magnitude > (Negative ? 2147483648ull : 2147483647ull))
        return std::nullopt;
    return Negative ? int(-qint64(Magnitude)) : int(Magnitude);
}

TIniFile::TIniFile(const QString& FileName)
    : FFileName(FileName)
{
}

// A read that fails or is too large gives empty text, so every lookup then returns its default.
TIniText TIniFile::ReadText() const
{
    QByteArray Bytes;
    if (ReadRegularFile(FFileName, MaxIniFileSize, Bytes) != TFileRead::Read || Bytes.size() > MaxIniFileSize)
        return TIniText();
    return TIniText::Parse(Bytes);
}

void TIniFile::Rewrite(const std::function<bool(TIniText&)>& Change)
{
    const QString Failure = QStringLiteral("nach %1 kann nicht geschrieben werden").arg(FFileName);
    // Held from the read to the write: another program's change in between would be lost otherwise.
    const TFileWriteLock Lock(FFileName);
    if (!Lock.Locked())
        throw EIniFileException(Failure);
    QByteArray Bytes;
    const TFileRead Read = ReadRegularFile(FFileName, MaxIniFileSize, Bytes);
    // Only a refused or oversized read aborts; any other result goes on with the bytes that were
    // read.
    if (Read == TFileRead::Refused || Bytes.size() > MaxIniFileSize)
        throw EIniFileException(Failure);
    TIniText Text = TIniText::Parse(Bytes);
    Bytes.clear();
    // The file is written only when Change reports a change; a failed lock or a failed write
    // throws with the German message.
    if (Change(Text) && !Lock.Write(Text.Bytes()))
        throw EIniFileException(Failure);
}

QString TIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    return ReadText().Value(Section, Ident).value_or(Default);
}

// A key that is missing, empty or not in IniStrToInt's form gives Default.
int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const
{
    return IniStrToInt(ReadString(Section, Ident, QString())).value_or(Default);
}

// Any nonzero integer is true, so "2" is true, while "yes" falls back to Default.
bool TIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

// The test goes by keys, so a section holding only comments counts as absent.
bool TIniFile::SectionExists(const QString& Section) const
{
    return !ReadSection(Section).isEmpty();
}

bool TIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    return ReadText().Value(Section, Ident).has_value();
}

QStringList TIniFile::ReadSection(const QString& Section) const
{
    return ReadText().Keys(Section);
}

QStringList TIniFile::ReadSections() const
{
    return ReadText().Sections();
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    WriteStrings({{Section, Ident, Value}});
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

// All values are set under one lock and saved in one write, and a later entry for the same key
// overwrites an earlier one. The change always reports true, so the file is rewritten even when
// nothing differs.
void TIniFile::WriteStrings(const QList<TIniValue>& Values)
{
    Rewrite([&](TIniText& Text) {
        for (const TIniValue& V : Values)
            Text.SetValue(V.Section, V.Ident, V.Value);
        return true;
    });
}

void TIniFile::EraseSection(const QString& Section)
{
    Rewrite([&](TIniText& Text) { return Text.EraseSection(Section); });
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    Rewrite([&](TIniText& Text) { return Text.DeleteKey(Section, Ident); });
}
