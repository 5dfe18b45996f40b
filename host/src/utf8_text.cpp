/*
 * Checks that bytes are well-formed UTF-8. The lead byte gives the sequence length, each
 * continuation byte must look like 10xxxxxx, and the decoded code point must not be overlong,
 * above 0x10FFFF, or a UTF-16 surrogate.
 */
#include "utf8_text.h"

namespace gastrovia {

bool is_valid_utf8(std::string_view bytes) {
    std::size_t index = 0;
    while (index < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[index]);
        // 0xxxxxxx is 1 byte, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4. A stray continuation byte or
        // any other lead gets 0 and is refused.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || index + length > bytes.size()) {
            return false;
        }
        // The mask keeps the lead's payload bits: 0xFF >> 3 = 0x1F for length 2, 0x0F for 3, 0x07
        // for 4.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t next = 1; next < length; ++next) {
            auto byte = static_cast<unsigned char>(bytes[index + next]);
            if ((byte >> 6) != 0x2) {
                return false;
            }
            code = (code << 6) | (byte & 0x3F);
        }
        constexpr char32_t k_smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The smallest code point each length may encode rules out overlong forms. For example, C0
        // 80 decodes to 0, which is below 0x80, and is refused.
        if (code < k_smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        index += length;
    }
    return true;
}

} // namespace gastrovia
