#include "db/database_watch.h"

#include "log/log.h"

#include <libpq-fe.h>

namespace gastrovia::db {

DatabaseWatch::DatabaseWatch(std::string conninfo, std::function<void()> on_silence,
                             std::chrono::milliseconds interval)
    : m_conninfo(std::move(conninfo)), m_on_silence(std::move(on_silence)), m_interval(interval),
      m_thread([this] { run(); }) {}

DatabaseWatch::~DatabaseWatch() {
    stop();
}

void DatabaseWatch::stop() {
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void DatabaseWatch::run() {
    while (!m_stopping) {
        // libpq's shortest connect time-out: a frozen database counts as
        // silent after two seconds rather than never. The connection string
        // may be a URL, so it is expanded rather than appended to.
        const char* keywords[] = {"dbname", "connect_timeout", nullptr};
        const char* values[] = {m_conninfo.c_str(), "2", nullptr};
        bool answers = PQpingParams(keywords, values, /*expand_dbname=*/1) == PQPING_OK;
        if (answers != m_reachable) {
            if (answers) {
                log::info("the database answers again");
            } else {
                log::warning("the database does not answer");
            }
            m_reachable = answers;
        }
        if (!answers && m_on_silence && !m_stopping) {
            m_on_silence();
        }
        auto until = std::chrono::steady_clock::now() + m_interval;
        while (!m_stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

} // namespace gastrovia::db
