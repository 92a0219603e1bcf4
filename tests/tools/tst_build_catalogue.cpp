/*
 * Tests the catalogue builder, an external program started with QProcess, from its question source
 * to the archive the trainer opens. A valid source is Sample's two hand-written questions plus
 * Filler's 94 generated ones, which together meet the sheet rules. Build writes that source and a
 * pairs table into a temporary folder, and Run starts the builder on them. A successful build is
 * unpacked with TZipMaster and read back through TDbf in the 61-column catalogue layout. A refused
 * build must exit with 1, name the fault on standard error and leave no archive.
 */
#include "ArchivePassword.h"
#include "CatalogueLayout.h"
#include "Dbf.h"
#include "ZipMaster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char* const Sample =
    "# Kommentar\n"
    "FRNR: 7\n"
    "BEREICH: Verkehrskreise\n"
    "PUNKTE: 2\n"
    "BOGEN: 1, 12\n"
    "NICHTKURZ: nein\n"
    "RICHTIG: C\n"
    "FRAGE: Welcher Kanal gilt im Verkehrskreis Schiff-Schiff?\n"
    "  Zweite Zeile: äöü ß „zitiert“ €\n"
    "A: Kanal 16\n"
    "B: Kanal 11\n"
    "C: {\\rtf1\\ansi {\\b Kanal 10}}\n"
    "D: Kanal 13\n"
    "\n"
    "\n"
    "FRNR: 8\n"
    "BEREICH: Sprechfunk\n"
    "PUNKTE: 1\n"
    "BOGEN:\n"
    "NICHTKURZ: ja\n"
    "# Kommentare auch mitten im Block\n"
    "RICHTIG: A\n"
    "FRAGE: Zweite Frage\n"
    "A: erste Antwort\n"
    "B: zweite Antwort\n"
    "C: dritte Antwort\n"
    "D: vierte Antwort\n";

// Questions that complete the sample to a catalogue the builder accepts: with question 7 (2 points, sheets
// 1 and 12) every sheet offers 16 questions worth 21 points and the whole catalogue 125 points. Two-point
// questions stand on two sheets each; one-point questions on two, the last two on three. The sheets are
// dealt out in turn, so no question names a sheet twice.
QByteArray Filler()
{
    // twos gets four full rounds of sheets 1..12 and a fifth round without 1 and 12, 58 entries in
    // all; paired off, they make 29 two-point questions. Sheets 1 and 12 get four of these each,
    // and question 7 gives them their fifth.
    QList<int> twos, ones;
    for (int round = 0; round < 5; ++round)
        for (int s = 1; s <= 12; ++s)
            if (round < 4 || (s != 1 && s != 12))
                twos.append(s);
    // ones gets eleven rounds of 1..12, 132 entries, so every sheet carries eleven one-point
    // questions.
    for (int round = 0; round < 11; ++round)
        for (int s = 1; s <= 12; ++s)
            ones.append(s);
    QByteArray out;
    // Filler numbers start at 1000, with the two-point questions first, so 1000 stands on sheets 1
    // and 2 and 1005 on sheets 11 and 12.
    int frnr = 1000;
    auto add = [&out, &frnr](int Points, const QList<int>& Sheets) {
        QStringList sheets;
        for (int s : Sheets)
            sheets.append(QString::number(s));
        out += "\nFRNR: " + QByteArray::number(frnr++) + "\nBEREICH: Sprechfunk\nPUNKTE: " + QByteArray::number(Points)
            + "\nBOGEN: " + sheets.join(QLatin1Char(',')).toLatin1()
            + "\nNICHTKURZ: nein\nRICHTIG: A\nFRAGE: Füllfrage\nA: eins\nB: zwei\nC: drei\nD: vier\n";
    };
    for (qsizetype i = 0; i < twos.size(); i += 2)
        add(2, twos.mid(i, 2));
    // Below entry 126 the ones go two at a time, making 63 questions; the last six entries, sheets
    // 7..9 and 10..12, make two questions of three. That gives 29 + 65 = 94 questions and 58 + 65
    // = 123 points, and question 7 adds 2 for 125.
    for (qsizetype i = 0; i < ones.size(); i += i < 126 ? 2 : 3)
        add(1, ones.mid(i, i < 126 ? 2 : 3));
    return out;
}

QByteArray ValidSource()
{
    return QByteArray(Sample) + Filler();
}

// Opens the catalogue table with the 61 fields bound by name and type, as the trainer binds them.
void OpenCatalogue(TDbf& Table, const QString& Dir)
{
    Table.setFilePath(Dir + QLatin1String("\\"));
    Table.setTableName(QString::fromLatin1("ZANDOKAT.dbf"));
    for (const TDbfColumn& c : CatalogueColumns())
        Table.AddField(c.Name, c.DataType());
    Table.Open();
}

// Unpacks Archive into Dir and returns the result of TZipMaster::Extract; when Codes is given,
// every code passed to OnMessage is appended to it.
int Extract(const QString& Archive, const QString& Dir, QList<int>* Codes = nullptr)
{
    TZipMaster zip;
    zip.setDLLDirectory(QString::fromLatin1(OLVARO_BIN_DIR));
    zip.setPassword(QString::fromLatin1(ArchivePassword()));
    zip.setUnattended(true);
    zip.setExtrOverwrite(true);
    zip.setExtrBaseDir(Dir);
    zip.setRootDir(Dir);
    zip.setZipFileName(Archive);
    zip.OnMessage = [Codes](TZipMaster*, int Code, const QString&) {
        if (Codes)
            Codes->append(Code);
    };
    return zip.Extract();
}

} // namespace

// The catalogue builder: from the source to the archive the trainer opens.
class TestBuildCatalogue : public QObject
{
    Q_OBJECT

private:
    // Runs the builder on a source file; returns its exit code, with its error output in Errors.
    int Run(const QString& SourceFile, const QString& Dir, QString& Errors)
    {
        QProcess p;
        // The builder takes the source, a work folder and the output archive path, the last two
        // under Dir.
        p.start(QString::fromLatin1(BUILD_CATALOGUE),
                {SourceFile, Dir + QLatin1String("/work"), Dir + QLatin1String("/out/ZANDOKATDemo.MDB")});
        // A builder that has not finished within 60 seconds, or that crashed, counts as -1 and
        // never as a real exit code.
        if (!p.waitForFinished(60000))
            return -1;
        Errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Runs the builder on Source with the pairs table Pairs beside it (none when Pairs is null).
    int Build(const QByteArray& Source, const QString& Dir, QString& Errors, const QByteArray& Pairs = "# keine\n")
    {
        // The source is always written as fragen.txt, the file name every expected message starts
        // with.
        QFile f(Dir + QLatin1String("/fragen.txt"));
        // A failed open or a short write returns -1, so the test fails before the builder runs.
        if (!f.open(QIODevice::WriteOnly) || f.write(Source) != Source.size())
            return -1;
        f.close();
        // A null Pairs writes no paare.txt; the default is a table that holds only a comment.
        if (!Pairs.isNull()) {
            QFile p(Dir + QLatin1String("/paare.txt"));
            if (!p.open(QIODevice::WriteOnly) || p.write(Pairs) != Pairs.size())
                return -1;
        }
        return Run(f.fileName(), Dir, Errors);
    }

private Q_SLOTS:
    void buildsTheArchiveFromTheSource()
    {
        QTemporaryDir dir;
        QString errors;
        // On failure, QVERIFY2 prints the builder's error output.
        QVERIFY2(Build(ValidSource(), dir.path(), errors) == 0, qPrintable(errors));
        const QString target = dir.filePath(QLatin1String("extracted"));
        QVERIFY(QDir().mkpath(target));
        // 4 is expected, as many as the files that demoArchiveHoldsTwelveSheets looks for after an
        // extraction.
        QCOMPARE(Extract(dir.filePath(QLatin1String("out/ZANDOKATDemo.MDB")), target), 4);

        TDbf t;
        OpenCatalogue(t, target);
        const QList<TDbfColumn> layout = CatalogueColumns();
        QCOMPARE(layout.size(), 61);
        QCOMPARE(t.Table()->Columns().size(), 61);
        for (int i = 0; i < 61; ++i) {
            QCOMPARE(t.Table()->Columns()[i].Name, layout[i].Name);
            QCOMPARE(t.Table()->Columns()[i].Type, layout[i].Type);
        }
        auto f = [&t](const char* Name) { return t.FieldByName(QString::fromLatin1(Name)); };
        // Sample's two questions plus Filler's 94.
        QCOMPARE(t.RecordCount(), 2 + 94);
        QCOMPARE(f("FRNR")->AsInteger(), 7);
        // Question 7, with RICHTIG: C, must read F1 3.
        QCOMPARE(f("F1")->AsInteger(), 3);
        QCOMPARE(f("PUNKTE")->AsInteger(), 2);
        QCOMPARE(f("BEREICH")->AsString(), QString::fromLatin1("Verkehrskreise"));
        QCOMPARE(f("BEREICHID")->AsInteger(), 3);
        // BOGENn is 1 for each sheet the question names, here 1 and 12, and 0 for the others;
        // BOGEN13 and NORMBO20 exist but stay 0.
        QCOMPARE(f("BOGEN1")->AsInteger(), 1);
        QCOMPARE(f("BOGEN2")->AsInteger(), 0);
        QCOMPARE(f("BOGEN12")->AsInteger(), 1);
        QCOMPARE(f("BOGEN13")->AsInteger(), 0);
        QCOMPARE(f("NORMBO20")->AsInteger(), 0);
        QCOMPARE(f("F2")->AsInteger(), 0);
        QVERIFY(!f("NICHTKURZ")->IsNull() && !f("NICHTKURZ")->AsBoolean());
        QVERIFY(!f("RICHTIGF")->IsNull() && !f("RICHTIGF")->AsBoolean());
        QVERIFY(f("DATE")->AsDate().isValid());
        QVERIFY(f("SW1")->IsNull() && f("NICHTBEI")->IsNull() && f("ANTWORT")->IsNull());
        // The continuation line is joined with CR LF and its leading spaces dropped, and the
        // non-ASCII characters come back unchanged.
        QCOMPARE(f("FRAGE")->AsString(),
                 QString::fromUtf8("Welcher Kanal gilt im Verkehrskreis Schiff-Schiff?\r\nZweite Zeile: äöü ß „zitiert“ €"));
        QCOMPARE(f("LOESUNG")->AsString(), QString::fromLatin1("Kanal 16"));
        // The RTF answer is stored byte for byte.
        QCOMPARE(f("LOESUNG3")->AsBytes(), QByteArray("{\\rtf1\\ansi {\\b Kanal 10}}"));
        t.Next();
        QCOMPARE(f("FRNR")->AsInteger(), 8);
        QVERIFY(f("NICHTKURZ")->AsBoolean());
        // Question 8 has an empty BOGEN, so it stands on no sheet.
        for (int n = 1; n <= 12; ++n)
            QCOMPARE(t.FieldByName(QString::fromLatin1("BOGEN%1").arg(n))->AsInteger(), 0);

        QFile plain(target + QLatin1String("/UBIvoll.rvf")), answers(target + QLatin1String("/UBIvollA.rvf"));
        QVERIFY(plain.open(QIODevice::ReadOnly) && answers.open(QIODevice::ReadOnly));
        // Both files are RTF; only the one with answers holds the "Richtig:" lines, and question
        // 7's umlauts appear in it as RTF hex escapes.
        const QByteArray p = plain.readAll(), a = answers.readAll();
        QVERIFY(p.startsWith("{\\rtf1") && a.startsWith("{\\rtf1"));
        QVERIFY(p.contains("Kanal 10") && p.contains("\\'e4\\'f6\\'fc"));
        QVERIFY(!p.contains("Richtig:"));
        QVERIFY(a.contains("Richtig: C"));
    }

    void sixDigitNumberFillsItsField()
    {
        QByteArray source = ValidSource();
        // 999999 is the highest number the builder allows, and it must come back in full from the
        // FRNR field.
        source.replace("FRNR: 8", "FRNR: 999999");
        QTemporaryDir dir;
        QString errors;
        QVERIFY2(Build(source, dir.path(), errors) == 0, qPrintable(errors));
        const QString target = dir.filePath(QLatin1String("extracted"));
        QVERIFY(QDir().mkpath(target));
        QCOMPARE(Extract(dir.filePath(QLatin1String("out/ZANDOKATDemo.MDB")), target), 4);
        TDbf t;
        OpenCatalogue(t, target);
        // Next moves to the second record, question 8 under its new number.
        t.Next();
        QCOMPARE(t.FieldByName(QString::fromLatin1("FRNR"))->AsInteger(), 999999);
    }

    void refusesBadSource_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");

        // Each row replaces the first column's text in ValidSource with the second column's and
        // expects the error output to contain the third column.
        QTest::newRow("number twice") << QByteArray("FRNR: 8") << QByteArray("FRNR: 7") << "fragen.txt:16: FRNR 7 doppelt (zuerst in Zeile 2)";
        QTest::newRow("number 0") << QByteArray("FRNR: 8") << QByteArray("FRNR: 0") << "fragen.txt:16: FRNR muss eine ganze Zahl von 1 bis 999999 sein.";
        QTest::newRow("number of seven digits") << QByteArray("FRNR: 8") << QByteArray("FRNR: 1000000") << "fragen.txt:16: FRNR muss eine ganze Zahl von 1 bis 999999 sein.";
        QTest::newRow("number not a number") << QByteArray("FRNR: 8") << QByteArray("FRNR: 8a") << "fragen.txt:16: FRNR muss";
        QTest::newRow("answer missing") << QByteArray("D: vierte Antwort\n") << QByteArray() << "Schlüssel D fehlt";
        QTest::newRow("keys out of order") << QByteArray("PUNKTE: 2\nBOGEN: 1, 12") << QByteArray("BOGEN: 1, 12\nPUNKTE: 2") << "fragen.txt:4: Schlüssel PUNKTE erwartet, BOGEN gefunden";
        QTest::newRow("unknown key") << QByteArray("D: Kanal 13\n") << QByteArray("D: Kanal 13\nE: Kanal 14\n") << "Unerwarteter Schlüssel E";
        QTest::newRow("correct answer E") << QByteArray("RICHTIG: C") << QByteArray("RICHTIG: E") << "fragen.txt:7: RICHTIG muss";
        QTest::newRow("three points") << QByteArray("PUNKTE: 2") << QByteArray("PUNKTE: 3") << "PUNKTE muss 1 oder 2";
        QTest::newRow("sheet 13") << QByteArray("BOGEN: 1, 12") << QByteArray("BOGEN: 1, 13") << "\"13\" ist keine Bogennummer";
        QTest::newRow("sheet 0") << QByteArray("BOGEN: 1, 12") << QByteArray("BOGEN: 0") << "\"0\" ist keine Bogennummer";
        QTest::newRow("sheet twice") << QByteArray("BOGEN: 1, 12") << QByteArray("BOGEN: 12,12") << "Bogen 12 doppelt";
        QTest::newRow("unknown area") << QByteArray("BEREICH: Verkehrskreise") << QByteArray("BEREICH: Seefunk") << "fünf Fragebereiche";
        QTest::newRow("NICHTKURZ neither ja nor nein") << QByteArray("NICHTKURZ: ja") << QByteArray("NICHTKURZ: yes") << "ja oder nein";
        QTest::newRow("empty answer") << QByteArray("B: zweite Antwort") << QByteArray("B: ") << "B ist leer";
        QTest::newRow("character not in Windows-1252") << QByteArray("A: Kanal 16") << QByteArray("A: Kanal 16 → 10") << "U+2192";
        QTest::newRow("unbalanced RTF") << QByteArray("Kanal 10}}") << QByteArray("Kanal 10}") << "Klammern";
        QTest::newRow("continuation without a key") << QByteArray("# Kommentar\n") << QByteArray("  lose Zeile\n") << "fragen.txt:1: Fortsetzungszeile";
        // Replacing the whole source with a comment leaves no question at all.
        QTest::newRow("no question at all") << ValidSource() << QByteArray("# leer\n") << "keine Frage";
        // The sheet rules, checked once the source reads well.
        QTest::newRow("two sheets a point short") << QByteArray("PUNKTE: 2\nBOGEN: 1, 12") << QByteArray("PUNKTE: 1\nBOGEN: 1, 12")
                                                 << "fragen.txt: Bogen 12 hat 20 Punkte, verlangt sind 21";
        QTest::newRow("whole catalogue a point short") << QByteArray("PUNKTE: 2\nBOGEN: 1, 12") << QByteArray("PUNKTE: 1\nBOGEN: 1, 12")
                                                      << "Der Gesamtkatalog bietet 124 Punkte an, verlangt sind 125";
        // Question 8 made short adds its point to the catalogue total, 126, even though it stands
        // on no sheet.
        QTest::newRow("offered question on no sheet") << QByteArray("NICHTKURZ: ja") << QByteArray("NICHTKURZ: nein")
                                                     << "Der Gesamtkatalog bietet 126 Punkte an";
        // Question 8 put on sheet 3 and made short gives that sheet a seventeenth question.
        QTest::newRow("seventeen questions on a sheet") << QByteArray("BOGEN:\nNICHTKURZ: ja") << QByteArray("BOGEN: 3\nNICHTKURZ: nein")
                                                       << "fragen.txt: Bogen 3 hat 17 Fragen, verlangt sind 16.";
        // Question 7 made not-short drops out of sheets 1 and 12, leaving 15 questions on each.
        QTest::newRow("not-short question does not count") << QByteArray("BOGEN: 1, 12\nNICHTKURZ: nein") << QByteArray("BOGEN: 1, 12\nNICHTKURZ: ja")
                                                           << "fragen.txt: Bogen 1 hat 15 Fragen";
    }

    void refusesBadSource()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QByteArray source = ValidSource();
        // The edit must find its text; otherwise the row would run on the unchanged valid source.
        QVERIFY(source.contains(from));
        source.replace(from, to);
        QTemporaryDir dir;
        QString errors;
        // Exit code 1 is the refusal; -1 from Run would mean a timeout or a crash.
        QCOMPARE(Build(source, dir.path(), errors), 1);
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QVERIFY(!QFile::exists(dir.filePath(QLatin1String("out/ZANDOKATDemo.MDB"))));
    }

    void refusesPairsOnOneSheet_data()
    {
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<QString>("message");
        // Filler question 1000 stands on sheets 1 and 2, 1001 on 3 and 4, 1005 on 11 and 12; question 7 on 1 and 12.
        QTest::newRow("pair on one sheet") << QByteArray("# Kommentar\n\n7 1000  # teilen Bogen 1\n")
                                           << "paare.txt:3: Bogen 1 enthält beide Fragen des Paares 7 und 1000.";
        QTest::newRow("pair on the last sheet") << QByteArray("7 1005\n")
                                                << "paare.txt:1: Bogen 12 enthält beide Fragen des Paares 7 und 1005.";
        // 7 1001 and 1000 1001 are kept apart; the third line, 1000 7, shares sheet 1.
        QTest::newRow("second of several pairs") << QByteArray("7 1001\n1000 1001\n1000 7\n")
                                                 << "paare.txt:3: Bogen 1 enthält beide Fragen des Paares 1000 und 7.";
        QTest::newRow("unknown question") << QByteArray("7 4711\n") << "paare.txt:1: Frage 4711 gibt es im Katalog nicht.";
        QTest::newRow("one number") << QByteArray("7\n") << "paare.txt:1: Zwei Fragenummern erwartet, gefunden \"7\".";
        QTest::newRow("three numbers") << QByteArray("7 1001 1002\n") << "Zwei Fragenummern erwartet";
        QTest::newRow("not a number") << QByteArray("7 acht\n") << "Zwei Fragenummern erwartet";
        QTest::newRow("question with itself") << QByteArray("7 7\n") << "Frage 7 bildet kein Paar mit sich selbst.";
        // QByteArray() is null, so Build writes no paare.txt.
        QTest::newRow("no pairs table") << QByteArray() << "paare.txt kann nicht gelesen werden";
    }

    void refusesPairsOnOneSheet()
    {
        QFETCH(QByteArray, pairs);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString errors;
        QCOMPARE(Build(ValidSource(), dir.path(), errors, pairs), 1);
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QVERIFY(!QFile::exists(dir.filePath(QLatin1String("out/ZANDOKATDemo.MDB"))));
    }

    // Pairs on different sheets, or with a question no sheet offers, are what the table asks for.
    void acceptsPairsKeptApart()
    {
        QTemporaryDir dir;
        QString errors;
        // 7 8 passes because question 8 stands on no sheet.
        QVERIFY2(Build(ValidSource(), dir.path(), errors, "7 1001\n7 8\n1000 1001\n") == 0, qPrintable(errors));
        QVERIFY(QFile::exists(dir.filePath(QLatin1String("out/ZANDOKATDemo.MDB"))));
    }

    // The catalogue source of the program keeps the sheet rules and its pairs table, read as it stands.
    void demoSourceKeepsTheSheetRules()
    {
        QTemporaryDir dir;
        QString errors;
        // Run is used rather than Build, so the source and the pairs table beside it are read
        // unchanged; only the output goes to the temporary folder.
        QVERIFY2(Run(QString::fromUtf8(CATALOGUE_SOURCE), dir.path(), errors) == 0, qPrintable(errors));
    }

    // The archive built from data/catalogue: what the trainer needs of it.
    void demoArchiveHoldsTwelveSheets()
    {
        const QString archive = QString::fromLatin1(DEMO_ARCHIVE);
        if (!QFile::exists(archive))
            QSKIP("the demo archive is not built (no data/catalogue/fragen.txt)");
        QTemporaryDir dir;
        QList<int> codes;
        QCOMPARE(Extract(archive, dir.path(), &codes), 4);
        // No OnMessage code may arrive during the extraction.
        QCOMPARE(codes, QList<int>());

        TDbf t;
        OpenCatalogue(t, dir.path());
        int sheet = 0;
        // The filter reads sheet by reference, so setting sheet picks the sheet: it keeps short
        // questions with BOGEN<sheet> at 1 or more, or every short question when sheet is 0.
        t.OnFilterRecord = [&sheet](TDbf* D, bool& Accept) {
            Accept = !D->FieldByName(QString::fromLatin1("NICHTKURZ"))->AsBoolean()
                && (sheet == 0 || D->FieldByName(QString::fromLatin1("BOGEN%1").arg(sheet))->AsInteger() >= 1);
        };
        TField* points = t.FieldByName(QString::fromLatin1("PUNKTE"));
        for (sheet = 1; sheet <= 12; ++sheet) {
            t.setFiltered(true);
            int count = 0, sum = 0;
            t.DisableControls();
            // The filtered records are counted from Last back to Bof with Prior.
            t.Last();
            while (!t.Bof()) {
                sum += points->AsInteger();
                ++count;
                t.Prior();
            }
            t.EnableControls();
            QVERIFY2(count == 16 && sum == 21, qPrintable(QString::fromLatin1("Bogen %1: %2 Fragen, %3 Punkte").arg(sheet).arg(count).arg(sum)));
        }

        // sheet goes back to 0 and the filter is turned off for one pass over every record.
        sheet = 0;
        t.setFiltered(false);
        QSet<int> numbers, letters;
        int total = 0, notShort = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const int frnr = t.FieldByName(QString::fromLatin1("FRNR"))->AsInteger();
            // No FRNR may appear twice.
            QVERIFY2(!numbers.contains(frnr), qPrintable(QString::number(frnr)));
            numbers.insert(frnr);
            letters.insert(t.FieldByName(QString::fromLatin1("F1"))->AsInteger());
            if (t.FieldByName(QString::fromLatin1("NICHTKURZ"))->AsBoolean())
                ++notShort;
            else
                total += points->AsInteger();
        }
        QVERIFY(numbers.size() >= 100);
        // Across the catalogue, F1 takes each of 1 to 4 and no other value.
        QCOMPARE(letters, (QSet<int>{1, 2, 3, 4}));
        QVERIFY(notShort > 0);
        // The pass mark of 100 points is 80 % of the whole catalogue.
        QCOMPARE(total, 125);
        t.Close();
        // The extraction must have produced the table, its DBT file and both RTF files.
        for (const char* name : {"ZANDOKAT.dbf", "ZANDOKAT.DBT", "UBIvoll.rvf", "UBIvollA.rvf"})
            QVERIFY(QFile::exists(dir.filePath(QString::fromLatin1(name))));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object, which suits tests that
// create no widget.
QTEST_GUILESS_MAIN(TestBuildCatalogue)
#include "tst_build_catalogue.moc"
