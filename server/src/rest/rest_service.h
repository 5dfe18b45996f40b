#pragma once

#include "http/router.h"
#include "identity/request_caller.h"
#include "pool/connection_pool.h"
#include "rest/schema_cache.h"
#include "rest/schema_reload_listener.h"

#include <memory>

namespace gastrovia::rest {

// `/rest/v1`: tables and views of the public schema and `rpc/<function>`,
// spoken the way the platform's official client expects.
class RestService {
public:
    RestService(std::shared_ptr<pool::ConnectionPool> pool, identity::Keys keys,
                const std::string& conninfo);

    http::Response handle(const http::Request& request, const http::RequestContext& context);

private:
    std::shared_ptr<pool::ConnectionPool> m_pool;
    identity::Keys m_keys;
    SchemaCache m_schema;
    // After the cache: it reloads the cache and must stop first.
    SchemaReloadListener m_reloads;
};

} // namespace gastrovia::rest
