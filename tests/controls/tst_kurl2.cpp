/*
 * Checks the link control TKURL2: how it is created, how it widens to its text, that it keeps its
 * own small font, which texts become a web or mail target, and that a click opens only such a
 * target. The recording opener is a member, installed through the guard for the whole test object.
 * cleanup empties its list after each test, so each test counts only its own opens.
 */
#include "RecordingOpener.h"
#include "KURL2.h"

#include <QLabel>
#include <QTest>

class TestKURL2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { FOpener.Opened.clear(); }

    void createdAsLink();
    void widensToText();
    void keepsTheDefaultFont();
    void linkTarget_data();
    void linkTarget();
    void clickOpensMail();
    void clickOnRefusedTextOpensNothing();

private:
    TRecordingOpener FOpener;
    // Declared after FOpener, so it is built after the recorder it refers to and destroyed before
    // it.
    TScopedDesktopOpener FOpenerGuard{FOpener};
};

void TestKURL2::createdAsLink()
{
    TKURL2 k;
    QCOMPARE(k.height(), 13);
    QCOMPARE(k.Choose(), TKURL2::ltURL);
    QVERIFY(k.ShowHint());
    QVERIFY(!k.URLorEMAIL().isEmpty());
    QVERIFY(k.Label()->font().underline());
    QVERIFY(!k.Label()->font().bold());
    QCOMPARE(k.Label()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The control is exactly as wide as its label, so its width follows the text.
    QCOMPARE(k.width(), k.Label()->width());
}

void TestKURL2::widensToText()
{
    TKURL2 k;
    k.setURLorEMAIL(QStringLiteral("a@b.de"));
    const int narrow = k.width();
    // Setting the value through the property system must work like the setter: the control widens
    // while its height stays 13.
    QVERIFY(k.setProperty("URLorEMAIL", QStringLiteral("eine.lange.adresse@beispiel-morvane.de")));
    QCOMPARE(k.URLorEMAIL(), QStringLiteral("eine.lange.adresse@beispiel-morvane.de"));
    QVERIFY(k.width() > narrow);
    QCOMPARE(k.width(), k.Label()->width());
    QCOMPARE(k.height(), 13);
}

// Inside a form with a large font the link keeps the class library's default font, so its text fits
// the control's 13 pixels.
void TestKURL2::keepsTheDefaultFont()
{
    QWidget form;
    QFont big = form.font();
    big.setPixelSize(20);
    form.setFont(big);
    TKURL2 k(&form);
    // The form's font is changed again after the link exists, so both the font at creation and a
    // later change of the parent's font are covered.
    QFont bigger = big;
    bigger.setPixelSize(30);
    bigger.setBold(true);
    form.setFont(bigger);
    k.setURLorEMAIL(QStringLiteral("www.morvane.de"));
    const QFont f = k.Label()->font();
    // The link keeps 11 pixels whether the form uses 20 or 30 pixels, and it stays non-bold even
    // though the form's font is bold.
    QCOMPARE(f.pixelSize(), 11);
    QVERIFY(f.underline());
    QVERIFY(!f.bold());
    QVERIFY(k.Label()->height() <= k.height());
    QCOMPARE(k.height(), 13);
}

void TestKURL2::linkTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    const int url = TKURL2::ltURL;
    const int mail = TKURL2::ltEMAIL;
    // A row expecting an empty string is a refusal: LinkTarget gives an empty URL, whose string is
    // empty.
    QTest::newRow("web address without scheme") << "www.morvane.de" << url << "http://www.morvane.de";
    QTest::newRow("https with path") << "https://www.morvane.de/viz?x=1" << url
                                     << "https://www.morvane.de/viz?x=1";
    // Blanks around the text are trimmed, and a web address without a scheme is given http.
    QTest::newRow("blanks around") << "  www.morvane.de " << url << "http://www.morvane.de";
    QTest::newRow("mail address") << "info@morvane.de" << mail << "mailto:info@morvane.de";
    // Refused: nothing that is not a web or mail address is handed on.
    QTest::newRow("file path") << "/etc/passwd" << url << "";
    QTest::newRow("file url") << "file:///etc/passwd" << url << "";
    QTest::newRow("windows path") << "C:\\Programme\\x.exe" << url << "";
    QTest::newRow("command") << "xterm -e rm" << url << "";
    QTest::newRow("other scheme") << "javascript:alert(1)" << url << "";
    // Of the web schemes, only http and https are shown being accepted; ftp is refused.
    QTest::newRow("ftp") << "ftp://morvane.de" << url << "";
    QTest::newRow("empty") << "" << url << "";
    // The kind must match the text: a mail address given as a web address is refused, and so is a
    // web address given as mail.
    QTest::newRow("mail as web address") << "info@morvane.de" << url << "";
    // A mail text with a query or a second address is refused, so only one plain address reaches
    // mailto.
    QTest::newRow("mail with attachment") << "a@morvane.de?attach=/etc/passwd" << mail << "";
    QTest::newRow("two addresses") << "a@morvane.de,b@x.de" << mail << "";
    QTest::newRow("web address as mail") << "www.morvane.de" << mail << "";
}

void TestKURL2::linkTarget()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    const QUrl target = TKURL2::LinkTarget(text, TKURL2::LinkType(kind));
    QCOMPARE(target.toString(), expected);
}

void TestKURL2::clickOpensMail()
{
    TKURL2 k;
    k.setChoose(TKURL2::ltEMAIL);
    k.setURLorEMAIL(QStringLiteral("hotline@morvane.de"));
    // The click lands at (2, 2) inside the label, which is where the control takes clicks.
    QTest::mouseClick(k.Label(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(FOpener.Opened.size(), 1);
    QCOMPARE(FOpener.Opened.first(), QUrl(QStringLiteral("mailto:hotline@morvane.de")));
}

void TestKURL2::clickOnRefusedTextOpensNothing()
{
    TKURL2 k;
    k.setURLorEMAIL(QStringLiteral("/usr/bin/xterm"));
    QTest::mouseClick(k.Label(), Qt::LeftButton, {}, QPoint(2, 2));
    // The kind stays the default web kind, and a file path is refused, so the click opens nothing.
    QVERIFY(FOpener.Opened.isEmpty());
}

QTEST_MAIN(TestKURL2)
#include "tst_kurl2.moc"
