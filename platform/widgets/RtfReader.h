#pragma once

#include <QByteArray>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QIODevice;
class QTextDocument;

// Reads an RTF document into a QTextDocument, the form in which our rich-text viewers show the report,
// the catalogue's memos and the procedures pages. Data that does not start with "{\rtf" is plain text
// in the Windows-1252 code page (the catalogue's memos come that way).
//
// What is read: groups, \par \line \tab \page, \b \i \ul (and its variants) \ulnone \strike \super \sub,
// \fs, \f with \fonttbl, \cf \highlight \cb with \colortbl, \ql \qr \qc \qj, \li \ri \fi, \sb \sa, \tx,
// \'hh in the document's code page (\ansicpg, default 1252; a font's \fcharset wins), \u with \uc, \bin,
// \pict with \jpegblip or \pngblip, field results, and the usual symbol words. Ignorable \* destinations
// and the known non-text destinations (style sheet, info, list tables, headers and footers, ...) are skipped.
//
// Sizes are converted for a layout at 96 pixels per inch whatever the screen (twips / 15 and font sizes
// as pixel sizes: \fs24, 12 point, is 16 pixels), or at the resolution a viewer asks for.
//
// Bad input never throws or recurses: the reader keeps what it could read and reports through hasError()
// a source that cannot be read, a document that ends before its groups are closed, groups nested
// deeper than MaxDepth (their text is still read, as if they were one level), and a document that would
// be too tall to lay out (see MaxHeight). Text after the document's closing brace is ignored. Broken or
// unsupported pictures, and pictures past the document's pixel bound, are left out without an error.
class TRtfReader
{
public:
    static constexpr int MaxDepth = 200;
    // Qt's layout of a document taller than about 2^23 pixels never finishes, and every measure within
    // the reader's clamps can still add up to that. So the reader stops building a document once an
    // upper bound of its height, good for a pane of any width, passes MaxHeight pixels: every character
    // as if it stood on a line of its own, every paragraph one line more with its spacing, every picture
    // its height. Nothing the reader built lies beyond it.
    static constexpr qreal MaxHeight = 1 << 22;
    // The pictures of one document together hold no more pixels than one picture may have.
    static constexpr qint64 MaxPicturePixels = 25'000'000;

    TRtfReader() = default;

    // Replaces the content of Document. True when the data was read without error.
    bool ReadDocument(QIODevice* Device, QTextDocument* Document);
    bool ReadDocument(const QByteArray& Data, QTextDocument* Document);

    bool hasError() const { return !FError.isEmpty(); }
    QString errorString() const { return FError; }

    // Replaces the content of Document with Text, in the plain-text formats.
    void ReadPlainText(const QString& Text, QTextDocument* Document);

    // True when Data starts with "{\rtf" (the test the viewers make before reading data as RTF).
    static bool IsRtf(const QByteArray& Data);

    // The resolution the sizes are converted for (default 96; values outside 1..960 are ignored).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void setPixelsPerInch(int Value)
    {
        if (Value > 0 && Value <= 960)
            FPixelsPerInch = Value;
    }

    // The character and paragraph format plain text is read in (default: the document's own). The text
    // is inserted in them, never formatted after it is laid out: a change of the first paragraph's own
    // character format in a laid-out document drops that paragraph's lines without laying it out again,
    // and the viewer then paints nothing there until it is resized.
    void setPlainTextFormat(const QTextCharFormat& Char, const QTextBlockFormat& Block)
    {
        FPlainChar = Char;
        FPlainBlock = Block;
        FPlainFormatted = true;
    }

private:
    // Inserts Text, cut at what can be laid out (see MaxHeight), in the plain-text formats.
    void InsertPlainText(QString Text, QTextDocument* Document);

    QString FError;
    QTextCharFormat FPlainChar;
    QTextBlockFormat FPlainBlock;
    bool FPlainFormatted = false;
    int FPixelsPerInch = 96;
};
