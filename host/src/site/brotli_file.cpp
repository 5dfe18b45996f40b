/*
 * Decodes one brotli-compressed embedded file into a buffer sized from its recorded original size;
 * any decoder failure or size mismatch gives nothing.
 */
#include "site/brotli_file.h"

#include <brotli/decode.h>

namespace gastrovia {

std::optional<std::string> brotli_decompressed(const EmbeddedFile& file) {
    std::string body(file.original_size, '\0');
    std::size_t size = body.size();
    auto status = BrotliDecoderDecompress(file.stored.size(),
                                          reinterpret_cast<const uint8_t*>(file.stored.data()),
                                          &size, reinterpret_cast<uint8_t*>(body.data()));
    // A shorter output also counts as corruption, since the table's recorded size and the stored
    // bytes disagree.
    if (status != BROTLI_DECODER_RESULT_SUCCESS || size != file.original_size) {
        return std::nullopt;
    }
    return body;
}

} // namespace gastrovia
