#pragma once

#include "bridge/bridge_host.h"
#include "linux_desktop.h"
#include "site/site_server.h"
#include "startup/host_configuration.h"
#include "system_info.h"
#include "updater/updater.h"

#include <memory>
#include <string>
#include <webkit2/webkit2.h>

namespace gastrovia {

// The one window ("main") on Linux: a GTK window with a WebKitGTK view showing the embedded
// pages. Only the WebKit plumbing lives here; the bridge's rules are in BridgeHost.
class MainWindow final : public BridgeHost {
public:
    MainWindow(const HostConfiguration& configuration, CommandDispatcher commands,
               const SystemInfo& system, Updater& updater, std::filesystem::path program);
    ~MainWindow() override;

    // Shows the window with the focus and loads "index.html".
    void show();

protected:
    std::string current_address_impl() const override;
    void evaluate_script_impl(const std::string& script) override;
    void post_to_window_thread_impl(std::function<void()> work) override;
    void run_in_background_impl(std::function<void()> work) override;

private:
    static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* message,
                           gpointer self);

    SiteServer m_site;
    GtkWidget* m_window = nullptr;
    WebKitWebView* m_view = nullptr;
    std::unique_ptr<LinuxDesktop> m_desktop;
};

} // namespace gastrovia
