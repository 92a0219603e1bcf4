#pragma once

class QScreen;

// The forms are laid out in pixels and choose their fonts by the screen's pixels per inch, as on a
// desktop where the program declares itself aware of the resolution: nothing is scaled for it.

// Switches Qt's automatic scaling off for this process (the launcher and the modules it runs). Call it
// before the application object is created, and RestoreScalingEnvironment right after, so that
// programs started from here (the browser) scale as the desktop wants.
void SwitchOffAutomaticScaling();
void RestoreScalingEnvironment();

// The screen's pixels per inch as the desktop sets them for text (Xft.dpi on X), which is what Qt
// renders point sizes at once scaling is off; 96 without a screen.
int ScreenPixelsPerInch(const QScreen* Screen);
