/*
 * Only the constructor lives here: the owner becomes the QObject parent, which deletes the manager
 * with it.
 */
#include "ThemeManager.h"

// Options start as an empty flag set until a form sets them.
TThemeManager::TThemeManager(QObject* Owner) : QObject(Owner) {}
