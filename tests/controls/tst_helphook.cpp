/*
 * Checks how classic help commands become calls to the HTML help viewer, and how the help hook
 * behaves with and without a help file. helpCommands passes each command through HtmlHelpCallFor
 * with context 3000 and compares the file, the viewer command and the data.
 * helpHookOpensOnlyExistingFiles installs a recording desktop opener, so any hand-off to the
 * desktop would show up in its list. It then steps through no file, a file not yet written, a
 * written file shown in the program's own help window, and quitting.
 */
#include "Application.h"
#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "RecordingOpener.h"
#include "UseHTMLHelp.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestHelpHook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpCommands_data();
    void helpCommands();
    void helpHookOpensOnlyExistingFiles();
};

void TestHelpHook::helpCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("viewerCommand");
    QTest::addColumn<qintptr>("data");
    // The test always passes this same file, and every row except "quit" expects it back
    // unchanged.
    const QString f = QString::fromLatin1("/data/TAVISOL.chm");
    QTest::newRow("context") << int(HELP_CONTEXT) << f << int(HH_HELP_CONTEXT) << qintptr(3000);
    QTest::newRow("context popup") << int(HELP_CONTEXTPOPUP) << f << int(HH_HELP_CONTEXT) << qintptr(3000);
    QTest::newRow("key") << int(HELP_KEY) << f << int(HH_DISPLAY_INDEX) << qintptr(3000);
    // Quitting gives no file and no data; the call carries HH_CLOSE_ALL alone.
    QTest::newRow("quit") << int(HELP_QUIT) << QString() << int(HH_CLOSE_ALL) << qintptr(0);
    // Command 3 matches no named row, so it falls to HH_DISPLAY_TOPIC with data 0, while HELP_KEY
    // keeps the 3000.
    QTest::newRow("other") << 3 << f << int(HH_DISPLAY_TOPIC) << qintptr(0);
}

void TestHelpHook::helpCommands()
{
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(int, viewerCommand);
    QFETCH(qintptr, data);
    const THtmlHelpCall call = HtmlHelpCallFor(command, 3000, QString::fromLatin1("/data/TAVISOL.chm"));
    QCOMPARE(call.File, file);
    QCOMPARE(call.Command, viewerCommand);
    QCOMPARE(call.Data, data);
}

void TestHelpHook::helpHookOpensOnlyExistingFiles()
{
    TRecordingOpener opener;
    // The guard sends desktop opens to the recorder for the rest of the test; Opened stays empty
    // at every check below.
    const TScopedDesktopOpener guard(opener);
    TUseHTMLHelp hook;
    bool callHelp = true;

    // No help file: nothing opens, and the request still counts as handled.
    Application().HelpFile.clear();
    QVERIFY(Application().HelpContext(3000));
    QVERIFY(hook.HelpHook(HELP_CONTEXT, 3000, callHelp));
    // The hook clears callHelp, so the caller does not run its own help as well.
    QVERIFY(!callHelp);
    QVERIFY(opener.Opened.isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1("Hilfe.html"));
    Application().HelpFile = file;
    // The help path is set but the file is not written yet, so the viewer call fails.
    QVERIFY(!HtmlHelp(file, HH_HELP_CONTEXT, 1));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    QVERIFY(Application().HelpContext(3000));
    // The page is shown in the program's own help window, not handed to the desktop.
    QVERIFY(opener.Opened.isEmpty());
    QCOMPARE(HelpWindows().size(), 1);
    // The window keeps the absolute path of the file, not the path as it was given.
    QCOMPARE(HelpWindows().first()->File(), QFileInfo(file).absoluteFilePath());
    // Quitting closes it.
    QVERIFY(Application().HelpCommand(HELP_QUIT, 0));
    QVERIFY(HelpWindows().isEmpty());
    QVERIFY(opener.Opened.isEmpty());
}

QTEST_MAIN(TestHelpHook)
#include "tst_helphook.moc"
