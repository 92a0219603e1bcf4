#pragma once

// Usage
//   A form keeps no TIniFile open: it makes one for a file name and calls it, as the
//   Windows original did; every call reads the file anew, every write replaces it:
//     TIniFile Ini(DataDir + "/Funk.tvs");
//     const bool Sea = Ini.ReadString("OPTIONS", "Sea", "0") == "1";
//     Ini.WriteStrings({{"OPTIONS", "PosVol", "40"}, {"OPTIONS", "SEA", "1"}}); // one rewrite
//   A failed write throws EIniFileException; its Message() is the class library's
//   "nach <file> kann nicht geschrieben werden", ready for a message box. The old file stays whole.
//   Tests write a file into a QTemporaryDir and read it back, or check TIniText over bytes
//   (TIniText::Parse(bytes) ... Bytes()) without touching a disc.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// The lines of a Windows ini file, read and changed the way the Windows profile functions do:
// section and key names match without regard to case, blanks around keys and values and one
// pair of surrounding quotes are dropped, the first of two equal keys or sections wins, ";" lines
// are comments, and nothing is converted or escaped. Every other line survives a change as it was.
// The text is Windows-1252.
class TIniText
{
public:
    static TIniText Parse(const QByteArray& Bytes);
    QByteArray Bytes() const;

    // The value as the Windows reader returns it; nullopt when the key is missing.
    std::optional<QString> Value(const QString& Section, const QString& Ident) const;
    // The value with its quotes kept (blanks around it dropped); nullopt when the key is missing.
    std::optional<QString> RawValue(const QString& Section, const QString& Ident) const;
    // Keys of a section in file order, each name once.
    QStringList Keys(const QString& Section) const;
    // Section names in file order, each once; HasSection also sees a section without keys.
    QStringList Sections() const;
    bool HasSection(const QString& Section) const;
    // Raw without one pair of surrounding quotes, as Value hands it out.
    static QString Unquoted(const QString& Raw);

    // Replaces the first such key's value in place (its spelling is kept) or adds the key at the
    // end of its section, adding the section at the end of the file when it is missing. A line
    // break in Value would start a new line of the file, so each becomes a blank.
    void SetValue(const QString& Section, const QString& Ident, const QString& Value);
    // Adds an empty section unless it is there.
    void AddSection(const QString& Section);
    // Drops every section of that name with all its lines; false when there was none.
    bool EraseSection(const QString& Section);
    // Drops every line of that key in the section; false when there was none.
    bool DeleteKey(const QString& Section, const QString& Ident);

private:
    struct TLine
    {
        enum TKind { Other, Section, Key } Kind = Other;
        QString Name;  // section or key name, trimmed
        QString Value; // key value, trimmed, quotes kept
        QByteArray Raw;
    };
    static TLine Classify(const QByteArray& Raw);
    // Index of the new header line.
    qsizetype AppendSection(const QString& Section);
    // Index of the first header of Section, or -1.
    qsizetype SectionLine(const QString& Section) const;
    // One past the last line of the section that starts at Header.
    qsizetype SectionEnd(qsizetype Header) const;
    qsizetype KeyLine(const QString& Section, const QString& Ident) const;
    // Every look-up goes through this map of first headers, so that reading all keys of a file with many
    // sections stays linear; a change that moves lines drops it and the next look-up builds it again.
    void IndexSections() const;

    QList<TLine> FLines;
    mutable QHash<QString, qsizetype> FSectionIndex; // case-folded name -> first header
    mutable bool FIndexed = false;
    QByteArray FLineBreak = "\r\n";
    bool FFinalLineBreak = true;
};

// A failed write of an ini or configuration file.
class EIniFileException : public std::runtime_error
{
public:
    explicit EIniFileException(const QString& Message);
    QString Message() const { return FMessage; }

private:
    QString FMessage;
};

// One value of a batch write.
struct TIniValue
{
    QString Section;
    QString Ident;
    QString Value;
};

// The largest ini or settings file that is read. Real ones hold a few kilobytes (a settings file with
// 40,000 sections of other programs' keys, 1.8 MB, still reads); the lines of a larger one would cost
// some twenty times its size. A larger file, like one that is no regular file (a FIFO, a device), reads
// as empty and is never written over: it is left as it is for the learner to look at.
inline constexpr qint64 MaxIniFileSize = 4 * 1024 * 1024;

// Reads and rewrites one ini file in the manner of the class library's TIniFile.
class TIniFile
{
public:
    explicit TIniFile(const QString& FileName);
    QString FileName() const { return FFileName; }

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives Default.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    // A whole number other than 0 is true; anything that is not a number gives Default.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    // True when the section holds at least one key (as the class library answers).
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    QStringList ReadSection(const QString& Section) const;
    QStringList ReadSections() const;

    // Each write reads the file, changes it and replaces it atomically; throws EIniFileException.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    // Several values with one replacement of the file: all of them are written or none.
    void WriteStrings(const QList<TIniValue>& Values);
    void EraseSection(const QString& Section);
    void DeleteKey(const QString& Section, const QString& Ident);

    // The file's lines as they stand now (empty when the file is missing, unreadable, no regular file
    // or larger than MaxIniFileSize).
    TIniText ReadText() const;
    // Reads the file, lets Change edit its lines and replaces the file once when Change returns
    // true, holding the file's write lock (TFileWriteLock) from the read to the write. A file that
    // exists but cannot be read (or is no regular file, or too large) throws instead of reading as
    // empty, so that a write never replaces what it could not see.
    void Rewrite(const std::function<bool(TIniText&)>& Change);

    QString FFileName;
};

// The class library's StrToIntDef as ReadInteger uses it; exposed for the options readers.
std::optional<int> IniStrToInt(const QString& Text);
