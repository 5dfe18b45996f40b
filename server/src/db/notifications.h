#pragma once

#include "db/connection.h"

#include <chrono>
#include <string>
#include <vector>

namespace gastrovia::db {

// The channel and payload that ask the servers on a database to read its
// schema again, as the platform accepts them.
inline constexpr const char* k_schema_channel = "pgrst";
inline constexpr const char* k_reload_schema = "reload schema";

struct Notification {
    std::string channel;
    std::string payload;
};

// The notifications a LISTENing connection has received, waiting up to
// `timeout` for the first when none is buffered yet. Throws DatabaseError
// when the connection is lost, so listeners can reconnect.
std::vector<Notification> wait_for_notifications(Connection& connection,
                                                 std::chrono::milliseconds timeout);

} // namespace gastrovia::db
