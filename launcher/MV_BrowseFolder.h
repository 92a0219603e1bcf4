#pragma once

#include <QString>

namespace Olvaro {

// Shell special folders the program asks for.
enum : int {
    CSIDL_COMMON_APPDATA = 35,
};

// The file-system path of a special folder, or the empty string. The common application data folder is
// the user's data home ($XDG_DATA_HOME, else ~/.local/share).
QString GetSpecialFolderPath(int CSIDL);

} // namespace Olvaro
