/*
 * Replaces the program file with an update payload. The payload is written to a sibling
 * "<program>.update" file, made executable, synced to disk and renamed over the program. Any
 * failure closes and removes the staged file and reports the OS error.
 */
#include "program_file_installer.h"

#include "os_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gastrovia {
namespace fs = std::filesystem;

ProgramFileInstaller::ProgramFileInstaller(fs::path program) : m_program(std::move(program)) {}

Result<Done> ProgramFileInstaller::install(const std::string& payload) {
    const fs::path staged = m_program.string() + ".update";
    // Gives up on the staged copy and reports why; the program file is untouched.
    auto abandon = [&](int file) -> Result<Done> {
        // The error text is captured first, before close and unlink can change errno.
        auto text = last_os_error_text();
        if (file >= 0) {
            ::close(file);
        }
        ::unlink(staged.c_str());
        return fail("Não consegui instalar a atualização em " + m_program.string() + ": " + text);
    };
    int file = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (file < 0) {
        return abandon(file);
    }
    std::string_view rest = payload;
    while (!rest.empty()) {
        auto written = ::write(file, rest.data(), rest.size());
        if (written < 0) {
            return abandon(file);
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // fchmod repeats 0755 because open's mode is reduced by the umask; fsync makes the content
    // durable before the rename publishes it.
    if (::fchmod(file, 0755) != 0 || ::fsync(file) != 0) {
        return abandon(file);
    }
    ::close(file);
    // rename swaps the file in one step within one folder, so the program path names either the
    // old file or the new one.
    if (::rename(staged.c_str(), m_program.c_str()) != 0) {
        return abandon(-1);
    }
    return Done{};
}

} // namespace gastrovia
