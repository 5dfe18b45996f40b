/*
 * Runs cross-built Windows programs under Wine in one shared prefix, each WineProgram owning a
 * temporary folder that holds its copy of gastrovia.exe. Every run passes through run_captured,
 * which starts wine with the environment from wine_environment, waits up to two minutes, and reads
 * stdout and stderr back from two files in that folder with '\r' removed. Each run of one program
 * reuses those two files, so a run's output is read before the next run begins. The constructor
 * makes the prefix on first use, before any program is copied or run.
 */
#include "wine_program.h"

#include "child_process.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace gastrovia::test {
namespace fs = std::filesystem;

namespace {

ChildProcess::Environment wine_environment() {
    // Turns off Wine's debug output and the mscoree and mshtml DLLs, so neither adds noise to the
    // captured streams.
    return {{"WINEPREFIX", WineProgram::prefix().string()},
            {"WINEDEBUG", "-all"},
            {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
}

// Walks PATH split on ':' and answers true at the first folder holding an executable of that name.
// Empty entries are skipped; an unset PATH gives false. For "/usr/bin:/bin", "/usr/bin" is checked
// first, then "/bin".
bool found_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    // Uses <= so the entry after the last colon, or the only entry, is still checked.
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

// Runs a program to its end with stdout and stderr in files of `folder`, the console's "\r\n"
// line ends as "\n".
WineRun run_captured(const std::vector<std::string>& arguments, const fs::path& folder) {
    fs::path out = folder / "stdout";
    fs::path err = folder / "stderr";
    // Removed first, so an earlier run's output is never read back as this one's.
    fs::remove(out);
    fs::remove(err);
    ChildProcess child(arguments, wine_environment(), out, err);
    WineRun run;
    run.exit_code = child.wait(std::chrono::minutes(2));
    run.out = read_file(out);
    run.err = read_file(err);
    // The console writes "\r\n"; dropping every '\r' leaves "\n" line ends, which the tests
    // compare against.
    std::erase(run.out, '\r');
    std::erase(run.err, '\r');
    return run;
}

// The first run of Wine makes the prefix; doing it up front keeps its messages out of the
// tests' output and its time out of their first command.
void ensure_prefix() {
    // Finding system.reg means an earlier run already made the prefix, so wineboot is skipped.
    if (fs::exists(WineProgram::prefix() / "system.reg")) {
        return;
    }
    fs::create_directories(WineProgram::prefix());
    ChildProcess::Environment environment = wine_environment();
    // wineserver --wait returns only when the server has exited, so the new prefix is fully
    // written before the first test runs. A failure in either step throws.
    if (run_program({"wine", "wineboot", "--init"}, environment) != 0 ||
        run_program({"wineserver", "--wait"}, environment) != 0) {
        throw std::runtime_error("wineboot could not make the Wine prefix");
    }
}

} // namespace

WineProgram::WineProgram() {
    ensure_prefix();
    // m_folder is already a fresh temporary folder here, so the copy never meets an existing file.
    fs::copy_file(GASTROVIA_WINDOWS_PROGRAM, m_folder / "gastrovia.exe");
}

bool WineProgram::wine_installed() {
    return found_in_path("wine") && found_in_path("wineserver");
}

fs::path WineProgram::prefix() {
    return GASTROVIA_WINE_PREFIX;
}

fs::path WineProgram::roaming_folder() {
    // Takes the first user folder, other than Public, that has AppData/Roaming. Which one comes
    // first follows the directory order. It throws when there is none.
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
    // Wine is given the program's full Linux path inside this object's folder.
    std::vector<std::string> line = {"wine", (m_folder / exe).string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_captured(line, m_folder.path());
}

WineRun WineProgram::command(const std::string& name, const Json& args) const {
    // The JSON arguments travel as one argument, dumped to text.
    return run({"--command", name, args.dump()});
}

int WineProgram::wine_tool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> line = {"wine"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return run_captured(line, m_folder.path()).exit_code;
}

void WineProgram::restart_wine() {
    // Kills the server, then waits for it to exit, so the next run starts a new one.
    run_program({"wineserver", "--kill"}, wine_environment());
    run_program({"wineserver", "--wait"}, wine_environment());
}

} // namespace gastrovia::test
