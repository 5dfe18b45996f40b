/*
 * Runs the server binary as a child whose output goes to a temporary file. wait_until_ready
 * rereads that file for a line beginning "ready " while checking whether the child has exited, and
 * stop signals and reaps the child. Once the child is reaped, m_pid is -1, so a later stop or the
 * destructor sends no further signal.
 */
#include "support/server_process.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gastrovia::test_support {

std::filesystem::path server_binary() {
    return GASTROVIA_SERVER_BINARY;
}

namespace {

// mkstemp replaces the XXXXXX with a unique suffix and creates the file; the descriptor is closed
// because only the path is passed on.
std::filesystem::path fresh_output_file() {
    std::string pattern = std::filesystem::temp_directory_path() / "gastrovia-server-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("cannot create a file for the server's output");
    }
    close(fd);
    return pattern;
}

} // namespace

ServerProcess::ServerProcess(const std::filesystem::path& data_dir,
                             std::vector<std::string> extra_arguments,
                             std::vector<std::string> launcher)
    : m_output(fresh_output_file()) {
    std::vector<std::string> argv = std::move(launcher);
    argv.insert(argv.end(), {server_binary().string(), "--data", data_dir.string()});
    argv.insert(argv.end(), extra_arguments.begin(), extra_arguments.end());
    // The child writes to the output file, which output() and wait_until_ready read back.
    m_pid = cluster::spawn(argv, {std::nullopt, cluster::TieToParent::Yes, m_output.string()});
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) {
        stop(SIGTERM);
    }
    // Failing to remove the file is ignored, so the destructor does not throw.
    std::error_code ignored;
    std::filesystem::remove(m_output, ignored);
}

std::string ServerProcess::output() const {
    std::ifstream in(m_output);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ServerProcess::wait_until_ready(std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream lines(output());
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("ready ")) {
                // Returns what follows the six characters of "ready ", the address.
                return line.substr(6);
            }
        }
        int status = 0;
        // WNOHANG checks without blocking; a child that ended before the ready line is reaped
        // here, so m_pid becomes -1 and stop does nothing.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return "";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

cluster::ExitStatus ServerProcess::stop(int signal) {
    if (m_pid <= 0) {
        return {};
    }
    kill(m_pid, signal);
    auto status = cluster::wait_for(m_pid);
    // The child is reaped, so it must not be signalled again.
    m_pid = -1;
    return status;
}

} // namespace gastrovia::test_support
