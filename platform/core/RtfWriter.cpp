/*
 * Turns plain text into RTF body bytes: RTF's control characters are escaped, and non-ASCII
 * characters become Windows-1252 hex escapes or signed Unicode escapes.
 */
#include "RtfWriter.h"

#include "Cp1252.h"

QByteArray RtfText(const QString& Text)
{
    QByteArray Out;
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        if (U == '\\' || U == '{' || U == '}') {
            Out += '\\';
            Out += char(U);
        } else if (U == '\n') {
            Out += "\\line ";
        } else if (U == '\t') {
            Out += "\\tab ";
        } else if (U == '\r') {
            continue;
        } else if (U < 0x80) {
            Out += char(U);
        } else {
            QByteArray Byte;
            if (StringToWin1252(QString(C), Byte))
                Out += "\\'" + QByteArray::number(uchar(Byte[0]), 16).rightJustified(2, '0');
            else
                Out += "\\u" + QByteArray::number(qint16(U)) + '?';
        }
    }
    return Out;
}
