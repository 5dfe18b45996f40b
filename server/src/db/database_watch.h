#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace gastrovia::db {

// Looks at the database once a second from a thread of its own, so health
// checks answer from what it last saw instead of waiting on a database that
// is dead or frozen. While the database does not answer, calls `on_silence`
// on that thread (the private cluster uses it to start PostgreSQL again).
class DatabaseWatch {
public:
    explicit DatabaseWatch(std::string conninfo, std::function<void()> on_silence = nullptr,
                           std::chrono::milliseconds interval = std::chrono::seconds(1));
    ~DatabaseWatch();
    DatabaseWatch(const DatabaseWatch&) = delete;
    DatabaseWatch& operator=(const DatabaseWatch&) = delete;

    // Whether the last look found the database accepting connections.
    bool reachable() const { return m_reachable; }
    // Ends the thread; the callback is not called after this returns.
    void stop();

private:
    void run();

    std::string m_conninfo;
    std::function<void()> m_on_silence;
    std::chrono::milliseconds m_interval;
    std::atomic<bool> m_reachable = true;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace gastrovia::db
