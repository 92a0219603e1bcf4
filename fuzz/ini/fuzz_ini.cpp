// Feeds arbitrary bytes to the ini parser, then changes the text as the options file is changed
// and checks that writing loses nothing: the result parses to itself, and what was set reads back.
#include "IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    TIniText Text = TIniText::Parse(Bytes);
    const QByteArray Written = Text.Bytes();
    if (TIniText::Parse(Written).Bytes() != Written)
        abort();

    const QStringList Sections = Text.Sections();
    for (const QString& Section : Sections)
        for (const QString& Key : Text.Keys(Section))
            (void)Text.Value(Section, Key);

    const QString Section = Sections.isEmpty() ? QStringLiteral("OPTIONS") : Sections.back();
    Text.SetValue(Section, QStringLiteral("PosVol"), QStringLiteral("40"));
    Text.SetValue(QStringLiteral("SEACH"), QStringLiteral("1"), QStringLiteral("Kanal"));
    const TIniText Again = TIniText::Parse(Text.Bytes());
    if (Again.Value(QStringLiteral("SEACH"), QStringLiteral("1")) != Text.Value(QStringLiteral("SEACH"), QStringLiteral("1")))
        abort();
    if (Text.HasSection(Section) && Again.Value(Section, QStringLiteral("PosVol")) != QStringLiteral("40"))
        abort();
    Text.DeleteKey(Section, QStringLiteral("PosVol"));
    Text.EraseSection(QStringLiteral("SEACH"));
    (void)Text.Bytes();
    return 0;
}
