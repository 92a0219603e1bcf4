/*
 * Runs three string routines through Qt Test. GetToken returns the n-th field of a text cut at one
 * delimiter, counting from 1. IndexOfText returns the position of a whole-string match in a list.
 * UnscrambleText turns a stored scrambled notice back into readable text. For GetToken and
 * IndexOfText, a _data slot builds a table, and QTest runs the slot of the same name once for each
 * row. unscramble checks fixed values with no table.
 */
#include "MV_StringRoutine.h"
#include "entschl.h"

#include <QTest>

class TestRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getToken_data();
    void getToken();
    void indexOfText_data();
    void indexOfText();
    void unscramble();
};

void TestRoutines::getToken_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QChar>("delim");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // The delimiter is built once and streamed into every row that splits at a semicolon.
    const QChar semi(u';');
    QTest::newRow("first of three") << "a;b;c" << semi << 1 << "a";
    QTest::newRow("middle") << "a;b;c" << semi << 2 << "b";
    QTest::newRow("last of three") << "a;b;c" << semi << 3 << "c";
    // Any index outside 1..field count yields an empty string, not an error. Three fields with n =
    // 4, 0 or -1 all give "".
    QTest::newRow("beyond the last") << "a;b;c" << semi << 4 << "";
    QTest::newRow("index 0") << "a;b;c" << semi << 0 << "";
    QTest::newRow("negative index") << "a;b;c" << semi << -1 << "";
    QTest::newRow("empty text") << "" << semi << 1 << "";
    // Consecutive delimiters are not merged. "a;;c" has three fields, "a", "" and "c", so the
    // empty one still takes position 2.
    QTest::newRow("empty field between") << "a;;c" << semi << 2 << "";
    QTest::newRow("field after the empty one") << "a;;c" << semi << 3 << "c";
    QTest::newRow("empty last field") << "a;b;" << semi << 3 << "";
    QTest::newRow("after the empty last field") << "a;b;" << semi << 4 << "";
    QTest::newRow("empty first field") << ";b" << semi << 1 << "";
    QTest::newRow("no delimiter, first") << "abc" << semi << 1 << "abc";
    QTest::newRow("no delimiter, second") << "abc" << semi << 2 << "";
    // Splitting "77,205,208" at ',' gives 77, 205 and 208, so field 2 is "205".
    QTest::newRow("comma list of codes") << "77,205,208" << QChar(u',') << 2 << "205";
    // Only the given delimiter splits, so the semicolon stays inside field 1.
    QTest::newRow("other delimiter not split") << "a;b,c" << QChar(u',') << 1 << "a;b";

    // Beyond the old 255 limits: a long text and a high index.
    QStringList many;
    // Builds "1,2,...,300", where field k reads as the number k. Any wrong count therefore shows
    // as a wrong number.
    for (int i = 1; i <= 300; ++i)
        many << QString::number(i);
    QTest::newRow("field 300 of a long text") << many.join(u',') << QChar(u',') << 300 << "300";
    // If the index were kept in 8 bits, 256 would become 0 and return "", not "256".
    QTest::newRow("field 256 is not field 0") << many.join(u',') << QChar(u',') << 256 << "256";
}

void TestRoutines::getToken()
{
    QFETCH(QString, s);
    QFETCH(QChar, delim);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(GetToken(s, delim, n), expected);
}

void TestRoutines::indexOfText_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("expected");

    // With two entries that both fold to "wort", the lower index (1) is returned.
    QTest::newRow("first match wins") << QStringList{"x", "WORT", "wort"} << "wort" << 1;
    QTest::newRow("lower umlaut is not the capital one") << QStringList{"x", "ÄRGER"} << "ärger" << -1;
    QTest::newRow("capital umlaut against lower one") << QStringList{"x", "ärger"} << "ÄRGER" << -1;
    // The rows expect folding only for A–Z: Ä must match Ä exactly, while the other letters fold.
    QTest::newRow("same umlaut, letters folded") << QStringList{"Ärger"} << "ÄRGER" << 0;
    QTest::newRow("sharp s is not folded") << QStringList{"STRASSE"} << "straße" << -1;
    QTest::newRow("number text") << QStringList{"12", "123"} << "123" << 1;
    // Matching is on the whole entry. A list entry that merely starts with the text does not
    // count.
    QTest::newRow("not a prefix match") << QStringList{"1234"} << "123" << -1;
    QTest::newRow("z folds to Z") << QStringList{"x", "ZOLL"} << "zoll" << 1;
    QTest::newRow("Z folds to z") << QStringList{"x", "zoll"} << "ZOLL" << 1;
    // The characters just after 'z' and 'Z' must not be treated as letters.
    QTest::newRow("letters next to z stay apart") << QStringList{"{", "["} << "z" << -1;
    QTest::newRow("empty list") << QStringList{} << "a" << -1;
    // An empty text matches an empty entry like any other string.
    QTest::newRow("empty entry") << QStringList{"a", ""} << "" << 1;
}

void TestRoutines::indexOfText()
{
    QFETCH(QStringList, list);
    QFETCH(QString, s);
    QFETCH(int, expected);
    QCOMPARE(IndexOfText(list, s), expected);
}

void TestRoutines::unscramble()
{
    // The stored constant is read as UTF-8 before unscrambling. The result must be exactly these
    // 20 characters.
    const QString notice = UnscrambleText(QString::fromUtf8(ScrambledNotice));
    QCOMPARE(notice, QStringLiteral("2004-2013 by Morvane"));
    QCOMPARE(notice.size(), 20);
    QCOMPARE(UnscrambleText(QString::fromUtf8(ScrambledNoticeLine)),
             QStringLiteral(" Copyright (c) 2004-2013 Morvane - Alle Rechte vorbehalten"));
    // An empty input gives an empty result.
    QCOMPARE(UnscrambleText(QString()), QString());
    // Characters below the constant wrap around instead of breaking the length.
    QCOMPARE(UnscrambleText(QStringLiteral("\x01\x02")).size(), 2);
}

QTEST_MAIN(TestRoutines)
#include "tst_routines.moc"
