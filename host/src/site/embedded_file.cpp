/*
 * Copies the stored bytes out unchanged, refusing them when their length differs from the recorded
 * size.
 */
#include "site/embedded_file.h"

namespace gastrovia {

std::optional<std::string> stored_uncompressed(const EmbeddedFile& file) {
    if (file.stored.size() != file.original_size) {
        return std::nullopt;
    }
    return std::string(file.stored);
}

} // namespace gastrovia
