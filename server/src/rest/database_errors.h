#pragma once

#include "db/connection.h"
#include "http/message.h"
#include "pool/request_identity.h"

namespace gastrovia::rest {

// The HTTP status the platform answers for a database error: 23505 → 409,
// 42501 → 401 for the anonymous role and 403 otherwise, P0001 → 400, ...
http::Status status_for_sqlstate(const std::string& sqlstate, pool::RequestRole role);

// The database's message, except for a lost or refused connection: libpq's
// text names the socket path or host, which callers have no business seeing.
std::string public_message(const db::DatabaseError& error);

// {"code", "details", "hint", "message"} with the database's own texts
// (see public_message).
std::string database_error_body(const db::DatabaseError& error);

} // namespace gastrovia::rest
