/*
 * Starts test programs with fork and execvp, sends their output to log files and tracks each one
 * by pid until it is reaped. running reaps without blocking, wait polls running until a deadline,
 * and stop escalates from SIGTERM to SIGKILL. The destructor calls stop, so a child ends with its
 * test.
 */
#include "child_process.h"

#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace gastrovia::test {

ChildProcess::ChildProcess(std::vector<std::string> arguments, Environment environment,
                           const std::filesystem::path& log,
                           const std::filesystem::path& error_log) {
    m_pid = ::fork();
    if (m_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (m_pid == 0) {
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        // Output is appended, so several runs can share one log; without a log it goes to
        // /dev/null.
        int output =
            ::open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int errors = error_log.empty()
                         ? output
                         : ::open(error_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        // The pointers refer to the child's copy of the arguments, which stays alive until execvp
        // replaces the process.
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        // execvp needs a null-terminated array; if it returns, the child leaves with 127 through
        // _exit, skipping the parent's exit handlers.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::running() {
    if (m_pid <= 0) {
        return false;
    }
    if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        // Once reaped, the pid is forgotten, so stop never signals a number the system may reuse.
        m_pid = -1;
        return false;
    }
    return true;
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (!eventually([this] { return !running(); }, timeout)) {
        return -1;
    }
    // A child ended by a signal answers 128 plus its number, such as 143 after SIGTERM (15).
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

void ChildProcess::stop() {
    if (!running()) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    // Five seconds of grace, then SIGKILL and a blocking reap.
    if (wait(std::chrono::seconds(5)) < 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
        m_pid = -1;
    }
}

int run_program(const std::vector<std::string>& arguments, ChildProcess::Environment environment) {
    ChildProcess child(arguments, std::move(environment));
    return child.wait(std::chrono::seconds(60));
}

} // namespace gastrovia::test
