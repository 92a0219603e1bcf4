// Feeds arbitrary bytes to the RTF reader as a document and lays the result out, as the viewers do.
#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    // Mostly exercise the parser: anything that is not RTF yet becomes the body of an RTF document.
    if (!TRtfReader::IsRtf(bytes))
        bytes.prepend("{\\rtf1 ");
    QTextDocument doc;
    TRtfReader reader;
    reader.ReadDocument(bytes, &doc);
    doc.setTextWidth(300);
    (void)doc.size();
    (void)doc.toPlainText();
    return 0;
}
