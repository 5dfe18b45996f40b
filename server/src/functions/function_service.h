#pragma once

#include "http/router.h"
#include "identity/request_caller.h"
#include "pool/connection_pool.h"

#include <memory>

namespace gastrovia::functions {

// `/functions/v1/<name>`: runs the database function functions."<name>"
// (body jsonb) as the caller. Failures answer a non-2xx status with
// {"error": text}, the form the program shows to the user.
class FunctionService {
public:
    FunctionService(std::shared_ptr<pool::ConnectionPool> pool, identity::Keys keys);

    http::Response handle(const http::Request& request, const http::RequestContext& context);

private:
    std::shared_ptr<pool::ConnectionPool> m_pool;
    identity::Keys m_keys;
};

} // namespace gastrovia::functions
