/*
 * Builds the JavaScript injected into our pages and the snippets the host later runs in them.
 * Pages post {token, id, command, args} and keep each promise in a pending map until text from
 * settle_script or event_script reaches __settle or __event with that id. link_interception_script
 * routes some external links through the same bridge.
 */
#include "bridge/bridge_script.h"

#include "bridge/bridge_call.h"

namespace gastrovia {

namespace {

// WebKitMessageHandler, and any value not listed, falls through to the WebKit handler object named
// after k_bridge_channel.
std::string_view channel_expression(BridgeChannel channel) {
    switch (channel) {
    case BridgeChannel::WebView2:
        return "window.chrome.webview";
    case BridgeChannel::WebKitMessageHandler:
        break;
    }
    return "window.webkit.messageHandlers.gastrovia";
}

std::string script_text(std::string_view text) {
    return json_for_script(Json(std::string(text)));
}

} // namespace

std::string bridge_script(const BridgeScriptValues& values) {
    Json key = values.publishable_key.empty() ? Json() : Json(std::string(values.publishable_key));
    // The guard stops a repeat injection, a subframe or an address outside the prefix. Freezing
    // the bridge and defining it as a non-writable property keeps page code from replacing it.
    return R"JS((() => {
  if (window.__GASTROVIA__ || window.top !== window ||
      !location.href.startsWith()JS" +
           script_text(values.page_prefix) + R"JS()) return;
  const token = )JS" +
           script_text(values.token) + R"JS(;
  const backendUrl = )JS" +
           script_text(values.backend_address) + R"JS(;
  const publishableKey = )JS" +
           json_for_script(key) + R"JS( ?? undefined;
  const channel = )JS" +
           std::string(channel_expression(values.channel)) + R"JS(;
  const pending = new Map();
  let nextId = 1;
  const bridge = {
    backendUrl,
    publishableKey,
    invoke(command, args = {}, onEvent) {
      return new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject, onEvent });
        channel.postMessage(JSON.stringify({ token, id, command, args }));
      });
    },
    __settle(id, ok, value) {
      const call = pending.get(id);
      if (!call) return;
      pending.delete(id);
      ok ? call.resolve(value) : call.reject(value);
    },
    __event(id, event) {
      const call = pending.get(id);
      if (call && typeof call.onEvent === "function") call.onEvent(event);
    },
  };
  Object.freeze(bridge);
  Object.defineProperty(window, "__GASTROVIA__", { value: bridge, enumerable: false });
})();)JS";
}

std::string_view link_interception_script() {
    // Redirects only left clicks without Meta or Alt that ask for a new window (target "_blank",
    // Ctrl or Shift) and lead to another origin with a listed scheme.
    return R"JS((() => {
  const schemes = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((node) => node instanceof HTMLAnchorElement);
    if (!anchor || !anchor.href) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    const url = new URL(anchor.href, location.href);
    if (url.origin === location.origin || !schemes.includes(url.protocol)) return;
    // Frames and sites the bridge stays out of keep their links as they are.
    if (!window.__GASTROVIA__) return;
    event.preventDefault();
    window.__GASTROVIA__.invoke("opener:open_url", { url: url.href });
  });
})();)JS";
}

// json_value goes in as is and must be valid JSON text: id 7, ok true and "{\"a\":1}" give
// window.__GASTROVIA__.__settle(7,true,{"a":1});. Later settles for that id are ignored, since the
// page drops the entry on the first.
std::string settle_script(std::uint64_t id, bool ok, const std::string& json_value) {
    return "window.__GASTROVIA__.__settle(" + std::to_string(id) + "," + (ok ? "true" : "false") +
           "," + json_value + ");";
}

std::string event_script(std::uint64_t id, const std::string& json_event) {
    return "window.__GASTROVIA__.__event(" + std::to_string(id) + "," + json_event + ");";
}

} // namespace gastrovia
