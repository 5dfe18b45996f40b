/*
 * Listens on the schema channel through a ListenLoop and reloads the shared SchemaCache when
 * asked. The loop's thread calls back through the hooks. Both a reload notice and a renewed listen
 * end in SchemaCache::reload, which takes the cache's lock, so they wait behind any load a request
 * has started.
 */
#include "rest/schema_reload_listener.h"

#include "log/log.h"

#include <algorithm>

namespace gastrovia::rest {
namespace {

// An empty payload also counts as a reload request; any other payload on the channel is ignored.
bool asks_for_reload(const db::Notification& notification) {
    return notification.payload.empty() || notification.payload == db::k_reload_schema;
}

} // namespace

SchemaReloadListener::SchemaReloadListener(std::string conninfo, SchemaCache& cache)
    : m_cache(cache), m_loop(std::move(conninfo), db::k_schema_channel, "schema reloads", hooks()) {
    // The loop starts only once both members are built, so a callback never reaches an unbound
    // m_cache.
    m_loop.start();
}

db::ListenHooks SchemaReloadListener::hooks() {
    db::ListenHooks hooks;
    hooks.listening = [this](db::Connection&, db::Listening listening) { on_listening(listening); };
    hooks.received = [this](db::Connection&, const std::vector<db::Notification>& received) {
        on_received(received);
    };
    return hooks;
}

// Only a renewed listen reloads; every other Listening value does nothing here.
void SchemaReloadListener::on_listening(db::Listening listening) {
    // Notices sent while we were away, or a reload that failed, are made up
    // for by reading the schema once now.
    if (listening == db::Listening::Again) {
        m_cache.reload();
    }
}

void SchemaReloadListener::on_received(const std::vector<db::Notification>& received) {
    // A batch of several matching notices causes a single reload.
    if (std::any_of(received.begin(), received.end(), asks_for_reload)) {
        m_cache.reload();
        log::info("schema cache reloaded on request");
    }
}

} // namespace gastrovia::rest
