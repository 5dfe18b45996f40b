#pragma once

#include "db/listen_loop.h"
#include "rest/schema_cache.h"

#include <string>

namespace gastrovia::rest {

// Reloads the schema cache when the database says the schema changed: a
// `NOTIFY pgrst, 'reload schema'` (or an empty payload), as the platform
// accepts after manual DDL, and as every server sends after applying
// migrations, so other servers sharing the database see new columns too.
class SchemaReloadListener {
public:
    // Listening when this returns, or trying again in the background.
    SchemaReloadListener(std::string conninfo, SchemaCache& cache);

private:
    db::ListenHooks hooks();
    void on_listening(db::Listening listening);
    void on_received(const std::vector<db::Notification>& received);

    SchemaCache& m_cache;
    // Last: its thread calls the cache and stops before the members above go.
    db::ListenLoop m_loop;
};

} // namespace gastrovia::rest
