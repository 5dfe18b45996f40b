#pragma once

#include "realtime/change_event.h"
#include "realtime/phoenix_message.h"
#include "realtime/table_shapes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gastrovia::realtime {

// The `data` object of a change message, written once per change and shared
// by every channel it goes to: schema, table, commit_timestamp, type,
// columns, record (inserts, updates), old_record (updates, deletes), errors.
std::string encode_change_data(const ChangeEvent& change, const TableShape* shape);

// The whole message for one channel: the shared data plus the ids of the
// channel's bindings that matched. Change messages carry no refs.
std::string encode_change_message(const std::string& topic, const std::vector<std::int64_t>& ids,
                                  const std::string& data, Framing framing);

} // namespace gastrovia::realtime
