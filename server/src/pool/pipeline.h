#pragma once

#include "db/connection.h"

#include <string>
#include <vector>

namespace gastrovia::pool {

struct Statement {
    std::string sql;
    std::vector<db::Parameter> parameters;
};

// Sends all statements at once and reads their results in order, so a whole
// request costs one round trip to the database instead of one per statement.
// Each text is prepared on the connection the first time it is seen there.
// Statements after a failing one are skipped by the server; the first
// failure is thrown as db::DatabaseError once the pipeline is drained.
std::vector<db::Result> run_pipeline(db::Connection& connection,
                                     const std::vector<Statement>& statements);

} // namespace gastrovia::pool
