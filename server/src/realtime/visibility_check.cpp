/*
 * Judges, for one subscriber, which row images of each table it may read by running a database
 * function in a pooled transaction opened with the subscriber's identity. Each table's images go
 * over as one JSON array, and the function answers with the 1-based positions of the readable
 * ones, which become per-image flags. A pool timeout or a lost connection is rethrown; any other
 * failure leaves every flag false.
 */
#include "realtime/visibility_check.h"

#include "log/log.h"
#include "pool/request_transaction.h"

#include <cstdlib>

namespace gastrovia::realtime {
namespace {

constexpr const char* k_visible_sql =
    "select gastrovia_realtime.visible_rows(format('%I.%I', $1::text, $2::text)::regclass, "
    "$3::jsonb)";

} // namespace

std::vector<std::vector<bool>> VisibilityCheck::visible(const pool::RequestIdentity& identity,
                                                        const std::vector<ImagesOfTable>& tables) {
    // Every image starts hidden, so a position the function never returns, or an exception part
    // way through, leaves it unreadable.
    std::vector<std::vector<bool>> verdicts;
    for (const auto& entry : tables) {
        verdicts.emplace_back(entry.images.size(), false);
    }
    try {
        pool::RequestTransaction transaction(m_pool, identity);
        for (std::size_t i = 0; i < tables.size(); ++i) {
            auto result = transaction.run(
                k_visible_sql, {tables[i].schema, tables[i].table, tables[i].images.dump()});
            for (int row = 0; row < PQntuples(result.get()); ++row) {
                // Positions count from 1: for three images a row "2" sets verdicts[i][1]. A value
                // outside 1..size, or text that strtoul reads as 0, is ignored.
                auto position = std::strtoul(PQgetvalue(result.get(), row, 0), nullptr, 10);
                if (position >= 1 && position <= verdicts[i].size()) {
                    verdicts[i][position - 1] = true;
                }
            }
        }
        transaction.rollback();
    } catch (const pool::PoolTimeout&) {
        throw;
    } catch (const db::DatabaseError& failure) {
        // A lost connection says nothing about the rows: the listener
        // reconnects and hands the batch over again.
        if (failure.sqlstate().rfind("08", 0) == 0) {
            throw;
        }
        log::error("change feed: cannot check what a subscriber may read, holding the changes "
                   "back from it: {}",
                   failure.what());
        // Flags already set for earlier tables are cleared too, so one failing table hides the
        // whole batch.
        for (auto& verdict : verdicts) {
            std::fill(verdict.begin(), verdict.end(), false);
        }
    } catch (const std::exception& failure) {
        log::error("change feed: cannot check what a subscriber may read, holding the changes "
                   "back from it: {}",
                   failure.what());
        for (auto& verdict : verdicts) {
            std::fill(verdict.begin(), verdict.end(), false);
        }
    }
    return verdicts;
}

} // namespace gastrovia::realtime
