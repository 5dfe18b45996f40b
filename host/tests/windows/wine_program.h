#pragma once

#include "json.h"
#include "temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gastrovia::test {

// What one run of the Windows program left behind.
struct WineRun {
    int exit_code = -1;
    // Both with the console's "\r\n" line ends as "\n".
    std::string out;
    std::string err;
};

// The cross-built Windows program, copied into a folder of its own (so its portable "dados"
// lands there) and run under Wine in the tests' shared prefix.
class WineProgram {
public:
    WineProgram();

    // Whether Wine can be run on this machine at all.
    static bool wine_installed();

    const std::filesystem::path& folder() const { return m_folder.path(); }
    // The prefix's C: drive and the user's roaming folder, as seen from Linux.
    static std::filesystem::path prefix();
    static std::filesystem::path roaming_folder();

    WineRun run(const std::vector<std::string>& arguments) const;
    // Another program copied into the same folder.
    WineRun run_other(const std::string& exe, const std::vector<std::string>& arguments) const;
    // `gastrovia.exe --command NAME 'ARGS'`.
    WineRun command(const std::string& name, const Json& args = Json::object()) const;

    // Runs one of Wine's own programs ("reg", "wineboot") in the prefix; answers its exit code.
    int wine_tool(const std::vector<std::string>& arguments) const;

    // Ends the prefix's wineserver, so the next run starts afresh and sees new COM ports.
    static void restart_wine();

private:
    TempFolder m_folder;
};

} // namespace gastrovia::test
