#pragma once

#include "result.h"

#include <filesystem>
#include <string_view>

namespace gastrovia {

// Joins a name chosen by the caller (a storage key, an image file name) to its folder. Names that
// would leave the folder — "..", a path separator, an absolute path, a NUL byte — are refused:
// the pages only ever use plain names, and anything else could overwrite files elsewhere.
Result<std::filesystem::path> file_inside(const std::filesystem::path& folder,
                                          std::string_view file_name);

} // namespace gastrovia
