#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gastrovia::test {

// A program started by a test and stopped (SIGTERM, then SIGKILL) when the test ends.
class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Runs `arguments[0]` (searched in PATH) with the test's environment plus `environment`;
    // its output goes to `log` when given, its error output too unless `error_log` is given.
    ChildProcess(std::vector<std::string> arguments, Environment environment = {},
                 const std::filesystem::path& log = {},
                 const std::filesystem::path& error_log = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // Exit code once it ended within the time, -1 otherwise.
    int wait(std::chrono::milliseconds timeout);
    void stop();

private:
    int m_pid = -1;
    int m_status = 0;
};

// Runs a program to its end and answers its exit code.
int run_program(const std::vector<std::string>& arguments,
                ChildProcess::Environment environment = {});

// Polls until the condition holds or the time runs out; answers the condition's last value.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace gastrovia::test
