#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

// Where the window loads our pages from, on every platform: a scheme of the program's own,
// registered as secure, so pages get a real origin and local storage, and know by the protocol
// that they run inside the program rather than in a browser.
inline constexpr const char* k_site_scheme = "gastrovia";
inline constexpr const char* k_site_origin = "gastrovia://localhost";

// The path (with any query) that an address on our pages' origin asks for:
// "gastrovia://localhost/auth?x=1" → "/auth?x=1", the bare origin → "/". Nothing for an
// address of any other origin, "gastrovia://localhost.example" and ports included. Web views
// that hand the window whole addresses (WebView2) find the embedded file through this.
std::optional<std::string> site_path_of(std::string_view address, std::string_view origin);

} // namespace gastrovia
