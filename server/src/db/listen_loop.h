#pragma once

#include "db/connection.h"
#include "db/notifications.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gastrovia::db {

// Whether a connection is the loop's first to listen or replaces a lost one:
// notices sent while no connection listened never arrive and must be made
// up for.
enum class Listening { First, Again };

// What a listener does on the loop's connection. Each hook runs on the
// loop's thread (on the caller's during start()); an exception from one
// counts as losing the connection, so the loop connects again.
struct ListenHooks {
    // On every new connection before LISTEN: install or read what the
    // listener needs there.
    std::function<void(Connection&)> prepare;
    // On every new connection once LISTEN is in place, so nothing notified
    // from then on is missed.
    std::function<void(Connection&, Listening)> listening;
    // After every wait, with what arrived (often nothing), so periodic work
    // shares the connection.
    std::function<void(Connection&, const std::vector<Notification>&)> received;
    // When the connection is lost or cannot be made.
    std::function<void()> lost;
};

// Pauses between attempts to connect again: doubling from the first up to
// the longest, back to the first once a connection listens. A database that
// is away is not asked twenty times a minute, and one that comes back is
// heard again within the longest pause.
struct ReconnectPauses {
    std::chrono::milliseconds first = std::chrono::seconds(1);
    std::chrono::milliseconds longest = std::chrono::seconds(8);
};

// LISTENs on one channel from a connection and thread of its own and hands
// what arrives to the hooks, reconnecting after losing the database. The
// loop is shared by everything that follows the database's notices, so the
// thread, the reconnecting and the stopping are written once.
class ListenLoop {
public:
    // `name` opens the loop's log lines ("change feed", "schema reloads").
    ListenLoop(std::string conninfo, std::string channel, std::string name, ListenHooks hooks,
               ReconnectPauses pauses = {});
    ~ListenLoop();
    ListenLoop(const ListenLoop&) = delete;
    ListenLoop& operator=(const ListenLoop&) = delete;

    // Connects and listens on the calling thread, so what is notified after
    // this returns is heard, then goes on on a thread of its own. When the
    // database refuses, logs why and keeps trying on that thread.
    void start();
    // Ends the thread; no hook runs after this returns.
    void stop();

private:
    std::unique_ptr<Connection> connect();
    void run(std::unique_ptr<Connection> connection);
    void listen_until_lost(Connection& connection);
    void report_loss(const std::exception& failure);
    // Waits for the duration or until stop(), whichever comes first.
    void pause(std::chrono::milliseconds duration);

    std::string m_conninfo;
    std::string m_channel;
    std::string m_name;
    ListenHooks m_hooks;
    ReconnectPauses m_pauses;
    // Only the loop's thread touches these once it runs.
    bool m_listened = false;
    bool m_reported = false;
    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex; // pairs with m_woken, so stop() cuts a pause short
    std::condition_variable m_woken;
    std::thread m_thread;
};

} // namespace gastrovia::db
