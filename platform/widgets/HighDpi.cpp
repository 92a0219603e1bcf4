/*
 * Turns Qt's automatic scaling off and later puts its environment back. SwitchOffAutomaticScaling
 * saves and clears each scaling variable, then sets QT_ENABLE_HIGHDPI_SCALING to 0.
 * RestoreScalingEnvironment restores them, but only after a switch-off.
 */
#include "HighDpi.h"

#include <QByteArray>
#include <QScreen>
#include <QtGlobal>

namespace {

// The variables that make Qt scale, and what they held before the application object read them.
struct TSavedVariable
{
    const char* Name;
    bool Set = false;
    QByteArray Value;
};

TSavedVariable Saved[] = {
    {"QT_ENABLE_HIGHDPI_SCALING", false, {}},
    {"QT_SCALE_FACTOR", false, {}},
    {"QT_SCREEN_SCALE_FACTORS", false, {}},
};

bool Switched = false;

} // namespace

void SwitchOffAutomaticScaling()
{
    Switched = true;
    for (TSavedVariable& v : Saved) {
        // Whether the variable is set is kept apart from its value, since set-but-empty and not
        // set are restored differently.
        v.Set = qEnvironmentVariableIsSet(v.Name);
        v.Value = qgetenv(v.Name);
        qunsetenv(v.Name);
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void RestoreScalingEnvironment()
{
    if (!Switched)
        return;
    Switched = false;
    for (const TSavedVariable& v : Saved) {
        if (v.Set)
            qputenv(v.Name, v.Value);
        else
            qunsetenv(v.Name);
    }
}

int ScreenPixelsPerInch(const QScreen* Screen)
{
    // The logical resolution is rounded, for example 120.4 becomes 120.
    return Screen ? qRound(Screen->logicalDotsPerInchY()) : 96;
}
