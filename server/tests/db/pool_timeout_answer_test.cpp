/*
 * Builds a pool of one connection with a 100 ms wait and holds that connection for the whole test.
 * The REST, functions and storage services each get one GET request while no connection can come
 * free. Each must answer 504 with the body code PGRST003.
 */
#include "functions/function_service.h"
#include "http/waited_too_long.h"
#include "rest/rest_service.h"
#include "rest_database_fixture.h"
#include "storage/public_storage.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace gastrovia;

// Every service that needs a database connection answers a caller that
// found none free in time the same way, so the official client retries
// instead of showing a failure it cannot read.
TEST(PoolTimeoutAnswer, EveryServiceAnswers504WithPgrst003WhenNoConnectionComesFree) {
    test_support::RestDatabase database(test_support::RestDatabase::Migrations::PlatformOnly);
    auto connections = std::make_shared<pool::ConnectionPool>(
        database.conninfo(), pool::PoolOptions{1, std::chrono::milliseconds(100)});
    const identity::Keys keys{"publishable-key", "service-key",
                              "a-secret-long-enough-for-signing-tokens"};
    rest::RestService tables(connections, keys, database.conninfo());
    functions::FunctionService functions(connections, keys);
    test_support::TempFolder files;
    storage::PublicStorage storage(files.path(), connections);
    // held stays alive until the end of the test, so the pool has nothing free during all three
    // calls.
    auto held = connections->acquire();

    auto request = [&](const std::string& target) {
        http::Request made{http::beast_http::verb::get, target, 11};
        made.set("apikey", keys.publishable_key);
        return made;
    };
    struct Case {
        const char* service;
        http::Response answer;
    };
    // Each handle call runs while the array is initialised, while held still owns the only
    // connection.
    const Case cases[] = {
        {"rest", tables.handle(request("/rest/v1/notes"), {})},
        {"functions", functions.handle(request("/functions/v1/hello"), {})},
        {"storage", storage.handle(request("/storage/v1/object/public/menu/pizza.png"), {})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.answer.result(), http::Status::gateway_timeout) << c.service;
        // Parsed with exceptions off, so a body that is not JSON fails the expectation instead of
        // throwing.
        auto body = nlohmann::json::parse(c.answer.body(), nullptr, false);
        EXPECT_EQ(body.value("code", ""), "PGRST003") << c.service << ": " << c.answer.body();
    }
}

} // namespace
