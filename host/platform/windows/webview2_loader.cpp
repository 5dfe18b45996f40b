/*
 * Loads WebView2Loader.dll at run time, looks up CreateCoreWebView2EnvironmentWithOptions in it
 * and starts the environment; either lookup failure comes back as the Win32 last error converted
 * to an HRESULT.
 */
#include "webview2_loader.h"

namespace gastrovia {

HRESULT
create_webview2_environment(const std::wstring& profile_folder,
                            ICoreWebView2EnvironmentOptions* options,
                            ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* created) {
    HMODULE loader = LoadLibraryW(L"WebView2Loader.dll");
    if (loader == nullptr) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    using CreateEnvironment = decltype(&CreateCoreWebView2EnvironmentWithOptions);
    // Converting through void* turns the FARPROC into the exact function type taken from the
    // declaration.
    auto create = reinterpret_cast<CreateEnvironment>(reinterpret_cast<void*>(
        GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
    if (create == nullptr) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    // No browser folder: the installed Evergreen WebView2 Runtime.
    return create(nullptr, profile_folder.c_str(), options, created);
}

} // namespace gastrovia
