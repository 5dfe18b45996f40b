#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace gastrovia::db {

// The statements one connection has prepared, by their text. A statement
// sent again is only bound and run, so PostgreSQL skips parsing it and, once
// it settles on a generic plan, planning it too: for short requests that is
// most of the database's work.
//
// Requests of new shapes keep adding statements; when the cache is full the
// caller deallocates everything on the connection and starts over, which
// bounds the memory each database session spends on them.
class StatementCache {
public:
    explicit StatementCache(std::size_t capacity = 256) : m_capacity(capacity) {}

    // The name `sql` was prepared under, or nullptr when it was not.
    const std::string* find(const std::string& sql) const;
    // A name no statement on this connection uses.
    std::string next_name();
    void remember(const std::string& sql, std::string name);

    bool full() const { return m_names.size() >= m_capacity; }
    void clear() { m_names.clear(); }

private:
    std::size_t m_capacity;
    std::unordered_map<std::string, std::string> m_names;
    unsigned long m_issued = 0;
};

} // namespace gastrovia::db
