#pragma once

#include "http/message.h"

namespace gastrovia::http {

// The one answer to a request that found no worker or database connection
// free in time, whichever service it was for: 504 with the platform's
// PGRST003 body, which the official client shows and retries on.
Response waited_too_long(const Request& request);

} // namespace gastrovia::http
