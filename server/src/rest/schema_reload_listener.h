#pragma once

#include "db/notifications.h"
#include "rest/schema_cache.h"

#include <atomic>
#include <string>
#include <thread>

namespace gastrovia::rest {

// Reloads the schema cache when the database says the schema changed: a
// `NOTIFY pgrst, 'reload schema'` (or an empty payload), as the platform
// accepts after manual DDL, and as every server sends after applying
// migrations, so other servers sharing the database see new columns too.
// Listens on a connection and thread of its own, reconnecting after a loss.
class SchemaReloadListener {
public:
    SchemaReloadListener(std::string conninfo, SchemaCache& cache);
    ~SchemaReloadListener();
    SchemaReloadListener(const SchemaReloadListener&) = delete;
    SchemaReloadListener& operator=(const SchemaReloadListener&) = delete;

private:
    void run();

    std::string m_conninfo;
    SchemaCache& m_cache;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace gastrovia::rest
