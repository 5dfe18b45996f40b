#pragma once

#include "config/settings.h"

namespace gastrovia::app {

// Starts the database (private cluster or the configured one), brings it up to
// date, serves HTTP until SIGINT or SIGTERM, then stops everything in order.
// Returns the process exit code; prints what went wrong on failure.
int run_server(config::Settings settings);

} // namespace gastrovia::app
