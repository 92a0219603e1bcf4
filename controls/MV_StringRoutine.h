#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The N-th field (counting from 1) of S, fields separated by Delim. k delimiters make k + 1 fields, the
// last one possibly empty. Too few fields, N < 1 and an empty S give the empty string. Texts and
// indexes are not limited to 255.
QString GetToken(const QString& S, QChar Delim, int N);

// Position of the first entry of List that equals S when the letters a to z are taken as A to Z (all
// other characters, umlauts included, must match exactly); -1 when there is none.
int IndexOfText(const QStringList& List, const QString& S);
