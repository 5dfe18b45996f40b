#pragma once

#include "site/embedded_file.h"

namespace gastrovia {

// The decoder of tables written with brotli, which keeps the Linux program file small.
std::optional<std::string> brotli_decompressed(const EmbeddedFile& file);

} // namespace gastrovia
