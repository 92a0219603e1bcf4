#pragma once

#include <QLoggingCategory>

namespace Tessiva {

// The procedures module's warnings on standard error: every failure that ends in a message box or in
// silence leaves one line here ("olvaro.tessiva").
Q_DECLARE_LOGGING_CATEGORY(lcTessiva)

} // namespace Tessiva
