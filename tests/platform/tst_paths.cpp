#include "Paths.h"

#include <QTest>

class TestPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void excludeTrailingPathDelimiter_data();
    void excludeTrailingPathDelimiter();
};

void TestPaths::excludeTrailingPathDelimiter_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("root stays root") << "/" << "/";
    QTest::newRow("one delimiter") << "a/" << "a";
    QTest::newRow("every delimiter") << "a//" << "a";
    QTest::newRow("none") << "a" << "a";
    QTest::newRow("backslash of the original platform") << "/srv/a\\" << "/srv/a";
    QTest::newRow("mixed") << "/srv/a/\\/" << "/srv/a";
    QTest::newRow("only delimiters") << "///" << "/";
    QTest::newRow("inner delimiters kept") << "/srv//a/" << "/srv//a";
}

void TestPaths::excludeTrailingPathDelimiter()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ExcludeTrailingPathDelimiter(path), expected);
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
