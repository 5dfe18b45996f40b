#include "realtime/change_listener.h"

#include "db/notifications.h"
#include "input/bounded_json.h"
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
// Handed-over ids remembered to tell a late commit from a repeat, and how
// many changes one replay step reads at once.
constexpr std::size_t k_remembered_ids = 8192;
constexpr std::size_t k_replay_step = 500;

constexpr const char* k_newest_sql = "select coalesce(max(id), 0) from gastrovia_realtime.changes";
constexpr const char* k_stored_since_sql =
    "select id from gastrovia_realtime.changes where id >= $1 order by id";

constexpr const char* k_fetch_sql =
    "select id, schema_name, table_name, change_type,"
    " to_char(captured_at at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
    " new_row::text, old_row::text"
    " from gastrovia_realtime.changes where id = any($1::bigint[])";

json parse_image(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) {
        return nullptr;
    }
    auto image = json_input::parse_or_discard(PQgetvalue(result, row, column),
                                              config::k_stored_json_max_depth);
    if (image.is_discarded()) {
        log::warning("change feed: a row image nests too deeply to send; sending it empty");
        return nullptr;
    }
    return image;
}

std::vector<std::int64_t> notified_ids(db::Connection& connection,
                                       const DeliveredChanges& delivered) {
    std::vector<std::int64_t> ids;
    for (const auto& notification : db::wait_for_notifications(connection, k_poll_timeout)) {
        auto id = std::strtoll(notification.payload.c_str(), nullptr, 10);
        // A change replayed after a reconnect may be notified as well.
        if (!delivered.contains(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int64_t first_integer(const db::Result& result) {
    return std::strtoll(PQgetvalue(result.get(), 0, 0), nullptr, 10);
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

std::int64_t DeliveredChanges::replay_from() const {
    return m_floor;
}

bool DeliveredChanges::contains(std::int64_t id) const {
    return id < m_floor || m_recent.contains(id);
}

void DeliveredChanges::add(std::int64_t id) {
    if (id < m_floor) {
        return;
    }
    m_recent.insert(id);
    while (m_recent.size() > k_remembered_ids) {
        m_floor = *m_recent.begin() + 1;
        m_recent.erase(m_recent.begin());
    }
}

void DeliveredChanges::start_after(std::int64_t id) {
    m_floor = id + 1;
    m_recent.clear();
}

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
                               ChangeBatchHandler handler, MissedChangesHandler on_missed,
                               std::chrono::seconds replay_window)
    : m_conninfo(std::move(conninfo)), m_tables(std::move(tables)), m_handler(std::move(handler)),
      m_on_missed(std::move(on_missed)), m_replay_window(replay_window) {}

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
        catch_up(*connection);
    } catch (const std::exception& failure) {
        connection.reset();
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
                catch_up(*connection);
                log::info("change feed: listening again");
                reported = false;
            }
            listen_until_lost(*connection);
        } catch (const std::exception& failure) {
            connection.reset();
            if (!m_lost_at) {
                m_lost_at = Clock::now();
            }
            if (!m_stopping && !reported) {
                log::warning("change feed: lost the database ({}); retrying every second",
                             failure.what());
                reported = true;
            }
            pause(k_reconnect_delay);
        }
    }
}

// Runs once LISTEN is in place on a new connection, so nothing committed
// from now on is missed; what committed while no connection listened is
// read from the change table.
void ChangeListener::catch_up(db::Connection& connection) {
    if (!m_fed || (m_lost_at && Clock::now() - *m_lost_at > m_replay_window)) {
        // First start, or away so long that changes may have been pruned:
        // start from now, and tell subscribers when they may have missed some.
        bool missed = m_fed;
        m_delivered.start_after(first_integer(connection.exec(k_newest_sql)));
        m_fed = true;
        m_lost_at.reset();
        if (missed) {
            log::warning("change feed: the database was away too long to replay what changed");
            if (m_on_missed) {
                m_on_missed();
            }
        }
        return;
    }
    if (!m_lost_at) {
        return;
    }
    auto stored = connection.exec(k_stored_since_sql, {std::to_string(m_delivered.replay_from())});
    std::vector<std::int64_t> missed;
    for (int row = 0; row < PQntuples(stored.get()); ++row) {
        auto id = std::strtoll(PQgetvalue(stored.get(), row, 0), nullptr, 10);
        if (!m_delivered.contains(id)) {
            missed.push_back(id);
        }
    }
    for (std::size_t start = 0; start < missed.size(); start += k_replay_step) {
        auto end = std::min(missed.size(), start + k_replay_step);
        std::vector<std::int64_t> step(missed.begin() + static_cast<std::ptrdiff_t>(start),
                                       missed.begin() + static_cast<std::ptrdiff_t>(end));
        hand_over(connection, fetch_changes(connection, step));
    }
    if (!missed.empty()) {
        log::info("change feed: replayed {} changes made while the database was away",
                  missed.size());
    }
    m_lost_at.reset();
}

void ChangeListener::hand_over(db::Connection& connection, std::vector<ChangeEvent> changes) {
    if (changes.empty()) {
        return;
    }
    if (!knows_every_table(*m_tables->current(), changes)) {
        m_tables->replace(load_table_shapes(connection));
    }
    m_handler(changes);
    // Counted only once handed over: a batch cut short by a lost connection
    // is replayed whole after reconnecting.
    for (const auto& change : changes) {
        m_delivered.add(change.id);
    }
}

void ChangeListener::listen_until_lost(db::Connection& connection) {
    auto next_sync = Clock::now() + k_sync_interval;
    auto next_prune = Clock::now();
    while (!m_stopping) {
        auto ids = notified_ids(connection, m_delivered);
        if (!ids.empty()) {
            hand_over(connection, fetch_changes(connection, ids));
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
