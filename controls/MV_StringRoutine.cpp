#include "MV_StringRoutine.h"

namespace {

char16_t FoldAsciiLetter(char16_t C)
{
    return (C >= u'a' && C <= u'z') ? char16_t(C - u'a' + u'A') : C;
}

bool EqualFoldingAscii(const QString& A, const QString& B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (FoldAsciiLetter(A.at(i).unicode()) != FoldAsciiLetter(B.at(i).unicode()))
            return false;
    return true;
}

} // namespace

QString GetToken(const QString& S, QChar Delim, int N)
{
    if (S.isEmpty() || N < 1)
        return {};
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype end = S.indexOf(Delim, start);
        if (field == N)
            return S.mid(start, end < 0 ? -1 : end - start);
        if (end < 0)
            return {};
        start = end + 1;
    }
}

int IndexOfText(const QStringList& List, const QString& S)
{
    for (qsizetype i = 0; i < List.size(); ++i)
        if (EqualFoldingAscii(List.at(i), S))
            return int(i);
    return -1;
}
