// The question form's menu handlers that open the trainer's other windows: the settings, the
// information and contact boxes, and the printing of a sheet.
#include "VIZFragen.h"

#include "Copyr.h"
#include "Dbf.h"
#include "MessageBox.h"
#include "PelmiraLog.h"
#include "PicCombo.h"
#include "SheetPrint.h"
#include "UBIconf.h"
#include "UBIdata.h"
#include "info.h"

#include <QAction>
#include <QMenuBar>
#include <QPrinter>
#include <QTextDocument>

using namespace Pelmira;

namespace {

// Runs a new modal window of the module, kept in Reference while it lives.
template <class TWindow>
void RunModal(TfrmVIZFragen* Form, QWidget*& Reference)
{
    auto* window = new TWindow(Form);
    Reference = window;
    // The window is destroyed later than this function returns, so the lambda checks first.
    // Reference is cleared only if it still points at this window; a newer window stored in it
    // meanwhile is left alone.
    QObject::connect(window, &QObject::destroyed, [&Reference, window] {
        if (Reference == window)
            Reference = nullptr;
    });
    // exec blocks until the window closes. The window is not deleted here: as a child of the form
    // it lives on, and Reference with it, until it or the form deletes it.
    window->exec();
}

} // namespace

void TfrmVIZFragen::ConnectDialogs()
{
    // Each menu item's object name with its handler. The names must match those set in
    // CreateComponents, or findChild below finds nothing.
    const QPair<const char*, void (TfrmVIZFragen::*)(QObject*)> items[] = {
        {"Einstellungen1", &TfrmVIZFragen::Einstellungen1Click},
        {"Drucken1", &TfrmVIZFragen::Drucken1Click},
        {"ber1", &TfrmVIZFragen::ber1Click},
        {"HotlineundAdresse1", &TfrmVIZFragen::HotlineundAdresse1Click},
    };
    // An item that is not found is skipped without a word. The handler is copied into the lambda,
    // since a structured binding cannot be captured directly.
    for (const auto& [name, handler] : items)
        if (QAction* item = MainMenu1->findChild<QAction*>(QString::fromUtf8(name)))
            connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(this); });
}

void TfrmVIZFragen::Einstellungen1Click(QObject*)
{
    RunModal<TUBIconfig>(this, UBIconfig);
}

void TfrmVIZFragen::ber1Click(QObject*)
{
    RunModal<TAboutBox>(this, AboutBox);
}

void TfrmVIZFragen::HotlineundAdresse1Click(QObject*)
{
    RunModal<TAboutBox1>(this, AboutBox1);
}

void TfrmVIZFragen::Drucken1Click(QObject*)
{
    const QString caption = QString::fromUtf8("Fragebögen drucken");
    QList<TPrintQuestion> questions;
    // Questions are gathered only from an open table, for the sheet chosen in FBwahl.
    if (Table1->Active() && Table1->Table())
        questions = SheetQuestions(*Table1->Table(), FBwahl->ItemIndex());
    // A closed table and a sheet without questions end alike: an information box, and no printer
    // dialog.
    if (questions.isEmpty()) {
        MessageBox(this, QString::fromUtf8("Dieser Fragebogen enthält keine Fragen. Es wurde nichts gedruckt."), caption,
                   TMsgIcon::Information);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FBwahl->currentText().trimmed());
    // When the print setup returns false, nothing is printed and no message is shown.
    if (!PrintSetup().Setup(printer, this))
        return;
    PrintDocument(FBwahl->currentText(), questions)->print(&printer);
    // A failed print shows only through the printer's state afterwards. The log names the output
    // file when printing to a file, else the printer.
    if (printer.printerState() == QPrinter::Error) {
        qCWarning(lcPelmira).noquote() << "sheet" << FBwahl->currentText().trimmed() << "could not be printed on"
                                       << (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
        MessageBox(this, QString::fromUtf8("Der Fragebogen konnte nicht gedruckt werden."), caption, TMsgIcon::Error);
    }
}
