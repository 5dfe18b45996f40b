#pragma once

#include "cluster/child_process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace gastrovia::test_support {

// The real server binary started as a separate process, as users start it.
class ServerProcess {
public:
    // `launcher` is a command the server is started through, such as
    // {"ip", "netns", "exec", NAME} to run it inside a network namespace.
    ServerProcess(const std::filesystem::path& data_dir, std::vector<std::string> extra_arguments,
                  std::vector<std::string> launcher = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Waits for the ready line; returns the address it names, or "" when the
    // process ended first.
    std::string wait_until_ready(std::chrono::seconds limit = std::chrono::seconds(120));
    // Sends a signal and waits for the process to end.
    cluster::ExitStatus stop(int signal);
    std::string output() const;

private:
    std::filesystem::path m_output;
    pid_t m_pid = -1;
};

// Binary built from this tree; set by CMake.
std::filesystem::path server_binary();

} // namespace gastrovia::test_support
