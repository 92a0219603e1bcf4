#pragma once

#include <QString>

// The notice texts are kept in the binaries only in scrambled form, so that they do not stand there as
// plain text; UnscrambleText turns them into what the windows show.

// Scrambled form of "2004-2013 by Morvane" (20 characters), the text beside the "©" sign.
inline constexpr const char ScrambledNotice[] = "755927568%g~%Rtw{fsj";
// Scrambled form of " Copyright (c) 2004-2013 Morvane - Alle Rechte vorbehalten", the trainer's notice line.
inline constexpr const char ScrambledNoticeLine[] =
    "%Htu~wnlmy%-h.%755927568%Rtw{fsj%2%Fqqj%Wjhmyj%{twgjmfqyjs";

// Each character of the result is the character at the same position of S, its code lowered by the
// program's constant. The result is as long as S.
QString UnscrambleText(const QString& S);
