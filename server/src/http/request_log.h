#pragma once

#include "http/router.h"

namespace gastrovia::http {

// Logs one line per request: method, path (without the query, which may hold
// personal data), status and milliseconds. Never headers: they carry keys.
Handler with_request_log(Handler handler);

} // namespace gastrovia::http
