#include "bridge/bridge_script.h"

#include "bridge/bridge_call.h"

namespace gastrovia {

std::string bridge_script(std::string_view token, std::string_view backend_address,
                          std::string_view publishable_key) {
    Json key = publishable_key.empty() ? Json() : Json(std::string(publishable_key));
    // The token is sent as a JSON string; it is base64url so it needs no escaping.
    return R"JS((() => {
  if (window.__GASTROVIA__) return;
  const token = ")JS" +
           std::string(token) + R"JS(";
  const backendUrl = )JS" +
           json_for_script(Json(std::string(backend_address))) + R"JS(;
  const publishableKey = )JS" +
           json_for_script(key) + R"JS( ?? undefined;
  const channel = window.webkit.messageHandlers.gastrovia;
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
    return R"JS((() => {
  const schemes = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((node) => node instanceof HTMLAnchorElement);
    if (!anchor || !anchor.href) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    const url = new URL(anchor.href, location.href);
    if (url.origin === location.origin || !schemes.includes(url.protocol)) return;
    event.preventDefault();
    window.__GASTROVIA__.invoke("opener:open_url", { url: url.href });
  });
})();)JS";
}

std::string settle_script(std::uint64_t id, bool ok, const std::string& json_value) {
    return "window.__GASTROVIA__.__settle(" + std::to_string(id) + "," + (ok ? "true" : "false") +
           "," + json_value + ");";
}

std::string event_script(std::uint64_t id, const std::string& json_event) {
    return "window.__GASTROVIA__.__event(" + std::to_string(id) + "," + json_event + ");";
}

} // namespace gastrovia
