#pragma once

#include <QLoggingCategory>

// The trainer's warnings on standard error, where an error becomes a message box or silence.
Q_DECLARE_LOGGING_CATEGORY(lcPelmira)
