#include "OlvaroLog.h"

namespace Olvaro {

Q_LOGGING_CATEGORY(lcOlvaro, "olvaro.launcher")

} // namespace Olvaro
