/*
 * Defines the procedures module's logging category that TessivaLog.h declares.
 */
#include "TessivaLog.h"

namespace Tessiva {

Q_LOGGING_CATEGORY(lcTessiva, "olvaro.tessiva")

} // namespace Tessiva
