#pragma once

#include <string>
#include <string_view>

namespace gastrovia {

// Converts UTF-8 text to code page 850, the character set most ESC/POS printers start in.
// Characters the code page lacks become '?', the code page's default character, so a receipt
// with an emoji still prints. Malformed UTF-8 sequences are replaced the same way.
std::string utf8_to_code_page_850(std::string_view text);

} // namespace gastrovia
