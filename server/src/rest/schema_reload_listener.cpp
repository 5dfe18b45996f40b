#include "rest/schema_reload_listener.h"

#include "log/log.h"

#include <algorithm>
#include <chrono>

namespace gastrovia::rest {
namespace {

// How long a wait lasts before the stop flag is looked at, and the pause
// before connecting again after losing the database.
constexpr std::chrono::milliseconds k_poll_timeout{200};
constexpr std::chrono::milliseconds k_reconnect_delay{1000};

bool asks_for_reload(const db::Notification& notification) {
    return notification.payload.empty() || notification.payload == db::k_reload_schema;
}

} // namespace

SchemaReloadListener::SchemaReloadListener(std::string conninfo, SchemaCache& cache)
    : m_conninfo(std::move(conninfo)), m_cache(cache), m_thread([this] { run(); }) {}

SchemaReloadListener::~SchemaReloadListener() {
    m_stopping = true;
    m_thread.join();
}

void SchemaReloadListener::run() {
    bool reported = false;
    bool first = true;
    while (!m_stopping) {
        try {
            db::Connection connection(m_conninfo);
            connection.exec(std::string("listen ") + db::k_schema_channel);
            // Notices sent while we were away, or a reload that failed, are
            // made up for by reading the schema once now.
            if (!first) {
                m_cache.reload();
            }
            first = false;
            reported = false;
            while (!m_stopping) {
                auto received = db::wait_for_notifications(connection, k_poll_timeout);
                if (std::any_of(received.begin(), received.end(), asks_for_reload)) {
                    m_cache.reload();
                    log::info("schema cache reloaded on request");
                }
            }
        } catch (const std::exception& failure) {
            if (!m_stopping && !reported) {
                log::warning("schema reloads: {}; trying again every second", failure.what());
                reported = true;
            }
            for (auto waited = std::chrono::milliseconds(0);
                 !m_stopping && waited < k_reconnect_delay; waited += k_poll_timeout) {
                std::this_thread::sleep_for(k_poll_timeout);
            }
        }
    }
}

} // namespace gastrovia::rest
