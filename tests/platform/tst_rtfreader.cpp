/*
 * Checks TRtfReader, which parses RTF bytes or a QIODevice into a QTextDocument, and the limits it
 * sets as seen through TRichView. Each test reads into a QTextDocument and inspects the result
 * with the helpers: BlockTexts for the paragraph structure, FormatAt and BlockContaining for
 * character and paragraph formats, and Images with doc.resource() for pictures. Data-driven rows
 * cover plain text, control words, Unicode fallbacks, destinations, fonts, colours, paragraph
 * measures and pictures. The named tests read real fixtures and probe the bounds on nesting depth,
 * layout height, picture size and total picture pixels. Lengths convert at 15 twips per pixel, and
 * point sizes at 96/72 pixels per point, rounded.
 */
#include "RichView.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

namespace {

QByteArray Fixture(const char* Name)
{
    // qFatal ends the whole test run, since no row can be checked without its fixture.
    QFile file(QString::fromUtf8(TEST_DATA_DIR "/rtf/") + QString::fromUtf8(Name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", Name);
    return file.readAll();
}

// The blocks' texts joined by '\n', keeping line separators and special spaces as they are.
QString BlockTexts(const QTextDocument& Doc)
{
    // An empty document still has one empty block and gives an empty string.
    QStringList lines;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(QChar(u'\n'));
}

QTextBlock BlockContaining(const QTextDocument& Doc, const QString& Text)
{
    // Returns an invalid block when no block contains Text, so format checks on it see only
    // defaults and fail.
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(Text))
            return b;
    return {};
}

// Format of the character at Offset within the first occurrence of Fragment.
QTextCharFormat FormatAt(const QTextDocument& Doc, const QString& Fragment, int Offset = 0)
{
    const QTextCursor found = Doc.find(Fragment);
    // A null cursor means the fragment is absent; the default format is returned so the caller's
    // comparisons fail.
    if (found.isNull())
        return {};
    // QTextCursor needs a non-const document, but it is only read here.
    QTextCursor c(const_cast<QTextDocument*>(&Doc));
    // A cursor's charFormat is that of the character before its position, so +1 gives the
    // character at Offset: offset 8 in '17      Punkte von' is the P.
    c.setPosition(found.selectionStart() + Offset + 1);
    return c.charFormat();
}

QString S(const char* Text)
{
    return QString::fromUtf8(Text);
}

// Hex text, the form in which a \pict group carries its data unless \bin is used.
QByteArray Hex(const QByteArray& Data)
{
    return Data.toHex();
}

QByteArray Encoded(const QImage& Image, const char* Format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, Format);
    return data;
}

// A solid 40x20 colour; pictures() checks the centre against (200,30,30) with room for JPEG loss.
QImage TestPicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    return image;
}

// Walks every fragment of every block in order; a picture is a fragment with an image char format.
QList<QTextImageFormat> Images(const QTextDocument& Doc)
{
    QList<QTextImageFormat> list;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                list << it.fragment().charFormat().toImageFormat();
    return list;
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void report_data();
    void report();
    void reportParagraphs();
    void procedurePage();
    void text_data();
    void text();
    void formats_data();
    void formats();
    void paragraphs_data();
    void paragraphs();
    void pictures_data();
    void pictures();
    void oversizedJpegIsNotDecoded();
    void deepNestingIsBounded();
    void tallDocumentsAreBounded_data();
    void tallDocumentsAreBounded();
    void picturesOfADocumentAreBounded();
    void device();
};

// The evaluation report as the trainer writes it: the look its Part describes.
void TestRtfReader::report_data()
{
    // Pixel sizes are point sizes at 96/72: 12 pt gives 16 px and 9 pt gives 12 px. An invalid
    // QColor means the text has no foreground of its own.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("pixelSize");

    const QString passed = QString::fromUtf8("erg_bestanden.rtf");
    const QString failed = QString::fromUtf8("erg_nicht_bestanden.rtf");
    const QColor none;
    const QColor blue(0, 0, 255);
    const QColor red(255, 0, 0);
    QTest::newRow("heading bold underlined") << passed << S("Erreichtes Gesamtergebnis") << 0 << true << true << none << 16;
    QTest::newRow("points A bold") << passed << S("17      Punkte von") << 0 << true << false << none << 16;
    QTest::newRow("points text plain") << passed << S("17      Punkte von") << 8 << false << false << none << 16;
    QTest::newRow("points M bold") << passed << S("21   m") << 0 << true << false << none << 16;
    QTest::newRow("pass mark bold") << passed << S("17\t Punkte m") << 0 << true << false << none << 16;
    QTest::newRow("verdict passed blue bold") << passed << QString::fromUtf8("Sie haben die Prüfung bestanden!") << 0 << true << false << blue << 16;
    QTest::newRow("congratulation blue") << passed << QString::fromUtf8("(Glückwunsch") << 0 << false << false << blue << 16;
    QTest::newRow("summary heading underlined") << passed << QString::fromUtf8("Prüfungszusammenfassung") << 0 << false << true << none << 16;
    QTest::newRow("remark 9 point") << passed << S("Gewertet wird") << 0 << false << false << none << 12;
    QTest::newRow("remark continues 9 point") << passed << S("nur Erste Beantwortungen") << 0 << false << false << none << 12;
    QTest::newRow("verdict failed red bold") << failed << QString::fromUtf8("Sie haben die Prüfung leider") << 0 << true << false << red << 16;
    QTest::newRow("nicht underlined") << failed << S("nicht bestanden!") << 0 << true << true << red << 16;
    // Offset 6 is the b of 'bestanden', which lies outside the underline on 'nicht'.
    QTest::newRow("bestanden not underlined") << failed << S("nicht bestanden!") << 6 << true << false << red << 16;
    QTest::newRow("reason plain") << failed << S("Grund: Zeit verstrichen und nicht alle Fragen beantwortet!") << 0 << false << false << none << 16;
    QTest::newRow("overtime") << failed << QString::fromUtf8("Bearbeitungszeit wurde um 02:05 Minuten überschritten") << 0 << false << false << none << 16;
}

void TestRtfReader::report()
{
    QFETCH(QString, file);
    QFETCH(QString, fragment);
    QFETCH(int, offset);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, color);
    QFETCH(int, pixelSize);

    QTextDocument doc;
    TRtfReader reader;
    QVERIFY2(reader.ReadDocument(Fixture(file.toUtf8().constData()), &doc), qPrintable(reader.errorString()));
    QVERIFY2(!doc.find(fragment).isNull(), qPrintable(BlockTexts(doc)));
    const QTextCharFormat f = FormatAt(doc, fragment, offset);
    QCOMPARE(f.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(f.fontUnderline(), underline);
    // Uncoloured text carries no foreground property at all, not an explicit black.
    QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
    if (color.isValid())
        QCOMPARE(f.foreground().color(), color);
    QCOMPARE(f.intProperty(QTextFormat::FontPixelSize), pixelSize);
    QCOMPARE(f.fontFamilies().toStringList(), QStringList{QString::fromUtf8("Times New Roman")});
}

void TestRtfReader::reportParagraphs()
{
    QTextDocument doc;
    TRtfReader reader;
    QVERIFY(reader.ReadDocument(Fixture("erg_bestanden.rtf"), &doc));
    const QString text = BlockTexts(doc);
    // Nothing of the header's tables, style sheet or information group shows.
    for (const char* hidden : {"Times", "Normal", "Morvane", "Olvaro", "nil", "Default", "02020603"})
        QVERIFY2(!text.contains(QString::fromUtf8(hidden)), hidden);
    // Leading tabs and spaces are kept exactly as the fixture has them.
    QVERIFY(text.startsWith(QString::fromUtf8("\t\n \tErreichtes Gesamtergebnis\n\t17      Punkte von   21   möglichen")));
    QVERIFY(text.contains(QString::fromUtf8("\n\tFragen aus  Fragebogen 1 wurden bearbeitet\n")));
    QVERIFY(text.contains(QString::fromUtf8("\n\t17:40 Min Bearbeitungszeit ohne Pausen\n")));

    const QTextBlock heading = BlockContaining(doc, QString::fromUtf8("Erreichtes"));
    QCOMPARE(heading.blockFormat().bottomMargin(), 8.0); // \sa120
    QCOMPARE(heading.blockFormat().tabPositions().size(), 1);
    // Tab positions are twips divided by 15: 426 twips is 28.4 px.
    QCOMPARE(heading.blockFormat().tabPositions().at(0).position, 426 / 15.0);
    const QTextBlock points = BlockContaining(doc, QString::fromUtf8("Punkte von"));
    QCOMPARE(points.blockFormat().tabPositions().size(), 2);
    QCOMPARE(points.blockFormat().tabPositions().at(1).position, 851 / 15.0);
    // The small spacer line before the verdict takes its 8-point height from its tab.
    const QTextBlock spacer = points.next().next();
    QCOMPARE(spacer.text(), QString::fromUtf8("\t"));
    // 11 px is 8 pt at 96/72 (10.67), rounded.
    QCOMPARE(spacer.begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize), 11);
    // 48 px is 720 twips at 15 twips per pixel, the distance between default tab stops.
    QCOMPARE(doc.defaultTextOption().tabStopDistance(), 48.0);
}

// A page of the procedures module: font table, colours, centred heading, hanging indent, \u quotes.
void TestRtfReader::procedurePage()
{
    QTextDocument doc;
    TRtfReader reader;
    QVERIFY(reader.ReadDocument(Fixture("seite_routine.rtf"), &doc));
    // The U+2028 from \line stays inside the second block instead of splitting it.
    QCOMPARE(BlockTexts(doc),
             QString::fromUtf8("Routinegespräch Situation 3\n"
                               "Kanal 14 einstellen, ATIS und 1 W prüfen.\u2028Dann den Kanal abhören.\n"
                               "·\tHafen Duisburg\n"
                               "·\tHier ist Rheinperle, „Bitte kommen“\n"
                               "Stand 2004\n"));

    const QTextBlock title = doc.begin();
    QCOMPARE(title.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(title.blockFormat().topMargin(), 8.0);
    const QTextCharFormat tf = FormatAt(doc, QString::fromUtf8("Routine"));
    QCOMPARE(tf.fontFamilies().toStringList(), QStringList{QString::fromUtf8("Arial")});
    QCOMPARE(tf.fontStyleHint(), QFont::SansSerif);
    QCOMPARE(tf.intProperty(QTextFormat::FontPixelSize), 19);
    QVERIFY(tf.fontWeight() >= QFont::Bold);

    QCOMPARE(FormatAt(doc, QString::fromUtf8("ATIS")).foreground().color(), QColor(0, 0, 128));
    QVERIFY(!FormatAt(doc, QString::fromUtf8(" und 1")).hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(FormatAt(doc, QString::fromUtf8("Kanal 14")).fontWeight() < QFont::Bold);
    QCOMPARE(FormatAt(doc, QString::fromUtf8("Kanal 14")).fontFamilies().toStringList(),
             QStringList{QString::fromUtf8("Times New Roman")});
    QVERIFY(FormatAt(doc, QString::fromUtf8("Rheinperle")).fontItalic());
    // Offset 10 is the comma after the italic name, which is already upright.
    QVERIFY(!FormatAt(doc, QString::fromUtf8("Rheinperle, "), 10).fontItalic());

    const QTextBlockFormat item = BlockContaining(doc, QString::fromUtf8("Hafen")).blockFormat();
    // A hanging indent: the left margin and the negative first-line indent cancel, and the tab at
    // 24 px lines the text up after the bullet.
    QCOMPARE(item.leftMargin(), 24.0);
    QCOMPARE(item.textIndent(), -24.0);
    QCOMPARE(item.tabPositions().value(0).position, 24.0);
    // Paragraph properties stay until \pard.
    QCOMPARE(BlockContaining(doc, QString::fromUtf8("Hier ist")).blockFormat().leftMargin(), 24.0);

    const QTextBlock last = BlockContaining(doc, QString::fromUtf8("Stand"));
    QCOMPARE(last.blockFormat().alignment(), Qt::AlignRight);
    // The list items' indent no longer applies here.
    QCOMPARE(last.blockFormat().leftMargin(), 0.0);
    QCOMPARE(FormatAt(doc, QString::fromUtf8("Stand")).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(FormatAt(doc, QString::fromUtf8("Stand")).intProperty(QTextFormat::FontPixelSize), 12);
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("error");

    // Bytes that do not start with {\rtf are plain text read as Windows-1252; CR LF and a lone CR
    // each end a paragraph.
    QTest::newRow("plain text, Windows-1252") << QByteArray("Antwort \xe4\x80\r\nzweite\rdritte") << QString::fromUtf8("Antwort ä€\nzweite\ndritte") << false;
    // One leading blank is enough to make the whole input plain text.
    QTest::newRow("plain text with leading blank") << QByteArray(" {\\rtf1 x}") << QString::fromUtf8(" {\\rtf1 x}") << false;
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << QString() << false;
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << QString::fromUtf8("a{b}c\\d") << false;
    // Raw line breaks in RTF source are not text; only the escaped break in the next row makes a
    // paragraph.
    QTest::newRow("line breaks in the source are ignored") << QByteArray("{\\rtf1 a\r\nb\nc}") << QString::fromUtf8("abc") << false;
    QTest::newRow("backslash before a line break is a paragraph") << QByteArray("{\\rtf1 a\\\r\nb}") << QString::fromUtf8("a\nb") << false;
    // \line stays a U+2028 inside the block, while \page starts a new block.
    QTest::newRow("tab, line, page") << QByteArray("{\\rtf1 a\\tab b\\line c\\page d}") << QString::fromUtf8("a\tb\u2028c\nd") << false;
    QTest::newRow("control symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d}") << QString::fromUtf8("a\u00a0b\u00adc\u2011d") << false;
    QTest::newRow("symbol words") << QByteArray("{\\rtf1 \\ldblquote x\\rdblquote \\endash\\emdash\\bullet\\lquote\\rquote}") << QString::fromUtf8("“x”–—•‘’") << false;
    QTest::newRow("hex in document code page") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e4\\'D6\\'df\\'80}") << QString::fromUtf8("äÖß€") << false;
    QTest::newRow("hex in code page 1250") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'9a}") << QString::fromUtf8("ąš") << false;
    QTest::newRow("font character set wins") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'c4\\f1\\'c4}") << QString::fromUtf8("ÄД") << false;
    QTest::newRow("unicode with uc1 fallback") << QByteArray("{\\rtf1\\uc1 x\\u252?y}") << QString::fromUtf8("xüy") << false;
    QTest::newRow("uc2 skips two hex fallbacks") << QByteArray("{\\rtf1\\uc2 x\\u8364\\'80\\'80y}") << QString::fromUtf8("x€y") << false;
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u252 y}") << QString::fromUtf8("üy") << false;
    QTest::newRow("fallback skip ends at group end") << QByteArray("{\\rtf1\\uc3 {\\u252}x}") << QString::fromUtf8("üx") << false;
    QTest::newRow("uc is scoped by groups") << QByteArray("{\\rtf1 {\\uc0 a}\\u252?}") << QString::fromUtf8("aü") << false;
    // Negative values are 16-bit code units: -10179 + 65536 = 0xD83D, a high surrogate, which
    // joins with the low surrogate from -8704 into one character.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀") << false;
    // A high surrogate without its pair becomes U+FFFD.
    QTest::newRow("lone surrogate replaced") << QByteArray("{\\rtf1 \\u-10179?x}") << QString::fromUtf8("\ufffdx") << false;
    // \* marks a group to be dropped whole, nested groups included; the next row shows that an
    // unknown group without \* shows its text.
    QTest::newRow("ignorable destination") << QByteArray("{\\rtf1 a{\\*\\foo hidden {nested}}b}") << QString::fromUtf8("ab") << false;
    QTest::newRow("unknown destination shown") << QByteArray("{\\rtf1 a{\\foo shown}b}") << QString::fromUtf8("ashownb") << false;
    // These named groups are skipped even where \* is absent.
    QTest::newRow("known destinations skipped") << QByteArray("{\\rtf1{\\stylesheet{\\s1 Titel;}}{\\info{\\title T}}{\\*\\generator G;}{\\*\\rsidtbl \\rsid1}{\\*\\latentstyles\\lsdstimax1}{\\*\\listtable{\\list x}}{\\listoverridetable{\\listoverride y}}{\\header H}x}") << QString::fromUtf8("x") << false;
    QTest::newRow("field result shown, instruction not") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}}") << QString::fromUtf8("Link") << false;
    // The \pntext list text is shown, while the \*\pn group beside it is dropped.
    QTest::newRow("old list text shown") << QByteArray("{\\rtf1 {\\pntext \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb x}}Punkt}") << QString::fromUtf8("·\tPunkt") << false;
    // \cell gives a tab and \row ends the paragraph; the table definition words give no text.
    QTest::newRow("table cells") << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row c}") << QString::fromUtf8("a\tb\t\nc") << false;
    // \bin3 takes the next three raw bytes, here '}}}', as data, so they close no group. The '}'
    // after them closes the blob group, and b is text.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << QString::fromUtf8("ab") << false;
    // The explicit length keeps the embedded NUL in the array. Raw control bytes and the escaped
    // \'00 are both dropped.
    QTest::newRow("nul and control bytes dropped") << QByteArray("{\\rtf1 a\0\x01\x1f\\'00b}", 17) << QString::fromUtf8("ab") << false;
    QTest::newRow("text after the document ignored") << QByteArray("{\\rtf1 a}b{c}") << QString::fromUtf8("a") << false;
    // An unknown 40-letter control word is ignored without error.
    QTest::newRow("control word of 40 letters") << QByteArray("{\\rtf1 \\abcdefghijabcdefghijabcdefghijabcdefghij x}") << QString::fromUtf8("x") << false;
    // Truncated input sets the error and makes ReadDocument return false, yet the text read so far
    // stays in the document.
    QTest::newRow("truncated group") << QByteArray("{\\rtf1 {\\b abc") << QString::fromUtf8("abc") << true;
    QTest::newRow("truncated hex escape") << QByteArray("{\\rtf1 a\\'4") << QString::fromUtf8("a") << true;
    // An invalid hex escape is no error; its letters appear as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << QString::fromUtf8("azzb") << false;
    QTest::newRow("truncated backslash") << QByteArray("{\\rtf1 a\\") << QString::fromUtf8("a") << true;
    QTest::newRow("truncated unicode fallback") << QByteArray("{\\rtf1 a\\u252") << QString::fromUtf8("aü") << true;
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999999999 a\\li-99999999999999\\uc999999999 \\u99999999999 bc\\cf4294967297 d}") << QString::fromUtf8("a") << false;
    // A \bin length that runs past the end of the data is an error.
    QTest::newRow("huge binary length") << QByteArray("{\\rtf1 a\\bin999999999999 xyz}") << QString::fromUtf8("a") << true;
    // A negative \bin length reads no bytes, and the text goes on.
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << QString::fromUtf8("ab") << false;
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QFETCH(bool, error);

    QTextDocument doc;
    TRtfReader reader;
    QCOMPARE(reader.ReadDocument(data, &doc), !error);
    // The error state and the message must agree with the return value, and BlockTexts is compared
    // even for rows that fail.
    QCOMPARE(reader.hasError(), error);
    QCOMPARE(reader.errorString().isEmpty(), !error);
    QCOMPARE(BlockTexts(doc), expected);
}

void TestRtfReader::formats_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("expected"); // b i u s sup sub, fg=, bg=, px=, font=

    // Entry 0 is empty, the automatic colour; entry 1 is red and entry 2 green.
    const QByteArray colors("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}");
    // The \*\panose group inside the third font checks that the name after it is still read whole.
    const QByteArray fonts("{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern{\\*\\panose 0}Courier New;}}");
    QTest::newRow("bold italic underline") << QByteArray("{\\rtf1 \\b\\i\\ul x}") << S("x") << S("b i u px=16");
    QTest::newRow("switched off with 0") << QByteArray("{\\rtf1 \\b\\i\\ul\\strike x\\b0\\i0\\ul0\\strike0 y}") << S("y") << S("px=16");
    QTest::newRow("ulnone") << QByteArray("{\\rtf1 \\uldb x\\ulnone y}") << S("y") << S("px=16");
    QTest::newRow("underline variants") << QByteArray("{\\rtf1 \\ulw x}") << S("x") << S("u px=16");
    QTest::newRow("strike") << QByteArray("{\\rtf1 \\strike x}") << S("x") << S("s px=16");
    QTest::newRow("superscript") << QByteArray("{\\rtf1 \\super x\\nosupersub y}") << S("x") << S("sup px=16");
    QTest::newRow("subscript ends") << QByteArray("{\\rtf1 \\sub x\\nosupersub y}") << S("y") << S("px=16");
    QTest::newRow("group restores") << QByteArray("{\\rtf1 {\\b\\fs40 x}y}") << S("y") << S("px=16");
    // \fs counts half points: \fs40 is 20 pt, 26.67 px, rounded to 27.
    QTest::newRow("font size") << QByteArray("{\\rtf1 \\fs40 x}") << S("x") << S("px=27");
    QTest::newRow("plain resets") << QByteArray("{\\rtf1 \\b\\fs40\\cf1 x\\plain y}") << S("y") << S("px=16");
    QTest::newRow("default font") << QByteArray("{\\rtf1\\deff1" + fonts + " x}") << S("x") << S("px=16 font=Times New Roman");
    QTest::newRow("font switch") << QByteArray("{\\rtf1\\deff1" + fonts + " \\f2 x}") << S("x") << S("px=16 font=Courier New");
    // \f9 names no font in the table, so the \deff1 font is used.
    QTest::newRow("unknown font falls back") << QByteArray("{\\rtf1\\deff1" + fonts + " \\f0 a\\f9 x}") << S("x") << S("px=16 font=Times New Roman");
    QTest::newRow("plain returns to default font") << QByteArray("{\\rtf1\\deff1" + fonts + " \\f0 a\\plain x}") << S("x") << S("px=16 font=Times New Roman");
    QTest::newRow("foreground") << QByteArray("{\\rtf1" + colors + "\\cf1 x}") << S("x") << S("fg=#ff0000 px=16");
    // \cf0 is the automatic colour, so no foreground property is set.
    QTest::newRow("automatic colour") << QByteArray("{\\rtf1" + colors + "\\cf1 a\\cf0 x}") << S("x") << S("px=16");
    QTest::newRow("colour out of table") << QByteArray("{\\rtf1" + colors + "\\cf7 x}") << S("x") << S("px=16");
    QTest::newRow("highlight") << QByteArray("{\\rtf1" + colors + "\\highlight2 x}") << S("x") << S("bg=#00ff00 px=16");
    QTest::newRow("highlight off") << QByteArray("{\\rtf1" + colors + "\\highlight2 a\\highlight0 x}") << S("x") << S("px=16");
    QTest::newRow("cb") << QByteArray("{\\rtf1" + colors + "\\cb1\\cf2 x}") << S("x") << S("fg=#00ff00 bg=#ff0000 px=16");
    const QByteArray coloured0("{\\colortbl\\red0\\green0\\blue255;\\red255\\green0\\blue0;}");
    // For background and highlight, index 0 clears the colour even when table entry 0 holds one.
    QTest::newRow("cb0 with a colour in entry 0") << QByteArray("{\\rtf1" + coloured0 + "\\cb1 a\\cb0 x}") << S("x") << S("px=16");
    QTest::newRow("highlight0 with a colour in entry 0") << QByteArray("{\\rtf1" + coloured0 + "\\highlight1 a\\highlight0 x}") << S("x") << S("px=16");
    // In contrast, \cf0 uses entry 0 when that entry is a real colour.
    QTest::newRow("colour table without auto entry") << QByteArray("{\\rtf1{\\colortbl\\red0\\green0\\blue255;}\\cf0 x}") << S("x") << S("fg=#0000ff px=16");
    // Character words inside the font table do not carry over to the text's format.
    QTest::newRow("bold word in font table not applied") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\b Arial;}} x}") << S("x") << S("px=16 font=Arial");
}

void TestRtfReader::formats()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, letter);
    QFETCH(QString, expected);

    QTextDocument doc;
    TRtfReader reader;
    QVERIFY(reader.ReadDocument(data, &doc));
    const QTextCharFormat f = FormatAt(doc, letter);
    // Builds one string in the fixed order of the expected column so each row is one QCOMPARE; px=
    // is always appended.
    QStringList got;
    if (f.fontWeight() >= QFont::Bold)
        got << "b";
    if (f.fontItalic())
        got << "i";
    if (f.fontUnderline())
        got << "u";
    if (f.fontStrikeOut())
        got << "s";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        got << "sup";
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        got << "sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        got << "fg=" + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        got << "bg=" + f.background().color().name();
    got << "px=" + QString::number(f.intProperty(QTextFormat::FontPixelSize));
    if (!f.fontFamilies().toStringList().isEmpty())
        got << "font=" + f.fontFamilies().toStringList().join(QChar(u'|'));
    QCOMPARE(got.join(QChar(u' ')), expected);
}

void TestRtfReader::paragraphs_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("align");
    QTest::addColumn<QList<qreal>>("measures"); // left, right, first line, before, after

    using M = QList<qreal>;
    QTest::newRow("default") << QByteArray("{\\rtf1 a}") << 0 << int(Qt::AlignLeft) << M{0, 0, 0, 0, 0};
    QTest::newRow("centred") << QByteArray("{\\rtf1\\qc a\\par}") << 0 << int(Qt::AlignHCenter) << M{0, 0, 0, 0, 0};
    QTest::newRow("right") << QByteArray("{\\rtf1\\qr a}") << 0 << int(Qt::AlignRight) << M{0, 0, 0, 0, 0};
    QTest::newRow("justified") << QByteArray("{\\rtf1\\qj a}") << 0 << int(Qt::AlignJustify) << M{0, 0, 0, 0, 0};
    // Twips divided by 15: 720 is 48 px, 360 is 24 px and -360 is -24 px.
    QTest::newRow("indents") << QByteArray("{\\rtf1\\li720\\ri360\\fi-360 a}") << 0 << int(Qt::AlignLeft) << M{48, 24, -24, 0, 0};
    // 240 twips is 16 px before the paragraph, 120 twips is 8 px after it.
    QTest::newRow("spacing") << QByteArray("{\\rtf1\\sb240\\sa120 a}") << 0 << int(Qt::AlignLeft) << M{0, 0, 0, 16, 8};
    // Properties set before \par apply to the paragraph that \par ends.
    QTest::newRow("properties at the paragraph end count") << QByteArray("{\\rtf1 a\\qc\\li150\\par b}") << 0 << int(Qt::AlignHCenter) << M{10, 0, 0, 0, 0};
    QTest::newRow("kept for the next paragraph") << QByteArray("{\\rtf1\\qc\\li150 a\\par b}") << 1 << int(Qt::AlignHCenter) << M{10, 0, 0, 0, 0};
    QTest::newRow("pard resets") << QByteArray("{\\rtf1\\qc\\li150\\sa60 a\\par\\pard b}") << 1 << int(Qt::AlignLeft) << M{0, 0, 0, 0, 0};
    // Closing the group restores the paragraph properties from before it.
    QTest::newRow("group restores") << QByteArray("{\\rtf1{\\qr a\\par}b}") << 1 << int(Qt::AlignLeft) << M{0, 0, 0, 0, 0};
    // The last paragraph takes its properties without a \par.
    QTest::newRow("last paragraph without par") << QByteArray("{\\rtf1 a\\par\\pard\\qr b}") << 1 << int(Qt::AlignRight) << M{0, 0, 0, 0, 0};
    // \li is clamped to 31680 twips (2112 px) and a negative \sb to 0.
    QTest::newRow("clamped measures") << QByteArray("{\\rtf1\\li99999999\\sb-5 a}") << 0 << int(Qt::AlignLeft) << M{31680 / 15.0, 0, 0, 0, 0};
}

void TestRtfReader::paragraphs()
{
    QFETCH(QByteArray, data);
    QFETCH(int, block);
    QFETCH(int, align);
    QFETCH(QList<qreal>, measures);

    QTextDocument doc;
    TRtfReader reader;
    QVERIFY(reader.ReadDocument(data, &doc));
    const QTextBlockFormat f = doc.findBlockByNumber(block).blockFormat();
    QCOMPARE(int(f.alignment()), align);
    QCOMPARE((QList<qreal>{f.leftMargin(), f.rightMargin(), f.textIndent(), f.topMargin(), f.bottomMargin()}), measures);
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSizeF>("shown"); // invalid: no picture

    const QByteArray png = Hex(Encoded(TestPicture(), "PNG"));
    const QByteArray jpeg = Hex(Encoded(TestPicture(), "JPEG"));
    // Without a goal size the picture is shown at its pixel size.
    QTest::newRow("png at its own size") << QByteArray("{\\rtf1 a{\\pict\\pngblip " + png + "}b}") << QSizeF(40, 20);
    // Goal sizes are in twips: 1500/15 = 100 px by 750/15 = 50 px. The CR LF after the words is
    // skipped.
    QTest::newRow("png with goal size") << QByteArray("{\\rtf1{\\pict\\pngblip\\picw40\\pich20\\picwgoal1500\\pichgoal750\r\n" + png + "}}") << QSizeF(100, 50);
    // Scales are percent of the 40x20 size: 50% of 40 = 20 and 200% of 20 = 40.
    QTest::newRow("png scaled") << QByteArray("{\\rtf1{\\pict\\pngblip\\picscalex50\\picscaley200 " + png + "}}") << QSizeF(20, 40);
    QTest::newRow("jpeg") << QByteArray("{\\rtf1{\\pict\\jpegblip\\picw40\\pich20 " + jpeg + "}}") << QSizeF(40, 20);
    // Only the \shppict picture is shown; the \nonshppict alternative is skipped.
    QTest::newRow("jpeg in shppict, metafile copy skipped") << QByteArray("{\\rtf1{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\jpegblip " + jpeg + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}}") << QSizeF(40, 20);
    // \bin is followed by raw bytes, so its count is half the hex length.
    QTest::newRow("binary png") << QByteArray("{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size() / 2) + " " + QByteArray::fromHex(png) + "}}") << QSizeF(40, 20);
    // Metafiles are not decoded: no picture and no error.
    QTest::newRow("metafile not shown") << QByteArray("{\\rtf1{\\pict\\wmetafile8 0102}}") << QSizeF();
    QTest::newRow("broken png") << QByteArray("{\\rtf1{\\pict\\pngblip 89504e470d0a1a0a0000}}") << QSizeF();
    QTest::newRow("jpeg cut in its header") << QByteArray("{\\rtf1{\\pict\\jpegblip " + jpeg.left(200) + "}}") << QSizeF();
    // The format word must match the data; PNG data under \jpegblip is not shown.
    QTest::newRow("png marked as jpeg") << QByteArray("{\\rtf1{\\pict\\jpegblip " + png + "}}") << QSizeF();
    QTest::newRow("no data") << QByteArray("{\\rtf1{\\pict\\pngblip}}") << QSizeF();
    // A group that is skipped whole drops its pictures too.
    QTest::newRow("picture in a skipped group") << QByteArray("{\\rtf1{\\header{\\pict\\pngblip " + png + "}}}") << QSizeF();
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, data);
    QFETCH(QSizeF, shown);

    QTextDocument doc;
    TRtfReader reader;
    QVERIFY(reader.ReadDocument(data, &doc));
    const QList<QTextImageFormat> images = Images(doc);
    // The picture's data never leaks into the text.
    QVERIFY(!doc.toPlainText().contains(QString::fromUtf8("0102")));
    QVERIFY(!doc.toPlainText().contains(QString::fromUtf8("89504e")));
    if (!shown.isValid()) {
        QVERIFY(images.isEmpty());
        return;
    }
    QCOMPARE(images.size(), 1);
    // The displayed size comes from the format; the stored image keeps its 40x20 pixels, as the
    // next check shows.
    QCOMPARE(QSizeF(images[0].width(), images[0].height()), shown);
    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    QCOMPARE(image.size(), QSize(40, 20));
    const QColor c = image.pixelColor(20, 10);
    // JPEG shifts colours slightly, hence the tolerance.
    QVERIFY2(qAbs(c.red() - 200) < 12 && c.green() < 50 && c.blue() < 50, qPrintable(c.name()));
}

// A JPEG whose header claims a huge frame is refused before anything is allocated for it.
void TestRtfReader::oversizedJpegIsNotDecoded()
{
    QByteArray jpeg = Encoded(TestPicture(), "JPEG");
    // 0xFF 0xC0 starts a JPEG baseline frame header. A 2-byte length and a 1-byte precision follow
    // it, so bytes 5-6 hold the height and bytes 7-8 the width, big-endian.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    QVERIFY(sof > 0);
    jpeg[sof + 5] = char(0xEA); // height 60000
    jpeg[sof + 6] = char(0x60);
    jpeg[sof + 7] = char(0xEA); // width 60000
    jpeg[sof + 8] = char(0x60);
    QTextDocument doc;
    TRtfReader reader;
    // The document still reads without error; only the picture is dropped, and the x after it is
    // kept.
    QVERIFY(reader.ReadDocument("{\\rtf1{\\pict\\jpegblip " + jpeg.toHex() + "}x}", &doc));
    QVERIFY(Images(doc).isEmpty());
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("x"));
}

void TestRtfReader::deepNestingIsBounded()
{
    const int levels = 100000;
    // 100000 nested groups, far beyond MaxDepth.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(levels, '{') + "\\b x" + QByteArray(levels, '}') + "b}";
    QTextDocument doc;
    TRtfReader reader;
    QVERIFY(!reader.ReadDocument(deep, &doc));
    QVERIFY(!reader.errorString().isEmpty());
    // The text survives, and the document's own end is still found.
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("axb"));

    // Together with the document's own group this nests exactly MaxDepth levels, which must read
    // without error.
    const int allowed = TRtfReader::MaxDepth - 1;
    const QByteArray nested = "{\\rtf1 a" + QByteArray(allowed, '{') + "\\b x" + QByteArray(allowed, '}') + "b}";
    // The same reader and document are reused; this read replaces the first result.
    QVERIFY2(reader.ReadDocument(nested, &doc), qPrintable(reader.errorString()));
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("axb"));
    // Formatting still scopes correctly through all the levels: bold inside, not after.
    QVERIFY(FormatAt(doc, QString::fromUtf8("x")).fontWeight() >= QFont::Bold);
    QVERIFY(FormatAt(doc, QString::fromUtf8("b")).fontWeight() < QFont::Bold);
}

void TestRtfReader::device()
{
    QTextDocument doc;
    TRtfReader reader;
    QByteArray data("{\\rtf1 eins}");
    // The buffer is handed over unopened, and the read still succeeds.
    QBuffer buffer(&data);
    QVERIFY(reader.ReadDocument(&buffer, &doc));
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("eins"));

    // A second read replaces the content; an unreadable source leaves an empty document.
    QFile missing(QString::fromUtf8(TEST_DATA_DIR "/rtf/fehlt.rtf"));
    QVERIFY(!reader.ReadDocument(&missing, &doc));
    QVERIFY(reader.hasError());
    // The failed read also removed the earlier 'eins'.
    QCOMPARE(doc.toPlainText(), QString());
    // A null device is refused with false.
    QVERIFY(!reader.ReadDocument(static_cast<QIODevice*>(nullptr), &doc));
}

// Every measure within the reader's clamps, but together taller than Qt's layout can finish (about 2^23
// pixels): the reader stops at its bound, and the pane lays out what it built.
void TestRtfReader::tallDocumentsAreBounded_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("complete");
    // \fs3276 is 1638 pt per letter, so 3300 short words exceed the height bound.
    QTest::newRow("\\fs3276, 3,300 words") << QByteArray("{\\rtf1\\fs3276 " + QByteArray("a ").repeated(3300) + "}") << false;
    // \sa31680 adds 2112 px per paragraph: 4000 paragraphs come to 8,448,000 px and fail, while
    // the 1000 of the next row, 2,112,000 px, fit.
    QTest::newRow("\\sa31680, 4,000 paragraphs") << QByteArray("{\\rtf1\\sa31680 " + QByteArray("\\par ").repeated(4000) + "}") << false;
    QTest::newRow("\\sa31680, 1,000 paragraphs") << QByteArray("{\\rtf1\\sa31680 " + QByteArray("\\par ").repeated(1000) + "}") << true;
    QTest::newRow("\\fs24, 20,000 characters") << QByteArray("{\\rtf1 " + QByteArray("Wort ").repeated(4000) + "}") << true;
}

void TestRtfReader::tallDocumentsAreBounded()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, complete);
    TRichView view;
    view.resize(300, 200);
    // Shown before loading, so the load happens in a pane with real layout.
    view.show();
    // LoadRtf's result tells whether the whole document was loaded.
    QCOMPARE(view.LoadRtf(data), complete);
    if (!complete)
        QVERIFY2(view.LoadError().contains(QString::fromUtf8("zu lang")), qPrintable(view.LoadError()));
    const qreal height = view.document()->documentLayout()->documentSize().height();
    // Whatever was built, its laid-out height stays within MaxHeight.
    QVERIFY2(height <= TRtfReader::MaxHeight, qPrintable(QString::number(height)));
    // Lets deferred layout and paint events run on the loaded document before the view is
    // destroyed.
    QCoreApplication::processEvents();
}

// One memo's pictures together hold no more pixels than one picture may have.
void TestRtfReader::picturesOfADocumentAreBounded()
{
    // 4000 x 5000 = 20,000,000 pixels, within MaxPicturePixels on its own; Format_Mono keeps the
    // encoded PNG small.
    QImage big(4000, 5000, QImage::Format_Mono);
    big.fill(0);
    QVERIFY(qint64(big.width()) * big.height() <= TRtfReader::MaxPicturePixels);
    // A goal of 150 twips shows each large picture at 10x10 px, so the bound is on the pixels
    // held, not on the size shown.
    const QByteArray large = "{\\pict\\pngblip\\picwgoal150\\pichgoal150 " + Hex(Encoded(big, "PNG")) + "}";
    const QByteArray small = "{\\pict\\pngblip " + Hex(Encoded(TestPicture(), "PNG")) + "}";
    QTextDocument doc;
    TRtfReader reader;
    // In order: one small picture, twenty large ones, then one more small one.
    QVERIFY(reader.ReadDocument("{\\rtf1 " + small + large.repeated(20) + small + "}", &doc));
    qint64 pixels = 0;
    int largeShown = 0;
    for (const QTextImageFormat& f : Images(doc)) {
        const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        pixels += qint64(image.width()) * image.height();
        // Only the large pictures are 4000 pixels wide.
        largeShown += image.width() == 4000;
    }
    // Only the first large picture fits the document's pixel budget; the other 19 are dropped,
    // while the small picture after them still fits.
    QCOMPARE(largeShown, 1);
    QCOMPARE(Images(doc).size(), 3);
    QVERIFY(pixels <= TRtfReader::MaxPicturePixels);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
