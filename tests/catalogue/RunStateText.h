/*
 * Turns a TRunControls into readable text for QTest. A failed QCOMPARE of two control sets then
 * prints the start caption in quotes, followed by the names of the listed flags that are on,
 * always in the same order.
 */
#pragma once

#include "RunState.h"

#include <QStringList>
#include <QTest>

namespace Pelmira {

// The controls that a state leaves on, by name, for a failing comparison.
inline char* toString(const TRunControls& C)
{
    QStringList on;
    const QPair<const char*, bool> all[] = {
        {"Start", C.Start},         {"Pause", C.Pause},         {"Answers", C.Answers},
        {"Hint", C.Hint},           {"Check", C.Check},         {"Back", C.Back},
        {"Forward", C.Forward},     {"SheetList", C.SheetList}, {"NewSheet", C.NewSheet},
        {"Evaluation", C.Evaluation}, {"Countdown", C.Countdown}, {"StartItem", C.StartItem},
        {"PauseItem", C.PauseItem}, {"MoveItems", C.MoveItems}, {"CheckItem", C.CheckItem},
        {"Warning", C.Warning},     {"Paused", C.Paused},       {"Idle", C.Idle}};
    for (const auto& [name, value] : all)
        if (value)
            on << QString::fromLatin1(name);
    // QTest::toString returns a newly allocated char buffer, which QTest frees after printing. A
    // typical result is "&Start" Start Idle.
    return QTest::toString(QString::fromLatin1("\"%1\" ").arg(C.StartCaption) + on.join(u' '));
}

} // namespace Pelmira
