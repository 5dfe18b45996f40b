/*
 * Writes log lines to stderr. Each line is a single fprintf under a function-local mutex, so lines
 * from several threads do not interleave.
 */
#include "log/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace gastrovia::log {
namespace {

const char* name_of(Level level) {
    switch (level) {
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    }
    return "info";
}

} // namespace

void write(Level level, std::string_view message) {
    static std::mutex lock;
    // The stamp is taken before the lock, so under contention lines may appear slightly out of
    // stamp order.
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard guard(lock);
    // %.*s prints exactly message.size() bytes, so the view needs no terminating null.
    std::fprintf(stderr, "%s %s %.*s\n", stamp, name_of(level), static_cast<int>(message.size()),
                 message.data());
}

} // namespace gastrovia::log
