#pragma once

#include "http/router.h"

namespace gastrovia::rest {

// Logs one line per request: method, path (without the query, which may hold
// personal data), status and milliseconds. Never headers: they carry keys.
http::Handler with_request_log(http::Handler handler);

} // namespace gastrovia::rest
