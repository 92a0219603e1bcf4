#pragma once

#include <QLoggingCategory>

// The trainer's warnings on standard error ("olvaro.pelmira"): what ended in a message box or in
// silence, for whoever looks into it afterwards.
namespace Pelmira {

Q_DECLARE_LOGGING_CATEGORY(lcPelmira)

} // namespace Pelmira
