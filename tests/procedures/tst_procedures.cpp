/*
 * Tests a radio call training module: the RTF pages it ships, the TUBICalls form's choice list,
 * panes, hint timer, font bands and layout at several window sizes, its error reports, and the
 * exported entry ShowVIZCalls, called both directly and from a library loaded at run time. Message
 * boxes go to one shared recorder for the whole test object, emptied before each slot. Scoped test
 * objects replace the clock and the version query where a slot needs them. Forms are shown through
 * ShowActive, so they have maximised once and hold the keyboard before keys are sent.
 */
#include "CallVIZ.h"
#include "FormResizer.h"
#include "MV_WinInfo.h"
#include "RecordingMessageBoxes.h"
#include "ModuleLoader.h"
#include "RichView.h"
#include "ScopedSeam.h"
#include "TestClock.h"
#include "RtfReader.h"
#include "ThemeManager.h"
#include "stylesb.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QRegularExpression>
#include <QTimer>

using namespace Tessiva;

namespace {

using TScopedVersionQuery = TScopedSeam<TVersionQuery, &VersionQuery, &setVersionQuery>;

// One recorder for all slots; FBoxes routes message boxes to it while the test object lives, and
// Boxes refers to its list of calls.
TRecordingMessageBoxes Recorder;
QList<TMessageBoxCall>& Boxes = Recorder.Calls;

// Reads literals as UTF-8, which the expected texts need for umlauts and typographic dashes.
QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

// Answers as a Windows of the given version would.
class TFixedVersion : public TVersionQuery
{
public:
    // Keeps a fixed platform id and version, which GetVersionEx reports as success every time.
    TFixedVersion(quint32 Platform, quint32 Major, quint32 Minor) : FPlatform(Platform), FMajor(Major), FMinor(Minor) {}
    bool GetVersionEx(TOSVersionInfoEx& Info) override
    {
        Info.PlatformId = FPlatform;
        Info.MajorVersion = FMajor;
        Info.MinorVersion = FMinor;
        return true;
    }
    // Reports 0 for every metric asked.
    int GetSystemMetrics(int) override { return 0; }

private:
    quint32 FPlatform, FMajor, FMinor;
};

// The complete option set, which a themed form is expected to carry.
const TThemeManager::TThemeOptions AllThemeOptions =
    TThemeManager::toAllowNonClientArea | TThemeManager::toAllowControls | TThemeManager::toSubclassPanel
    | TThemeManager::toSubclassSpeedButtons | TThemeManager::toSubclassWinControl
    | TThemeManager::toResetMouseCapture | TThemeManager::toSetTransparency;

// Shows the form, lets it maximise itself once and gives it the keyboard.
void ShowActive(TUBICalls& Form)
{
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    // ShowState is 0 before show, 1 once the maximise message is posted and 2 once it is handled;
    // waiting for 2 means the form is maximised before the slot goes on.
    QTRY_COMPARE(Form.ShowState(), quint8(2));
    Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
}

// Shown, then restored to the given size with its frame (the bands go by the outer size).
void ShowAtOuterSize(TUBICalls& Form, QSize Size)
{
    if (!Form.isVisible())
        ShowActive(Form);
    Form.setWindowState(Qt::WindowNoState);
    // The frame's extra size is known only once the window is shown; with an outer 700 x 500 and a
    // frame adding 10 x 30, the client is set to 690 x 470.
    const QSize frame = Form.frameGeometry().size() - Form.size();
    Form.resize(Size - frame);
    // The window system applies the resize later, so the outer size is polled until it matches.
    QTRY_COMPARE(Form.frameGeometry().size(), Size);
}

// Chooses a list position the way a learner does with the arrow keys while the list is closed: every
// step moves the focus to the hidden sink, so the list is clicked into again before the next one.
void ChooseWithKeys(TUBICalls& Form, int Position)
{
    const int from = Form.AuswCombo->currentIndex();
    // The sign of the distance picks the key; going from 2 to 0 presses Up twice.
    const Qt::Key key = Position > from ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < qAbs(Position - from); ++i) {
        // Each step sends the focus to BitBtn1, so the list takes the focus again before every
        // key.
        Form.AuswCombo->setFocus();
        QTest::keyClick(Form.AuswCombo, key);
        QCOMPARE(QApplication::focusWidget(), Form.BitBtn1);
    }
    QCOMPARE(Form.AuswCombo->currentIndex(), Position);
}

// Drops the list down from the keyboard's place in it; null when it does not open.
QAbstractItemView* OpenList(TUBICalls& Form)
{
    Form.AuswCombo->setFocus();
    Form.AuswCombo->showPopup();
    QAbstractItemView* list = Form.AuswCombo->view();
    // qWaitFor gives up after its default timeout, and then null is returned.
    return QTest::qWaitFor([list] { return list->isVisible(); }) ? list : nullptr;
}

} // namespace

class TestProcedures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Empties the recorded boxes before each slot so counts start at zero.
    void init() { Boxes.clear(); }

    void pagesExistAndReadAsRtf_data();
    void pagesExistAndReadAsRtf();
    void callsFollowTheCurrentForms_data();
    void callsFollowTheCurrentForms();
    void keyNamesStayOnOneLine_data();
    void keyNamesStayOnOneLine();
    void opensOnTheGeneralPage();
    void themeOptionsFollowTheWindowsVersion_data();
    void themeOptionsFollowTheWindowsVersion();
    void textRectangleMovesInWithoutCuttingLines();

    void choosingASituation_data();
    void choosingASituation();
    void positionZeroAgainRestoresTheGeneralPage();
    void enterInTheListMovesTheFocusAway();
    void openListShowsThePageOfEachKeyStep();
    void mousePickKeepsTheFocusOnTheList();
    void altWOpensTheListFromAnywhere();
    void hintHidesTenSecondsAfterItFirstAppeared();

    void fontBands_data();
    void fontBands();
    void hintIsReadableWholeAtEverySize_data();
    void hintIsReadableWholeAtEverySize();
    void openingLineStaysClearOfTheNotice_data() { hintIsReadableWholeAtEverySize_data(); }
    void openingLineStaysClearOfTheNotice();

    void maximisesOnceAndCentresOnWideScreens();

    void missingPageIsReportedAndTheWindowGoesOn();
    void missingPageAtCreationEndsTheEntry();
    void helpButtonShowsGermanHelp();
    void helpBoxFitsTheWorkArea();

    void entryCopiesFoldersAndReturnsOnClose();
    void moduleLibraryRunsAndUnloads();

private:
    // Routes message boxes to Recorder for as long as the test object lives.
    TScopedMessageBoxes FBoxes{Recorder};
};

void TestProcedures::pagesExistAndReadAsRtf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Rows are the general page, the page of call kinds, and each task and answer page from 1 to
    // 10.
    QTest::newRow("FRAGE0") << U("FRAGE0") << U("Kanal 16 ist im Binnenschifffahrtsfunk kein Notkanal");
    QTest::newRow("FRAGE00") << U("FRAGE00") << U("SÉCURITÉ");
    for (int n = 1; n <= 10; ++n) {
        const QByteArray task = "FRAGE" + QByteArray::number(n);
        const QByteArray answer = "ANTW" + QByteArray::number(n);
        QTest::newRow(task.constData()) << QString::fromLatin1(task) << U("Rufzeichen:");
        QTest::newRow(answer.constData()) << QString::fromLatin1(answer) << U("Bitte kommen");
    }
}

void TestProcedures::pagesExistAndReadAsRtf()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFile page(Tessiva::ResourcePath(name));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(name));
    const QByteArray data = page.readAll();
    // Each page must start with this exact RTF header (ANSI code page 1252, default language 1031)
    // and declare Times New Roman.
    QVERIFY(data.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\froman"));
    QVERIFY(data.contains("Times New Roman;"));
    QTextDocument document;
    TRtfReader reader;
    // On failure, the reader's error text becomes the message.
    QVERIFY2(reader.ReadDocument(data, &document), qPrintable(reader.errorString()));
    // On failure, the first 200 characters of the page are shown.
    QVERIFY2(document.toPlainText().contains(text), qPrintable(document.toPlainText().left(200)));
}

namespace {

// Returns an empty string when the page cannot be opened, so every expected phrase then fails with
// the page's name.
QString PagePlainText(const QString& Name)
{
    QFile page(Tessiva::ResourcePath(Name));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument document;
    TRtfReader().ReadDocument(page.readAll(), &document);
    return document.toPlainText();
}

} // namespace

void TestProcedures::callsFollowTheCurrentForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Forms the pages must no longer contain; the distress, urgency and safety rows add the ship's
    // type before its name.
    const QStringList oldForms{U("Hier ist"), U("An alle"), U("Revierzentrale Oberwesel"), U("Revierzentrale Duisburg"), U("Schiffstyp")};
    // Distress, urgency and safety: THIS IS and the ship's name, without its type (the prescribed distress
    // call is MAYDAY three times, THIS IS, the name three times, the call sign).
    QTest::newRow("distress, fire") << U("ANTW1")
        << QStringList{U("MAYDAY – MAYDAY – MAYDAY\nTHIS IS\nAnnemarie, Annemarie, Annemarie,\nRufzeichen DB 4832"),
                       U("MAYDAY Annemarie, DB 4832")}
        << (oldForms + QStringList{U("Gütermotorschiff Annemarie")});
    QTest::newRow("distress, person overboard") << U("ANTW2")
        << QStringList{U("THIS IS\nRheinfalke, Rheinfalke, Rheinfalke,"), U("MAYDAY Rheinfalke, DC 6157"),
                       U("115 Personen an Bord, eine Person im Wasser.")}
        << (oldForms + QStringList{U("116"), U("Fahrgastschiff Rheinfalke")});
    QTest::newRow("urgency, injured") << U("ANTW3") << QStringList{U("Oberwesel Revierzentrale,"), U("THIS IS\nVeronika,")}
        << (oldForms + QStringList{U("Tankmotorschiff Veronika,")});
    QTest::newRow("urgency, engine") << U("ANTW4") << QStringList{U("Duisburg Revierzentrale,"), U("THIS IS\nFriedrich,")}
        << (oldForms + QStringList{U("Gütermotorschiff Friedrich,")});
    QTest::newRow("safety, to the centre") << U("ANTW5") << QStringList{U("THIS IS\nJohanna,")} << (oldForms + QStringList{U("Motorschiff Johanna,")});
    QTest::newRow("safety, to all") << U("ANTW6") << QStringList{U("ALL STATIONS – ALL STATIONS – ALL STATIONS\nTHIS IS\nKatharina,")}
        << (oldForms + QStringList{U("Gütermotorschiff Katharina,"), U("alle fahrenden Schiffe")});
    QTest::newRow("routine, to the centre") << U("ANTW8") << QStringList{U("Oberwesel Revierzentrale, hier ist Theresa")}
        << QStringList{U("Revierzentrale Oberwesel"), U("Nicht mehr Leistung als nötig")};
    // The rules name their basis: the 2012 Arrangement counts four circles, the German ordinance five; the
    // power of the nautical information channels is Germany's; the distress address is the competent fixed
    // station, a Revierzentrale being one of them. Listening to both circles at once is not the Rhine's alone,
    // and the Danube's lock areas have their lock's channel in place of channel 10.
    QTest::newRow("general rules") << U("FRAGE0")
        << QStringList{U("(UBI)"), U("zwischen 6 und 25 W"), U("Ausnahme sind Nachrichten sozialer Art auf Kanal 77"),
                       U("Die vier Verkehrskreise nach der Regionalen Vereinbarung von 2012"),
                       U("Binnenschifffahrt-Sprechfunkverordnung nennt als fünften Verkehrskreis"),
                       U("In Deutschland muss die Leistung zwischen 6 und 25 W"), U("die Leistung in Deutschland zwischen 6 und 25 W"),
                       U("zuständige ortsfeste Funkstelle (zum Beispiel die Revierzentrale)"), U("zwei Sprechfunkgeräte"),
                       U("Dasselbe verlangt die Binnenschifffahrtsstraßen-Ordnung auf den anderen Bundeswasserstraßen"),
                       U("in den Schleusenbereichen stattdessen der Kanal der jeweiligen Schleuse")}
        << QStringList{U("(VIZ)"), U("fünf Verkehrskreise"), U("5.\t"), U(" 21"), U("Funkanlagen"), U("heutige"),
                       U("nur Kanal 10 vorgeschrieben")};
    QTest::newRow("kinds of calls") << U("FRAGE00")
        << QStringList{U("RECEIVED MAYDAY"), U("ALL STATIONS"), U("THIS IS, dreimal der Name des Schiffes und das Rufzeichen")}
        << QStringList{U("Schiffstyp")};
}

void TestProcedures::callsFollowTheCurrentForms()
{
    QFETCH(QString, name);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // U+2060 word joiners are removed first, so expected phrases match whether or not the page
    // joins its words with them.
    const QString text = PagePlainText(name).replace(QChar(0x2060), QString());
    for (const QString& s : present)
        QVERIFY2(text.contains(s), qPrintable(name + U(": missing ") + s));
    for (const QString& s : absent)
        QVERIFY2(!text.contains(s), qPrintable(name + U(": still has ") + s));
}

void TestProcedures::keyNamesStayOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("FRAGE0") << U("FRAGE0");
    // The general page and the ten answer pages; the task pages are not checked here.
    for (int n = 1; n <= 10; ++n) {
        const QByteArray answer = "ANTW" + QByteArray::number(n);
        QTest::newRow(answer.constData()) << QString::fromLatin1(answer);
    }
}

// A pane of any allowed width never parts "HI/LO" at its slash.
void TestProcedures::keyNamesStayOnOneLine()
{
    QFETCH(QString, name);
    QFile page(Tessiva::ResourcePath(name));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QTextDocument document;
    QVERIFY(TRtfReader().ReadDocument(page.readAll(), &document));
    QVERIFY(document.toPlainText().contains(U("HI/")));
    // The switch to inland mode is told as a whole sentence, verb included.
    const QString plain = document.toPlainText();
    // Equal counts mean every "DIAL zusammen" is followed by "drücken".
    QCOMPARE(plain.count(U("DIAL zusammen")), plain.count(U("DIAL zusammen drücken")));
    // 181 widths, from 120 to 480 pixels in steps of 2.
    for (int width = 120; width <= 480; width += 2) {
        document.setTextWidth(width);
        // Asking for the size forces a layout, so every block has its lines before they are read.
        document.size(); // lays the document out
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            // The last line of a block is skipped, since text ending there is not a break.
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QString text = block.text().mid(line.textStart(), line.textLength()).trimmed();
                // A line ending in "HI/", with or without a word joiner after it, means the line
                // broke at the slash.
                QVERIFY2(!text.endsWith(U("HI/")) && !text.endsWith(U("HI/") + QChar(0x2060)),
                         qPrintable(name + U(" at width ") + QString::number(width)));
            }
        }
    }
}

void TestProcedures::opensOnTheGeneralPage()
{
    TUBICalls form;
    QStringList items;
    for (int i = 0; i < form.AuswCombo->count(); ++i)
        items << form.AuswCombo->itemText(i);
    // Eleven positions: the general page, then ten situations, with the texts, spaces included,
    // exactly as listed.
    QCOMPARE(items, QStringList({U("  Allgemeine Angaben"), U("  Notmeldung Situation 1 "), U("  Notmeldung Situation 2"),
                                 U("  Dringlichkeitsmeldung Situation 1"), U("  Dringlichkeitsmeldung Situation 2"),
                                 U("  Sicherheitsmeldung Situation 1"), U("  Sicherheitsmeldung Situation 2"),
                                 U("  Routinegespräch Situation 1"), U("  Routinegespräch Situation 2"),
                                 U("  Routinegespräch Situation 3"), U("  Routinegespräch Situation 4")}));
    QCOMPARE(form.AuswCombo->currentIndex(), 0);
    QVERIFY(form.Rich2->toPlainText().contains(U("Die vier Verkehrskreise")));
    QVERIFY(form.Rich1->toPlainText().contains(U("Rangfolge und Arten der Funkgespräche")));
    QCOMPARE(form.Label2->text(), U("  Allgemeine Angaben"));
    QCOMPARE(form.Label3->text(), U("  Allgemeine Angaben"));
    QVERIFY(!form.Label6->isHidden());
    QVERIFY(form.Label1->isHidden());
    QVERIFY(form.Label4->isHidden());
    QVERIFY(!form.BtnLoesung->isEnabled());
    // The timer stays off until a situation is chosen, and the hint time is 10,000 ms.
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(form.Timer1->Interval(), 10000);
    QVERIFY(Boxes.isEmpty());
    // Design layout, as recorded for the resizer.
    QCOMPARE(form.sizerr->RecordedClientSize(), QSize(784, 562));
    QCOMPARE(form.sizerr->RecordedBounds(form.Rich2), QRect(25, 118, 360, 390));
    QCOMPARE(form.sizerr->RecordedBounds(form.BtnLoesung), QRect(280, 519, 234, 28));
    QCOMPARE(form.BtnLoesung->NumGlyphs(), 2);
    for (TStyleSpeedButton* b : {form.BtnClose, form.BtnLoesung, form.BtnHelp}) {
        QVERIFY(b->Flat());
        QCOMPARE(b->Style(), TStyleSpeedButton::bsWin97);
        QVERIFY(!b->Glyph().isNull());
    }
}

void TestProcedures::themeOptionsFollowTheWindowsVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("themed");
    QTest::newRow("XP keeps the options") << 5 << 1 << true;
    QTest::newRow("2000 drops them") << 5 << 0 << false;
    QTest::newRow("10.0 drops them") << 10 << 0 << false;
}

void TestProcedures::themeOptionsFollowTheWindowsVersion()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, themed);
    // Platform 2 with the row's version; the guard makes the form's creation see this version.
    TFixedVersion version(2, major, minor);
    const TScopedVersionQuery guard(version);
    TUBICalls form;
    QCOMPARE(form.Themed(), themed);
    // Among these rows only version 5.1 keeps the full set; 5.0 and 10.0 get no options.
    QCOMPARE(form.ThemeManager1->Options(), themed ? AllThemeOptions : TThemeManager::TThemeOptions());
}

void TestProcedures::textRectangleMovesInWithoutCuttingLines()
{
    TUBICalls form;
    ShowActive(form);
    const struct {
        TRichView* Pane;
        const char* Page;
    } panes[] = {{form.Rich2, "FRAGE0"}, {form.Rich1, "FRAGE00"}};
    for (const auto& p : panes) {
        // A pane as it comes, with the same size, scroll bar and page.
        TRichView plain(p.Pane->parentWidget());
        plain.setVScrollBar(true);
        plain.setGeometry(p.Pane->geometry());
        QFile page(Tessiva::ResourcePath(QString::fromLatin1(p.Page)));
        QVERIFY(page.open(QIODevice::ReadOnly));
        plain.LoadRtf(page.readAll());
        plain.show();
        QCoreApplication::processEvents();
        const QRect d = plain.FormatRect();
        // The form's pane moves left and top in by 10 and the bottom down by 10, so its height is
        // unchanged: (2,2)-(340,380) becomes (12,12)-(340,390).
        QCOMPARE(p.Pane->FormatRect(), QRect(QPoint(d.left() + 10, d.top() + 10), QPoint(d.right(), d.bottom() + 10)));
    }
}

void TestProcedures::choosingASituation_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("solution");
    // Each row gives a list position, a phrase of its task page and a phrase of its solution page.
    QTest::newRow("distress 1") << 1 << U("Notmeldung – Situation 1") << U("MAYDAY – MAYDAY – MAYDAY");
    QTest::newRow("urgency 2") << 4 << U("Dringlichkeitsmeldung – Situation 2") << U("PAN PAN – PAN PAN – PAN PAN");
    QTest::newRow("safety 2") << 6 << U("Sicherheitsmeldung – Situation 2") << U("SÉCURITÉ – SÉCURITÉ");
    QTest::newRow("port on 14") << 9 << U("Kanal 14 an") << U("Hafen Lindenau, Hafen Lindenau");
    QTest::newRow("ship to ship, 77") << 10 << U("Segelyacht") << U("Bitte wechseln Sie auf Kanal 77.");
}

void TestProcedures::choosingASituation()
{
    QFETCH(int, position);
    QFETCH(QString, task);
    QFETCH(QString, solution);
    TUBICalls form;
    ShowActive(form);
    ChooseWithKeys(form, position);

    QVERIFY(form.Rich2->toPlainText().contains(task));
    // The solution pane stays empty until the solution button is pressed.
    QVERIFY(form.Rich1->toPlainText().isEmpty());
    QCOMPARE(form.Label2->text(), form.AuswCombo->itemText(position));
    QCOMPARE(form.Label3->text(), U("Lösungsvorschlag und Funkspruch"));
    QVERIFY(!form.Label4->isHidden());
    QVERIFY(form.Timer1->Enabled());
    QVERIFY(form.Label6->isHidden());
    QVERIFY(!form.Label1->isHidden());
    QVERIFY(form.BtnLoesung->isEnabled());
    // After each change by the arrow keys the focus went to the hidden sink.
    QCOMPARE(QApplication::focusWidget(), form.BitBtn1);

    // Showing the solution also hides the hint and stops its timer.
    form.BtnLoesung->Click();
    QVERIFY(form.Rich1->toPlainText().contains(solution));
    QVERIFY(form.Rich2->toPlainText().contains(task));
    QVERIFY(form.Label4->isHidden());
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(Boxes.isEmpty());
}

void TestProcedures::positionZeroAgainRestoresTheGeneralPage()
{
    TUBICalls form;
    ShowActive(form);
    ChooseWithKeys(form, 2);
    ChooseWithKeys(form, 0);
    QVERIFY(form.Rich2->toPlainText().contains(U("Allgemeine Regeln")));
    QVERIFY(form.Rich1->toPlainText().contains(U("Rangfolge")));
    QVERIFY(form.Label4->isHidden());
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(!form.BtnLoesung->isEnabled());
    QVERIFY(!form.Label6->isHidden());
    QVERIFY(form.Label1->isHidden());
    QCOMPARE(form.Label3->text(), U("  Allgemeine Angaben"));
    // Position 0 has no solution page: its button stays off whatever is tried.
    QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
    QVERIFY(form.Rich1->toPlainText().contains(U("Rangfolge")));
}

void TestProcedures::enterInTheListMovesTheFocusAway()
{
    TUBICalls form;
    ShowActive(form);
    form.AuswCombo->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.AuswCombo);
    // Return in the closed list hands the focus to the sink as well.
    QTest::keyClick(form.AuswCombo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.BitBtn1);
}

// In the open list every step of the arrow keys is a choice: the page follows it and the list keeps
// the focus; only the pointer passing over the entries chooses nothing.
void TestProcedures::openListShowsThePageOfEachKeyStep()
{
    TUBICalls form;
    ShowActive(form);
    QAbstractItemView* list = OpenList(form);
    QVERIFY(list);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(form.AuswCombo->currentIndex(), 1);
    QVERIFY(form.Rich2->toPlainText().contains(U("Notmeldung – Situation 1")));
    QVERIFY(form.BtnLoesung->isEnabled());
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(form.Rich2->toPlainText().contains(U("Notmeldung – Situation 2")));
    QVERIFY(list->isVisible());
    // While the list is open, key steps keep the focus in the list instead of sending it to the
    // sink.
    QVERIFY(QApplication::focusWidget() != form.BitBtn1);
    // The pointer over another entry only highlights it.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(7, 0)).center());
    // Sets the view's current row as hovering would; the combo stays at 2 and the page does not
    // change.
    list->setCurrentIndex(list->model()->index(7, 0));
    QCOMPARE(form.AuswCombo->currentIndex(), 2);
    QVERIFY(form.Rich2->toPlainText().contains(U("Notmeldung – Situation 2")));
    form.AuswCombo->hidePopup();
    QVERIFY(Boxes.isEmpty());
}

void TestProcedures::mousePickKeepsTheFocusOnTheList()
{
    // The release of the press that opened the list would count as a pick for a double-click time.
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(1);
    const auto restore = qScopeGuard([interval] { QApplication::setDoubleClickInterval(interval); });
    TUBICalls form;
    ShowActive(form);
    QAbstractItemView* list = OpenList(form);
    QVERIFY(list);
    // Waits past the 1 ms interval, so the click below counts as a pick of its own.
    QTest::qWait(5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(3, 0)).center());
    // The list closes after the pick.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(form.AuswCombo->currentIndex(), 3);
    QVERIFY(form.Rich2->toPlainText().contains(U("Dringlichkeitsmeldung – Situation 1")));
    // After a mouse pick the focus stays on the list, unlike after a key step.
    QCOMPARE(QApplication::focusWidget(), form.AuswCombo);
    // With the list closed, the arrow keys still hand the focus to the sink.
    QTest::keyClick(form.AuswCombo, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), form.BitBtn1);
}

void TestProcedures::altWOpensTheListFromAnywhere()
{
    TUBICalls form;
    ShowActive(form);
    // Alt+W is tried from a button and from a text pane.
    for (QWidget* from : {static_cast<QWidget*>(form.BitBtn1), static_cast<QWidget*>(form.Rich1)}) {
        from->setFocus();
        QCOMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(form.AuswCombo->view()->isVisible());
        QVERIFY(form.AuswCombo->hasFocus());
        // Nine entries show at a time; the rest scroll.
        const QAbstractItemView* list = form.AuswCombo->view();
        // The ninth row (index 8) lies wholly in the viewport, and the tenth (index 9) lies
        // outside it.
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(8, 0))));
        QVERIFY(!list->viewport()->rect().intersects(list->visualRect(list->model()->index(9, 0))));
        form.AuswCombo->hidePopup();
        QTRY_VERIFY(!form.AuswCombo->view()->isVisible());
    }
    // A plain W does nothing of the kind.
    form.BitBtn1->setFocus();
    QTest::keyClick(form.BitBtn1, Qt::Key_W);
    QVERIFY(!form.AuswCombo->view()->isVisible());
}

void TestProcedures::hintHidesTenSecondsAfterItFirstAppeared()
{
    // Replaces the real timer clock: time only moves when Advance is called.
    TTestClock clock;
    TUBICalls form;
    ShowActive(form);
    ChooseWithKeys(form, 1);
    QVERIFY(!form.Label4->isHidden());
    QVERIFY(clock.IsScheduled(form.Timer1));
    clock.Advance(3000);
    ChooseWithKeys(form, 2);
    // Another choice while the hint shows does not start its time again.
    QVERIFY(!form.Label4->isHidden());
    // 3000 + 6999 = 9999 ms after the hint first appeared, so it still shows.
    clock.Advance(6999);
    QVERIFY(!form.Label4->isHidden());
    // The last millisecond reaches 10,000, and the hint hides and its timer stops.
    clock.Advance(1);
    QVERIFY(form.Label4->isHidden());
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(!clock.IsScheduled(form.Timer1));
    // The next choice shows it again.
    ChooseWithKeys(form, 3);
    QVERIFY(!form.Label4->isHidden());
    QVERIFY(form.Timer1->Enabled());
    QVERIFY(clock.IsScheduled(form.Timer1));
}

void TestProcedures::fontBands_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("narrow");
    // Where the band's width would wrap the hint to more lines than its place holds, it widens.
    QTest::addColumn<bool>("hintWidened");
    // Narrow when the outer width is below 700 or the height below 500; only 700 x 500 also widens
    // the hint.
    QTest::newRow("699 x 500") << QSize(699, 500) << true << false;
    QTest::newRow("700 x 499") << QSize(700, 499) << true << false;
    QTest::newRow("660 x 490") << QSize(660, 490) << true << false;
    QTest::newRow("700 x 500") << QSize(700, 500) << false << true;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << false << false;
}

void TestProcedures::fontBands()
{
    QFETCH(QSize, size);
    QFETCH(bool, narrow);
    QFETCH(bool, hintWidened);
    TUBICalls form;
    ShowAtOuterSize(form, size);

    // Point sizes at 96 pixels per inch: 9 pt = 12 px, 10 = 13, 11 = 15, 12 = 16.
    const int labels = narrow ? 13 : 16;
    QCOMPARE(form.Label1->font().pixelSize(), labels);
    QCOMPARE(form.Label2->font().pixelSize(), labels);
    QCOMPARE(form.Label3->font().pixelSize(), labels);
    QCOMPARE(form.AuswCombo->font().pixelSize(), labels);
    QCOMPARE(form.Label4->font().pixelSize(), narrow ? 13 : 15);
    QCOMPARE(form.Label5->font().pixelSize(), narrow ? 15 : 16);
    for (TStyleSpeedButton* b : {form.BtnLoesung, form.BtnHelp, form.BtnClose})
        QCOMPARE(b->font().pixelSize(), narrow ? 12 : 13);
    if (hintWidened) {
        // A widened hint keeps 12-pixel gaps to Label1 on its left and Label5 on its right.
        QCOMPARE(form.Label4->x(), form.Label1->geometry().right() + 1 + 12);
        QCOMPARE(form.Label4->geometry().right() + 1, form.Label5->x() - 12);
    } else {
        // Otherwise the hint starts 40 (narrow) or 80 pixels after Label1's width and stops 40 or
        // 50 pixels before Label5.
        QCOMPARE(form.Label4->x(), form.Label1->width() + (narrow ? 40 : 80));
        QCOMPARE(form.Label4->width(), form.Label5->x() - form.Label4->x() - (narrow ? 40 : 50));
    }
    // Label5 lies 5 pixels inside Bevel1's width minus its x.
    QCOMPARE(form.Label5->x(), (form.Bevel1->width() - form.Bevel1->x()) - (form.Label5->width() + 5));
    QCOMPARE(form.Label5->height(), 20);
    // The controls scale with the window.
    QCOMPARE(form.Rich1->geometry(),
             ScaleBounds(QRect(404, 118, 360, 390), form.sizerr->RecordedClientSize(), form.size()));
}

void TestProcedures::hintIsReadableWholeAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    // Sizes at and around the band edges, plus wide but low and tall windows.
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("699 x 600") << QSize(699, 600);
    QTest::newRow("700 x 500") << QSize(700, 500);
    QTest::newRow("760 x 500") << QSize(760, 500);
    QTest::newRow("760 x 570") << QSize(760, 570);
    QTest::newRow("800 x 480") << QSize(800, 480);
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1280 x 480") << QSize(1280, 480);
}

void TestProcedures::hintIsReadableWholeAtEverySize()
{
    QFETCH(QSize, size);
    TUBICalls form;
    ShowActive(form);
    // Position 3 shows the hint before the window is brought to the row's size.
    ChooseWithKeys(form, 3);
    ShowAtOuterSize(form, size);
    QVERIFY(form.Label4->isVisible());

    // Every line of the hint, descenders included, inside the label at the font it was given.
    const QRect box = form.Label4->contentsRect();
    // A height of 10,000 leaves only the width as a limit, so the rectangle has the wrapped text's
    // full height.
    const QRect needed = QFontMetrics(form.Label4->font())
                             .boundingRect(QRect(0, 0, box.width(), 10000), Qt::AlignLeft | Qt::TextWordWrap,
                                           form.Label4->text());
    QVERIFY2(needed.height() <= box.height() && needed.width() <= box.width(),
             qPrintable(QString::fromLatin1("needs %1 x %2, has %3 x %4")
                            .arg(needed.width()).arg(needed.height()).arg(box.width()).arg(box.height())));
    // ... and clear of its neighbours: the frame, the notice, the list below.
    const QRect hint = form.Label4->geometry();
    // The hint must lie below the top of the bevel, left of the notice and above the list.
    QVERIFY(hint.top() > form.Bevel1->geometry().top());
    QVERIFY(hint.right() < form.Label5->geometry().left());
    QVERIFY2(hint.bottom() < form.AuswCombo->geometry().top(),
             qPrintable(QString::fromLatin1("hint bottom %1, list top %2").arg(hint.bottom()).arg(form.AuswCombo->y())));
}

// The opening page's line above the list, at the size it was given, ends before the notice.
void TestProcedures::openingLineStaysClearOfTheNotice()
{
    QFETCH(QSize, size);
    TUBICalls form;
    ShowAtOuterSize(form, size);
    QVERIFY(form.Label6->isVisible());
    // The label must be wide enough to show its line whole at its font.
    QVERIFY(form.Label6->width() >= QFontMetrics(form.Label6->font()).horizontalAdvance(form.Label6->text()));
    QVERIFY2(form.Label6->geometry().right() < form.Label5->geometry().left(),
             qPrintable(QString::fromLatin1("line ends at %1, notice starts at %2")
                            .arg(form.Label6->geometry().right())
                            .arg(form.Label5->x())));
    // The designed size where there is room for it.
    if (size.width() >= 800)
        QCOMPARE(form.Label6->font().pixelSize(), 16);
}

void TestProcedures::maximisesOnceAndCentresOnWideScreens()
{
    TUBICalls form;
    // The maximise message is WM_USER + 312.
    QCOMPARE(form.MaximizeOnceMessage(), TMainForm::WM_USER + 312);
    QCOMPARE(form.ShowState(), quint8(0));
    form.show();
    QCOMPARE(form.ShowState(), quint8(1)); // the message is posted, not handled yet
    QTRY_COMPARE(form.ShowState(), quint8(2));
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    // Each resize of the maximised window puts it in the middle of a wide screen.
    form.setScreenSizeOverride(QSize(1920, 1200));
    QResizeEvent resize(form.size(), form.size());
    QCoreApplication::sendEvent(&form, &resize);
    const QRect frame = form.frameGeometry();
    // A frame of 1280 x 1024 would stand at (320, 88).
    QCOMPARE(frame.topLeft(), QPoint((1920 - frame.width()) / 2, (1200 - frame.height()) / 2));
}

void TestProcedures::missingPageIsReportedAndTheWindowGoesOn()
{
    TUBICalls form;
    ShowActive(form);
    ChooseWithKeys(form, 5);
    // Each missing page leaves a line in the log as well.
    for (const char* page : {"FRAGE11", "ANTW0"})
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromLatin1("^page :/Tessiva/%1 not readable: ").arg(QLatin1String(page))));
    // Asked for in lower case, the page is looked up and reported as FRAGE11.
    QVERIFY(!form.ShowTaskPage(U("Frage11")));
    // A failed page clears both panes.
    QVERIFY(form.Rich2->toPlainText().isEmpty());
    QVERIFY(form.Rich1->toPlainText().isEmpty());
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Caption, U("Programmfehler"));
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Error);
    QVERIFY2(Boxes[0].Text.contains(U("„FRAGE11“ ist in diesem Programmteil nicht vorhanden")),
             qPrintable(Boxes[0].Text));
    // A missing solution page gives a second box that names it.
    QVERIFY(!form.ShowSolutionPage(U("Antw0")));
    QCOMPARE(Boxes.size(), 2);
    QVERIFY(Boxes[1].Text.contains(U("ANTW0")));
    // The window is still in working order.
    QVERIFY(form.isVisible());
    // A later choice still works and adds no box.
    ChooseWithKeys(form, 6);
    QVERIFY(form.Rich2->toPlainText().contains(U("Sicherheitsmeldung – Situation 2")));
    QCOMPARE(Boxes.size(), 2);
}

// Without its first page the window cannot open: the entry returns at once and hands the reason to
// the launcher, which reports it; the module itself shows nothing.
void TestProcedures::missingPageAtCreationEndsTheEntry()
{
    // Clears any error left on the application, so the value read below comes from this call.
    qApp->setProperty(ModuleErrorProperty, QVariant());
    // Unregisters the compiled-in pages so FRAGE0 cannot be read; the guard registers them again.
    Q_CLEANUP_RESOURCE(procedures);
    const auto restore = qScopeGuard([] { Q_INIT_RESOURCE(procedures); });
    // Should the window open after all, it is closed again so that the entry returns.
    QTimer::singleShot(0, [] {
        if (Tessiva::VIZCalls)
            Tessiva::VIZCalls->close();
    });
    // Returns once the form could not be created, with no form left behind.
    ShowVIZCalls(nullptr, "/opt/olvaro", "/data");
    QCOMPARE(Tessiva::VIZCalls, nullptr);
    QVERIFY(Boxes.isEmpty());
    // The reason reaches the caller through the application property, not through a message box.
    const QString error = qApp->property(ModuleErrorProperty).toString();
    QVERIFY2(error.contains(U("„FRAGE0“ ist in diesem Programmteil nicht vorhanden")), qPrintable(error));
    qApp->setProperty(ModuleErrorProperty, QVariant());
}

void TestProcedures::helpButtonShowsGermanHelp()
{
    TUBICalls form;
    ShowActive(form);
    QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(Boxes[0].Caption, U("Hilfe"));
    QCOMPARE(Boxes[0].Icon, TMsgIcon::Information);
    QVERIFY(Boxes[0].Text.contains(U("Lösungsvorschlag anzeigen")));
}

// The help box as the window system shows it: on a small screen at a large text resolution it stands
// whole on the work area with its frame, its button inside (run on 640 x 480 at 120 dpi).
void TestProcedures::helpBoxFitsTheWorkArea()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display with a window manager (tests/common/on-x-display.sh)");
    // A null shower makes the real QMessageBox appear; the guard puts the recorder back.
    setMessageBoxShower(nullptr);
    const auto recordAgain = qScopeGuard([] { setMessageBoxShower(&Recorder); });
    TUBICalls form;
    ShowActive(form);
    QRect frame, area, inner, button;
    QElapsedTimer waited;
    QTimer look;
    look.setInterval(50);
    // Polls every 50 ms from inside the box's modal loop.
    connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Frame and geometry are equal until the window manager has framed the box, so it is
        // checked again later.
        if (!box || !box->isVisible() || box->frameGeometry() == box->geometry())
            return;
        if (!waited.isValid())
            waited.start();
        area = box->screen()->availableGeometry();
        frame = box->frameGeometry();
        // A box that does not fit is given a moment to be fitted.
        if (!area.contains(frame) && waited.elapsed() < 5000)
            return;
        QAbstractButton* ok = box->buttons().value(0);
        // The first button's rectangle in the box's own coordinates.
        button = ok ? QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()) : QRect();
        inner = box->rect();
        // Ends the modal loop, so BtnHelpClick can return.
        box->done(QMessageBox::Ok);
    });
    look.start();
    // Blocks until the timer has closed the box.
    form.BtnHelpClick(form.BtnHelp);
    look.stop();
    QVERIFY2(area.contains(frame), qPrintable(QString::fromLatin1("%1,%2 %3x%4 on %5x%6")
                                                 .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                 .arg(frame.height()).arg(area.width()).arg(area.height())));
    QVERIFY(button.isValid());
    QVERIFY(inner.contains(button));
}

void TestProcedures::entryCopiesFoldersAndReturnsOnClose()
{
    qApp->setProperty(ModuleErrorProperty, QVariant());
    // Cleared so the values read afterwards come from this call.
    Tessiva::ProgDir.clear();
    Tessiva::DataDir.clear();
    bool sawForm = false;
    // Runs inside the entry's event loop, once the form exists.
    QTimer::singleShot(0, [&] {
        QVERIFY(Tessiva::VIZCalls);
        sawForm = true;
        QCOMPARE(Tessiva::VIZCalls->objectName(), U("VIZCalls"));
        QVERIFY(!(Tessiva::VIZCalls->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Waits for the single maximise before closing.
        QTRY_COMPARE(Tessiva::VIZCalls->ShowState(), quint8(2));
        Tessiva::VIZCalls->BtnClose->Click();
    });
    // Closes the form after 20 s should the first timer fail, so the entry returns.
    QTimer::singleShot(20000, [] {
        if (Tessiva::VIZCalls)
            Tessiva::VIZCalls->close();
    });
    // Both folders are given with a trailing slash.
    ShowVIZCalls(nullptr, "/opt/olvaro/", "/var/lib/Morvane/VIZ/");
    QVERIFY(sawForm);
    QCOMPARE(Tessiva::VIZCalls, nullptr);
    // The program folder loses its trailing delimiter, the data folder keeps it.
    QCOMPARE(Tessiva::ProgDir, U("/opt/olvaro"));
    QCOMPARE(Tessiva::DataDir, U("/var/lib/Morvane/VIZ/"));
    QVERIFY(!qApp->property(ModuleErrorProperty).isValid());

    // Null pointers leave the copies as they are.
    QTimer::singleShot(0, [] { Tessiva::VIZCalls->close(); });
    ShowVIZCalls(nullptr, nullptr, nullptr);
    QCOMPARE(Tessiva::ProgDir, U("/opt/olvaro"));
    QCOMPARE(Tessiva::DataDir, U("/var/lib/Morvane/VIZ/"));
}

void TestProcedures::moduleLibraryRunsAndUnloads()
{
    const QString path = QString::fromLatin1(TESSIVA_PATH);
    // Two runs, so the module also loads and runs again after it has been unloaded.
    for (int run = 0; run < 2; ++run) {
        ModuleLoader::THandle library = ModuleLoader::LoadLibrary(path);
        QVERIFY2(library, qPrintable(ModuleLoader::LastError()));
        // The exported entry, resolved by name from the loaded library.
        auto entry = reinterpret_cast<TShowModuleProc>(ModuleLoader::GetProcAddress(library, "ShowVIZCalls"));
        QVERIFY(entry);
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = nullptr;
            // Finds the visible window by object name, and its children by name and plain Qt
            // types.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == U("VIZCalls") && w->isVisible())
                    window = w;
            QVERIFY(window);
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // Choose a situation and open its solution, as a learner would, then close.
            auto* list = window->findChild<QComboBox*>(U("AuswCombo"));
            QVERIFY(list);
            list->setFocus();
            // Down moves to position 1, the first distress situation, whose solution Alt+L shows
            // with MAYDAY in it.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
            QVERIFY(window->findChild<QTextEdit*>(U("Rich1"))->toPlainText().contains(U("MAYDAY")));
            closed = window->close();
        });
        // Should the check above fail, the window still closes and the entry returns.
        QTimer::singleShot(20000, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == U("VIZCalls"))
                    w->close();
        });
        // Blocks until the window has closed.
        entry(nullptr, "/opt/olvaro", "/var/lib/Morvane/VIZ");
        QVERIFY(closed);
        QVERIFY(!qApp->property(ModuleErrorProperty).isValid());
        ModuleLoader::FreeLibrary(library);
        // After FreeLibrary the module must no longer be loaded in the process.
        QVERIFY2(!ModuleLoader::IsLoaded(path), "the module stayed in memory after unloading");
    }
}

QTEST_MAIN(TestProcedures)
#include "tst_procedures.moc"
