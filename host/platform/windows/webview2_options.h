#pragma once

#include <WebView2.h>
#include <wrl/client.h>

namespace gastrovia {

// The options the WebView2 environment is created with: the defaults, plus our pages' scheme
// registered as a secure scheme with a host ("gastrovia://localhost"), so the pages get the
// same origin, local storage and protocol as in the Linux window and need no change.
Microsoft::WRL::ComPtr<ICoreWebView2EnvironmentOptions> site_environment_options();

} // namespace gastrovia
