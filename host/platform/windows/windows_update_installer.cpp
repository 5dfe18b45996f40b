/*
 * Runs a downloaded update. The payload is written into the staging folder as an .msi or an .exe,
 * chosen by its first bytes, and started as a separate process in passive mode. The function
 * returns as soon as that process has started and does not wait for the installer to finish.
 */
#include "windows_update_installer.h"

#include "file_io.h"
#include "utf8_path.h"
#include "windows_text.h"

#include <windows.h>

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

// An MSI package is an OLE compound file, which starts with these eight bytes.
bool is_msi_package(std::string_view payload) {
    constexpr std::string_view k_compound_file{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
    return payload.starts_with(k_compound_file);
}

std::wstring quoted(const fs::path& path) {
    return L"\"" + path.wstring() + L"\"";
}

} // namespace

WindowsUpdateInstaller::WindowsUpdateInstaller(fs::path staging_folder)
    : m_staging_folder(std::move(staging_folder)) {}

Result<Done> WindowsUpdateInstaller::install(const std::string& payload) {
    std::error_code error;
    // The folder error is checked only after the installer path is built, so the failure message
    // can name that path.
    fs::create_directories(m_staging_folder, error);
    bool msi = is_msi_package(payload);
    // Any payload that is not a compound file is treated as a program and named .exe.
    fs::path installer = m_staging_folder / (msi ? L"Gastrovia-setup.msi" : L"Gastrovia-setup.exe");
    auto failed = [&installer](const std::string& why) {
        return fail("Não consegui iniciar o instalador da atualização (" + utf8_of(installer) +
                    "): " + why);
    };
    if (error) {
        return failed(windows_os_error_text(static_cast<unsigned long>(error.value())));
    }
    if (auto written = write_whole_file(installer, payload); !written) {
        return failed(written.error());
    }
    std::wstring command_line =
        msi ? L"msiexec.exe /i " + quoted(installer) + L" /passive /norestart"
            : quoted(installer) + L" /P /R";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW needs a writable command line, hence data(). The staging folder becomes the
    // installer's working directory.
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        m_staging_folder.c_str(), &startup, &process)) {
        return failed(windows_os_error_text(GetLastError()));
    }
    // Both handles are closed at once, and the installer keeps running on its own.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Done{};
}

} // namespace gastrovia
