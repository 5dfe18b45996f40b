/*
 * Finds the two places data may live: the folder holding the running executable, and a per-user
 * folder named by the app identifier. Either may be missing, and only the per-user one carries an
 * error message.
 */
#include "linux_data_folder_roots.h"

#include "app_identity.h"

#include <cstdlib>

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> program_folder() {
    std::error_code error;
    auto program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return program.parent_path();
}

Result<fs::path> per_user_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and HOME is used instead.
    if (data_home != nullptr && fs::path(data_home).is_absolute()) {
        return fs::path(data_home) / app::k_identifier;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / app::k_identifier;
    }
    return fail("Não encontrei a pasta de dados do usuário: defina HOME ou XDG_DATA_HOME.");
}

} // namespace

DataFolderRoots linux_data_folder_roots() {
    return DataFolderRoots{program_folder(), per_user_folder()};
}

} // namespace gastrovia
