#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace gastrovia::config {

// Every limit that keeps one caller from exhausting the machine, in one place.
// The configurable ones are read from GASTROVIA_* variables by read_limits().

// Deepest JSON the server reads from outside (bodies, frames, tokens) or from
// the database. Parsed documents are copied and written out recursively, so
// depth is what turns a small body into a stack overflow; real payloads here
// nest a handful of levels.
inline constexpr std::size_t k_json_max_depth = 64;

// Deepest JSON read back from the database (row images of the change feed):
// what PostgreSQL stored may nest deeper than a client body may, but not
// without bound.
inline constexpr std::size_t k_stored_json_max_depth = 512;

// Largest user or app metadata an account may hold: both travel inside every
// access token, which must stay well under the 8 KB request-head limit.
inline constexpr std::size_t k_metadata_max_bytes = 4096;

// Largest answer to a REST read or procedure call. The database assembles
// it; a larger one is refused there and never crosses into the server.
inline constexpr std::size_t k_max_response_bytes = 64 * 1024 * 1024;

struct Limits {
    // A request body; the bytes of all bodies being received at once.
    std::size_t max_body_bytes = 16 * 1024 * 1024;
    std::size_t max_bodies_in_flight_bytes = 128 * 1024 * 1024;
    // Open client connections (HTTP and WebSocket). Lowered at start to stay
    // below the process's descriptor limit, so the database, the files and
    // the log always find a descriptor.
    std::size_t max_connections = 16'000;
    std::size_t reserved_descriptors = 1'000;
    // A client that has not sent a whole request head by then is dropped;
    // a request whose body stalls this long too.
    std::chrono::seconds head_timeout{10};
    std::chrono::seconds body_timeout{60};
    // Every request's statements stop after this, by role.
    std::chrono::milliseconds anon_statement_timeout{3'000};
    std::chrono::milliseconds signed_in_statement_timeout{8'000};
    // Longest wait for a free database connection before 504.
    std::chrono::milliseconds pool_wait{5'000};
};

// Reads GASTROVIA_STATEMENT_TIMEOUT_ANON, GASTROVIA_STATEMENT_TIMEOUT and
// GASTROVIA_MAX_CONNECTIONS (milliseconds, milliseconds, count) into limits;
// returns the message for a value out of range.
std::optional<std::string>
read_limits(const std::function<std::optional<std::string>(const std::string&)>& environment,
            Limits& limits);

// The connection cap that fits a descriptor limit: the configured cap, or
// fewer when the process may not open that many descriptors.
std::size_t connection_cap(const Limits& limits, std::size_t descriptor_limit);

} // namespace gastrovia::config
