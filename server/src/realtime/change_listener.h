#pragma once

#include "db/connection.h"
#include "realtime/change_event.h"
#include "realtime/table_shapes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gastrovia::realtime {

using ChangeBatchHandler = std::function<void(const std::vector<ChangeEvent>&)>;

// Reads captured changes on a thread of its own: LISTENs for the capture
// triggers' notifications, fetches the named changes and hands each batch,
// in commit order, to the handler. Keeps the triggers and the table shapes
// in step with the publication, forgets old changes, and reconnects after
// losing the database.
class ChangeListener {
public:
    ChangeListener(std::string conninfo, std::shared_ptr<PublishedTables> tables,
                   ChangeBatchHandler handler);
    ~ChangeListener();
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    // Installs the capture machinery and starts listening, so changes
    // committed after this returns are streamed. When the database refuses,
    // logs why and keeps trying in the background.
    void start();

private:
    void run(std::unique_ptr<db::Connection> connection);
    std::unique_ptr<db::Connection> connect_and_prepare();
    void listen_until_lost(db::Connection& connection);
    void pause(std::chrono::milliseconds duration) const;

    std::string m_conninfo;
    std::shared_ptr<PublishedTables> m_tables;
    ChangeBatchHandler m_handler;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

// Reads the given changes (ids in notification order, which is commit order)
// and returns them in that order; ids no longer stored are skipped.
std::vector<ChangeEvent> fetch_changes(db::Connection& connection,
                                       const std::vector<std::int64_t>& ids);

} // namespace gastrovia::realtime
