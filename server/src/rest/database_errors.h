#pragma once

#include "db/connection.h"

namespace gastrovia::rest {

// {"code", "details", "hint", "message"} with the database's own texts
// (see db::public_message).
std::string database_error_body(const db::DatabaseError& error);

} // namespace gastrovia::rest
