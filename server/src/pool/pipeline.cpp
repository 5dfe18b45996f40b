#include "pool/pipeline.h"

#include <optional>

namespace gastrovia::pool {
namespace {

std::string field_of(const PGresult* result, int field) {
    const char* value = PQresultErrorField(result, field);
    return value ? value : "";
}

db::DatabaseError error_of(PGconn* connection, const PGresult* result) {
    std::string message = result ? field_of(result, PG_DIAG_MESSAGE_PRIMARY) : "";
    if (message.empty()) {
        message = PQerrorMessage(connection);
    }
    std::string sqlstate = result ? field_of(result, PG_DIAG_SQLSTATE) : "";
    return db::DatabaseError(sqlstate.empty() ? "08006" : sqlstate, message,
                             result ? field_of(result, PG_DIAG_MESSAGE_DETAIL) : "",
                             result ? field_of(result, PG_DIAG_MESSAGE_HINT) : "");
}

class PipelineMode {
public:
    explicit PipelineMode(PGconn* connection) : m_connection(connection) {
        if (PQenterPipelineMode(m_connection) != 1) {
            throw error_of(m_connection, nullptr);
        }
    }
    ~PipelineMode() { PQexitPipelineMode(m_connection); }
    PipelineMode(const PipelineMode&) = delete;
    PipelineMode& operator=(const PipelineMode&) = delete;

private:
    PGconn* m_connection;
};

void send(PGconn* connection, const Statement& statement) {
    std::vector<const char*> values;
    values.reserve(statement.parameters.size());
    for (const auto& parameter : statement.parameters) {
        values.push_back(parameter ? parameter->c_str() : nullptr);
    }
    if (PQsendQueryParams(connection, statement.sql.c_str(), static_cast<int>(values.size()),
                          nullptr, values.data(), nullptr, nullptr, 0) != 1) {
        throw error_of(connection, nullptr);
    }
}

bool succeeded(ExecStatusType status) {
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

} // namespace

std::vector<db::Result> run_pipeline(db::Connection& connection,
                                     const std::vector<Statement>& statements) {
    PGconn* native = connection.native();
    PipelineMode mode(native);
    for (const auto& statement : statements) {
        send(native, statement);
    }
    if (PQpipelineSync(native) != 1) {
        throw error_of(native, nullptr);
    }

    std::vector<db::Result> results;
    std::optional<db::DatabaseError> failure;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        db::Result result(PQgetResult(native));
        if (!result) {
            // The connection dropped: nothing more will come.
            throw error_of(native, nullptr);
        }
        auto status = PQresultStatus(result.get());
        if (!succeeded(status) && status != PGRES_PIPELINE_ABORTED && !failure) {
            failure = error_of(native, result.get());
        }
        results.push_back(std::move(result));
        // Each statement's results end with a null result.
        while (PGresult* extra = PQgetResult(native)) {
            PQclear(extra);
        }
    }
    db::Result sync(PQgetResult(native));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) {
        throw error_of(native, sync.get());
    }
    if (failure) {
        throw *failure;
    }
    return results;
}

} // namespace gastrovia::pool
