/*
 * Runs a LISTEN on one channel on its own thread: start makes the first connection on the caller's
 * thread and hands it over, run keeps a connection and replaces it after any exception with
 * growing pauses, and listen_until_lost passes each wait's notifications to the hooks. Failures
 * during start and later both call the lost hook, while m_reported, shared by start and run,
 * limits the warning to one per outage. stop sets m_stopping under m_mutex and wakes m_woken so a
 * pause ends at once, then joins the thread.
 */
#include "db/listen_loop.h"

#include "log/log.h"

#include <algorithm>

namespace gastrovia::db {
namespace {

// How long a wait for notifications lasts before the stop flag is looked at.
constexpr std::chrono::milliseconds k_poll_timeout{200};

} // namespace

ListenLoop::ListenLoop(std::string conninfo, std::string channel, std::string name,
                       ListenHooks hooks, ReconnectPauses pauses)
    : m_conninfo(std::move(conninfo)), m_channel(std::move(channel)), m_name(std::move(name)),
      m_hooks(std::move(hooks)), m_pauses(pauses) {}

ListenLoop::~ListenLoop() {
    stop();
}

// If this first connect fails the thread starts with no connection and connects itself; m_reported
// is set so that its retry failing does not log a second warning for the same outage.
void ListenLoop::start() {
    std::unique_ptr<Connection> connection;
    try {
        connection = connect();
    } catch (const std::exception& failure) {
        if (m_hooks.lost) {
            m_hooks.lost();
        }
        // The thread keeps trying; the rest of the server works meanwhile.
        log::error("{}: cannot listen ({}); trying again in the background", m_name,
                   failure.what());
        m_reported = true;
    }
    // The lambda is mutable so it can move the captured connection on into run.
    m_thread = std::thread(
        [this, connection = std::move(connection)]() mutable { run(std::move(connection)); });
}

// Setting the flag under the mutex stops a pause from checking the predicate, missing the change
// and then sleeping its whole duration; a loop never started, or already stopped, has no joinable
// thread and returns at once.
void ListenLoop::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_woken.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

// Order matters: prepare runs before LISTEN and the listening hook after it, so whatever that hook
// reads is followed by notifications from then on. Any exception, from libpq or a hook, goes to
// the caller, which treats it as a lost connection.
std::unique_ptr<Connection> ListenLoop::connect() {
    auto connection = std::make_unique<Connection>(m_conninfo);
    if (m_hooks.prepare) {
        m_hooks.prepare(*connection);
    }
    connection->exec("listen " + m_channel);
    // The first successful listen is reported as First, every later one as Again.
    auto listening = m_listened ? Listening::Again : Listening::First;
    m_listened = true;
    if (m_hooks.listening) {
        m_hooks.listening(*connection, listening);
    }
    return connection;
}

void ListenLoop::run(std::unique_ptr<Connection> connection) {
    // With the default pauses the waits after successive failures are 1, 2, 4, 8, 8 seconds and so
    // on; a successful connect resets to the first.
    auto next_pause = m_pauses.first;
    while (!m_stopping) {
        try {
            if (!connection) {
                connection = connect();
                log::info("{}: listening again", m_name);
                m_reported = false;
                next_pause = m_pauses.first;
            }
            listen_until_lost(*connection);
        } catch (const std::exception& failure) {
            // Dropping the connection makes the next round connect afresh.
            connection.reset();
            report_loss(failure);
            pause(next_pause);
            next_pause = std::min(next_pause * 2, m_pauses.longest);
        }
    }
}

// Each wait is given k_poll_timeout, so a stop is seen after at most about one wait; received runs
// after every wait, even an empty one, but not once stopping is set.
void ListenLoop::listen_until_lost(Connection& connection) {
    while (!m_stopping) {
        auto received = wait_for_notifications(connection, k_poll_timeout);
        if (m_hooks.received && !m_stopping) {
            m_hooks.received(connection, received);
        }
    }
}

// The lost hook runs on every failed attempt, unlike the warning below.
void ListenLoop::report_loss(const std::exception& failure) {
    if (m_hooks.lost) {
        m_hooks.lost();
    }
    // Once an outage: the loop retries quietly until it listens again.
    if (!m_stopping && !m_reported) {
        log::warning("{}: lost the database ({}); trying again, at the latest every {} s", m_name,
                     failure.what(),
                     std::chrono::duration_cast<std::chrono::seconds>(m_pauses.longest).count());
        m_reported = true;
    }
}

// The predicate returns at once if stop already happened and keeps spurious wakeups from ending
// the pause early.
void ListenLoop::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    m_woken.wait_for(lock, duration, [this] { return m_stopping.load(); });
}

} // namespace gastrovia::db
