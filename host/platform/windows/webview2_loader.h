#pragma once

#include <WebView2.h>
#include <string>

namespace gastrovia {

// Starts creating the WebView2 environment through WebView2Loader.dll, which ships beside the
// program file (loaded at run time, so the program also runs its command mode without it).
// `profile_folder` is the web view's user data folder. Fails with the loader's error, or with
// the code of the missing DLL.
HRESULT
create_webview2_environment(const std::wstring& profile_folder,
                            ICoreWebView2EnvironmentOptions* options,
                            ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* created);

} // namespace gastrovia
