#pragma once

#include "result.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace gastrovia {

// Where the data folder may live, as the platform sees it right now.
struct DataFolderRoots {
    // The folder that holds the running program file, when it can be found.
    std::optional<std::filesystem::path> program_folder;
    // The per-user folder ("…/com.gastrovia.desktop"), or why it can't be determined.
    Result<std::filesystem::path> per_user_folder;
};

// Reads the roots afresh: a program copied to a pen drive or a folder made read-only takes
// effect at the next command, without a restart.
using DataFolderRootsSource = std::function<DataFolderRoots()>;

// Yields "dados" beside the program when it can be created and written to. The write probe
// ".escrita" is removed again; a probe that can't be removed does not disqualify the folder.
std::optional<std::filesystem::path>
probe_portable_folder(const std::optional<std::filesystem::path>& program_folder);

// The portable folder when usable, otherwise the per-user folder (created when missing).
Result<std::filesystem::path> resolve_data_folder(const DataFolderRoots& roots);

} // namespace gastrovia
