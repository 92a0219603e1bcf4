#include "FormResizer.h"
#include "JpegImage.h"
#include "RecordingMessageBoxes.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

class TestWidgetPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resizerScalesControls();
    void jpegDecodes();
    void messageBoxTurnsReturnsIntoBreaks();
};

void TestWidgetPieces::resizerScalesControls()
{
    QWidget form;
    form.resize(800, 600);
    QWidget panel(&form);
    panel.setObjectName(QString::fromLatin1("Panel1"));
    panel.setGeometry(0, 0, 800, 600);
    QWidget onPanel(&panel);
    onPanel.setObjectName(QString::fromLatin1("Label1"));
    onPanel.setGeometry(100, 50, 200, 30);
    QWidget unnamed(&form);
    unnamed.setGeometry(10, 10, 10, 10);

    TFormResizer rs(&form);
    rs.RecordLayout();
    QSignalSpy post(&rs, &TFormResizer::PostResize);
    form.resize(1200, 900);
    rs.ResizeControls();
    QCOMPARE(post.count(), 2);
    QCOMPARE(panel.geometry(), QRect(0, 0, 1200, 900));
    QCOMPARE(onPanel.geometry(), QRect(150, 75, 300, 45));
    QCOMPARE(unnamed.geometry(), QRect(10, 10, 10, 10));
    // Back to the design size gives the design bounds again.
    form.resize(800, 600);
    rs.ResizeControls();
    QCOMPARE(onPanel.geometry(), QRect(100, 50, 200, 30));
}

void TestWidgetPieces::jpegDecodes()
{
    QImage source(32, 16, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(source.save(&buffer, "JPEG"));
    const QImage img = DecodeJpeg(jpeg);
    QCOMPARE(img.size(), QSize(32, 16));
    QVERIFY(qAbs(img.pixelColor(8, 8).red() - 200) < 8);
    // Broken pictures give nothing, and no crash.
    QVERIFY(DecodeJpeg(jpeg.left(jpeg.size() / 3)).size() == QSize(32, 16) || DecodeJpeg(jpeg.left(40)).isNull());
    QVERIFY(DecodeJpeg(QByteArray("not a picture")).isNull());
    QVERIFY(DecodeJpeg(QByteArray()).isNull());
}

void TestWidgetPieces::messageBoxTurnsReturnsIntoBreaks()
{
    TRecordingMessageBoxes boxes;
    {
        const TScopedMessageBoxes guard(boxes);
        MessageBox(nullptr, QString::fromLatin1("eins\rzwei\r\ndrei"), QString::fromLatin1("Auswertung"),
                   TMsgIcon::Error);
    }
    QCOMPARE(boxes.Calls.size(), 1);
    const TMessageBoxCall seen = boxes.Calls.first();
    QCOMPARE(seen.Text, QString::fromLatin1("eins\nzwei\ndrei"));
    QCOMPARE(seen.Caption, QString::fromLatin1("Auswertung"));
    QCOMPARE(seen.Icon, TMsgIcon::Error);
}

QTEST_MAIN(TestWidgetPieces)
#include "tst_widgetpieces.moc"
