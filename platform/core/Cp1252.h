#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the catalogue's tables and documents.
QString Win1252ToString(const QByteArray& Data);
// False when Text holds a character the code page lacks (Out then holds '?' in its place).
bool StringToWin1252(const QString& Text, QByteArray& Out);
