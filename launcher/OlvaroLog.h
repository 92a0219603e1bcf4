#pragma once

#include <QLoggingCategory>

namespace Olvaro {

// The launcher's warnings on standard error: every failure that ends in a message box or in silence
// leaves one line here ("olvaro.launcher").
Q_DECLARE_LOGGING_CATEGORY(lcOlvaro)

} // namespace Olvaro
