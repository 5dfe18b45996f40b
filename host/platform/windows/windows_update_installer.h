#pragma once

#include "updater/update_installer.h"

#include <filesystem>

namespace gastrovia {

// Installs an update the Windows way: the verified installer is written to a folder of its own
// and started in passive mode (it shows its progress and asks nothing). An MSI package runs
// through msiexec with "/passive /norestart"; an installer program gets "/P /R" (passive, then
// start the program again). The program must then end so the installer can replace it.
class WindowsUpdateInstaller final : public UpdateInstaller {
public:
    explicit WindowsUpdateInstaller(std::filesystem::path staging_folder);
    Result<Done> install(const std::string& payload) override;

private:
    std::filesystem::path m_staging_folder;
};

} // namespace gastrovia
