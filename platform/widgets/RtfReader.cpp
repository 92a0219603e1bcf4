/*
 * Reads RTF into a QTextDocument in one forward pass. Run hands braces, control words and bytes to
 * a parser whose group state is pushed on a vector stack and restored when the group closes; the
 * state's destination routes bytes and words to the text, the font table, the colour table, a
 * picture or nowhere. Text bytes wait in a buffer until a control word or group boundary decodes
 * them with the current font's code page, then gather in a run inserted at the cursor when the
 * format changes or a paragraph ends. A height budget and a picture pixel budget bound the output;
 * spending either stops or drops content with an error. Data not starting with "{\rtf" is read as
 * Windows-1252 plain text.
 */
#include "RtfReader.h"

#include "Cp1252.h"
#include "JpegImage.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QIODevice>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// 24 half points, 12 points: the size before any \fs, after \plain, and for \fs0 or \fs without a
// number.
constexpr int DefaultHalfPoints = 24;
// Half an inch; the tab distance until \deftab sets another.
constexpr int DefaultTabTwips = 720;
// The largest measure a word processor offers (22 inches); larger values are clamped so that a
// broken document cannot ask the layout for absurd sizes.
constexpr int MaxTwips = 31680;
// Tab stops a paragraph keeps; further \tx words are dropped.
constexpr int MaxTabs = 64;
constexpr int MaxUc = 16;
// Bound in pixels of a picture's shown width and height.
constexpr int MaxPictSide = 8000;
// A line is at most this much higher than its font's pixel size (fonts ask for 1.1 to 1.3).
constexpr qreal LineHeightPerPixel = 1.5;

// Measures are given in twips, 1440 an inch; the documents are laid out at the viewer's pixels per
// inch (96 unless the window scales itself).
constexpr qreal TwipsPerInch = 1440.0;

// For example 720 twips at 96 pixels per inch give 48 pixels.
qreal TwipsToPixels(qreal Twips, int PixelsPerInch)
{
    return Twips * PixelsPerInch / TwipsPerInch;
}

// The value of a hexadecimal digit, -1 for any other character.
int HexDigit(int C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// Windows character sets of \fcharset and the code pages they stand for; -1: the document's.
int CodePageOfCharset(int Charset)
{
    // An unknown charset gives -1, so its font's bytes decode with the document's code page.
    switch (Charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return -1;
    }
}

// Half points at the layout's pixels per inch; at least 2 pixels, so that a raised or lowered letter,
// which the layout draws at two thirds, keeps a size.
int PixelSize(int HalfPoints, int PixelsPerInch)
{
    // Rounded to the nearest pixel: 24 half points at 96 pixels per inch give (4608 + 144) / 288 =
    // 16.
    return std::max(2, int((qint64(HalfPoints) * 2 * PixelsPerInch + 144) / 288));
}

int DefaultPixelSize(int PixelsPerInch)
{
    return PixelSize(DefaultHalfPoints, PixelsPerInch);
}

// Narrows a 64-bit control-word parameter into an int range.
int Clamp(qint64 Value, int Low, int High)
{
    return int(std::clamp<qint64>(Value, Low, High));
}

// What a listed word does in the text destination. Nothing marks a word that is read but acts on
// nothing, so that \* before it does not make its group skipped.
enum class TKw : quint8 {
    Skip, FontTbl, ColorTbl, Pict, Nothing,
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, DefTab, Uc, U,
    Plain, B, I, Ul, UlNone, Strike, Super, Sub, NoSuperSub, F, Fs, Cf, Cb, Highlight,
    Pard, Ql, Qr, Qc, Qj, Li, Ri, Fi, Sb, Sa, Tx, Tqr, Tqc, Tqdec,
    Par, Line, Tab, Cell, Row, Char
};

struct TKeyword
{
    std::string_view Name;
    TKw Kind;
    // For Char words, the UTF-16 unit the word inserts.
    char16_t Ch = 0;
};

// Control words of the text; sorted for the binary search. Words not listed are ignored, and the
// text of an unlisted destination is shown unless it is marked ignorable with \*.
constexpr TKeyword Keywords[] = {
    {"annotation", TKw::Skip},
    {"ansi", TKw::Ansi},
    {"ansicpg", TKw::AnsiCpg},
    {"atnauthor", TKw::Skip},
    {"atnid", TKw::Skip},
    {"author", TKw::Skip},
    {"b", TKw::B},
    {"bkmkend", TKw::Skip},
    {"bkmkstart", TKw::Skip},
    {"bullet", TKw::Char, 0x2022},
    {"buptim", TKw::Skip},
    {"cb", TKw::Cb},
    {"cell", TKw::Cell},
    {"cf", TKw::Cf},
    {"colorschememapping", TKw::Skip},
    {"colortbl", TKw::ColorTbl},
    {"comment", TKw::Skip},
    {"company", TKw::Skip},
    {"creatim", TKw::Skip},
    {"datastore", TKw::Skip},
    {"deff", TKw::Deff},
    {"deftab", TKw::DefTab},
    {"doccomm", TKw::Skip},
    {"docvar", TKw::Skip},
    {"emdash", TKw::Char, 0x2014},
    {"emspace", TKw::Char, 0x2003},
    {"endash", TKw::Char, 0x2013},
    {"enspace", TKw::Char, 0x2002},
    {"f", TKw::F},
    {"fi", TKw::Fi},
    {"filetbl", TKw::Skip},
    {"fldinst", TKw::Skip},
    {"fonttbl", TKw::FontTbl},
    {"footer", TKw::Skip},
    {"footerf", TKw::Skip},
    {"footerl", TKw::Skip},
    {"footerr", TKw::Skip},
    {"footnote", TKw::Skip},
    {"fs", TKw::Fs},
    {"generator", TKw::Skip},
    {"header", TKw::Skip},
    {"headerf", TKw::Skip},
    {"headerl", TKw::Skip},
    {"headerr", TKw::Skip},
    {"highlight", TKw::Highlight},
    {"i", TKw::I},
    {"info", TKw::Skip},
    {"keywords", TKw::Skip},
    {"latentstyles", TKw::Skip},
    {"ldblquote", TKw::Char, 0x201C},
    {"li", TKw::Li},
    {"line", TKw::Line},
    {"listoverridetable", TKw::Skip},
    {"listtable", TKw::Skip},
    {"lquote", TKw::Char, 0x2018},
    {"mac", TKw::Mac},
    {"nonshppict", TKw::Skip},
    {"nosupersub", TKw::NoSuperSub},
    {"objclass", TKw::Skip},
    {"objdata", TKw::Skip},
    {"operator", TKw::Skip},
    {"page", TKw::Par},
    {"par", TKw::Par},
    {"pard", TKw::Pard},
    {"pc", TKw::Pc},
    {"pca", TKw::Pca},
    {"pgdsctbl", TKw::Skip},
    {"pict", TKw::Pict},
    {"plain", TKw::Plain},
    {"pn", TKw::Skip},
    {"printim", TKw::Skip},
    {"private", TKw::Skip},
    {"qc", TKw::Qc},
    {"qj", TKw::Qj},
    {"ql", TKw::Ql},
    {"qmspace", TKw::Char, 0x2005},
    {"qr", TKw::Qr},
    {"rdblquote", TKw::Char, 0x201D},
    {"revtbl", TKw::Skip},
    {"revtim", TKw::Skip},
    {"ri", TKw::Ri},
    {"row", TKw::Row},
    {"rquote", TKw::Char, 0x2019},
    {"rsidtbl", TKw::Skip},
    {"sa", TKw::Sa},
    {"sb", TKw::Sb},
    {"sect", TKw::Par},
    {"shppict", TKw::Nothing},
    {"strike", TKw::Strike},
    {"striked", TKw::Strike},
    {"stylesheet", TKw::Skip},
    {"sub", TKw::Sub},
    {"subject", TKw::Skip},
    {"super", TKw::Super},
    {"tab", TKw::Tab},
    {"tc", TKw::Skip},
    {"template", TKw::Skip},
    {"themedata", TKw::Skip},
    {"title", TKw::Skip},
    {"tqc", TKw::Tqc},
    {"tqdec", TKw::Tqdec},
    {"tqr", TKw::Tqr},
    {"tx", TKw::Tx},
    {"u", TKw::U},
    {"uc", TKw::Uc},
    {"ul", TKw::Ul},
    {"uld", TKw::Ul},
    {"uldash", TKw::Ul},
    {"uldb", TKw::Ul},
    {"ulnone", TKw::UlNone},
    {"ulth", TKw::Ul},
    {"ulw", TKw::Ul},
    {"ulwave", TKw::Ul},
    {"userprops", TKw::Skip},
    {"xe", TKw::Skip},
    {"xmlnstbl", TKw::Skip},
    {"zwj", TKw::Char, 0x200D},
    {"zwnj", TKw::Char, 0x200C},
};

constexpr bool KeywordLess(const TKeyword& A, const TKeyword& B)
{
    return A.Name < B.Name;
}
// Adding an entry out of order fails the build instead of breaking the search.
static_assert(std::is_sorted(std::begin(Keywords), std::end(Keywords), KeywordLess));

// Binary search by name; nullptr for a word not in the table.
const TKeyword* FindKeyword(std::string_view Name)
{
    // Only Name takes part in the comparison; the kind is filler.
    const TKeyword key{Name, TKw::Nothing};
    const auto it = std::lower_bound(std::begin(Keywords), std::end(Keywords), key, KeywordLess);
    return (it != std::end(Keywords) && it->Name == Name) ? it : nullptr;
}

// Where the bytes and words of the current group go.
enum class TDest : quint8 { Text, Skip, FontTable, ColorTable, Pict };

// Everything a group saves and restores: character and paragraph properties and the destination.
struct TState
{
    TDest Dest = TDest::Text;
    int Uc = 1;
    int Font = -1; // -1: the document's default font
    int HalfPoints = DefaultHalfPoints;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    QTextCharFormat::VerticalAlignment VAlign = QTextCharFormat::AlignNormal;
    // Colour table indexes; -1: the automatic colour and no background.
    int Fore = -1;
    int Back = -1;

    Qt::Alignment Align = Qt::AlignLeft;
    // Indents and spacing in twips, converted to pixels only when the paragraph is formatted.
    int Li = 0;
    int Ri = 0;
    int Fi = 0;
    int Sb = 0;
    int Sa = 0;
    // Kept sorted by position, at most MaxTabs entries.
    QList<QTextOption::Tab> Tabs;
    // Applies to the next \tx only, which resets it to a left tab.
    QTextOption::TabType NextTabType = QTextOption::LeftTab;

    void ResetChar()
    {
        Font = -1;
        HalfPoints = DefaultHalfPoints;
        Bold = Italic = Underline = Strike = false;
        VAlign = QTextCharFormat::AlignNormal;
        Fore = Back = -1;
    }

    // The \pard reset: paragraph properties and tab stops only.
    void ResetPara()
    {
        Align = Qt::AlignLeft;
        Li = Ri = Fi = Sb = Sa = 0;
        Tabs.clear();
        NextTabType = QTextOption::LeftTab;
    }
};

struct TFontDef
{
    QString Name;
    QFont::StyleHint Hint = QFont::AnyStyle;
    // -1: bytes in this font decode with the document's code page.
    int CodePage = -1;
};

enum class TPictType : quint8 { None, Jpeg, Png, Other };

struct TPicture
{
    TPictType Type = TPictType::None;
    QByteArray Data;
    // -1 when no half byte is waiting; else the high nibble of the next byte.
    int Nibble = -1;
    // \picw and \pich, used as pixels; the goal sizes are twips; the scales are percent.
    int PicW = 0;
    int PicH = 0;
    int GoalW = 0;
    int GoalH = 0;
    int ScaleX = 100;
    int ScaleY = 100;
};

// The picture, when it has no more than MaxPixels pixels (its size is read before anything is allocated
// for it: a few bytes of header could ask for gigabytes).
QImage DecodePicture(const TPicture& Pict, qint64 MaxPixels)
{
    // A spent pixel budget drops every further picture.
    if (MaxPixels <= 0)
        return {};
    if (Pict.Type == TPictType::Jpeg)
        return DecodeJpeg(Pict.Data, quint64(MaxPixels));
    // PNG data is decoded only when it starts with the PNG signature.
    if (Pict.Type == TPictType::Png && Pict.Data.startsWith("\x89PNG\r\n\x1a\n")) {
        // QBuffer takes a non-const array, hence the local copy.
        QByteArray data = Pict.Data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QByteArray("png"));
        // The header's size alone is read here, so an oversized picture is refused before its
        // pixels are decoded.
        const QSize size = reader.size();
        if (!size.isValid() || qint64(size.width()) * size.height() > MaxPixels)
            return {};
        return reader.read();
    }
    // Metafiles, device bitmaps and pictures of no stated type give a null image and are left out.
    return {};
}

// One pass over the bytes; groups are kept on an explicit stack, never by recursion.
class TParser
{
public:
    TParser(const QByteArray& Data, QTextDocument* Document, int PixelsPerInch)
        : FPos(Data.constData()), FEnd(Data.constData() + Data.size()), FDoc(Document), FCursor(Document),
          FPixelsPerInch(PixelsPerInch)
    {
    }

    void Run();
    QString Error;

private:
    void SetError(const char* Text)
    {
        if (Error.isEmpty())
            Error = QString::fromUtf8(Text);
    }

    void OpenGroup();
    void CloseGroup();
    void ControlToken();
    void Word(std::string_view Name, bool HasParam, qint64 Param);
    void TextWord(const TKeyword& Kw, bool HasParam, qint64 Param);
    void FontTableWord(std::string_view Name, bool HasParam, qint64 Param);
    void PictWord(std::string_view Name, qint64 Param);
    void Symbol(char C);
    void Byte(unsigned char B);
    void Bin(qint64 Count);

    void AppendChar(char16_t C);
    void AppendText(const QString& Text);
    void FlushBytes();
    void FlushRun();
    void EndParagraph();
    qreal ParagraphHeight();
    void ApplyBlockFormat();
    void Finish();
    void CommitFont();
    void CommitColor();
    void EndPicture();

    int CodePage() const;
    QString Decode(const QByteArray& Bytes, int CodePage);
    const TFontDef* FindFont(int Number) const;
    QTextCharFormat CharFormat();
    QColor ColorAt(int Index) const;

    // The read position in the caller's data, which must outlive the parser.
    const char* FPos;
    const char* FEnd;
    QTextDocument* FDoc;
    QTextCursor FCursor;
    int FPixelsPerInch;
    qreal Pixels(qint64 Twips) const { return TwipsToPixels(qreal(Twips), FPixelsPerInch); }

    // The current group's state; FStack holds those of the enclosing groups.
    TState FState;
    std::vector<TState> FStack;
    // Groups opened beyond MaxDepth: they are not pushed, and as many closing braces are then only
    // counted down.
    int FOverflow = 0;
    // Set by the close of the outermost group or by a spent height budget; Run stops at once.
    bool FDone = false;
    bool FIgnorableNext = false;
    int FSkip = 0;

    // Code page of the document's own bytes: from \ansi, \mac, \pc, \pca or \ansicpg.
    int FDocCodePage = 1252;
    int FDefFont = 0;
    int FDefTab = DefaultTabTwips;
    QHash<int, TFontDef> FFonts;
    // Set from a \f in the font table until its entry is committed at ';', the next \f or the
    // table's end.
    bool FFontOpen = false;
    int FFontNum = 0;
    TFontDef FFontDef;
    QByteArray FFontName;
    QList<QColor> FColors;
    int FRed = 0;
    int FGreen = 0;
    int FBlue = 0;
    // Whether the entry being read had \red, \green or \blue; an entry without them is the
    // automatic colour.
    bool FColorSet = false;
    TPicture FPict;
    int FPictNo = 0;
    qint64 FPixelsLeft = TRtfReader::MaxPicturePixels;
    // What the document may still grow by (see TRtfReader::MaxHeight); once spent, nothing more is built.
    qreal FHeightLeft = TRtfReader::MaxHeight;
    bool Grow(qreal Pixels);
    qreal LineHeight(const QTextCharFormat& Format) const
    {
        return Format.intProperty(QTextFormat::FontPixelSize) * LineHeightPerPixel;
    }
    // One decoder per code page met; a null entry remembers a code page Qt cannot decode.
    std::map<int, std::unique_ptr<QStringDecoder>> FDecoders;

    // Raw text bytes not yet decoded; flushed before any change that could alter their code page.
    QByteArray FBytes;
    QString FRun;
    QTextCharFormat FRunFormat;
    // The format built from FState, cached until FFormatDirty says a property changed.
    QTextCharFormat FFormat;
    bool FFormatDirty = true;
};

void TParser::Run()
{
    while (FPos < FEnd && !FDone) {
        const char c = *FPos++;
        switch (c) {
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        case '\\':
            ControlToken();
            break;
        // A bare line end is not content in RTF; only a backslash before one ends a paragraph.
        case '\r':
        case '\n':
            break;
        default:
            Byte(static_cast<unsigned char>(c));
        }
    }
    // Data ended inside the document's group: the error is set, but what was read is still
    // finished and kept.
    if (!FDone)
        SetError("Das RTF-Dokument ist unvollständig.");
    Finish();
}

void TParser::OpenGroup()
{
    // Pending bytes are decoded before the group can change the font they belong to.
    FlushBytes();
    FSkip = 0;
    FIgnorableNext = false;
    if (int(FStack.size()) >= TRtfReader::MaxDepth) {
        ++FOverflow;
        SetError("Das RTF-Dokument ist zu tief verschachtelt.");
        return;
    }
    FStack.push_back(FState);
}

void TParser::CloseGroup()
{
    FlushBytes();
    FSkip = 0;
    FIgnorableNext = false;
    if (FOverflow > 0) {
        --FOverflow;
        return;
    }
    // The document's own group ends the document; whatever follows it is not read.
    if (FStack.size() <= 1) {
        FDone = true;
        return;
    }
    const TState& parent = FStack.back();
    // A font table may end its last entry with the brace instead of ';'.
    if (FState.Dest == TDest::FontTable)
        CommitFont();
    else if (FState.Dest == TDest::Pict && parent.Dest != TDest::Pict)
        EndPicture();
    FState = parent;
    FStack.pop_back();
    // The restored state may differ in any character property, so the format is rebuilt.
    FFormatDirty = true;
}

void TParser::ControlToken()
{
    // A backslash as the last byte is dropped.
    if (FPos >= FEnd)
        return;
    const char c = *FPos;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const char* start = FPos;
        while (FPos < FEnd && ((*FPos >= 'a' && *FPos <= 'z') || (*FPos >= 'A' && *FPos <= 'Z')))
            ++FPos;
        // Words are at most 32 letters; a longer one is unknown anyway.
        const std::string_view name(start, std::min<qsizetype>(FPos - start, 33));
        bool negative = false;
        // A minus belongs to the parameter only when a digit follows it.
        if (FPos + 1 < FEnd && *FPos == '-' && FPos[1] >= '0' && FPos[1] <= '9') {
            negative = true;
            ++FPos;
        }
        bool hasParam = false;
        qint64 param = 0;
        while (FPos < FEnd && *FPos >= '0' && *FPos <= '9') {
            hasParam = true;
            // Digits beyond INT_MAX stop adding but are still consumed, so the 64-bit value cannot
            // overflow; the clamp below then caps it.
            if (param < qint64(INT_MAX) + 1)
                param = param * 10 + (*FPos - '0');
            ++FPos;
        }
        if (negative)
            param = -param;
        param = std::clamp<qint64>(param, INT_MIN, INT_MAX);
        // One space after a control word is its delimiter, not text.
        if (FPos < FEnd && *FPos == ' ')
            ++FPos;
        Word(name, hasParam, param);
        return;
    }
    ++FPos;
    // \'hh is one byte in hexadecimal; with fewer than two hex digits nothing is added.
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && FPos < FEnd) {
            const int v = HexDigit(*FPos);
            if (v < 0)
                break;
            value = value * 16 + v;
            ++digits;
            ++FPos;
        }
        FIgnorableNext = false;
        if (digits == 2)
            Byte(static_cast<unsigned char>(value));
        return;
    }
    Symbol(c);
}

void TParser::Word(std::string_view Name, bool HasParam, qint64 Param)
{
    const bool ignorable = FIgnorableNext;
    FIgnorableNext = false;
    // \bin must jump its bytes in every destination and during a skip, or raw binary would be
    // parsed as RTF; it counts as one skipped unit.
    if (Name == "bin") {
        if (FSkip > 0)
            --FSkip;
        Bin(HasParam ? Param : 0);
        return;
    }
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    // A word may change the font or code page, so bytes read before it are decoded first.
    FlushBytes();
    switch (FState.Dest) {
    case TDest::Skip:
        return;
    case TDest::FontTable:
        // An ignorable word inside the font table drops the rest of that group.
        if (ignorable)
            FState.Dest = TDest::Skip;
        else
            FontTableWord(Name, HasParam, Param);
        return;
    case TDest::ColorTable:
        // Words other than the three components are ignored in the colour table.
        if (Name == "red")
            FRed = Clamp(Param, 0, 255);
        else if (Name == "green")
            FGreen = Clamp(Param, 0, 255);
        else if (Name == "blue")
            FBlue = Clamp(Param, 0, 255);
        else
            return;
        FColorSet = true;
        return;
    case TDest::Pict:
        if (ignorable)
            FState.Dest = TDest::Skip;
        else
            PictWord(Name, Param);
        return;
    case TDest::Text:
        break;
    }
    const TKeyword* kw = FindKeyword(Name);
    if (!kw) {
        // An unknown word after \* drops its group; an unknown word alone is ignored and the text
        // around it shows.
        if (ignorable)
            FState.Dest = TDest::Skip;
        return;
    }
    // \*\shppict and \*\pict are read, so the picture inside shows; every other ignorable known
    // word drops its group.
    if (ignorable && kw->Kind != TKw::Nothing && kw->Kind != TKw::Pict) {
        FState.Dest = TDest::Skip;
        return;
    }
    TextWord(*kw, HasParam, Param);
}

void TParser::TextWord(const TKeyword& Kw, bool HasParam, qint64 Param)
{
    TState& s = FState;
    // A toggle is on without a parameter or with a non-zero one: \b is on, \b0 off.
    const bool on = !HasParam || Param != 0;
    switch (Kw.Kind) {
    case TKw::Skip:
        s.Dest = TDest::Skip;
        return;
    case TKw::FontTbl:
        s.Dest = TDest::FontTable;
        // Bytes of the table count toward a font name only after its first \f.
        FFontOpen = false;
        return;
    case TKw::ColorTbl:
        s.Dest = TDest::ColorTable;
        // A second colour table replaces the first.
        FColors.clear();
        FRed = FGreen = FBlue = 0;
        FColorSet = false;
        return;
    case TKw::Pict:
        s.Dest = TDest::Pict;
        FPict = TPicture();
        return;
    case TKw::Nothing:
        return;
    case TKw::Ansi:
        FDocCodePage = 1252;
        return;
    case TKw::Mac:
        FDocCodePage = 10000;
        return;
    case TKw::Pc:
        FDocCodePage = 437;
        return;
    case TKw::Pca:
        FDocCodePage = 850;
        return;
    case TKw::AnsiCpg:
        // Code pages outside 1 to 65535 leave the current one.
        if (Param > 0 && Param < 65536)
            FDocCodePage = int(Param);
        return;
    case TKw::Deff:
        FDefFont = Clamp(Param, INT_MIN, INT_MAX);
        FFormatDirty = true;
        return;
    case TKw::DefTab:
        FDefTab = Clamp(Param, 1, MaxTwips);
        return;
    case TKw::Uc:
        s.Uc = Clamp(Param, 0, MaxUc);
        return;
    case TKw::U: {
        if (!HasParam)
            return;
        qint64 v = Param;
        if (v < 0)
            v += 65536;
        if (v > 0 && v <= 0xFFFF)
            AppendChar(char16_t(v));
        // The fallback is skipped even when the character itself was dropped.
        FSkip = s.Uc;
        return;
    }
    // Character properties break to the line that marks the format stale; paragraph properties
    // return, as they are only read at the paragraph's end.
    case TKw::Plain:
        s.ResetChar();
        break;
    case TKw::B:
        s.Bold = on;
        break;
    case TKw::I:
        s.Italic = on;
        break;
    case TKw::Ul:
        s.Underline = on;
        break;
    case TKw::UlNone:
        s.Underline = false;
        break;
    case TKw::Strike:
        s.Strike = on;
        break;
    case TKw::Super:
        s.VAlign = QTextCharFormat::AlignSuperScript;
        break;
    case TKw::Sub:
        s.VAlign = QTextCharFormat::AlignSubScript;
        break;
    case TKw::NoSuperSub:
        s.VAlign = QTextCharFormat::AlignNormal;
        break;
    case TKw::F:
        s.Font = Clamp(Param, 0, INT_MAX);
        break;
    case TKw::Fs:
        // 2 to 3276 half points; \fs0, a negative value or no number gives the default size.
        s.HalfPoints = HasParam && Param > 0 ? Clamp(Param, 2, 3276) : DefaultHalfPoints;
        break;
    case TKw::Cf:
        s.Fore = Clamp(Param, 0, INT_MAX);
        break;
    case TKw::Cb:
    case TKw::Highlight:
        // Index 0 switches the background off, whatever the table holds there.
        s.Back = Param > 0 ? Clamp(Param, 0, INT_MAX) : -1;
        break;
    case TKw::Pard:
        s.ResetPara();
        return;
    case TKw::Ql:
        s.Align = Qt::AlignLeft;
        return;
    case TKw::Qr:
        s.Align = Qt::AlignRight;
        return;
    case TKw::Qc:
        s.Align = Qt::AlignHCenter;
        return;
    case TKw::Qj:
        s.Align = Qt::AlignJustify;
        return;
    case TKw::Li:
        s.Li = Clamp(Param, -MaxTwips, MaxTwips);
        return;
    case TKw::Ri:
        s.Ri = Clamp(Param, -MaxTwips, MaxTwips);
        return;
    case TKw::Fi:
        s.Fi = Clamp(Param, -MaxTwips, MaxTwips);
        return;
    case TKw::Sb:
        s.Sb = Clamp(Param, 0, MaxTwips);
        return;
    case TKw::Sa:
        s.Sa = Clamp(Param, 0, MaxTwips);
        return;
    case TKw::Tqr:
        s.NextTabType = QTextOption::RightTab;
        return;
    case TKw::Tqc:
        s.NextTabType = QTextOption::CenterTab;
        return;
    case TKw::Tqdec:
        s.NextTabType = QTextOption::DelimiterTab;
        return;
    // The position turns into pixels now; insertion keeps the list sorted and a stop at the same
    // position is replaced: \tqr\tx2880 at 96 pixels per inch gives a right tab at 192.
    case TKw::Tx: {
        const qreal pos = Pixels(Clamp(Param, 0, MaxTwips));
        const QTextOption::TabType type = s.NextTabType;
        s.NextTabType = QTextOption::LeftTab;
        if (s.Tabs.size() >= MaxTabs)
            return;
        auto it = std::find_if(s.Tabs.begin(), s.Tabs.end(),
                               [pos](const QTextOption::Tab& t) { return t.position >= pos; });
        // A decimal tab aligns on a comma.
        const QTextOption::Tab tab(pos, type, type == QTextOption::DelimiterTab ? QChar(',') : QChar());
        if (it != s.Tabs.end() && it->position == pos)
            *it = tab;
        else
            s.Tabs.insert(it, tab);
        return;
    }
    // \par, \page and \sect share this kind, and \row ends its line too: each closes the
    // paragraph.
    case TKw::Par:
    case TKw::Row:
        EndParagraph();
        return;
    case TKw::Line:
        AppendChar(QChar::LineSeparator);
        return;
    case TKw::Tab:
    // Tables are flattened: each cell ends with a tab and each row ends a paragraph.
    case TKw::Cell:
        AppendChar(u'\t');
        return;
    case TKw::Char:
        AppendChar(Kw.Ch);
        return;
    }
    FFormatDirty = true;
}

void TParser::FontTableWord(std::string_view Name, bool HasParam, qint64 Param)
{
    // A new \f commits the entry before it if no ';' closed it.
    if (Name == "f") {
        CommitFont();
        FFontOpen = true;
        FFontNum = HasParam ? Clamp(Param, 0, INT_MAX) : 0;
        FFontDef = TFontDef();
        FFontName.clear();
    } else if (Name == "froman") {
        FFontDef.Hint = QFont::Serif;
    } else if (Name == "fswiss") {
        FFontDef.Hint = QFont::SansSerif;
    } else if (Name == "fmodern") {
        FFontDef.Hint = QFont::TypeWriter;
    } else if (Name == "fscript") {
        FFontDef.Hint = QFont::Cursive;
    } else if (Name == "fdecor") {
        FFontDef.Hint = QFont::Decorative;
    } else if (Name == "fcharset") {
        // An unknown charset leaves the document's code page for this font.
        FFontDef.CodePage = CodePageOfCharset(Clamp(Param, 0, 255));
    }
}

void TParser::PictWord(std::string_view Name, qint64 Param)
{
    TPicture& p = FPict;
    if (Name == "jpegblip")
        p.Type = TPictType::Jpeg;
    else if (Name == "pngblip")
        p.Type = TPictType::Png;
    else if (Name == "emfblip" || Name == "wmetafile" || Name == "macpict" || Name == "dibitmap"
             || Name == "wbitmap" || Name == "pmmetafile")
        p.Type = TPictType::Other;
    else if (Name == "picw")
        p.PicW = Clamp(Param, 0, 1000000);
    else if (Name == "pich")
        p.PicH = Clamp(Param, 0, 1000000);
    else if (Name == "picwgoal")
        p.GoalW = Clamp(Param, 0, 1000000);
    else if (Name == "pichgoal")
        p.GoalH = Clamp(Param, 0, 1000000);
    else if (Name == "picscalex")
        p.ScaleX = Clamp(Param, 1, 1000);
    else if (Name == "picscaley")
        p.ScaleY = Clamp(Param, 1, 1000);
}

void TParser::Symbol(char C)
{
    // \* marks only the next control word; any other token resets the mark.
    if (C == '*') {
        FIgnorableNext = true;
        return;
    }
    FIgnorableNext = false;
    switch (C) {
    // Escaped braces and backslashes are literal bytes and go wherever bytes go, the picture and
    // tables included.
    case '\\':
    case '{':
    case '}':
        Byte(static_cast<unsigned char>(C));
        return;
    default:
        break;
    }
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    switch (C) {
    // \~ is a non-breaking space, \- a soft hyphen, \_ a non-breaking hyphen.
    case '~':
        AppendChar(0x00A0);
        break;
    case '-':
        AppendChar(0x00AD);
        break;
    case '_':
        AppendChar(0x2011);
        break;
    // A backslash before a line end is read as \par, and only in the text.
    case '\r':
    case '\n':
        FlushBytes();
        if (FState.Dest == TDest::Text)
            EndParagraph();
        break;
    default:
        break;
    }
}

void TParser::Byte(unsigned char B)
{
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    switch (FState.Dest) {
    case TDest::Skip:
        return;
    case TDest::FontTable:
        // A font name gathers printable bytes until ';'; it is decoded when committed.
        if (B == ';')
            CommitFont();
        else if (FFontOpen && B >= 0x20)
            FFontName.append(char(B));
        return;
    case TDest::ColorTable:
        if (B == ';')
            CommitColor();
        return;
    case TDest::Pict: {
        // Picture data is hexadecimal, high nibble first; whitespace and other non-hex bytes are
        // passed over.
        const int v = HexDigit(B);
        if (v < 0)
            return;
        if (FPict.Nibble < 0) {
            FPict.Nibble = v;
        } else {
            FPict.Data.append(char((FPict.Nibble << 4) | v));
            FPict.Nibble = -1;
        }
        return;
    }
    case TDest::Text:
        // Control bytes other than the tab are dropped from the text.
        if (B >= 0x20 || B == '\t')
            FBytes.append(char(B));
        return;
    }
}

void TParser::Bin(qint64 Count)
{
    // A negative count reads nothing and one past the end stops at the end.
    const qint64 n = std::clamp<qint64>(Count, 0, FEnd - FPos);
    if (FState.Dest == TDest::Pict)
        FPict.Data.append(FPos, qsizetype(n));
    FPos += n;
}

void TParser::AppendChar(char16_t C)
{
    if (FState.Dest != TDest::Text)
        return;
    // Bytes read before this character are decoded first, keeping the text in its order.
    FlushBytes();
    AppendText(QString(QChar(C)));
}

bool TParser::Grow(qreal Pixels)
{
    // Once the budget is spent, nothing more is added; the first request that exceeds it sets the
    // error and ends Run.
    if (FHeightLeft < 0)
        return false;
    if (Pixels > FHeightLeft) {
        FHeightLeft = -1;
        SetError("Das RTF-Dokument ist zu lang.");
        FDone = true;
        return false;
    }
    FHeightLeft -= Pixels;
    return true;
}

void TParser::AppendText(const QString& Text)
{
    // Nothing is added once the height budget is spent.
    if (Text.isEmpty() || FHeightLeft < 0)
        return;
    if (FFormatDirty) {
        FFormat = CharFormat();
        FFormatDirty = false;
    }
    // As much of the text as the height bound still takes, counted a line for each character.
    const qreal line = LineHeight(FFormat);
    // With 100 pixels left and 24-pixel lines, 4 of 10 characters fit.
    const qsizetype fits = std::min<qsizetype>(Text.size(), qsizetype(FHeightLeft / line));
    // Not even one character fits: charging the line spends the budget and ends the read.
    if (fits == 0) {
        Grow(line);
        return;
    }
    // A run holds one format; a new one sends the pending text to the document first.
    if (!FRun.isEmpty() && FFormat != FRunFormat)
        FlushRun();
    if (FRun.isEmpty())
        FRunFormat = FFormat;
    FRun += QStringView(Text).first(fits);
    Grow(line * fits);
    // Text cut short charges one more line, so the budget is spent and reading stops.
    if (fits < Text.size())
        Grow(line);
}

void TParser::FlushBytes()
{
    if (FBytes.isEmpty())
        return;
    // Decoded with the code page of the font current at the flush.
    const QString text = Decode(FBytes, CodePage());
    FBytes.clear();
    AppendText(text);
}

void TParser::FlushRun()
{
    if (FRun.isEmpty())
        return;
    // A \u pair may have been cut; a lone surrogate would not survive layout and copying.
    for (qsizetype i = 0; i < FRun.size(); ++i) {
        const QChar c = FRun.at(i);
        if (c.isHighSurrogate() && i + 1 < FRun.size() && FRun.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            FRun[i] = QChar::ReplacementCharacter;
    }
    FCursor.insertText(FRun, FRunFormat);
    FRun.clear();
}

void TParser::ApplyBlockFormat()
{
    const TState& s = FState;
    // Built fresh from the state, so properties set earlier in the paragraph and reset by \pard do
    // not linger.
    QTextBlockFormat b;
    b.setAlignment(s.Align);
    b.setLeftMargin(Pixels(s.Li));
    b.setRightMargin(Pixels(s.Ri));
    b.setTextIndent(Pixels(s.Fi));
    b.setTopMargin(Pixels(s.Sb));
    b.setBottomMargin(Pixels(s.Sa));
    // Without its own stops the paragraph uses the document's default tab distance.
    if (!s.Tabs.isEmpty())
        b.setTabPositions(s.Tabs);
    FCursor.setBlockFormat(b);
    // An empty paragraph takes its height from its paragraph mark.
    if (FFormatDirty) {
        FFormat = CharFormat();
        FFormatDirty = false;
    }
    FCursor.setBlockCharFormat(FFormat);
}

// The paragraph's spacing and the line of its mark: what it adds to the height beyond its characters.
qreal TParser::ParagraphHeight()
{
    if (FFormatDirty) {
        FFormat = CharFormat();
        FFormatDirty = false;
    }
    // \sb120\sa120 with a 16-pixel font at 96 pixels per inch: 8 + 8 + 24 = 40 pixels.
    return Pixels(FState.Sb) + Pixels(FState.Sa) + LineHeight(FFormat);
}

void TParser::EndParagraph()
{
    if (FState.Dest != TDest::Text)
        return;
    FlushBytes();
    FlushRun();
    // A spent budget leaves the paragraph open and adds no new block.
    if (!Grow(ParagraphHeight()))
        return;
    // The finished paragraph takes the format of the state at its \par, as in RTF.
    ApplyBlockFormat();
    FCursor.insertBlock();
}

void TParser::Finish()
{
    FlushBytes();
    FlushRun();
    // The last paragraph has no \par and takes the state current at the end of the data.
    if (FState.Dest == TDest::Text && Grow(ParagraphHeight()))
        ApplyBlockFormat();
    QTextOption option = FDoc->defaultTextOption();
    // Set after the pass, so \deftab counts wherever it stood.
    option.setTabStopDistance(Pixels(FDefTab));
    FDoc->setDefaultTextOption(option);
}

void TParser::CommitFont()
{
    // Only an entry opened by \f is committed, so a stray ';' adds nothing.
    if (!FFontOpen)
        return;
    FFontOpen = false;
    // The document's code page as it stands when the entry is committed.
    const int cp = FFontDef.CodePage >= 0 ? FFontDef.CodePage : FDocCodePage;
    FFontDef.Name = Decode(FFontName, cp).trimmed();
    FFontName.clear();
    // A later entry with the same number replaces the earlier one.
    FFonts.insert(FFontNum, FFontDef);
    FFormatDirty = true;
}

void TParser::CommitColor()
{
    // Entries keep their position as index: a ';' without components gives an invalid colour, read
    // as the automatic one.
    FColors.append(FColorSet ? QColor(FRed, FGreen, FBlue) : QColor());
    FRed = FGreen = FBlue = 0;
    FColorSet = false;
    FFormatDirty = true;
}

void TParser::EndPicture()
{
    // The picture state is reset whether or not the picture is added.
    const TPicture p = std::move(FPict);
    FPict = TPicture();
    if (FHeightLeft < 0)
        return;
    const QImage image = DecodePicture(p, FPixelsLeft);
    if (image.isNull())
        return;
    // A goal size in twips wins, then \picw or \pich as pixels, then the image's own size; the
    // scale applies last: \picwgoal1440\picscalex50 at 96 pixels per inch gives 48.
    qreal w = p.GoalW > 0 ? Pixels(p.GoalW) : (p.PicW > 0 ? p.PicW : image.width());
    qreal h = p.GoalH > 0 ? Pixels(p.GoalH) : (p.PicH > 0 ? p.PicH : image.height());
    w = std::clamp(w * p.ScaleX / 100.0, 1.0, qreal(MaxPictSide));
    h = std::clamp(h * p.ScaleY / 100.0, 1.0, qreal(MaxPictSide));
    // Text before the picture goes into the document first, keeping its place.
    FlushRun();
    // The picture's shown height counts against the height budget.
    if (!Grow(h))
        return;
    // The budget counts decoded pixels, not the shown size.
    FPixelsLeft -= qint64(image.width()) * image.height();
    // A name unique within this document, under which the image is stored as a resource.
    const QString name = QString::fromUtf8("rtfpict:") + QString::number(++FPictNo);
    FDoc->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(image));
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(w);
    format.setHeight(h);
    FCursor.insertImage(format);
}

int TParser::CodePage() const
{
    const TFontDef* font = FindFont(FState.Font);
    return font && font->CodePage >= 0 ? font->CodePage : FDocCodePage;
}

QString TParser::Decode(const QByteArray& Bytes, int CodePage)
{
    // Windows-1252 is decoded without a QStringDecoder.
    if (CodePage == 1252)
        return Win1252ToString(Bytes);
    auto it = FDecoders.find(CodePage);
    if (it == FDecoders.end()) {
        QByteArray name;
        if (CodePage == 10000)
            name = "macintosh";
        else if (CodePage == 874 || (CodePage >= 1250 && CodePage <= 1258))
            name = "windows-" + QByteArray::number(CodePage);
        else
            name = "cp" + QByteArray::number(CodePage);
        auto decoder = std::make_unique<QStringDecoder>(name.constData());
        // A code page Qt does not know is cached as null and decoded as Windows-1252.
        if (!decoder->isValid())
            decoder.reset();
        it = FDecoders.emplace(CodePage, std::move(decoder)).first;
    }
    if (!it->second)
        return Win1252ToString(Bytes);
    QString text = it->second->decode(Bytes);
    // A multibyte sequence cut at a flush does not carry into the next one.
    it->second->resetState();
    return text;
}

const TFontDef* TParser::FindFont(int Number) const
{
    // -1 means the default font; an unknown number falls back to it too; nullptr when neither
    // exists.
    auto it = FFonts.constFind(Number < 0 ? FDefFont : Number);
    if (it == FFonts.constEnd() && Number >= 0)
        it = FFonts.constFind(FDefFont);
    return it == FFonts.constEnd() ? nullptr : &it.value();
}

QColor TParser::ColorAt(int Index) const
{
    return Index >= 0 && Index < FColors.size() ? FColors.at(Index) : QColor();
}

QTextCharFormat TParser::CharFormat()
{
    const TState& s = FState;
    QTextCharFormat f;
    // A font without a table entry or name keeps the document's default family.
    if (const TFontDef* font = FindFont(s.Font); font && !font->Name.isEmpty()) {
        f.setFontFamilies(QStringList{font->Name});
        f.setFontStyleHint(font->Hint);
    }
    // Always set: LineHeight reads this property for the height budget.
    f.setProperty(QTextFormat::FontPixelSize, PixelSize(s.HalfPoints, FPixelsPerInch));
    if (s.Bold)
        f.setFontWeight(QFont::Bold);
    if (s.Italic)
        f.setFontItalic(true);
    if (s.Underline)
        f.setFontUnderline(true);
    if (s.Strike)
        f.setFontStrikeOut(true);
    if (s.VAlign != QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(s.VAlign);
    if (const QColor c = ColorAt(s.Fore); c.isValid())
        f.setForeground(c);
    if (const QColor c = ColorAt(s.Back); c.isValid())
        f.setBackground(c);
    return f;
}

} // namespace

bool TRtfReader::IsRtf(const QByteArray& Data)
{
    return Data.startsWith("{\\rtf");
}

bool TRtfReader::ReadDocument(QIODevice* Device, QTextDocument* Document)
{
    FError.clear();
    // A closed device is opened for reading; any failure clears the document and sets the error.
    if (!Device || (!Device->isOpen() && !Device->open(QIODevice::ReadOnly)) || !Device->isReadable()) {
        if (Document)
            Document->clear();
        FError = QString::fromUtf8("Die RTF-Daten können nicht gelesen werden.");
        return false;
    }
    return ReadDocument(Device->readAll(), Document);
}

bool TRtfReader::ReadDocument(const QByteArray& Data, QTextDocument* Document)
{
    FError.clear();
    // A null document gives false with no error message.
    if (!Document)
        return false;
    // The load is not recorded for undo; the setting returns afterwards.
    const bool undo = Document->isUndoRedoEnabled();
    Document->setUndoRedoEnabled(false);
    Document->clear();
    QTextOption option = Document->defaultTextOption();
    // The default tab distance before parsing; an RTF document's \deftab replaces it in Finish.
    option.setTabStopDistance(TwipsToPixels(DefaultTabTwips, FPixelsPerInch));
    Document->setDefaultTextOption(option);
    if (IsRtf(Data)) {
        TParser parser(Data, Document, FPixelsPerInch);
        parser.Run();
        FError = parser.Error;
    } else {
        // Plain data: Windows-1252, CRLF and CR become LF, and NUL characters are removed.
        QString text = Win1252ToString(Data);
        text.replace(QString::fromUtf8("\r\n"), QString::fromUtf8("\n"));
        text.replace(QChar(u'\r'), QChar(u'\n'));
        text.remove(QChar(u'\0'));
        InsertPlainText(text, Document);
    }
    Document->setUndoRedoEnabled(undo);
    return !hasError();
}

void TRtfReader::ReadPlainText(const QString& Text, QTextDocument* Document)
{
    // The text is inserted as given, with no line-end conversion.
    FError.clear();
    if (!Document)
        return;
    const bool undo = Document->isUndoRedoEnabled();
    Document->setUndoRedoEnabled(false);
    Document->clear();
    InsertPlainText(Text, Document);
    Document->setUndoRedoEnabled(undo);
}

void TRtfReader::InsertPlainText(QString Text, QTextDocument* Document)
{
    // Plain text bounded as RTF is, each character a line of the default size: the viewers show it
    // in a style of about that size.
    const qreal line = DefaultPixelSize(FPixelsPerInch) * LineHeightPerPixel;
    // The text is cut to MaxHeight over the line height, about 24 pixels at 96 pixels per inch.
    if (Text.size() > MaxHeight / line) {
        Text.truncate(qsizetype(MaxHeight / line));
        FError = QString::fromUtf8("Der Text ist zu lang.");
    }
    QTextCursor cursor(Document);
    // Without plain formats the text takes the document's defaults.
    if (!FPlainFormatted) {
        cursor.insertText(Text);
        return;
    }
    // The empty document takes the formats first, so that every paragraph the text makes (and an empty
    // one) starts in them.
    cursor.setBlockFormat(FPlainBlock);
    cursor.setBlockCharFormat(FPlainChar);
    cursor.insertText(Text, FPlainChar);
}
