#include "db/notifications.h"

#include <cerrno>
#include <poll.h>

namespace gastrovia::db {
namespace {

std::vector<Notification> drain(PGconn* connection) {
    std::vector<Notification> received;
    while (PGnotify* notification = PQnotifies(connection)) {
        received.push_back({notification->relname, notification->extra});
        PQfreemem(notification);
    }
    return received;
}

} // namespace

std::vector<Notification> wait_for_notifications(Connection& connection,
                                                 std::chrono::milliseconds timeout) {
    // Notifications that came in while a query ran are already buffered; wait
    // on the socket only when there are none.
    auto received = drain(connection.native());
    if (!received.empty()) {
        return received;
    }
    pollfd waiting{PQsocket(connection.native()), POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(timeout.count())) < 0 && errno != EINTR) {
        throw DatabaseError("08006", "cannot wait on the database connection", "", "");
    }
    if (PQconsumeInput(connection.native()) == 0) {
        throw DatabaseError("08006", PQerrorMessage(connection.native()), "", "");
    }
    return drain(connection.native());
}

} // namespace gastrovia::db
