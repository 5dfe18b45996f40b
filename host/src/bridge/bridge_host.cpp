/*
 * Receives messages from the page, checks them and runs the named command, then answers by
 * evaluating a settle script in the window. Events the command emits along the way go back as
 * event scripts with the same id. Commands marked Main run where the message arrived. The rest run
 * in the background and post their events and result back to the window thread.
 */
#include "bridge/bridge_host.h"

#include "bridge/bridge_call.h"

namespace gastrovia {

// The origin gets a trailing "/" so that it cannot match a longer host name that merely starts
// with it.
BridgeHost::BridgeHost(CommandDispatcher commands, std::string launch_token,
                       std::string page_origin, BridgeChannel channel)
    : m_commands(std::move(commands)), m_token(std::move(launch_token)),
      m_page_prefix(std::move(page_origin) + "/"), m_channel(channel) {}

std::string BridgeHost::page_script(std::string_view backend_address,
                                    std::string_view publishable_key) const {
    return bridge_script({m_channel, m_token, m_page_prefix, backend_address, publishable_key});
}

bool BridgeHost::shows_our_page() const {
    return current_address_impl().starts_with(m_page_prefix);
}

void BridgeHost::receive(std::string_view message) {
    auto parsed = parse_bridge_message(message, m_token);
    // A page of another site the window was led to never gets an answer, not even a refusal.
    if (!shows_our_page()) {
        return;
    }
    if (auto* refused = std::get_if<BridgeMessageError>(&parsed)) {
        // A refusal with id 0 is dropped, since the page has no call with that id to settle.
        if (refused->id != 0) {
            settle(refused->id, fail(refused->text));
        }
        return;
    }
    const auto& call = std::get<BridgeCall>(parsed);
    run(call.id, call.command, call.arguments);
}

void BridgeHost::run(std::uint64_t id, const std::string& name, const Json& arguments) {
    if (m_commands.thread_of(name) == CommandThread::Main) {
        auto events = [this, id](const Json& event) {
            evaluate_script_impl(event_script(id, json_for_script(event)));
        };
        settle(id, m_commands.run(name, arguments, events));
        return;
    }
    // name and arguments are copied into the task because the references passed in may not live
    // until the background task runs.
    run_in_background_impl([this, id, name, arguments] {
        auto events = [this, id](const Json& event) {
            post_to_window_thread_impl([this, id, event] {
                evaluate_script_impl(event_script(id, json_for_script(event)));
            });
        };
        auto result = m_commands.run(name, arguments, events);
        // The result is copied into a task for the window thread, where settle evaluates its
        // script.
        post_to_window_thread_impl([this, id, result] { settle(id, result); });
    });
}

void BridgeHost::settle(std::uint64_t id, const Result<Json>& result) {
    // A failure is sent with false as the outcome and its error text as a JSON string.
    evaluate_script_impl(result ? settle_script(id, true, json_for_script(*result))
                                : settle_script(id, false, json_for_script(Json(result.error()))));
}

} // namespace gastrovia
