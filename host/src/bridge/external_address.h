#pragma once

#include <string_view>

namespace gastrovia {

// Whether a page may hand this address to the system's default handler: web pages, e-mail and
// phone links only. Local files, custom URL handlers and the like are never opened for a page.
bool is_openable_address(std::string_view address);

} // namespace gastrovia
