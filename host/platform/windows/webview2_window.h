#pragma once

#include "bridge/bridge_host.h"
#include "site/site_server.h"
#include "startup/host_configuration.h"
#include "system_info.h"
#include "updater/updater.h"
#include "windows_desktop.h"

#include <WebView2.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
#include <wrl/client.h>

namespace gastrovia {

// The one window ("main") on Windows: a Win32 window whose client area holds a WebView2
// controller showing the embedded pages under k_site_origin. Only the WebView2 plumbing lives
// here; the bridge's rules are in BridgeHost. Lives on a thread with COM initialised
// (apartment-threaded), which runs `run`.
class WebView2Window final : public BridgeHost {
public:
    WebView2Window(const HostConfiguration& configuration, CommandDispatcher commands,
                   const SystemInfo& system, Updater& updater, std::filesystem::path program);
    ~WebView2Window() override;

    // Shows the window with the focus and starts the web view, keeping its profile in
    // `profile_folder`; "index.html" loads once the page scripts are in place. A web view
    // that can't start is reported to the user and closes the window.
    void show(const std::filesystem::path& profile_folder);

    // Runs the message loop until the window is closed; answers the process's exit code.
    int run();

protected:
    std::string current_address_impl() const override;
    void evaluate_script_impl(const std::string& script) override;
    void post_to_window_thread_impl(std::function<void()> work) override;
    void run_in_background_impl(std::function<void()> work) override;

private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wide,
                                             LPARAM wide_pointer);
    LRESULT handle(UINT message, WPARAM wide, LPARAM wide_pointer);

    HRESULT on_environment(HRESULT error, ICoreWebView2Environment* environment);
    HRESULT on_controller(HRESULT error, ICoreWebView2Controller* controller);
    HRESULT on_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* arguments);
    HRESULT on_message(ICoreWebView2WebMessageReceivedEventArgs* arguments);
    void listen_to_view();
    void inject_from(std::size_t index);
    void fit_to_window();
    void fail_start(HRESULT error);

    SiteServer m_site;
    std::vector<std::string> m_page_scripts;
    HWND m_window = nullptr; // kept after closing: posting to it then fails, as it should
    bool m_open = false;     // from creation until WM_DESTROY
    std::unique_ptr<WindowsDesktop> m_desktop;
    Microsoft::WRL::ComPtr<ICoreWebView2Environment> m_environment;
    Microsoft::WRL::ComPtr<ICoreWebView2Controller> m_controller;
    Microsoft::WRL::ComPtr<ICoreWebView2> m_view;
    int m_exit_code = 0;
};

} // namespace gastrovia
