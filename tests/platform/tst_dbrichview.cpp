/*
 * Writes a three-record table holding a plain-text memo, an RTF memo and a null memo, then binds a
 * TDBRichView to its FRAGE column through a TDataSource. The test checks the shown text as the
 * table opens, moves, has its controls disabled and enabled again, and closes.
 */
#include "DBRichView.h"
#include "Dbf.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

// The data-aware memo pane follows the current record of its table.
class TestDBRichView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheMemoOfTheCurrentRecord()
    {
        QTemporaryDir dir;
        TDbfColumn num;
        num.Name = QString::fromLatin1("NUM");
        num.Type = 'N';
        num.Length = 2;
        TDbfColumn memo;
        memo.Name = QString::fromLatin1("FRAGE");
        memo.Type = 'M';
        memo.Length = 10;
        TDbfWriter w({num, memo});
        // Read through the table's code page, \xe4 shows as ä, and CR LF becomes a single line
        // break.
        QVERIFY(w.AppendRecord({1, QByteArray("Erste Zeile\r\nzweite Zeile mit \xe4")}));
        QVERIFY(w.AppendRecord({2, QByteArray("{\\rtf1\\ansi {\\b Fett} normal}")}));
        QVERIFY(w.AppendRecord({3, QVariant()}));
        QVERIFY(w.WriteFiles(dir.filePath(QLatin1String("Q.dbf")), dir.filePath(QLatin1String("Q.DBT"))));

        TDbf table;
        table.setFilePath(dir.path());
        table.setTableName(QString::fromLatin1("Q.dbf"));
        TDataSource source;
        source.setDataSet(&table);
        TDBRichView view;
        view.setDataSource(&source);
        // The lower-case field name still binds; before Open the pane is empty.
        view.setDataField(QString::fromLatin1("frage"));
        QVERIFY(view.toPlainText().isEmpty());

        table.Open();
        QCOMPARE(view.toPlainText(), QString::fromUtf8("Erste Zeile\nzweite Zeile mit ä"));

        table.Next();
        // The RTF is rendered rather than shown as source; position 2 lies inside "Fett", which
        // must be bold.
        QCOMPARE(view.toPlainText(), QString::fromLatin1("Fett normal"));
        QTextCursor c(view.document());
        c.setPosition(2);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

        table.Next();
        QVERIFY(view.toPlainText().isEmpty()); // a null memo

        // While the controls are disabled the pane keeps what it shows; resuming shows the current record.
        table.DisableControls();
        table.First();
        QVERIFY(view.toPlainText().isEmpty());
        table.EnableControls();
        QVERIFY(view.toPlainText().startsWith(QLatin1String("Erste Zeile")));

        table.Close();
        // Closing the table clears the pane.
        QVERIFY(view.toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestDBRichView)
#include "tst_dbrichview.moc"
