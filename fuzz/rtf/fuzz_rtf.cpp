// Feeds arbitrary bytes to the RTF reader as a document and lays the result out, as the viewers do.
#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// fontconfig keeps its configuration and match results where the leak checker cannot follow them;
// what it holds at exit is no finding of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: torn down at exit, the application drops its font database's pointers without
    // freeing what the font libraries hold, and the leak check at exit would count that as a finding.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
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
