/*
 * Turns change notifications from the database into ordered batches of change events for a
 * handler, and replays stored changes after a reconnect. The listen loop drives it through the
 * hooks: prepare on each new connection, on_listening once LISTEN is in place, on_received for
 * notifications, and lost when the connection drops. These hooks share m_delivered, m_lost_at and
 * the sync and prune deadlines. A notification carries a change id. fetch_changes reads the rows
 * for those ids, and hand_over reloads table shapes when a table is unknown, calls the handler,
 * and records the ids in DeliveredChanges. DeliveredChanges keeps a floor plus a bounded set of
 * recent ids, so repeats are filtered out while a late, lower id still passes.
 */
#include "realtime/change_listener.h"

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
// Handed-over ids remembered to tell a late commit from a repeat, and how
// many changes one replay step reads at once.
constexpr std::size_t k_remembered_ids = 8192;
constexpr std::size_t k_replay_step = 500;

// coalesce turns an empty change table into 0, so start_after(0) sets the floor to 1 and the first
// captured change is still delivered.
constexpr const char* k_newest_sql = "select coalesce(max(id), 0) from gastrovia_realtime.changes";
// Inclusive of the floor: ids below it already count as delivered, so only ids from the floor on
// can still be missing.
constexpr const char* k_stored_since_sql =
    "select id from gastrovia_realtime.changes where id >= $1 order by id";

// The timestamp is formatted in UTC, ISO style with milliseconds, inside the query. Rows come back
// in no set order; fetch_changes restores the order of the ids it was given.
constexpr const char* k_fetch_sql =
    "select id, schema_name, table_name, change_type,"
    " to_char(captured_at at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
    " new_row::text, old_row::text"
    " from gastrovia_realtime.changes where id = any($1::bigint[])";

// Yields JSON null both for an SQL NULL image and for one that nests deeper than
// config::k_stored_json_max_depth, so the change is still sent.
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

std::vector<std::int64_t> not_delivered(const std::vector<db::Notification>& received,
                                        const DeliveredChanges& delivered) {
    std::vector<std::int64_t> ids;
    for (const auto& notification : received) {
        // A payload that is not a number parses to 0. The floor is never below 1, so contains()
        // treats 0 as delivered and the notification is dropped.
        auto id = std::strtoll(notification.payload.c_str(), nullptr, 10);
        // A change replayed after a reconnect may be notified as well.
        if (!delivered.contains(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int64_t first_integer(const db::Result& result) {
    // Reads only row 0, column 0; the result must have at least one row.
    return std::strtoll(PQgetvalue(result.get(), 0, 0), nullptr, 10);
}

// A single unknown table is enough for hand_over to reload all shapes.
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
    // Example: with floor 100 and recent {100, 103}, id 99 counts as delivered, 101 does not (a
    // late commit still to send), and 103 does.
    return id < m_floor || m_recent.contains(id);
}

void DeliveredChanges::add(std::int64_t id) {
    if (id < m_floor) {
        return;
    }
    m_recent.insert(id);
    // Past 8192 ids the lowest is dropped and the floor moves just above it. Example: recent {5,
    // 7, …} with 8193 entries gives floor 6, so id 6 now counts as delivered even though it was
    // never seen.
    while (m_recent.size() > k_remembered_ids) {
        m_floor = *m_recent.begin() + 1;
        m_recent.erase(m_recent.begin());
    }
}

// Clears the recent set because all of it lies below the new floor.
void DeliveredChanges::start_after(std::int64_t id) {
    m_floor = id + 1;
    m_recent.clear();
}

std::vector<ChangeEvent> fetch_changes(db::Connection& connection,
                                       const std::vector<std::int64_t>& ids) {
    // Builds a Postgres array literal. Ids 4, 9 give "{4,9}", and no ids give "{}". The size check
    // adds a comma only once something follows the opening brace.
    std::string array = "{";
    for (auto id : ids) {
        array += (array.size() > 1 ? "," : "") + std::to_string(id);
    }
    array += "}";
    auto result = connection.exec(k_fetch_sql, {array});

    std::unordered_map<std::int64_t, ChangeEvent> found;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        auto type = change_type_from_name(PQgetvalue(result.get(), row, 3));
        // Rows whose change type has no known name are left out of the batch.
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
    // Walks the requested ids so the output follows their order. Ids whose rows are gone, for
    // example pruned, are skipped.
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
    : m_tables(std::move(tables)), m_handler(std::move(handler)), m_on_missed(std::move(on_missed)),
      m_replay_window(replay_window),
      m_loop(std::move(conninfo), k_change_channel, "change feed", hooks()) {}

// The lambdas capture this, so the loop built from them must not outlive the listener. lost keeps
// the first loss time, so failed reconnects in a row still measure the whole outage against the
// replay window.
db::ListenHooks ChangeListener::hooks() {
    db::ListenHooks hooks;
    hooks.prepare = [this](db::Connection& connection) { prepare(connection); };
    hooks.listening = [this](db::Connection& connection, db::Listening) {
        on_listening(connection);
    };
    hooks.received = [this](db::Connection& connection,
                            const std::vector<db::Notification>& received) {
        on_received(connection, received);
    };
    hooks.lost = [this] {
        if (!m_lost_at) {
            m_lost_at = Clock::now();
        }
    };
    return hooks;
}

void ChangeListener::start() {
    m_loop.start();
}

// Runs on each new connection: installs the capture schema, then replaces the shared table shapes
// with what the database now publishes.
void ChangeListener::prepare(db::Connection& connection) {
    install_capture_schema(connection);
    m_tables->replace(load_table_shapes(connection));
}

void ChangeListener::on_listening(db::Connection& connection) {
    // The capture was just brought in step by prepare(); old changes are
    // pruned as soon as the connection is idle.
    m_next_sync = Clock::now() + k_sync_interval;
    m_next_prune = Clock::now();
    catch_up(connection);
}

// Runs once LISTEN is in place on a new connection, so nothing committed
// from now on is missed; what committed while no connection listened is
// read from the change table.
void ChangeListener::catch_up(db::Connection& connection) {
    // Example: with the default window of retention minus one minute, an outage of 30 seconds
    // takes the replay path below. An outage longer than the window resets the starting point
    // instead.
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
    // A connection with no recorded loss has nothing to replay.
    if (!m_lost_at) {
        return;
    }
    // Reads stored ids from the floor on; contains() then drops those already in the recent set.
    auto stored = connection.exec(k_stored_since_sql, {std::to_string(m_delivered.replay_from())});
    std::vector<std::int64_t> missed;
    for (int row = 0; row < PQntuples(stored.get()); ++row) {
        auto id = std::strtoll(PQgetvalue(stored.get(), row, 0), nullptr, 10);
        if (!m_delivered.contains(id)) {
            missed.push_back(id);
        }
    }
    // Replays in steps of 500 ids. Example: 1203 missing ids go out as steps of 500, 500 and 203,
    // each fetched and handed over in id order.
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
    // If a step throws, this reset is not reached, so the next connection replays from the same
    // floor again.
    m_lost_at.reset();
}

void ChangeListener::hand_over(db::Connection& connection, std::vector<ChangeEvent> changes) {
    if (changes.empty()) {
        return;
    }
    // Shapes are reloaded before the handler runs, so a table that began publishing is known when
    // its changes are encoded.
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

void ChangeListener::on_received(db::Connection& connection,
                                 const std::vector<db::Notification>& received) {
    // Filters out ids already handed over, such as those a replay has just sent.
    auto ids = not_delivered(received, m_delivered);
    if (!ids.empty()) {
        hand_over(connection, fetch_changes(connection, ids));
    }
    // The sync and prune deadlines are checked only here, so each runs on the first on_received
    // call after it comes due.
    auto now = Clock::now();
    if (now >= m_next_sync) {
        sync_capture_triggers(connection);
        m_tables->replace(load_table_shapes(connection));
        m_next_sync = now + k_sync_interval;
    }
    if (now >= m_next_prune) {
        prune_captured_changes(connection);
        m_next_prune = now + k_prune_interval;
    }
}

} // namespace gastrovia::realtime
