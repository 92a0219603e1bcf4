#pragma once

// Usage
//   Documents are written as Windows-1252 RTF; every piece of plain text goes through RtfText:
//     QByteArray Doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 ";
//     Doc += RtfText(QStringLiteral("Prüfung bestanden: 42 {von 50} Punkte")) + "\\par }";
//   Tests compare the bytes, or read them back with TRtfReader.

#include <QByteArray>
#include <QString>

// Plain text as RTF: "\", "{" and "}" escaped, line breaks as \line, tabs as \tab, carriage returns
// dropped, characters of Windows-1252 above ASCII as \'hh and any other as \uN? (N a signed 16-bit
// code unit, so characters beyond 16 bits come as their two surrogates).
QByteArray RtfText(const QString& Text);
