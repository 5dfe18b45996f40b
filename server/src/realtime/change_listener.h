#pragma once

#include "db/connection.h"
#include "db/listen_loop.h"
#include "realtime/capture_schema.h"
#include "realtime/change_event.h"
#include "realtime/table_shapes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gastrovia::realtime {

// The changes already handed over, so a replay after reconnecting neither
// repeats them nor skips a change that committed late with a lower id.
class DeliveredChanges {
public:
    // Ids below this were all handed over or are too old to matter.
    std::int64_t replay_from() const;
    bool contains(std::int64_t id) const;
    void add(std::int64_t id);
    // Everything up to `id` counts as handed over (the feed's starting point).
    void start_after(std::int64_t id);

private:
    std::int64_t m_floor = 1;
    std::set<std::int64_t> m_recent; // handed-over ids from m_floor on, bounded
};

using ChangeBatchHandler = std::function<void(const std::vector<ChangeEvent>&)>;
// Told when changes may have been missed and cannot be replayed.
using MissedChangesHandler = std::function<void()>;

// Reads captured changes on a listen loop of its own: LISTENs for the capture
// triggers' notifications, fetches the named changes and hands each batch,
// in commit order, to the handler. Keeps the triggers and the table shapes
// in step with the publication, forgets old changes, and reconnects after
// losing the database. Notifications sent while it was away are lost, so
// after reconnecting it replays, in id order, every stored change it has
// not handed over yet; when the outage outlasted what the change table
// keeps, it calls `on_missed` instead, so subscribers reload.
class ChangeListener {
public:
    ChangeListener(std::string conninfo, std::shared_ptr<PublishedTables> tables,
                   ChangeBatchHandler handler, MissedChangesHandler on_missed = nullptr,
                   std::chrono::seconds replay_window = k_change_retention -
                                                        std::chrono::minutes(1));

    // Installs the capture machinery and starts listening, so changes
    // committed after this returns are streamed. When the database refuses,
    // logs why and keeps trying in the background.
    void start();

private:
    db::ListenHooks hooks();
    void prepare(db::Connection& connection);
    void on_listening(db::Connection& connection);
    void catch_up(db::Connection& connection);
    void on_received(db::Connection& connection, const std::vector<db::Notification>& received);
    void hand_over(db::Connection& connection, std::vector<ChangeEvent> changes);

    std::shared_ptr<PublishedTables> m_tables;
    ChangeBatchHandler m_handler;
    MissedChangesHandler m_on_missed;
    std::chrono::seconds m_replay_window;
    // Only the loop's thread touches these after start().
    DeliveredChanges m_delivered;
    bool m_fed = false; // a connection has set the starting point
    std::optional<std::chrono::steady_clock::time_point> m_lost_at;
    std::chrono::steady_clock::time_point m_next_sync;
    std::chrono::steady_clock::time_point m_next_prune;
    // Last: its thread uses the members above and stops before they go.
    db::ListenLoop m_loop;
};

// Reads the given changes (ids in notification order, which is commit order)
// and returns them in that order; ids no longer stored are skipped.
std::vector<ChangeEvent> fetch_changes(db::Connection& connection,
                                       const std::vector<std::int64_t>& ids);

} // namespace gastrovia::realtime
