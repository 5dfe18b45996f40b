#pragma once

#include "data_folder.h"

namespace gastrovia {

// The program's folder (from /proc/self/exe) and the per-user folder under $XDG_DATA_HOME, or
// ~/.local/share when it is not set.
DataFolderRoots linux_data_folder_roots();

} // namespace gastrovia
