/*
 * Chooses where the program keeps its data: a "dados" folder beside the program file when it can
 * be created and written to, otherwise the per-user folder. probe_portable_folder tests
 * writability by writing one byte to a probe file, because a folder that exists may still refuse
 * writes.
 */
#include "data_folder.h"

#include "os_error.h"

#include <fstream>

namespace gastrovia {
namespace fs = std::filesystem;

std::optional<fs::path> probe_portable_folder(const std::optional<fs::path>& program_folder) {
    if (!program_folder) {
        return std::nullopt;
    }
    fs::path folder = *program_folder / "dados";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return std::nullopt;
    }
    fs::path probe = folder / ".escrita";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        // Opening, writing and flushing must all succeed; the stream closes at the end of this
        // block, before the probe is removed.
        if (!out || !(out << '1') || !out.flush()) {
            return std::nullopt;
        }
    }
    fs::remove(probe, error);
    return folder;
}

Result<fs::path> resolve_data_folder(const DataFolderRoots& roots) {
    if (auto portable = probe_portable_folder(roots.program_folder)) {
        return *portable;
    }
    if (!roots.per_user_folder) {
        // Reached only when the portable folder is unusable, so the per-user folder's failure is
        // the one the caller sees.
        return roots.per_user_folder.failure();
    }
    const fs::path& folder = *roots.per_user_folder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return fail(os_error_text(error));
    }
    return folder;
}

} // namespace gastrovia
