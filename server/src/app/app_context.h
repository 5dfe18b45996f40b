#pragma once

#include "config/settings.h"
#include "pool/connection_pool.h"

#include <functional>
#include <memory>
#include <string>

namespace gastrovia::app {

// What the request handlers share for the life of the server.
struct AppContext {
    config::Settings settings;
    std::string database_conninfo;
    // Connections for request work; made by register_routes before any
    // service is mounted, so every service may use it.
    std::shared_ptr<pool::ConnectionPool> database_pool = nullptr;
    // Starts the server's own database again after it died; empty for an
    // external database, which its operator looks after.
    std::function<void()> revive_database = nullptr;
};

} // namespace gastrovia::app
