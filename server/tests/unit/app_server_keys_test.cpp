/*
 * Runs settle_keys from two threads on one new data folder, 200 rounds over, so that two starting
 * servers race to make the keys. Each round requires that neither call threw, that the two
 * outcomes differ in generated, that both Settings end with the same jwt_secret and
 * publishable_key, that keys.json is readable and writable by its owner only, and that the folder
 * holds nothing else.
 */
#include "app/server_keys.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace gastrovia;

// Each server gets its own Settings that listen on every interface and share one data folder, so
// any agreement between the two comes from that folder.
config::Settings beyond_loopback(const std::filesystem::path& data) {
    config::Settings settings;
    settings.listen_address = "0.0.0.0";
    settings.data_dir = data;
    return settings;
}

// Two servers started on one data folder at the same moment: one makes the
// keys, the other must read the same keys, never a file still being written.
TEST(ServerKeys, TwoServersStartingTogetherOnOneFolderShareTheKeysOneOfThemMade) {
    for (int round = 0; round < 200; ++round) {
        test_support::TempFolder data;
        auto first = beyond_loopback(data.path());
        auto second = beyond_loopback(data.path());
        // Turns a throw into a recorded message and an empty KeysOutcome, so an exception on the
        // worker thread is reported by the ASSERT below and does not end the process.
        auto settle = [](config::Settings& settings, std::string& failure) {
            try {
                return app::settle_keys(settings);
            } catch (const std::exception& error) {
                failure = error.what();
                return app::KeysOutcome{};
            }
        };
        std::string first_failure;
        std::string second_failure;
        app::KeysOutcome second_outcome;
        // The second call starts on its own thread just before the first runs here, so the two
        // overlap as closely as the code can arrange.
        std::thread other([&] { second_outcome = settle(second, second_failure); });
        auto first_outcome = settle(first, first_failure);
        other.join();
        ASSERT_EQ(first_failure + second_failure, "") << "round " << round;
        // Differing generated values mean that one call made the keys and the other found them.
        ASSERT_NE(first_outcome.generated, second_outcome.generated) << "round " << round;
        EXPECT_EQ(first.jwt_secret, second.jwt_secret);
        EXPECT_EQ(first.publishable_key, second.publishable_key);
        EXPECT_EQ(std::filesystem::status(data.path() / "keys.json").permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()),
                                std::filesystem::directory_iterator()),
                  1); // no draft left behind
    }
}

} // namespace
