/*
 * Maps statement text to the name it was prepared under and hands out fresh names.
 */
#include "db/statement_cache.h"

namespace gastrovia::db {

const std::string* StatementCache::find(const std::string& sql) const {
    auto found = m_names.find(sql);
    return found == m_names.end() ? nullptr : &found->second;
}

std::string StatementCache::next_name() {
    // The counter is incremented before use and clear() does not reset it, so names run
    // "gastrovia_1", "gastrovia_2" and are never reissued.
    return "gastrovia_" + std::to_string(++m_issued);
}

void StatementCache::remember(const std::string& sql, std::string name) {
    // Remembering the same text again replaces its name.
    m_names.insert_or_assign(sql, std::move(name));
}

} // namespace gastrovia::db
