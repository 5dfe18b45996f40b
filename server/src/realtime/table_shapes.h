#pragma once

#include "db/connection.h"

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace gastrovia::realtime {

// What subscribers are told about a published table's columns, and which
// of them identify an old row (the table's replica identity).
struct TableShape {
    std::string schema;
    std::string name;
    nlohmann::json columns = nlohmann::json::array(); // [{"name", "type"}] in table order
    enum class OldRow { Key, Full, Nothing } old_row_kind = OldRow::Key;
    std::vector<std::string> key_columns;

    bool has_column(const std::string& column) const;
    // The part of an old row subscribers receive: the identity columns, or
    // everything under REPLICA IDENTITY FULL.
    nlohmann::json old_record(const nlohmann::json& old_row) const;
};

// The published tables by "schema.table".
using TableShapes = std::map<std::string, TableShape>;

std::string qualified_name(const std::string& schema, const std::string& table);

// Reads the tables of the publication and their columns from the catalogue.
TableShapes load_table_shapes(db::Connection& connection);

// The latest shapes, swapped whole when the publication changes, so readers
// on other threads always see one consistent set.
class PublishedTables {
public:
    std::shared_ptr<const TableShapes> current() const;
    void replace(TableShapes shapes);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const TableShapes> m_shapes = std::make_shared<TableShapes>();
};

} // namespace gastrovia::realtime
