#include "UseHTMLHelp.h"

// The single hook of this deliverable, in place from load to unload.
static TUseHTMLHelp HTMLHelpHook;
