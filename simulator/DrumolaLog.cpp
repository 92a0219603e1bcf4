/*
 * Defines the simulator's logging category that DrumolaLog.h declares for its warnings.
 */
#include "DrumolaLog.h"

Q_LOGGING_CATEGORY(lcDrumola, "olvaro.drumola")
