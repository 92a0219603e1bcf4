#include "entschl.h"

namespace {

constexpr char16_t ScrambleKey = 5;

} // namespace

QString UnscrambleText(const QString& S)
{
    QString result(S.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < S.size(); ++i)
        result[i] = QChar(char16_t(S.at(i).unicode() - ScrambleKey));
    return result;
}
