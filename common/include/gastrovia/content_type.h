#pragma once

#include <string_view>

namespace gastrovia {

// The MIME type for a site file, chosen by its extension; unknown extensions are
// served as opaque bytes so a browser never guesses and executes them.
std::string_view content_type_for(std::string_view path);

// Whether a file is an HTML page, which carries the content-security policy.
bool is_html_page(std::string_view path);

} // namespace gastrovia
