// What a learner sees of the trainer: the glyphs of its buttons, the text of its panes, the sizes of its
// windows and the keys of its dialogs.

#include "CatalogueFixture.h"

#include "Copyr.h"
#include "DBRichView.h"
#include "MessageBox.h"
#include "ModalWindows.h"
#include "PicCombo.h"
#include "RVStyle.h"
#include "RecordingMessageBoxes.h"
#include "RecordingWaveOutput.h"
#include "ScopedRegistry.h"
#include "TestClock.h"
#include "UBIAWert.h"
#include "UBIconf.h"
#include "UBIdata.h"
#include "VIZFragen.h"
#include "WaveSound.h"
#include "info.h"
#include "stylesb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using namespace Pelmira;

namespace {

QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

TRecordingMessageBoxes Recorder;

TFixtureQuestion Q(int Frnr)
{
    TFixtureQuestion q;
    q.Frnr = Frnr;
    q.Bogen = {{1, 1}};
    return q;
}

// How many pixels of the image have a colour of their own (not a grey).
int ColouredPixels(const QImage& Image)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            if (qMax(qAbs(c.red() - c.green()), qMax(qAbs(c.green() - c.blue()), qAbs(c.red() - c.blue()))) > 40)
                ++n;
        }
    return n;
}

QImage Painted(TSpeedButton* Button)
{
    QImage image(Button->size(), QImage::Format_ARGB32);
    image.fill(QColor(212, 208, 200));
    QPainter p(&image);
    Button->Paint(p);
    return image;
}

// The font of the first character of a pane's text.
QTextCharFormat FirstFormat(const QTextDocument* Document)
{
    const QTextBlock block = Document->firstBlock();
    const QTextBlock::iterator it = block.begin();
    return it.atEnd() ? block.charFormat() : it.fragment().charFormat();
}

// "Zeile 1" to "Zeile N", each on its own line.
QByteArray TextOfLines(int N)
{
    QByteArray text;
    for (int i = 1; i <= N; ++i)
        text += (i > 1 ? "\r\n" : "") + QByteArray("Zeile ") + QByteArray::number(i);
    return text;
}

} // namespace

class TestTrainerLook : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    TRecordingWaveOutput FSound;
    TScopedWaveOutput FSoundGuard{FSound};
    std::unique_ptr<TScopedMessageBoxes> FBoxesGuard;
    std::unique_ptr<TTestClock> FClock;
    std::unique_ptr<TScopedRegistryFile> FRegistry;

    std::unique_ptr<TfrmVIZFragen> Open()
    {
        FDir = std::make_unique<QTemporaryDir>();
        if (!MakeFixtureDataFolder({Q(1), Q(2), Q(3)}, FDir->path()))
            return nullptr;
        ProgDir = QString::fromLatin1(OLVARO_BIN_DIR) + QLatin1Char('/');
        DataDir = FDir->path();
        return std::make_unique<TfrmVIZFragen>();
    }

    // The form shown with an outer size of Width x Height.
    static void ShowAt(TfrmVIZFragen& F, int Width, int Height)
    {
        F.setPixelsPerInchOverride(96);
        F.show();
        QVERIFY(QTest::qWaitForWindowExposed(&F));
        F.showNormal();
        F.resize(Width - (F.frameGeometry().width() - F.width()), Height - (F.frameGeometry().height() - F.height()));
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        Recorder.Calls.clear();
        FBoxesGuard = std::make_unique<TScopedMessageBoxes>(Recorder);
        FSound.Present = true;
        setWaveFolder(U("Pelmira"));
        FClock = std::make_unique<TTestClock>();
        FRegistry = std::make_unique<TScopedRegistryFile>();
    }
    void cleanup()
    {
        StopWatchingModals();
        TUBIAusw::setPixelsPerInchOverride(0);
        FBoxesGuard.reset();
        FClock.reset();
        FRegistry.reset();
        FDir.reset();
    }

    // ---- glyphs ----

    void formButtonsHaveTwoStateGlyphs_data()
    {
        QTest::addColumn<QString>("Name");
        for (const char* name : {"StartB", "PauseB", "AuswB", "VFB", "NFB", "Cheat", "NewBog", "PAnotCheck", "PACheck"})
            QTest::newRow(name) << U(name);
    }
    void formButtonsHaveTwoStateGlyphs()
    {
        QFETCH(QString, Name);
        auto f = Open();
        QVERIFY(f);
        auto* b = f->findChild<TStyleSpeedButton*>(Name);
        QVERIFY(b);
        QCOMPARE(b->NumGlyphs(), 2);
        QCOMPARE(b->Glyph().size(), QSize(32, 16));
        // The enabled picture in colour, the disabled one in greys.
        const QImage glyph = b->Glyph().toImage();
        QVERIFY(ColouredPixels(glyph.copy(0, 0, 16, 16)) > 5);
        QCOMPARE(ColouredPixels(glyph.copy(16, 0, 16, 16)), 0);
        b->setEnabled(true);
        QVERIFY(ColouredPixels(Painted(b)) > 5);
        b->setEnabled(false);
        QCOMPARE(ColouredPixels(Painted(b)), 0);
    }

    // "&Vor" has its glyph right of its caption, the others left of it.
    void forwardGlyphStandsRightOfItsCaption_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("Right");
        QTest::newRow("Vor") << U("NFB") << true;
        QTest::newRow("Zurück") << U("VFB") << false;
        QTest::newRow("Start") << U("StartB") << false;
    }
    void forwardGlyphStandsRightOfItsCaption()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Right);
        auto f = Open();
        QVERIFY(f);
        auto* b = f->findChild<TStyleSpeedButton*>(Name);
        b->setEnabled(true);
        const QImage image = Painted(b);
        const int half = image.width() / 2;
        QCOMPARE(ColouredPixels(image.copy(half, 0, half, image.height())) > 5, Right);
        QCOMPARE(ColouredPixels(image.copy(0, 0, half, image.height())) > 5, !Right);
    }

    void dialogButtonsHaveTwoStateGlyphs()
    {
        auto f = Open();
        QVERIFY(f);
        auto settings = std::make_unique<TUBIconfig>();
        auto about = std::make_unique<TAboutBox>(nullptr);
        auto contact = std::make_unique<TAboutBox1>(nullptr);
        for (TStyleSpeedButton* b : {settings->ConfOK, about->BitBtn1, contact->OKButton}) {
            QCOMPARE(b->NumGlyphs(), 2);
            QVERIFY(ColouredPixels(b->Glyph().toImage().copy(0, 0, 16, 16)) > 5);
            QCOMPARE(ColouredPixels(b->Glyph().toImage().copy(16, 0, 16, 16)), 0);
        }
        auto evaluation = std::make_unique<TUBIAusw>();
        const QIcon icon = evaluation->BitBtn1->icon();
        QVERIFY(ColouredPixels(icon.pixmap(16, 16).toImage()) > 5);
        QCOMPARE(ColouredPixels(icon.pixmap(16, 16, QIcon::Disabled).toImage()), 0);
    }

    // ---- the panes' style sheet ----

    void styleSheetOfTheViewers()
    {
        auto f = Open();
        QVERIFY(f);
        const TRVStyle* s = f->RVStyle1;
        QCOMPARE(s->TextStyles.size(), 7);
        QCOMPARE(s->ParaStyles.size(), 6);
        QCOMPARE(s->Color, QColor(Qt::white));
        QCOMPARE(s->TextStyles[0].StyleName, U("Normaler Text"));
        QCOMPARE(s->TextStyles[6].StyleName, U("Variable2"));
        QCOMPARE(s->ParaStyles[5].StyleName, U("Doppelter Rahmen"));
        for (TDBRichView* pane : {f->RVFrage, f->RVAntw, f->RVAntw4})
            QCOMPARE(pane->RVStyle(), f->RVStyle1);
    }

    // Plain-text questions and answers show in text style 0, Times New Roman 12 point (16 pixels at the
    // panes' 96 pixels per inch), not in the font of the panel they lie on.
    void plainTextShowsInStyleZero_data()
    {
        QTest::addColumn<QString>("Pane");
        QTest::newRow("question") << U("RVFrage");
        QTest::newRow("answer A") << U("RVAntw");
        QTest::newRow("answer D") << U("RVAntw4");
    }
    void plainTextShowsInStyleZero()
    {
        QFETCH(QString, Pane);
        auto f = Open();
        QVERIFY(f);
        auto* pane = f->findChild<TDBRichView*>(Pane);
        QVERIFY(!pane->toPlainText().isEmpty());
        const QTextCharFormat c = FirstFormat(pane->document());
        QCOMPARE(c.fontFamilies().toStringList().value(0), U("Times New Roman"));
        QCOMPARE(c.intProperty(QTextFormat::FontPixelSize), 16);
        QVERIFY(c.fontWeight() != QFont::Bold);
        // An RTF text keeps its own fonts.
        pane->LoadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Text}");
        QCOMPARE(FirstFormat(pane->document()).fontFamilies().toStringList().value(0), U("Arial"));
        QCOMPARE(FirstFormat(pane->document()).intProperty(QTextFormat::FontPixelSize), 13);
    }

    // ---- small windows ----

    // A text taller than its pane can be scrolled to; a text that fits shows no scroll bar; no line is
    // cut at the right either.
    void textThatDoesNotFitScrolls_data()
    {
        QTest::addColumn<QSize>("Window");
        QTest::addColumn<QString>("Pane");
        QTest::addColumn<int>("Lines");
        QTest::addColumn<bool>("Wrapped"); // the last line a sentence that wraps
        QTest::addColumn<bool>("ScrollBar");
        QTest::newRow("640x480, answer of one line") << QSize(640, 480) << U("RVAntw") << 1 << false << false;
        QTest::newRow("640x480, answer of a long line") << QSize(640, 480) << U("RVAntw") << 1 << true << true;
        QTest::newRow("640x480, answer of four lines") << QSize(640, 480) << U("RVAntw3") << 4 << true << true;
        QTest::newRow("800x600, answer of four lines") << QSize(800, 600) << U("RVAntw2") << 4 << false << true;
        QTest::newRow("640x480, question of twelve lines") << QSize(640, 480) << U("RVFrage") << 12 << true << true;
        QTest::newRow("1280x1024, answer of two lines") << QSize(1280, 1024) << U("RVAntw") << 2 << true << false;
    }
    void textThatDoesNotFitScrolls()
    {
        QFETCH(QSize, Window);
        QFETCH(QString, Pane);
        QFETCH(int, Lines);
        QFETCH(bool, Wrapped);
        QFETCH(bool, ScrollBar);
        auto f = Open();
        QVERIFY(f);
        ShowAt(*f, Window.width(), Window.height());
        auto* pane = f->findChild<TDBRichView*>(Pane);
        pane->LoadRtf(TextOfLines(Lines)
                      + (Wrapped ? " und ein langer Satz, der in einer schmalen Spalte umbrochen werden muss" : ""));
        QCoreApplication::processEvents();
        QCOMPARE(pane->verticalScrollBar()->isVisible(), ScrollBar);
        QVERIFY(pane->document()->size().width() <= pane->viewport()->width() + 1);
        if (ScrollBar) {
            pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
            QVERIFY(pane->cursorForPosition(QPoint(1, pane->viewport()->height() - 2)).block().next().isValid() == false);
        }
    }

    // At 640 x 480 the skip warning neither covers the question's text nor cuts its own.
    void skipWarningInASmallWindow_data()
    {
        QTest::addColumn<QSize>("Window");
        QTest::newRow("640x480") << QSize(640, 480);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
    }
    void skipWarningInASmallWindow()
    {
        QFETCH(QSize, Window);
        auto f = Open();
        QVERIFY(f);
        ShowAt(*f, Window.width(), Window.height());
        const QRect full = f->RVFrage->FormatRect();
        f->StartBClick(f->StartB);
        f->FRCheckClick(f->FRCheck);
        f->NFBClick(f->NFB);
        QCOMPARE(f->QuestionNo(), 2);
        f->RVFrage->LoadRtf(TextOfLines(14));
        f->NFBClick(f->NFB);
        QVERIFY(!f->Panel3->isHidden());
        // Its own text fits below its header and above its buttons.
        QVERIFY(f->Label4->heightForWidth(f->Label4->width()) <= f->Label4->height());
        QVERIFY(f->Panel4->height() <= f->Label4->y());
        QCOMPARE(f->Label4->y() + f->Label4->height(), f->PAnotCheck->y());
        QVERIFY(f->Label4->x() + f->Label4->width() <= f->Panel3->width());
        QVERIFY(f->Panel3->y() >= f->RVFrage->y());
        // The question's text ends above the warning and scrolls there.
        const QRect text = f->RVFrage->viewport()->geometry().translated(f->RVFrage->pos());
        QVERIFY2(text.bottom() < f->Panel3->y(), "the question's text runs under the warning");
        QVERIFY(f->RVFrage->verticalScrollBar()->maximum() > 0);
        // The design's place where the text leaves room for it: the lower two thirds.
        if (Window.width() >= 800)
            QCOMPARE(f->Panel3->y(), f->RVFrage->y() + f->RVFrage->height() / 3);
        // F5 while it shows puts the longer "Zurück" text into it, which is placed anew and fits as well.
        f->VFBClick(f->VFB);
        QVERIFY(f->Label4->text().startsWith(U("Sie haben \"Zurück\"")));
        QVERIFY(f->Label4->heightForWidth(f->Label4->width()) <= f->Label4->height());
        QCOMPARE(f->Label4->y() + f->Label4->height(), f->PAnotCheck->y());
        QVERIFY(f->Panel4->height() <= f->Label4->y());
        f->PACheckClick(f->PACheck);
        QVERIFY(f->Panel3->isHidden());
        // The text has the whole pane again (beside its scroll bar).
        QCOMPARE(f->RVFrage->FormatRect().top(), full.top());
        QCOMPARE(f->RVFrage->FormatRect().bottom(), full.bottom());
    }

    // The button for another sheet shows its glyph and its whole caption "Neu" at every window size.
    void newSheetButtonShowsItsCaption_data() { skipWarningInASmallWindow_data(); }
    void newSheetButtonShowsItsCaption()
    {
        QFETCH(QSize, Window);
        auto f = Open();
        QVERIFY(f);
        ShowAt(*f, Window.width(), Window.height());
        f->NewBog->show();
        const int caption = QFontMetrics(f->NewBog->font()).horizontalAdvance(U("Neu"));
        QVERIFY2(f->NewBog->width() >= 16 + caption + 4,
                 qPrintable(QString::fromLatin1("%1 wide for %2").arg(f->NewBog->width()).arg(caption)));
        // It stays clear of the sheet list beside it.
        QVERIFY(f->NewBog->x() > f->FBwahl->geometry().right());
    }

    // ---- the evaluation window ----

    // Grown for a screen of more pixels per inch, the window's report grows with it.
    void evaluationTextScalesWithTheWindow_data()
    {
        QTest::addColumn<int>("Dpi");
        QTest::addColumn<int>("Pixels"); // of the report's 12-point body text
        QTest::addColumn<QSize>("Size");
        QTest::newRow("96") << 96 << 16 << QSize(493, 442);
        QTest::newRow("120") << 120 << 20 << QSize(616, 552);
        QTest::newRow("144") << 144 << 24 << QSize(739, 663);
    }
    void evaluationTextScalesWithTheWindow()
    {
        QFETCH(int, Dpi);
        QFETCH(int, Pixels);
        QFETCH(QSize, Size);
        FDir = std::make_unique<QTemporaryDir>();
        DataDir = FDir->path();
        QFile report(DataDir + U("/erg.rtf"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\fs24 Erreichtes Gesamtergebnis"
                     "\\par\\fs18 Gewertet wird\\par}");
        report.close();
        TUBIAusw::setPixelsPerInchOverride(Dpi);
        QPointer<TUBIAusw> w = new TUBIAusw();
        w->show();
        QCOMPARE(w->size(), Size);
        const QTextDocument* doc = w->Memo1->document();
        QCOMPARE(FirstFormat(doc).intProperty(QTextFormat::FontPixelSize), Pixels);
        QCOMPARE(doc->lastBlock().previous().begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize),
                 (18 * Dpi + 72) / 144);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Enter on the focused "&Schließen" closes the window as its click does (and removes the report).
    void enterOnTheFocusedCloseButton()
    {
        FDir = std::make_unique<QTemporaryDir>();
        DataDir = FDir->path();
        QFile report(DataDir + U("/erg.rtf"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("{\\rtf1 Bericht}");
        report.close();
        bool focused = false;
        WhenModal([&](QWidget* W) {
            auto* w = qobject_cast<TUBIAusw*>(W);
            QVERIFY(w);
            focused = w->focusWidget() == w->BitBtn1;
            QTest::keyClick(w->BitBtn1, Qt::Key_Return);
        });
        QPointer<TUBIAusw> w = new TUBIAusw();
        w->exec();
        QVERIFY(focused);
        QVERIFY(!QFile::exists(DataDir + U("/erg.rtf")));
    }

    // The settings dialog and the information boxes have speed buttons, which never take the focus:
    // Enter finds no focused button to press there, and neither stores nor closes anything; the
    // buttons' Alt letters press them.
    void keysOfTheSettingsAndInformationBoxes()
    {
        auto settings = new TUBIconfig();
        QPointer<TUBIconfig> d = settings;
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->NoZeit));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(d->isVisible());
        QVERIFY(!QFile::exists(FRegistry->FileName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!d || !d->isVisible());
        QVERIFY(QFile::exists(FRegistry->FileName()));

        for (QDialog* box : {static_cast<QDialog*>(new TAboutBox(nullptr)), static_cast<QDialog*>(new TAboutBox1(nullptr))}) {
            QPointer<QDialog> b = box;
            b->show();
            QVERIFY(QTest::qWaitForWindowActive(b));
            QTest::keyClick(b, Qt::Key_Return);
            QVERIFY(b->isVisible());
            QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!b || !b->isVisible());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the failed start ----

    // The message of a failed start stands in the middle of the screen, not around the corner of the
    // form that is not shown yet.
    void failedStartMessageInTheMiddleOfTheScreen()
    {
        FBoxesGuard.reset();
        QTemporaryDir emptyProg;
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(MakeFixtureDataFolder({Q(1)}, FDir->path()));
        ProgDir = emptyProg.path();
        DataDir = FDir->path();
        QRect box;
        QString caption;
        WhenModal([&](QWidget* W) {
            box = W->frameGeometry();
            caption = W->windowTitle();
        });
        TfrmVIZFragen f;
        QCOMPARE(caption, U("Programmfehler"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(qAbs(box.center().x() - screen.center().x()) <= 2, "horizontally");
        QVERIFY2(qAbs(box.center().y() - screen.center().y()) <= 2, "vertically");
    }
};

QTEST_MAIN(TestTrainerLook)
#include "tst_trainer_look.moc"
