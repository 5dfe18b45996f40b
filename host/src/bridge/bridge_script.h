#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gastrovia {

// The name of the page global through which pages call the host.
inline constexpr std::string_view k_bridge_global = "__GASTROVIA__";
// The name of the message channel the bridge posts to.
inline constexpr std::string_view k_bridge_channel = "gastrovia";

// The script injected at document start into our own pages. `token` is a per-launch secret
// the host checks on every call, so frames of other origins cannot use the channel;
// `backend_address` is the server the pages talk to (read as `__GASTROVIA__.backendUrl`), and
// `publishable_key` that server's own key when one was saved with it (`publishableKey`, absent
// when empty).
std::string bridge_script(std::string_view token, std::string_view backend_address,
                          std::string_view publishable_key);

// Sends clicks on external links (target "_blank", or Ctrl/Shift held) to the system's
// default handler instead of navigating the window.
std::string_view link_interception_script();

// The script that settles call `id` with a JSON value or rejects it with a text.
std::string settle_script(std::uint64_t id, bool ok, const std::string& json_value);
// The script that delivers an event (a JSON object) to the listener of call `id`.
std::string event_script(std::uint64_t id, const std::string& json_event);

} // namespace gastrovia
