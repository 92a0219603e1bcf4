/*
 * Reads the questions of one chosen set straight from the catalogue table, lays them out as a text
 * document for printing, and keeps the print-dialog step replaceable. SheetQuestions builds each
 * record's sheet fields, filters them with AcceptRecord and turns the memo fields into plain text
 * through MemoText. PrintDocument then numbers the questions in list order. FSetup holds the step
 * that asks for the printer, which is the print dialog unless another one is installed.
 */
#include "SheetPrint.h"

#include "Cp1252.h"
#include "Dbf.h"
#include "QuestionSheets.h"
#include "RtfReader.h"
#include "Seam.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace Pelmira {

namespace {

class TPrintDialogSetup : public TPrintSetup
{
public:
    bool Setup(QPrinter& Printer, QWidget* Owner) override
    {
        QPrintDialog dialog(&Printer, Owner);
        dialog.setWindowTitle(QString::fromUtf8("Fragebögen drucken"));
        // Only an accepted dialog counts; cancelling or closing it gives false.
        return dialog.exec() == QDialog::Accepted;
    }
};

TSeam<TPrintSetup, TPrintDialogSetup> FSetup;

// A memo as plain text: the catalogue holds RTF documents and plain Windows-1252 text.
QString MemoText(const TDbfTable& Table, int Rec, int Col)
{
    // A missing column (negative index) or a null field gives an empty text.
    if (Col < 0 || Table.IsNull(Rec, Col))
        return QString();
    const QByteArray bytes = Table.AsBytes(Rec, Col);
    // Plain bytes are decoded as Windows-1252. RTF goes through a throwaway document, which leaves
    // only its text.
    if (!TRtfReader::IsRtf(bytes))
        return Win1252ToString(bytes).trimmed();
    QTextDocument doc;
    TRtfReader().ReadDocument(bytes, &doc);
    return doc.toPlainText().trimmed();
}

} // namespace

QList<TPrintQuestion> SheetQuestions(const TDbfTable& Table, int ItemIndex)
{
    // Column positions are looked up once. A negative position means the column is missing, and
    // its field is then skipped for every record.
    int bogen[12];
    for (int n = 0; n < 12; ++n)
        bogen[n] = Table.ColumnIndex(QString::fromLatin1("BOGEN%1").arg(n + 1));
    const int kurz = Table.ColumnIndex(QString::fromLatin1("NICHTKURZ"));
    const int number = Table.ColumnIndex(QString::fromLatin1("FRNR"));
    const int points = Table.ColumnIndex(QString::fromLatin1("PUNKTE"));
    const int frage = Table.ColumnIndex(QString::fromLatin1("FRAGE"));
    // The first answer's field carries no number.
    const int answers[4] = {Table.ColumnIndex(QString::fromLatin1("LOESUNG")),
                            Table.ColumnIndex(QString::fromLatin1("LOESUNG2")),
                            Table.ColumnIndex(QString::fromLatin1("LOESUNG3")),
                            Table.ColumnIndex(QString::fromLatin1("LOESUNG4"))};

    QList<TPrintQuestion> out;
    for (int rec = 0; rec < Table.RecordCount(); ++rec) {
        // Deleted records are never printed.
        if (Table.IsDeleted(rec))
            continue;
        TSheetRecord record;
        for (int n = 0; n < 12; ++n)
            if (bogen[n] >= 0 && !Table.IsNull(rec, bogen[n]))
                record.Bogen[n] = Table.AsLargeInt(rec, bogen[n]);
        if (kurz >= 0 && !Table.IsNull(rec, kurz))
            record.NichtKurz = Table.AsBoolean(rec, kurz);
        if (!AcceptRecord(ItemIndex, record))
            continue;
        TPrintQuestion q;
        // A missing number or points column prints as 0.
        q.Number = number >= 0 ? int(Table.AsLargeInt(rec, number)) : 0;
        q.Points = points >= 0 ? int(Table.AsLargeInt(rec, points)) : 0;
        q.Question = MemoText(Table, rec, frage);
        for (int i = 0; i < 4; ++i)
            q.Answers[i] = MemoText(Table, rec, answers[i]);
        out.append(q);
    }
    return out;
}

std::unique_ptr<QTextDocument> PrintDocument(const QString& Title, const QList<TPrintQuestion>& Questions)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont body(QString::fromLatin1("Arial"));
    body.setPointSize(11);
    doc->setDefaultFont(body);
    QTextCursor c(doc.get());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat title = bold;
    title.setFontPointSize(15);
    QTextBlockFormat spaced;
    spaced.setTopMargin(14);
    QTextBlockFormat answer;
    answer.setLeftMargin(24);

    c.insertText(Title.trimmed(), title);
    for (int i = 0; i < Questions.size(); ++i) {
        const TPrintQuestion& q = Questions[i];
        c.insertBlock(spaced);
        // i + 1 counts within the printed set, beside the catalogue's own number. The third
        // printed question with FRNR 57 and 2 points reads "Frage 3 (Nr. 57, 2 Pkt.)".
        c.insertText(QString::fromUtf8("Frage %1 (Nr. %2, %3 Pkt.)").arg(i + 1).arg(q.Number).arg(q.Points), bold);
        c.insertBlock(QTextBlockFormat());
        c.insertText(q.Question, plain);
        for (int a = 0; a < 4; ++a) {
            c.insertBlock(answer);
            // The bold labels A) to D) sit in blocks indented 24 by the answer format.
            c.insertText(QString(QChar(u'A' + a)) + QLatin1String(")  "), bold);
            c.insertText(q.Answers[a], plain);
        }
    }
    return doc;
}

TPrintSetup& PrintSetup()
{
    return FSetup.Current();
}

void setPrintSetup(TPrintSetup* Setup)
{
    FSetup.Install(Setup);
}

} // namespace Pelmira
