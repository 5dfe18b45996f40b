#pragma once

#include "config/settings.h"

#include <string>

namespace gastrovia::app {

// What the request handlers share for the life of the server.
struct AppContext {
    config::Settings settings;
    std::string database_conninfo;
};

} // namespace gastrovia::app
