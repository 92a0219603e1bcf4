#pragma once

#include <QLoggingCategory>

// The simulator's trace on standard error: every error that ends in a message box or in silence.
Q_DECLARE_LOGGING_CATEGORY(lcDrumola)
