#include "pool/pipeline.h"

#include <optional>
#include <unordered_map>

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

// What went out, in order, so each result that comes back is matched to it.
struct Sent {
    enum class Kind { Forget, Prepare, Run } kind;
    const std::string* sql = nullptr; // for Prepare
    std::string name;                 // for Prepare
};

void check_sent(PGconn* connection, int accepted) {
    if (accepted != 1) {
        throw error_of(connection, nullptr);
    }
}

// Queues every statement, preparing those this connection has not seen yet in
// the same round trip.
std::vector<Sent> send_all(PGconn* connection, db::StatementCache& prepared,
                           const std::vector<Statement>& statements) {
    std::vector<Sent> sent;
    if (prepared.full()) {
        check_sent(connection, PQsendQueryParams(connection, "deallocate all", 0, nullptr, nullptr,
                                                 nullptr, nullptr, 0));
        sent.push_back({Sent::Kind::Forget, nullptr, {}});
        prepared.clear();
    }
    // A text that appears twice in one pipeline is prepared once.
    std::unordered_map<std::string, std::string> preparing;
    for (const auto& statement : statements) {
        std::string name;
        if (const auto* known = prepared.find(statement.sql)) {
            name = *known;
        } else if (auto pending = preparing.find(statement.sql); pending != preparing.end()) {
            name = pending->second;
        } else {
            name = prepared.next_name();
            check_sent(connection,
                       PQsendPrepare(connection, name.c_str(), statement.sql.c_str(),
                                     static_cast<int>(statement.parameters.size()), nullptr));
            sent.push_back({Sent::Kind::Prepare, &statement.sql, name});
            preparing.emplace(statement.sql, name);
        }
        std::vector<const char*> values;
        values.reserve(statement.parameters.size());
        for (const auto& parameter : statement.parameters) {
            values.push_back(parameter ? parameter->c_str() : nullptr);
        }
        check_sent(connection,
                   PQsendQueryPrepared(connection, name.c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0));
        sent.push_back({Sent::Kind::Run, nullptr, {}});
    }
    check_sent(connection, PQpipelineSync(connection));
    return sent;
}

bool succeeded(ExecStatusType status) {
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

} // namespace

std::vector<db::Result> run_pipeline(db::Connection& connection,
                                     const std::vector<Statement>& statements) {
    PGconn* native = connection.native();
    PipelineMode mode(native);
    auto sent = send_all(native, connection.prepared(), statements);

    std::vector<db::Result> results;
    std::optional<db::DatabaseError> failure;
    for (const auto& item : sent) {
        db::Result result(PQgetResult(native));
        if (!result) {
            // The connection dropped: nothing more will come.
            throw error_of(native, nullptr);
        }
        auto status = PQresultStatus(result.get());
        if (!succeeded(status) && status != PGRES_PIPELINE_ABORTED && !failure) {
            failure = error_of(native, result.get());
        }
        // Prepared statements outlive transactions, so one that was prepared
        // stays usable even when a later statement of this pipeline failed.
        if (item.kind == Sent::Kind::Prepare && status == PGRES_COMMAND_OK) {
            connection.prepared().remember(*item.sql, item.name);
        }
        if (item.kind == Sent::Kind::Run) {
            results.push_back(std::move(result));
        }
        // Each message's results end with a null result.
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
