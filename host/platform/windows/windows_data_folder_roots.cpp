/*
 * Builds the two data-folder roots on Windows. The first is the folder of the running executable,
 * or an empty optional when its path can't be read. The second is the application's folder under
 * the roaming folder named by APPDATA, or a failure with a message for the user.
 */
#include "windows_data_folder_roots.h"

#include "app_identity.h"

#include <cstdlib>
#include <string>
#include <windows.h>

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> program_folder() {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::nullopt;
        }
        // A length equal to the buffer size means the path was cut short. Only a shorter length is
        // the complete path.
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name).parent_path();
        }
        // From MAX_PATH (260) the buffer grows to 520, then 1040, until the whole path fits.
        name.resize(name.size() * 2); // a long path was cut short
    }
}

Result<fs::path> per_user_folder() {
    const wchar_t* roaming = _wgetenv(L"APPDATA");
    // A relative APPDATA is refused, as is an unset or empty one.
    if (roaming == nullptr || *roaming == L'\0' || !fs::path(roaming).is_absolute()) {
        return fail("Não encontrei a pasta de dados do usuário: a variável APPDATA não está "
                    "definida.");
    }
    return fs::path(roaming) / app::k_identifier;
}

} // namespace

DataFolderRoots windows_data_folder_roots() {
    return DataFolderRoots{program_folder(), per_user_folder()};
}

} // namespace gastrovia
