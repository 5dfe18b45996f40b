#pragma once

#include "result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace gastrovia {

// Whole-file reads and writes whose failures carry the OS error text.
Result<std::string> read_whole_file(const std::filesystem::path& path);
Result<Done> write_whole_file(const std::filesystem::path& path, std::string_view bytes);

} // namespace gastrovia
