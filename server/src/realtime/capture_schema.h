#pragma once

#include "db/connection.h"

#include <chrono>

namespace gastrovia::realtime {

// The channel the capture triggers notify; each notification carries the id
// of one row of gastrovia_realtime.changes.
inline constexpr const char* k_change_channel = "gastrovia_realtime";

// Installs (or brings up to date) the capture machinery: the change table,
// the trigger function, the trigger sync and the access check. Safe to run
// from several servers sharing one database at once.
void install_capture_schema(db::Connection& connection);

// Puts the capture trigger on every table of the publication and takes it
// off tables that left it. Cheap when nothing changed.
void sync_capture_triggers(db::Connection& connection);

// How long captured changes are kept: a listener that lost the database can
// replay what it missed within this time.
inline constexpr std::chrono::minutes k_change_retention{5};

// Forgets changes old enough that every listener has long read them.
void prune_captured_changes(db::Connection& connection);

} // namespace gastrovia::realtime
