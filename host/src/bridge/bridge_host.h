#pragma once

#include "bridge/bridge_script.h"
#include "command_dispatcher.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gastrovia {

// What every window does with the pages' calls, whatever web view shows them: checks the
// launch token and that the window still shows our own pages, routes the call to the command
// or facility of that name, runs it on the window's thread or in the background, and settles
// the page's promise. A platform window derives from this, feeds `receive` with what its web
// view's message channel delivers and supplies the `*_impl` hooks; the checks live only here.
class BridgeHost {
public:
    BridgeHost(const BridgeHost&) = delete;
    BridgeHost& operator=(const BridgeHost&) = delete;

    // One message as the page posted it (the JSON text of {token, id, command, args}).
    void receive(std::string_view message);

    // The script to inject at document start into our own pages (top frame only).
    std::string page_script(std::string_view backend_address,
                            std::string_view publishable_key) const;

    // Where pages and facilities are registered before the window shows.
    CommandDispatcher& commands() { return m_commands; }

protected:
    // `page_origin` is where the window loads our pages from ("gastrovia://localhost");
    // `channel` is how its web view's pages post messages.
    BridgeHost(CommandDispatcher commands, std::string launch_token, std::string page_origin,
               BridgeChannel channel);
    virtual ~BridgeHost() = default;

    // The address the web view shows now.
    virtual std::string current_address_impl() const = 0;
    // Runs a script in the page the web view shows; called on the window's thread.
    virtual void evaluate_script_impl(const std::string& script) = 0;
    // Runs `work` on the window's thread at its next turn; called from any thread.
    virtual void post_to_window_thread_impl(std::function<void()> work) = 0;
    // Runs `work` on a thread of its own.
    virtual void run_in_background_impl(std::function<void()> work) = 0;

private:
    bool shows_our_page() const;
    void run(std::uint64_t id, const std::string& name, const Json& arguments);
    void settle(std::uint64_t id, const Result<Json>& result);

    CommandDispatcher m_commands;
    std::string m_token;
    std::string m_page_prefix;
    BridgeChannel m_channel;
};

} // namespace gastrovia
