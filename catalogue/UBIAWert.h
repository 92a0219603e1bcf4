#pragma once

#include <QDialog>

class QPushButton;
class QSize;
class QWidget;
class TRichView;

// The evaluation window: shows the report "erg.rtf" of the data folder on a yellow pane with the
// verdict's sound. It is made anew for every evaluation and frees itself when it closes; the
// countdown that stood still while it was open runs again then.
class TUBIAusw : public QDialog
{
    Q_OBJECT

public:
    explicit TUBIAusw(QWidget* Owner = nullptr);

    QWidget* Panel1;
    TRichView* Memo1;
    QPushButton* BitBtn1;

    void BitBtn1Click(QObject* Sender);

    // The pixels per inch the window scales itself to when it is made (0: the screen's); for tests.
    static void setPixelsPerInchOverride(int Value);

    // Every way of closing comes here: the close box, Escape and the close button.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    // Smaller where the screen's work area leaves less room than the window was laid out for: the
    // report scrolls, the close button stays under it.
    void FitRoom(const QSize& Room);

    bool FClosed = false;
};
