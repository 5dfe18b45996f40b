/*
 * Answers a request queued too long with the pool-timeout platform error.
 */
#include "http/waited_too_long.h"

#include "http/platform_error.h"

namespace gastrovia::http {

Response waited_too_long(const Request& request) {
    return platform_errors::pool_timeout().response(request);
}

} // namespace gastrovia::http
