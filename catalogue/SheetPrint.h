#pragma once

#include <QList>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;
class TDbfTable;

// Printing a question sheet: the questions of the chosen set with their four answers, the right one
// not marked, read straight from the catalogue table so that the run on the form is not disturbed.
namespace Pelmira {

struct TPrintQuestion
{
    int Number = 0;
    int Points = 0;
    QString Question;
    QString Answers[4];
};

// The questions of the set at ItemIndex of the sheet list, in the table's order.
QList<TPrintQuestion> SheetQuestions(const TDbfTable& Table, int ItemIndex);

// The printed pages: the sheet's title, then each question with its answers A to D.
std::unique_ptr<QTextDocument> PrintDocument(const QString& Title, const QList<TPrintQuestion>& Questions);

// Asks where and how to print: Qt's print dialog; false when the learner cancels. Tests install one
// that prints to a file (nullptr puts the dialog back).
class TPrintSetup
{
public:
    virtual ~TPrintSetup() = default;
    virtual bool Setup(QPrinter& Printer, QWidget* Owner) = 0;
};
TPrintSetup& PrintSetup();
void setPrintSetup(TPrintSetup* Setup);

} // namespace Pelmira
