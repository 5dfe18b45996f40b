#pragma once

#include "apikey/caller.h"
#include "http/router.h"
#include "pool/connection_pool.h"

#include <memory>

namespace gastrovia::functions {

// `/functions/v1/<name>`: runs the database function functions."<name>"
// (body jsonb) as the caller. Failures answer a non-2xx status with
// {"error": text}, the form the program shows to the user.
class FunctionService {
public:
    FunctionService(std::shared_ptr<pool::ConnectionPool> pool, apikey::Keys keys);

    http::Response handle(const http::Request& request, const http::RequestContext& context);

private:
    std::shared_ptr<pool::ConnectionPool> m_pool;
    apikey::Keys m_keys;
};

} // namespace gastrovia::functions
