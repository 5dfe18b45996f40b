/*
 * Tests run_command_line, which runs one command from the table named by "--command" with optional
 * JSON arguments. It writes the JSON answer to the out stream or the error text to the err stream.
 * The exit code tells success, command failure and bad usage apart.
 */
#include "app_identity.h"
#include "command_fixture.h"
#include "command_line.h"

#include <sstream>

namespace gastrovia {
namespace {

using CommandLine = test::CommandFixture;

struct Outcome {
    // Empty means the arguments asked for no command-line run.
    std::optional<int> exit_code;
    std::string out;
    std::string err;
};

TEST_F(CommandLine, RunsOneCommandAndPrintsItsAnswerOrError) {
    // Captures both streams so each case can check where text went.
    auto invoke = [this](std::vector<std::string_view> arguments) {
        std::ostringstream out;
        std::ostringstream err;
        auto code = run_command_line(arguments, m_commands, out, err);
        return Outcome{code, out.str(), err.str()};
    };
    auto version = invoke({"--command", "get_app_version"});
    EXPECT_EQ(version.exit_code, 0);
    // The answer is printed as JSON followed by a newline, so text comes quoted.
    EXPECT_EQ(version.out, "\"" + std::string(app::k_version) + "\"\n");

    auto stored = invoke({"--command", "set_storage_item", R"({"key":"a","value":"b"})"});
    EXPECT_EQ(stored.exit_code, 0);
    EXPECT_EQ(stored.out, "null\n");

    // A failing command writes only its error, to err, and exits with 1.
    auto missing = invoke({"--command", "get_image", R"({"fileName":"x.png"})"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err, "Image not found\n");
    EXPECT_EQ(missing.out, "");

    // Arguments that aren't JSON and unknown flags are usage errors with code 2, apart from
    // command failures.
    EXPECT_EQ(invoke({"--command", "greet", "{not json"}).exit_code, 2);
    EXPECT_EQ(invoke({"--bogus"}).exit_code, 2);
    // No arguments gives no exit code at all, which is different from 0.
    EXPECT_EQ(invoke({}).exit_code, std::nullopt);
}

} // namespace
} // namespace gastrovia
