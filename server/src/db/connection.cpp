/*
 * Wraps one libpq connection: the constructor connects or throws, the exec overloads run SQL and
 * return owned results, and every failure surfaces as a DatabaseError carrying SQLSTATE, message,
 * detail and hint. Both exec paths end in check, which passes successful results through and turns
 * the rest into exceptions while still freeing the result. survived_idle lets a caller test a
 * connection that sat unused, and server notices go to the log once the connection is up.
 */
#include "db/connection.h"

#include "log/log.h"

#include <poll.h>

namespace gastrovia::db {
namespace {

// libpq gives null for a field the error does not carry; an empty string lets callers concatenate
// and compare without null checks.
std::string field_of(const PGresult* result, int field) {
    const char* value = PQresultErrorField(result, field);
    return value ? value : "";
}

// Notices (for example from migrations) go to our log instead of libpq's
// default of raw lines on stderr.
void log_notice(void*, const PGresult* result) {
    log::info("database: {}", field_of(result, PG_DIAG_MESSAGE_PRIMARY));
}

} // namespace

DatabaseError::DatabaseError(std::string sqlstate, std::string message, std::string detail,
                             std::string hint)
    : std::runtime_error(std::move(message)), m_sqlstate(std::move(sqlstate)),
      m_detail(std::move(detail)), m_hint(std::move(hint)) {}

// PQconnectdb returns null only when it cannot allocate the connection object; a failed but
// allocated connection is still freed by the unique_ptr when the exception leaves the constructor.
Connection::Connection(const std::string& conninfo) : m_connection(PQconnectdb(conninfo.c_str())) {
    if (!m_connection || PQstatus(m_connection.get()) != CONNECTION_OK) {
        std::string reason = m_connection ? PQerrorMessage(m_connection.get()) : "out of memory";
        throw DatabaseError("08006", "cannot connect to the database: " + reason, "", "");
    }
    PQsetNoticeReceiver(m_connection.get(), log_notice, nullptr);
}

Result Connection::exec(const std::string& sql) {
    return check(PQexec(native(), sql.c_str()));
}

// Null entries are SQL NULL; passing no types lets the server infer them, no lengths or formats
// means text parameters, and the final 0 asks for text results.
Result Connection::exec(const std::string& sql, const std::vector<Parameter>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        values.push_back(parameter ? parameter->c_str() : nullptr);
    }
    return check(PQexecParams(native(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
}

bool Connection::is_broken() const {
    return PQstatus(native()) != CONNECTION_OK;
}

bool Connection::survived_idle() {
    // A terminated server process sends its farewell and then closes: the
    // first read takes the message, a later one finds the end.
    constexpr int k_reads = 4;
    for (int read = 0; read < k_reads; ++read) {
        // A zero time-out makes poll only look, never wait; when nothing is readable the loop ends
        // early.
        pollfd waiting{PQsocket(native()), POLLIN, 0};
        if (poll(&waiting, 1, 0) <= 0) {
            break;
        }
        // PQconsumeInput returns 0 when reading fails, such as after the server closed the socket;
        // up to four rounds let the farewell message and then the end of the stream both be read.
        if (PQconsumeInput(native()) == 0) {
            return false;
        }
    }
    return !is_broken();
}

// The result is owned first so it is cleared even when this throws; a null result means libpq
// produced none at all, reported with the connection's own message as a connection failure.
Result Connection::check(PGresult* raw) {
    Result result(raw);
    auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        return result;
    }
    if (!result) {
        throw DatabaseError("08006", PQerrorMessage(native()), "", "");
    }
    std::string message = field_of(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) {
        // Falls back to the connection's error text when the result carries no primary message.
        message = PQerrorMessage(native());
    }
    throw DatabaseError(field_of(result.get(), PG_DIAG_SQLSTATE), message,
                        field_of(result.get(), PG_DIAG_MESSAGE_DETAIL),
                        field_of(result.get(), PG_DIAG_MESSAGE_HINT));
}

} // namespace gastrovia::db
