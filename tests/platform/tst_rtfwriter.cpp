/*
 * Checks that RtfText turns a QString into an RTF text fragment and that TRtfReader, reading that
 * fragment inside a minimal cp1252 document, gives back the expected plain text. Each data row
 * pairs an input with the exact expected bytes and the text expected after the round trip.
 */
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTest>
#include <QTextDocument>

class TestRtfWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapes_data();
    void escapes();
};

void TestRtfWriter::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("plain") << "Frage 12" << QByteArray("Frage 12") << "Frage 12";
    // Backslash and braces are RTF's escape and group characters, so each gets a backslash in
    // front.
    QTest::newRow("group and escape characters") << "a\\b {c}" << QByteArray("a\\\\b \\{c\\}") << "a\\b {c}";
    QTest::newRow("umlauts as code page bytes") << QString::fromUtf8("Prüfung ß")
                                                << QByteArray("Pr\\'fcfung \\'df") << QString::fromUtf8("Prüfung ß");
    QTest::newRow("euro sign from the 0x80 row") << QString::fromUtf8("5 €") << QByteArray("5 \\'80")
                                                 << QString::fromUtf8("5 €");
    QTest::newRow("outside the code page") << QString::fromUtf8("Ω") << QByteArray("\\u937?") << QString::fromUtf8("Ω");
    QTest::newRow("high code unit is negative") << QString(QChar(0xFB01)) << QByteArray("\\u-1279?")
                                                << QString(QChar(0xFB01));
    // CR is dropped and LF becomes \line, so reading back yields "\n" alone.
    QTest::newRow("line break, tab, CR dropped") << "a\r\nb\tc" << QByteArray("a\\line b\\tab c")
                                                 << "a\nb\tc";
    QTest::newRow("empty") << "" << QByteArray() << "";
}

void TestRtfWriter::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QFETCH(QString, readBack);

    QCOMPARE(RtfText(text), rtf);
    QTextDocument Doc;
    TRtfReader Reader;
    // The header declares code page 1252, which the \'xx bytes in the rows are decoded by.
    Reader.ReadDocument("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + RtfText(text) + "}", &Doc);
    QCOMPARE(Doc.toPlainText(), readBack);
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
