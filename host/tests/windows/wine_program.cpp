#include "wine_program.h"

#include "child_process.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace gastrovia::test {
namespace fs = std::filesystem;

namespace {

ChildProcess::Environment wine_environment() {
    return {{"WINEPREFIX", WineProgram::prefix().string()},
            {"WINEDEBUG", "-all"},
            {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
}

bool found_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        auto end = folders.find(':', start);
        auto folder = folders.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// The console's "\r\n" line ends as "\n".
std::string without_carriage_returns(const std::string& text) {
    std::string lines;
    for (char c : text) {
        if (c != '\r') {
            lines += c;
        }
    }
    return lines;
}

// Runs a program to its end with stdout and stderr in files of `folder`.
WineRun run_captured(const std::vector<std::string>& arguments, const fs::path& folder) {
    fs::path out = folder / "stdout";
    fs::path err = folder / "stderr";
    pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        for (const auto& [name, value] : wine_environment()) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        std::vector<std::string> owned = arguments;
        std::vector<char*> argv;
        for (auto& argument : owned) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    WineRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = without_carriage_returns(read_file(out));
    run.err = without_carriage_returns(read_file(err));
    return run;
}

// The first run of Wine makes the prefix; doing it up front keeps its messages out of the
// tests' output and its time out of their first command.
void ensure_prefix() {
    if (fs::exists(WineProgram::prefix() / "system.reg")) {
        return;
    }
    fs::create_directories(WineProgram::prefix());
    ChildProcess::Environment environment = wine_environment();
    if (run_program({"wine", "wineboot", "--init"}, environment) != 0 ||
        run_program({"wineserver", "--wait"}, environment) != 0) {
        throw std::runtime_error("wineboot could not make the Wine prefix");
    }
}

} // namespace

WineProgram::WineProgram() {
    ensure_prefix();
    fs::copy_file(GASTROVIA_WINDOWS_PROGRAM, m_folder / "gastrovia.exe");
}

bool WineProgram::wine_installed() {
    return found_in_path("wine") && found_in_path("wineserver");
}

fs::path WineProgram::prefix() {
    return GASTROVIA_WINE_PREFIX;
}

fs::path WineProgram::roaming_folder() {
    for (const auto& user : fs::directory_iterator(prefix() / "drive_c" / "users")) {
        fs::path roaming = user.path() / "AppData" / "Roaming";
        if (user.path().filename() != "Public" && fs::is_directory(roaming)) {
            return roaming;
        }
    }
    throw std::runtime_error("the Wine prefix has no user with a roaming folder");
}

WineRun WineProgram::run(const std::vector<std::string>& arguments) const {
    return run_other("gastrovia.exe", arguments);
}

WineRun WineProgram::run_other(const std::string& exe,
                               const std::vector<std::string>& arguments) const {
    std::vector<std::string> line = {"wine", (m_folder / exe).string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_captured(line, m_folder.path());
}

WineRun WineProgram::command(const std::string& name, const Json& args) const {
    return run({"--command", name, args.dump()});
}

int WineProgram::wine_tool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> line = {"wine"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_captured(line, m_folder.path()).exit_code;
}

void WineProgram::restart_wine() {
    run_program({"wineserver", "--kill"}, wine_environment());
    run_program({"wineserver", "--wait"}, wine_environment());
}

} // namespace gastrovia::test
