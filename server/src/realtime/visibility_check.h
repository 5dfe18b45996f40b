#pragma once

#include "pool/connection_pool.h"
#include "pool/request_identity.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gastrovia::realtime {

// Row images of one table to judge for one subscriber.
struct ImagesOfTable {
    std::string schema;
    std::string table;
    nlohmann::json images = nlohmann::json::array();
};

// Asks the database, acting as the subscriber's role with the subscriber's
// claims, which row images that subscriber may read under the table's
// grants and row-level security. Fails closed: a failed check hides the rows.
class VisibilityCheck {
public:
    explicit VisibilityCheck(pool::ConnectionPool& pool) : m_pool(pool) {}

    // For each entry, the positions (0-based) of its visible images.
    std::vector<std::vector<bool>> visible(const pool::RequestIdentity& identity,
                                           const std::vector<ImagesOfTable>& tables);

private:
    pool::ConnectionPool& m_pool;
};

} // namespace gastrovia::realtime
