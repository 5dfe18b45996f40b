#pragma once

#include "db/connection.h"
#include "http/message.h"
#include "pool/request_identity.h"

#include <string>

namespace gastrovia::db {

// The HTTP status the platform answers for a database error: 23505 → 409,
// 42501 → 401 for the anonymous role and 403 otherwise, P0001 → 400, ...
http::Status status_for_sqlstate(const std::string& sqlstate, pool::RequestRole role);

// A lost or refused connection (class 08), as opposed to a refused statement.
bool is_connection_failure(const DatabaseError& error);

// The database's message, except for a lost or refused connection: libpq's
// text names the socket path or host, which callers have no business seeing.
std::string public_message(const DatabaseError& error);

} // namespace gastrovia::db
