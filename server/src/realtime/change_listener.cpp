#include "realtime/change_listener.h"

#include "db/notifications.h"
#include "log/log.h"
#include "realtime/capture_schema.h"

#include <cstdlib>
#include <unordered_map>

namespace gastrovia::realtime {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// How often the triggers and shapes are brought in step with a publication
// that changed while the server runs, and how often old changes are pruned.
constexpr std::chrono::seconds k_sync_interval{10};
constexpr std::chrono::seconds k_prune_interval{60};
// How long a wait for notifications lasts before the stop flag is looked at.
constexpr std::chrono::milliseconds k_poll_timeout{200};
constexpr std::chrono::seconds k_reconnect_delay{1};

constexpr const char* k_fetch_sql =
    "select id, schema_name, table_name, change_type,"
    " to_char(captured_at at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
    " new_row::text, old_row::text"
    " from gastrovia_realtime.changes where id = any($1::bigint[])";

json parse_image(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) {
        return nullptr;
    }
    return json::parse(PQgetvalue(result, row, column));
}

std::vector<std::int64_t> notified_ids(db::Connection& connection) {
    std::vector<std::int64_t> ids;
    for (const auto& notification : db::wait_for_notifications(connection, k_poll_timeout)) {
        ids.push_back(std::strtoll(notification.payload.c_str(), nullptr, 10));
    }
    return ids;
}

bool knows_every_table(const TableShapes& shapes, const std::vector<ChangeEvent>& changes) {
    for (const auto& change : changes) {
        if (!shapes.contains(qualified_name(change.schema, change.table))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<ChangeEvent> fetch_changes(db::Connection& connection,
                                       const std::vector<std::int64_t>& ids) {
    std::string array = "{";
    for (auto id : ids) {
        array += (array.size() > 1 ? "," : "") + std::to_string(id);
    }
    array += "}";
    auto result = connection.exec(k_fetch_sql, {array});

    std::unordered_map<std::int64_t, ChangeEvent> found;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        auto type = change_type_from_name(PQgetvalue(result.get(), row, 3));
        if (!type) {
            continue;
        }
        ChangeEvent change;
        change.id = std::strtoll(PQgetvalue(result.get(), row, 0), nullptr, 10);
        change.schema = PQgetvalue(result.get(), row, 1);
        change.table = PQgetvalue(result.get(), row, 2);
        change.type = *type;
        change.commit_timestamp = PQgetvalue(result.get(), row, 4);
        change.new_row = parse_image(result.get(), row, 5);
        change.old_row = parse_image(result.get(), row, 6);
        found.emplace(change.id, std::move(change));
    }
    std::vector<ChangeEvent> ordered;
    ordered.reserve(found.size());
    for (auto id : ids) {
        if (auto entry = found.find(id); entry != found.end()) {
            ordered.push_back(std::move(entry->second));
        }
    }
    return ordered;
}

ChangeListener::ChangeListener(std::string conninfo, std::shared_ptr<PublishedTables> tables,
                               ChangeBatchHandler handler)
    : m_conninfo(std::move(conninfo)), m_tables(std::move(tables)), m_handler(std::move(handler)) {}

ChangeListener::~ChangeListener() {
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ChangeListener::start() {
    std::unique_ptr<db::Connection> connection;
    try {
        connection = connect_and_prepare();
    } catch (const std::exception& failure) {
        // The thread keeps trying; the rest of the server works meanwhile.
        log::error("change feed: cannot start ({}); retrying every second", failure.what());
    }
    m_thread = std::thread(
        [this, connection = std::move(connection)]() mutable { run(std::move(connection)); });
}

std::unique_ptr<db::Connection> ChangeListener::connect_and_prepare() {
    auto connection = std::make_unique<db::Connection>(m_conninfo);
    install_capture_schema(*connection);
    m_tables->replace(load_table_shapes(*connection));
    connection->exec(std::string("listen ") + k_change_channel);
    return connection;
}

void ChangeListener::run(std::unique_ptr<db::Connection> connection) {
    bool reported = false;
    while (!m_stopping) {
        try {
            if (!connection) {
                connection = connect_and_prepare();
                log::info("change feed: listening again");
                reported = false;
            }
            listen_until_lost(*connection);
        } catch (const std::exception& failure) {
            connection.reset();
            if (!m_stopping && !reported) {
                log::warning("change feed: lost the database ({}); retrying every second",
                             failure.what());
                reported = true;
            }
            pause(k_reconnect_delay);
        }
    }
}

void ChangeListener::listen_until_lost(db::Connection& connection) {
    auto next_sync = Clock::now() + k_sync_interval;
    auto next_prune = Clock::now();
    while (!m_stopping) {
        auto ids = notified_ids(connection);
        if (!ids.empty()) {
            auto changes = fetch_changes(connection, ids);
            if (!knows_every_table(*m_tables->current(), changes)) {
                m_tables->replace(load_table_shapes(connection));
            }
            m_handler(changes);
        }
        auto now = Clock::now();
        if (now >= next_sync) {
            sync_capture_triggers(connection);
            m_tables->replace(load_table_shapes(connection));
            next_sync = now + k_sync_interval;
        }
        if (now >= next_prune) {
            prune_captured_changes(connection);
            next_prune = now + k_prune_interval;
        }
    }
}

void ChangeListener::pause(std::chrono::milliseconds duration) const {
    auto until = Clock::now() + duration;
    while (!m_stopping && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace gastrovia::realtime
