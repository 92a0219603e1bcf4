/*
 * Checks how the version helpers turn a Windows version record into a name and a themed flag,
 * using a fake query installed through a scoped seam. Each test fills TFakeWindows.Record,
 * installs it with TScopedVersionQuery, and calls GetWindowsName, IsThemedWindows or
 * GetOSVersionInfo. The fake logs each record size it is asked for, so tests can check whether the
 * extended record was tried before the plain one. The fallback tests refuse the extended record,
 * or both records, to see what the helpers report when less is known.
 */
#include "MV_WinInfo.h"
#include "ScopedSeam.h"

#include <QTest>

#include <cstring>

namespace {

using TScopedVersionQuery = TScopedSeam<TVersionQuery, &VersionQuery, &setVersionQuery>;

// Answers as a given Windows would: the whole extended record, or only the plain one.
class TFakeWindows : public TVersionQuery
{
public:
    // The answer handed out; only its first Info.Size bytes ever reach the caller.
    TOSVersionInfoEx Record;
    bool RefuseExtended = false;
    bool RefuseAll = false;
    int ServerR2 = 0;
    QList<quint32> AskedSizes;

    bool GetVersionEx(TOSVersionInfoEx& Info) override
    {
        // Logged before any refusal, so a refused request still shows in the order of attempts.
        AskedSizes << Info.Size;
        if (RefuseAll || (RefuseExtended && Info.Size == OSVersionInfoExSize))
            return false;
        const quint32 size = Info.Size;
        // A plain-sized request copies only the plain prefix, so the extended fields of Info keep
        // whatever the caller left in them.
        std::memcpy(&Info, &Record, size);
        // The copy overwrote Size with Record's own value; putting the asked size back lets the
        // caller see which record was filled.
        Info.Size = size;
        return true;
    }
    // Only the R2 metric is answered; any other index reads 0.
    int GetSystemMetrics(int Index) override { return Index == SM_SERVERR2 ? ServerR2 : 0; }
};

} // namespace

class TestWinInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsName_data();
    void windowsName();
    void themed_data();
    void themed();
    void plainRecordFallback();
    void bothRecordsRefused();
    void thisSystemIsNotWindows();
};

// Rows expect 98SE only with 'A' as the second CSD character (" A "), and plain 98 for "A" or "
// B". At 5.2 the R2 metric wins over product type and suite mask, and suite mask 0x8000 names the
// home server only when no other bit is set (0x8010 gives Server 2003). Product type 1 gives the
// workstation names and the other tested values give the server names; versions outside the table
// give "Unbekannt".
void TestWinInfo::windowsName_data()
{
    QTest::addColumn<uint>("platform");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<QByteArray>("csd");
    QTest::addColumn<int>("serverR2");
    QTest::addColumn<int>("productType");
    QTest::addColumn<int>("suiteMask");
    QTest::addColumn<QString>("name");

    QTest::newRow("95") << 1u << 4u << 0u << QByteArray() << 0 << 0 << 0 << "Windows 95";
    QTest::newRow("98 SE") << 1u << 4u << 10u << QByteArray(" A ") << 0 << 0 << 0 << "Windows 98SE";
    QTest::newRow("98") << 1u << 4u << 10u << QByteArray(" B") << 0 << 0 << 0 << "Windows 98";
    QTest::newRow("98, A first") << 1u << 4u << 10u << QByteArray("A") << 0 << 0 << 0 << "Windows 98";
    QTest::newRow("ME") << 1u << 4u << 90u << QByteArray() << 0 << 0 << 0 << "Windows ME";
    QTest::newRow("95 family, other") << 1u << 4u << 20u << QByteArray() << 0 << 0 << 0 << "Unbekannt";
    QTest::newRow("95 family, major 5") << 1u << 5u << 0u << QByteArray() << 0 << 0 << 0 << "Unbekannt";
    QTest::newRow("NT 3.51") << 2u << 3u << 51u << QByteArray() << 0 << 0 << 0 << "Windows NT";
    QTest::newRow("NT 4") << 2u << 4u << 0u << QByteArray() << 0 << 1 << 0 << "Windows NT";
    QTest::newRow("2000") << 2u << 5u << 0u << QByteArray() << 0 << 1 << 0 << "Windows 2000";
    QTest::newRow("XP") << 2u << 5u << 1u << QByteArray() << 0 << 1 << 0 << "Windows XP";
    QTest::newRow("5.2 R2 before all") << 2u << 5u << 2u << QByteArray() << 1 << 1 << 0x8000
                                       << "Windows Server 2003 R2";
    QTest::newRow("5.2 workstation") << 2u << 5u << 2u << QByteArray() << 0 << 1 << 0 << "Windows XP64";
    QTest::newRow("5.2 home server") << 2u << 5u << 2u << QByteArray() << 0 << 3 << 0x8000
                                     << "Windows Home Server";
    QTest::newRow("5.2 suite with further bits") << 2u << 5u << 2u << QByteArray() << 0 << 3 << 0x8010
                                                 << "Windows Server 2003";
    QTest::newRow("5.2 server") << 2u << 5u << 2u << QByteArray() << 0 << 3 << 0 << "Windows Server 2003";
    QTest::newRow("Vista") << 2u << 6u << 0u << QByteArray() << 0 << 1 << 0 << "Windows Vista";
    QTest::newRow("2008") << 2u << 6u << 0u << QByteArray() << 0 << 3 << 0 << "Windows Server 2008";
    QTest::newRow("7") << 2u << 6u << 1u << QByteArray() << 0 << 1 << 0 << "Windows 7";
    QTest::newRow("2008 R2") << 2u << 6u << 1u << QByteArray() << 0 << 2 << 0 << "Windows Server 2008 R2";
    QTest::newRow("8") << 2u << 6u << 2u << QByteArray() << 0 << 1 << 0 << "Windows 8";
    QTest::newRow("2012") << 2u << 6u << 2u << QByteArray() << 0 << 3 << 0 << "Windows Server 2012";
    QTest::newRow("6.3") << 2u << 6u << 3u << QByteArray() << 0 << 1 << 0 << "Unbekannt";
    QTest::newRow("10.0") << 2u << 10u << 0u << QByteArray() << 0 << 1 << 0 << "Unbekannt";
    QTest::newRow("5.3") << 2u << 5u << 3u << QByteArray() << 0 << 1 << 0 << "Unbekannt";
    QTest::newRow("other platform") << 3u << 5u << 1u << QByteArray() << 0 << 1 << 0 << "Unbekannt";
}

void TestWinInfo::windowsName()
{
    QFETCH(uint, platform);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(QByteArray, csd);
    QFETCH(int, serverR2);
    QFETCH(int, productType);
    QFETCH(int, suiteMask);
    QFETCH(QString, name);

    TFakeWindows w;
    w.Record.PlatformId = platform;
    w.Record.MajorVersion = major;
    w.Record.MinorVersion = minor;
    // An empty csd copies nothing, leaving CSDVersion as the record already had it.
    std::memcpy(w.Record.CSDVersion, csd.constData(), size_t(csd.size()));
    w.Record.ProductType = quint8(productType);
    w.Record.SuiteMask = quint16(suiteMask);
    w.ServerR2 = serverR2;
    // The fake must be installed before the call; the guard restores the previous query when it
    // leaves scope.
    const TScopedVersionQuery guard(w);
    QCOMPARE(GetWindowsName(), name);
}

// Themed is expected only on platform 2 from 5.1 through 6.3; 5.0, 7.0, 10.0, NT 4 and platform 1
// reporting 5.1 are not.
void TestWinInfo::themed_data()
{
    QTest::addColumn<uint>("platform");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<bool>("themed");

    QTest::newRow("2000") << 2u << 5u << 0u << false;
    QTest::newRow("XP") << 2u << 5u << 1u << true;
    QTest::newRow("5.2") << 2u << 5u << 2u << true;
    QTest::newRow("Vista") << 2u << 6u << 0u << true;
    QTest::newRow("6.3") << 2u << 6u << 3u << true;
    QTest::newRow("10.0") << 2u << 10u << 0u << false;
    QTest::newRow("7.0") << 2u << 7u << 0u << false;
    QTest::newRow("NT 4") << 2u << 4u << 0u << false;
    QTest::newRow("95 family with 5.1") << 1u << 5u << 1u << false;
}

void TestWinInfo::themed()
{
    QFETCH(uint, platform);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(bool, themed);
    TFakeWindows w;
    w.Record.PlatformId = platform;
    w.Record.MajorVersion = major;
    w.Record.MinorVersion = minor;
    const TScopedVersionQuery guard(w);
    QCOMPARE(IsThemedWindows(), themed);
    // Asked with the plain record only.
    QCOMPARE(w.AskedSizes, QList<quint32>{OSVersionInfoSize});
}

void TestWinInfo::plainRecordFallback()
{
    TFakeWindows w;
    // The extended request fails, so the helpers fall back to the plain record; the CSD string
    // lies within it, so 98SE is still found.
    w.RefuseExtended = true;
    w.Record.PlatformId = 1;
    w.Record.MajorVersion = 4;
    w.Record.MinorVersion = 10;
    std::memcpy(w.Record.CSDVersion, " A ", 3);
    const TScopedVersionQuery guard(w);
    QCOMPARE(GetWindowsName(), QStringLiteral("Windows 98SE"));

    // The fields behind the plain record stay 0 after the fallback, whatever was there before.
    w.Record.PlatformId = 2;
    // Record now says 6.1 with product type 1, but only the plain prefix is copied, so the product
    // type the helpers see stays 0.
    w.Record.MajorVersion = 6;
    w.Record.MinorVersion = 1;
    w.Record.ProductType = 1;
    TOSVersionInfoEx info;
    info.ProductType = 1;
    info.SuiteMask = 0x8000;
    QVERIFY(GetOSVersionInfo(info));
    QCOMPARE(info.Size, OSVersionInfoSize);
    QCOMPARE(int(info.ProductType), 0);
    QCOMPARE(int(info.SuiteMask), 0);
    // With product type 0, 6.1 takes the server branch and names Server 2008 R2 rather than
    // Windows 7.
    QCOMPARE(GetWindowsName(), QStringLiteral("Windows Server 2008 R2"));
}

void TestWinInfo::bothRecordsRefused()
{
    TFakeWindows w;
    w.RefuseAll = true;
    const TScopedVersionQuery guard(w);
    TOSVersionInfoEx info;
    QVERIFY(!GetOSVersionInfo(info));
    QCOMPARE(info.Size, 0u);
    // Extended first, then plain, each asked exactly once before giving up.
    QCOMPARE(w.AskedSizes, (QList<quint32>{OSVersionInfoExSize, OSVersionInfoSize}));
    QCOMPARE(GetWindowsName(), QStringLiteral("Unbekannt"));
    QVERIFY(!IsThemedWindows());
}

void TestWinInfo::thisSystemIsNotWindows()
{
    TOSVersionInfoEx info;
    // Uses the host's real query. On a system that is not Windows the extended record is expected
    // to be filled with a platform other than 1 or 2, so both helpers report nothing known.
    QVERIFY(GetOSVersionInfo(info));
    QCOMPARE(info.Size, OSVersionInfoExSize);
    QVERIFY(info.PlatformId != 1 && info.PlatformId != 2);
    QCOMPARE(GetWindowsName(), QStringLiteral("Unbekannt"));
    QVERIFY(!IsThemedWindows());
}

QTEST_MAIN(TestWinInfo)
#include "tst_wininfo.moc"
