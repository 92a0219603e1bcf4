/*
 * Defines the lcPelmira logging category under the name "olvaro.pelmira".
 */
#include "PelmiraLog.h"

Q_LOGGING_CATEGORY(lcPelmira, "olvaro.pelmira")
