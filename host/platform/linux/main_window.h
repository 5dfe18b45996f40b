#pragma once

#include "bridge/bridge_call.h"
#include "bridge/bridge_reply.h"
#include "command_dispatcher.h"
#include "linux_facilities.h"
#include "site/site_server.h"
#include "startup/host_configuration.h"
#include "system_info.h"

#include <memory>
#include <string>
#include <webkit2/webkit2.h>

namespace gastrovia {

// The one window ("main"): the web view showing the embedded pages, the bridge that answers
// their calls, and the facilities they may use.
class MainWindow {
public:
    MainWindow(const HostConfiguration& configuration, const CommandDispatcher& commands,
               const SystemInfo& system, Updater& updater, std::filesystem::path program);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window with the focus and loads "index.html".
    void show();

private:
    static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* message,
                           gpointer self);
    void answer(const std::string& message);
    void run_command(const BridgeCall& call, const BridgeReply& reply);
    BridgeReply reply_for(std::uint64_t id);
    void evaluate(const std::string& script);
    bool shows_our_page() const;

    SiteServer m_site;
    const CommandDispatcher& m_commands;
    std::string m_token;
    GtkWidget* m_window = nullptr;
    WebKitWebView* m_view = nullptr;
    std::unique_ptr<LinuxFacilities> m_facilities;
};

} // namespace gastrovia
