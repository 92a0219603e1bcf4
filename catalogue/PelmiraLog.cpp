#include "PelmiraLog.h"

namespace Pelmira {

Q_LOGGING_CATEGORY(lcPelmira, "olvaro.pelmira")

} // namespace Pelmira
