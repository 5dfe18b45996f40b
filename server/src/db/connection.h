#pragma once

#include "db/statement_cache.h"

#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gastrovia::db {

// An error reported by PostgreSQL, with the fields clients need to tell
// failures apart (SQLSTATE) and to show the database's own words.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(std::string sqlstate, std::string message, std::string detail, std::string hint);

    const std::string& sqlstate() const { return m_sqlstate; }
    const std::string& detail() const { return m_detail; }
    const std::string& hint() const { return m_hint; }

private:
    std::string m_sqlstate;
    std::string m_detail;
    std::string m_hint;
};

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Text-format parameter; nullopt is SQL NULL. Values always travel apart from
// the statement text, so no input can change what a statement does.
using Parameter = std::optional<std::string>;

class Connection {
public:
    // Throws DatabaseError (SQLSTATE 08006) when the database cannot be reached.
    explicit Connection(const std::string& conninfo);

    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&&) noexcept = default;

    // Runs one or more statements without parameters (simple query protocol).
    Result exec(const std::string& sql);
    // Runs one statement with bound text parameters.
    Result exec(const std::string& sql, const std::vector<Parameter>& parameters);

    bool is_broken() const;
    // For an idle connection: reads whatever the server sent meanwhile and
    // reports whether it is still usable. A connection whose server process
    // ended (a restarted database) is found out here instead of failing the
    // next request.
    bool survived_idle();
    PGconn* native() const { return m_connection.get(); }
    // What this connection has prepared; it lives and dies with the session.
    StatementCache& prepared() { return m_prepared; }

private:
    struct ConnectionDeleter {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    Result check(PGresult* result);

    std::unique_ptr<PGconn, ConnectionDeleter> m_connection;
    StatementCache m_prepared;
};

} // namespace gastrovia::db
