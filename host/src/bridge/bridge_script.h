#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gastrovia {

// The name of the page global through which pages call the host.
inline constexpr std::string_view k_bridge_global = "__GASTROVIA__";
// The name of the WebKit message handler the bridge posts to.
inline constexpr std::string_view k_bridge_channel = "gastrovia";

// The page object whose postMessage(text) hands a message to the window: WebKit's script
// message handler, or WebView2's `window.chrome.webview`. This is the only part of the script
// that differs between the platforms.
enum class BridgeChannel { WebKitMessageHandler, WebView2 };

struct BridgeScriptValues {
    BridgeChannel channel;
    // A per-launch secret the host checks on every call.
    std::string_view token;
    // "gastrovia://localhost/": the script defines the global only in a top frame showing an
    // address under it, since a web view may inject it into other frames and sites too.
    std::string_view page_prefix;
    // The server the pages talk to (read as `__GASTROVIA__.backendUrl`).
    std::string_view backend_address;
    // That server's own key when one was saved with it (`publishableKey`, absent when empty).
    std::string_view publishable_key;
};

// The script injected at document start into our own pages.
std::string bridge_script(const BridgeScriptValues& values);

// Sends clicks on external links (target "_blank", or Ctrl/Shift held) to the system's
// default handler instead of navigating the window.
std::string_view link_interception_script();

// The script that settles call `id` with a JSON value or rejects it with a text.
std::string settle_script(std::uint64_t id, bool ok, const std::string& json_value);
// The script that delivers an event (a JSON object) to the listener of call `id`.
std::string event_script(std::uint64_t id, const std::string& json_event);

} // namespace gastrovia
