/*
 * Builds read, insert and call statements from API query parameters with the schema cache of a
 * small library fixture, then runs them in anonymous request transactions that are never
 * committed. The tests check embeds over foreign keys, inner embeds, counting and paging, filter
 * operators, and that values and text search languages are bound as parameters and never written
 * into the SQL. They also check that unknown names fail while building, how missing keys are
 * filled on insert, and function lookup by argument names.
 */
#include "pool/request_transaction.h"
#include "rest/rest_error.h"
#include "rest/rpc_statement.h"
#include "rest/schema_cache.h"
#include "rest/statements.h"
#include "rest_database_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using namespace gastrovia::rest;

// The planner and executor over a small fixture: the statements they build
// run as the anonymous role and PostgreSQL writes the JSON.
class RestStatementsTest : public ::testing::Test {
protected:
    // Shelf 1 holds books 1 and 3, book 2 has no shelf and null tags, and only book 1 has loans
    // (ana, bia), so book_count(1) is 2.
    static void SetUpTestSuite() {
        s_database = std::make_unique<test_support::RestDatabase>(
            test_support::RestDatabase::Migrations::PlatformOnly, R"sql(
create table shelves (id int primary key, label text not null);
create table books (
  id int primary key, title text not null, shelf_id int references shelves (id),
  copies int not null default 1, tags text[]);
create table loans (id serial primary key, book_id int not null references books (id), who text);
insert into shelves values (1, 'A'), (2, 'B');
insert into books values (1, 'Dom Casmurro', 1, 2, '{classic}'), (2, 'Iracema', null, 1, null),
  (3, 'O Cortiço', 1, 3, '{classic,novel}');
insert into loans (book_id, who) values (1, 'ana'), (1, 'bia');
create function book_count(p_shelf int) returns bigint language sql stable
  as $$ select count(*) from books where shelf_id = p_shelf $$;
grant select, insert, update on shelves, books, loans to anon;
)sql");
        // Default pool options; the schema cache reads the schema through this pool.
        s_pool = std::make_shared<pool::ConnectionPool>(s_database->conninfo());
        s_cache = std::make_unique<SchemaCache>(s_pool);
    }
    // Torn down in reverse order of construction, since the cache holds the pool and the pool
    // holds connections to the cluster.
    static void TearDownTestSuite() {
        s_cache.reset();
        s_pool.reset();
        s_database.reset();
    }

    // The built statement returns one row: column 2 holds the JSON body, and when counting,
    // columns 0 and 1 hold the exact total and the number of rows in the page.
    static std::string run(const BuiltStatement& statement, int column = 2) {
        pool::RequestTransaction transaction(*s_pool, pool::RequestIdentity::anonymous());
        auto result = transaction.run(statement.sql, statement.parameters);
        std::string value =
            PQgetisnull(result.get(), 0, column) ? "<null>" : PQgetvalue(result.get(), 0, column);
        return value; // rolled back: each test sees the fixture as written
    }

    // Builds a read of books from the current schema snapshot; by default there is no paging and
    // no count.
    static BuiltStatement read(const std::vector<gastrovia::http::QueryParameter>& parameters,
                               Page page = {}, Counting counting = Counting::None) {
        auto schema = s_cache->current();
        return build_read(*schema, parse_api_query(parameters), *schema->relation("books"), page,
                          counting);
    }

    static inline std::unique_ptr<test_support::RestDatabase> s_database;
    static inline std::shared_ptr<pool::ConnectionPool> s_pool;
    static inline std::unique_ptr<SchemaCache> s_cache;
};

TEST_F(RestStatementsTest, EmbedsFollowForeignKeysBothWays) {
    // Shelves comes through books.shelf_id and loans through loans.book_id; loans.order sorts only
    // the embedded rows, so bia comes before ana.
    auto json = run(read({{"select", "title,shelves(label),loans(who)"},
                          {"order", "id"},
                          {"loans.order", "who.desc"},
                          {"id", "lte.2"}}));
    // Compared as parsed JSON, so key order and spacing do not matter; book 2 has a null shelves
    // and an empty loans array.
    EXPECT_EQ(nlohmann::json::parse(json), nlohmann::json::parse(R"([
        {"title":"Dom Casmurro","shelves":{"label":"A"},"loans":[{"who":"bia"},{"who":"ana"}]},
        {"title":"Iracema","shelves":null,"loans":[]}])"));
}

TEST_F(RestStatementsTest, InnerEmbedsAndEmbedNullFiltersDropParents) {
    // With !inner only parents with at least one loan remain, which is book 1 alone.
    auto inner = run(read({{"select", "id,loans!inner(who)"}, {"order", "id"}}));
    EXPECT_EQ(nlohmann::json::parse(inner)[0]["id"], 1);
    EXPECT_EQ(nlohmann::json::parse(inner).size(), 1u);
    // Filtering the embed name with is.null keeps only the book without a shelf, book 2.
    auto without_shelf = run(read({{"select", "id,shelves(label)"}, {"shelves", "is.null"}}));
    EXPECT_EQ(nlohmann::json::parse(without_shelf),
              nlohmann::json::parse(R"([{"id":2,"shelves":null}])"));
}

TEST_F(RestStatementsTest, CountsPageAndFilterWithBoundValues) {
    // Page{1, 0} acts here as a limit of 1 at offset 0: of books 3 and 1 on shelf 1, in descending
    // order, only 3 is returned, while the exact count is 2.
    auto statement = read({{"select", "id"}, {"shelf_id", "eq.1"}, {"order", "id.desc"}},
                          Page{1, 0}, Counting::Exact);
    EXPECT_EQ(run(statement, 0), "2");
    EXPECT_EQ(run(statement, 1), "1");
    EXPECT_EQ(run(statement), R"([{"id":3}])");
    // cs. is array containment; only book 3's tags contain novel.
    EXPECT_EQ(run(read({{"select", "id"}, {"tags", "cs.{novel}"}})), R"([{"id":3}])");
    // The quoted item keeps its space and cedilla and matches book 3; x matches nothing.
    EXPECT_EQ(run(read({{"select", "id"}, {"title", "in.(\"O Cortiço\",x)"}})), R"([{"id":3}])");
    // The value tries to close the quote and add an always-true condition; bound as a parameter it
    // matches no title, and none of the bound values may appear in the SQL text.
    for (const auto& statement_of : {read({{"title", "eq.x' or '1'='1"}})}) {
        EXPECT_EQ(run(statement_of), "[]");
        for (const auto& parameter : statement_of.parameters) {
            EXPECT_EQ(statement_of.sql.find(*parameter), std::string::npos)
                << "a value reached the statement text";
        }
    }
}

TEST_F(RestStatementsTest, PatternListsAndTextSearchesBindTheirValuesAndLanguage) {
    // * is the wildcard; any matches when one pattern does and all when every one does, so
    // not.ilike(all) keeps only Iracema, which has no o. The text searches name their
    // configuration in parentheses, and portuguese matches the plural cortiços to O Cortiço.
    const std::pair<std::string, const char*> cases[] = {
        {"like(any).{Dom*,*cema}", R"([{"id":1},{"id":2}])"},
        {"not.ilike(all).{*o*,*c*}", R"([{"id":2}])"},
        {"plfts(simple).Casmurro", R"([{"id":1}])"},
        {"wfts(portuguese).cortiços", R"([{"id":3}])"},
        {"fts.iracema", R"([{"id":2}])"},
    };
    for (const auto& [filter, expected] : cases) {
        auto rows = run(read({{"select", "id"}, {"title", filter}, {"order", "id"}}));
        EXPECT_EQ(nlohmann::json::parse(rows), nlohmann::json::parse(expected)) << filter;
    }
    // The language tries to break out of its quote; it must be bound, so the text simple' never
    // appears in the SQL.
    auto statement = read({{"title", "fts(simple')--).x"}});
    EXPECT_EQ(statement.sql.find("simple'"), std::string::npos) << "the language was not bound";
}

TEST_F(RestStatementsTest, UnknownNamesAreRefusedBeforeAnySql) {
    const std::pair<std::vector<gastrovia::http::QueryParameter>, const char*> cases[] = {
        {{{"select", "nope"}}, "42703"},
        {{{"select", "id,authors(name)"}}, "PGRST200"},
        {{{"nope", "eq.1"}}, "42703"},
        {{{"order", "nope"}}, "42703"},
    };
    // Each case must throw RestError while building, before any connection is used: 42703 for
    // unknown columns in select, filters and order, PGRST200 for an embed of a table that does not
    // exist.
    for (const auto& [parameters, code] : cases) {
        try {
            read(parameters);
            ADD_FAILURE() << parameters[0].first << "=" << parameters[0].second;
        } catch (const RestError& error) {
            EXPECT_EQ(error.code(), code);
        }
    }
}

TEST_F(RestStatementsTest, InsertsTakeDefaultsForMissingKeysOnlyWhenAsked) {
    auto schema = s_cache->current();
    auto rows =
        nlohmann::json::parse(R"([{"id":10,"title":"A"},{"id":11,"title":"B","copies":5}])");
    // MissingKeys::Default fills keys a row leaves out with the column default, so row 10 gets
    // copies 1 while row 11 keeps its 5; the returned rows are shaped by the select.
    WriteOptions options{Representation::Full, Conflicts::Fail, MissingKeys::Default};
    auto query = parse_api_query({{"select", "id,copies"}});
    EXPECT_EQ(nlohmann::json::parse(
                  run(build_insert(*schema, query, *schema->relation("books"), rows, options))),
              nlohmann::json::parse(R"([{"id":10,"copies":1}, {"id":11,"copies":5}])"));
    // With Null, row 10's missing copies is sent as null and the not null constraint fails with
    // SQLSTATE 23502.
    options.missing = MissingKeys::Null;
    try {
        run(build_insert(*schema, query, *schema->relation("books"), rows, options));
        ADD_FAILURE() << "a null copies was accepted";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.sqlstate(), "23502");
    }
}

TEST_F(RestStatementsTest, ProceduresAreFoundByTheirArgumentNames) {
    auto schema = s_cache->current();
    auto arguments = nlohmann::json{{"p_shelf", 1}};
    // The function is matched by the keys of the JSON object: p_shelf matches, while a wrong name
    // or no arguments finds nothing.
    auto match = find_function(*schema, "book_count", arguments);
    ASSERT_TRUE(match.function);
    // Shelf 1 holds two books, so the call returns "2".
    EXPECT_EQ(run(build_call(*schema, ApiQuery{}, match, arguments, {})), "2");
    EXPECT_FALSE(find_function(*schema, "book_count", nlohmann::json{{"shelf", 1}}).function);
    EXPECT_FALSE(find_function(*schema, "book_count", nlohmann::json::object()).function);
}

} // namespace
