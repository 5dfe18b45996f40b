#pragma once

#include "data_folder.h"

namespace gastrovia {

// The folder of the running .exe and "%APPDATA%\com.gastrovia.desktop".
DataFolderRoots windows_data_folder_roots();

} // namespace gastrovia
