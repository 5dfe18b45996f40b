#pragma once

#include "updater/update_installer.h"

#include <filesystem>

namespace gastrovia {

// Installs an update by replacing the program file: the new file is written beside it and
// renamed over it, so a crash midway leaves the old program intact. The running process keeps
// its copy until it restarts.
class ProgramFileInstaller final : public UpdateInstaller {
public:
    explicit ProgramFileInstaller(std::filesystem::path program);
    Result<Done> install(const std::string& payload) override;

private:
    std::filesystem::path m_program;
};

} // namespace gastrovia
